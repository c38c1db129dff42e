#pragma once

#include "Util/Language/languagetype.h"

#include <QLineEdit>
#include <QSharedPointer>
#include <QWidget>

// Builds and holds the keyboard of the current UI language for every
// language the kit keyboards do not serve, binds it to the edited field and
// shows and hides it.
class MultiKeyBoard
{
public:
    static MultiKeyBoard* getInstance();
    ~MultiKeyBoard();

    void initKeyBoard(LanguageType language);
    QWidget* getCurKb() const { return m_curKb.data(); }
    void setTargetLineEdit(QLineEdit* edit);
    void showKb(int x, int y);
    void hideKb();
    void clearKeyBoard();

    void initEnglishKeyBoard();
    void initFrenchKeyBoard();
    void initGermanKeyBoard();
    void initSpainKeyBoard();
    void initItalianKeyBoard();
    void initTurkishKeyBoard();
    void initPortugalKeyBoard();
    // Thai, Russian and Arabic: the native layout paired with English.
    void initThaiKeyBoard();
    void initRussianKeyBoard();
    void initArabicKeyBoard();

    MultiKeyBoard(const MultiKeyBoard&) = delete;
    MultiKeyBoard& operator=(const MultiKeyBoard&) = delete;

private:
    MultiKeyBoard() = default;

    QSharedPointer<QWidget> m_curKb;
};
