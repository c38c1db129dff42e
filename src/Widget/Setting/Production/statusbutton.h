#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

class Ui_StatusButton
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* pushButton = nullptr;
    QLabel* label_value = nullptr;
    QLabel* label_status = nullptr;

    void setupUi(QWidget* row);
    void retranslateUi(QWidget* row);
};

// The row of one production step: the button that starts it, a field for
// its progress or measured values, and its status badge.
class StatusButton : public QWidget
{
    Q_OBJECT

public:
    // Also the status bytes of the production record. BtnFailUnknown is a
    // failed calibration whose old saved values could not be confirmed on
    // the board either, or one cut off while it ran; its badge is the one
    // of BtnFail.
    enum BtnStatus
    {
        BtnNo = 0,
        BtnPass = 1,
        BtnFail = 2,
        BtnFailUnknown = 3,
    };

    explicit StatusButton(QWidget* parent = nullptr);
    ~StatusButton() override;

    void setButtonName(const QString& name);
    void setValue(const QString& text);
    // Values outside the four leave the badge as it was (a damaged status
    // file must not change what a row shows).
    void setStatus(int status);
    static QString baseStyle();

    const Ui_StatusButton& form() const { return *ui; }

signals:
    void sigButtonClick();

private slots:
    void on_pushButton_clicked();

private:
    Ui_StatusButton* ui;
};

// Disables the level-th ancestor of a widget for as long as it lives, so
// one production step runs at a time (level 3 from a production tab is the
// whole production menu). Made after a step's preconditions passed.
class WidgetDisable
{
public:
    WidgetDisable(QWidget* widget, int level);
    ~WidgetDisable();
    WidgetDisable(const WidgetDisable&) = delete;
    WidgetDisable& operator=(const WidgetDisable&) = delete;

    QWidget* target() const { return m_target.data(); }

private:
    QPointer<QWidget> m_target;
};
