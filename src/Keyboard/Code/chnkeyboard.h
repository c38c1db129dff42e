#pragma once

#include "Keyboard/Code/abstractkeyboard.h"
#include "Keyboard/Code/keybutton.h"

#include <QHBoxLayout>
#include <QList>
#include <QString>

namespace Tessel {

class ChineseWidget;

// The simplified-Chinese keyboard: QWERTY rows under a candidate bar, with
// an English mode (keys typed at once) and a Chinese mode (letters collected
// as pinyin, words chosen from the bar).
class ChnKeyboard : public AbstractKeyboard
{
    Q_OBJECT

public:
    explicit ChnKeyboard(QWidget* parent = nullptr);

    QWidget* chineseBar();
    ChineseWidget* candidateList() const { return m_candidateList; }
    KeyButton* createButton(QList<KeyButton::Mode> faces);
    QHBoxLayout* h1();
    QHBoxLayout* h2();
    QHBoxLayout* h3();
    QHBoxLayout* h4();
    void resizeButton();

    bool lettersPage() const { return m_lettersPage; }
    bool chineseMode() const { return m_chineseMode; }
    bool capsLock() const { return m_capsLock; }
    QString pinyinBuffer() const { return m_pinyinBuffer; }

public slots:
    void switchCapsLock();
    void switchSpecialChar();
    void switchEnOrCh();
    void onButtonPressed(const int& code, const QString& text);
    void clearBufferText();

private slots:
    // A tapped candidate: delivered like a key; the pinyin it replaces goes
    // only when it really reached the line edit.
    void onCandidateChosen(int code, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dropPendingInput() override;

private:
    QList<KeyButton*> keyButtons() const;
    QHBoxLayout* row(const QList<QList<KeyButton::Mode>>& keys, const QList<int>& stretch);

    int m_lettersPage = true;
    ChineseWidget* m_candidateList = nullptr;
    QString m_pinyinBuffer;
    bool m_chineseMode = false;
    bool m_capsLock = false;
};

} // namespace Tessel
