#pragma once

#include "Keyboard/Code/abstractkeyboard.h"

#include <QString>
#include <QVector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace Tessel {

class ZhuyinInputControl;

// One key of a page: what libchewing gets or the line edit receives, and
// what the button shows.
struct SZhuyinKeyInfo
{
    int keyCode;
    QString inputText;
    QString displayText;
};

// The traditional-Chinese keyboard: a Bopomofo page laid out like the PC
// Zhuyin layout, an English letter page and two symbol pages. Bopomofo keys
// go to libchewing; the syllable shows beside a candidate bar that is
// filled as far as the user scrolls. Text goes straight into the bound line
// edit; only Backspace outside a composition is sent as a key event.
class ZhuyinKeyboard : public AbstractKeyboard
{
    Q_OBJECT

public:
    enum KbType
    {
        KbSymbol = 0,
        KbNormal = 1,
    };

    explicit ZhuyinKeyboard(QWidget* parent = nullptr);

    void setKeyboardType(KbType type);

    KbType keyboardType() const { return m_kbType; }
    bool englishMode() const { return m_englishMode; }
    bool capsOn() const { return m_capsOn; }
    bool moreSymbols() const { return m_moreSymbols; }
    int nextCandidate() const { return m_nextCandidate; }
    int candidateTotal() const { return m_candidateTotal; }
    ZhuyinInputControl* inputControl() const { return m_inputControl; }
    QLabel* bufferLabel() const { return m_bufferLabel; }
    QListWidget* candidateList() const { return m_candidateList; }
    QPushButton* capsButton() const { return m_capsButton; }
    QPushButton* symbolButton() const { return m_symbolButton; }
    QPushButton* languageButton() const { return m_languageButton; }
    QPushButton* backspaceButton() const { return m_backspaceButton; }
    QPushButton* spaceButton() const { return m_spaceButton; }
    QPushButton* enterButton() const { return m_enterButton; }
    QVector<QPushButton*> inputButtons() const { return m_inputButtons; }

private slots:
    void onInputButtonClicked();
    void onCandidateClicked(QListWidgetItem* pItem);
    void onBackspaceClicked();
    void onSpaceClicked();
    void onEnterClicked();
    void onCapsClicked();
    void onSymbolClicked();
    void onLanguageClicked();
    void onCandidateScrollChanged(int iValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dropPendingInput() override;

private:
    void initKeyLayouts();
    QLayout* createInputRow(int from, int to);
    QPushButton* createInputButton(int index);
    QPushButton* createCommandButton(const QString& text, const char* slot);
    void updateButtonText();
    const QVector<SZhuyinKeyInfo>& currentKeys() const;
    bool onZhuyinPage() const;
    void insertText(const QString& text);
    void cancelComposition();
    void refreshZhuyinState();
    void clearCandidateList();
    void addCandidateItem(const QString& text);
    bool isCandidateDisplayable(const QString& text) const;
    void appendCandidateItems(int maxItems);
    void acceptFirstCandidate();
    static bool hasCjkText(const QStringList& list);

    KbType m_kbType = KbNormal;
    ZhuyinInputControl* m_inputControl = nullptr;
    QLabel* m_bufferLabel = nullptr;
    QListWidget* m_candidateList = nullptr;
    QPushButton* m_capsButton = nullptr;
    QPushButton* m_symbolButton = nullptr;
    QPushButton* m_languageButton = nullptr;
    QPushButton* m_backspaceButton = nullptr;
    QPushButton* m_spaceButton = nullptr;
    QPushButton* m_enterButton = nullptr;
    QVector<QPushButton*> m_inputButtons;
    QVector<SZhuyinKeyInfo> m_zhuyinKeys;
    QVector<SZhuyinKeyInfo> m_letterKeys;
    QVector<SZhuyinKeyInfo> m_symbolKeys;
    QVector<SZhuyinKeyInfo> m_moreSymbolKeys;
    bool m_englishMode = false;
    bool m_capsOn = false;
    bool m_moreSymbols = false;
    int m_nextCandidate = 0;
    int m_candidateTotal = 0;
    bool m_loadingCandidates = false;
};

} // namespace Tessel
