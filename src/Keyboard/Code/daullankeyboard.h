#pragma once

#include <QWidget>

class QHBoxLayout;
class QStackedWidget;
class EnglishKeyBoard;
class KeyBoardBase;

// The form of the two-layout host, built in code.
class Ui_DaulLanKeyBoard
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    void setupUi(QWidget* host);
};

// One 800 x 400 window holding a native keyboard (Thai, Russian or Arabic)
// and an English one, one of them up at a time; each one's switch key
// brings the other forward, and either one's OK key hides the window.
class DaulLanKeyBoard : public QWidget
{
    Q_OBJECT

public:
    explicit DaulLanKeyBoard(QWidget* parent = nullptr);
    ~DaulLanKeyBoard() override;

    // Exactly one of them, once, right after construction.
    void initThaiDaulKb();
    void initRussianDaulKb();
    void initArabicDaulKb();

    QStackedWidget* stackedWidget() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Stacks the native keyboard first and the English one behind it.
    template <typename Native>
    void initPair(const QString& switchText);

    Ui_DaulLanKeyBoard* ui = nullptr;
};
