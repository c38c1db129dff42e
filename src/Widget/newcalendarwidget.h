/*
 * Declares a date picker built from one form of child widgets plus two lists of buttons, one for
 * months and one for years. The numbered button slots take no argument, so the number exists only
 * in their names, while private helpers such as monthClicked and yearClicked take it as a
 * parameter. The field to be filled comes in through setLineEdit and is held by a guarded pointer.
 * OK and Cancel each have an icon label, a text label and a layout pointer of their own, kept as
 * members beside the form.
 */
#pragma once

#include <QDate>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QCalendarWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The full-screen date picker: a dimmed overlay with a white card holding a
// title, a day view (QCalendarWidget), a month grid and a paged year grid.
// OK writes the selected date into the bound field in the UI language's date
// format; Cancel closes it without a change.
class NewCalendarWidget : public QWidget
{
    Q_OBJECT

public:
    // The style setters take the state as a plain int, so a caller may pass a literal instead of
    // an enumerator; renumbering the values would silently change what such a call asks for.
    enum ButtonState
    {
        Pressed = 0,
        Disabled = 1,
        Normal = 2,
    };

    explicit NewCalendarWidget(QWidget* parent = nullptr);
    ~NewCalendarWidget() override;

    void setLineEdit(QLineEdit* edit);
    void setOKPushButtonStyle(QPushButton* button, QString icon, int state, QString text);
    void setCancelPushButtonStyle(QPushButton* button, QString icon, int state, QString text);

    // The form, named as the designer names it.
    struct Form
    {
        // These are plain pointers that start null. Deleting a Form deletes none of the widgets it
        // names; their lifetime is that of their Qt parents.
        QWidget* widget = nullptr;
        QLabel* label_information = nullptr;
        QPushButton* pushButton_prev = nullptr;
        QPushButton* pushButton_month = nullptr;
        QPushButton* pushButton_year = nullptr;
        QPushButton* pushButton_next = nullptr;
        QLabel* label_year = nullptr;
        QLabel* label_yearLength = nullptr;
        QWidget* widget_week = nullptr;
        QVector<QLabel*> weekLabels;
        QWidget* layoutWidget = nullptr;
        QCalendarWidget* calendarWidget = nullptr;
        QWidget* widget_month = nullptr;
        QWidget* widget_year = nullptr;
        QPushButton* pushButton_Cancel = nullptr;
        QPushButton* pushButton_OK = nullptr;
    };
    // Dereferences m_ui without a test, so it may be called only while a Form is attached. The
    // Form is const for the caller, but the widgets behind its pointers are not and can still be
    // changed.
    const Form& form() const { return *m_ui; }
    // Both lists are handed out by reference, so a caller must not keep the reference longer than
    // the picker lives.
    const QVector<QPushButton*>& monthButtons() const { return m_monthButtons; }
    const QVector<QPushButton*>& yearButtons() const { return m_yearButtons; }

    // The month name of 1 .. 12, translated; empty for another number.
    static QString monthName(int month);

    static QString whiteStyle();
    static QString redStyle();

private slots:
    // The slot names follow Qt's on_object_signal pattern. Where connectSlotsByName does the
    // binding, object name and signal must match exactly, so renaming only one side drops the link
    // without a compile error.
    void on_pushButton_prev_clicked();
    void on_pushButton_next_clicked();
    void on_pushButton_month_clicked();
    void on_pushButton_year_clicked();
    // Qt sends pressed when the button goes down and clicked only when it is let go on the button,
    // so a press that slides off ends without a clicked.
    void on_pushButton_month_1_pressed();
    void on_pushButton_month_1_clicked();
    void on_pushButton_month_2_pressed();
    void on_pushButton_month_2_clicked();
    void on_pushButton_month_3_pressed();
    void on_pushButton_month_3_clicked();
    void on_pushButton_month_4_pressed();
    void on_pushButton_month_4_clicked();
    void on_pushButton_month_5_pressed();
    void on_pushButton_month_5_clicked();
    void on_pushButton_month_6_pressed();
    void on_pushButton_month_6_clicked();
    void on_pushButton_month_7_pressed();
    void on_pushButton_month_7_clicked();
    void on_pushButton_month_8_pressed();
    void on_pushButton_month_8_clicked();
    void on_pushButton_month_9_pressed();
    void on_pushButton_month_9_clicked();
    void on_pushButton_month_10_pressed();
    void on_pushButton_month_10_clicked();
    void on_pushButton_month_11_pressed();
    void on_pushButton_month_11_clicked();
    void on_pushButton_month_12_pressed();
    void on_pushButton_month_12_clicked();
    void on_pushButton_year_1_pressed();
    void on_pushButton_year_1_clicked();
    void on_pushButton_year_2_pressed();
    void on_pushButton_year_2_clicked();
    void on_pushButton_year_3_pressed();
    void on_pushButton_year_3_clicked();
    void on_pushButton_year_4_pressed();
    void on_pushButton_year_4_clicked();
    void on_pushButton_year_5_pressed();
    void on_pushButton_year_5_clicked();
    void on_pushButton_year_6_pressed();
    void on_pushButton_year_6_clicked();
    void on_pushButton_year_7_pressed();
    void on_pushButton_year_7_clicked();
    void on_pushButton_year_8_pressed();
    void on_pushButton_year_8_clicked();
    void on_pushButton_year_9_pressed();
    void on_pushButton_year_9_clicked();
    void on_pushButton_year_10_pressed();
    void on_pushButton_year_10_clicked();
    void on_pushButton_year_11_pressed();
    void on_pushButton_year_11_clicked();
    void on_pushButton_year_12_pressed();
    void on_pushButton_year_12_clicked();
    // OK and Cancel also listen to released. Qt sends it before clicked, and also when the pointer
    // slides off a held button, so it must not be taken as a confirmed choice.
    void on_pushButton_OK_pressed();
    void on_pushButton_OK_released();
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_pressed();
    void on_pushButton_Cancel_released();
    void on_pushButton_Cancel_clicked();
    // The year comes first and both values are int, so swapped arguments would compile.
    // QCalendarWidget sends this signal for page changes made by code too, not only for a touch.
    void on_calendarWidget_currentPageChanged(int year, int month);
    void on_calendarWidget_clicked(QDate date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslate();
    void setArrowIcons();
    void place(QWidget* child, const QRect& rect);
    // Moves child to its parking place (at, own size) and hides it.
    void park(QWidget* child, const QPoint& at);
    // Hides the day view: the calendar, the week row and the month/year buttons.
    void hideDayView();
    void showDayView();
    void showMonthView();
    void highlightMonth(int month);
    void showYearPage(int year);
    void monthPressed(int month);
    void monthClicked(int month);
    void yearPressed(int index);
    void yearClicked(int index);
    void stepPage(int direction);
    // The layout is passed as a reference to the pointer, so a layout created inside the call can
    // be stored in m_okLayout or m_cancelLayout and found again by the next call.
    void setButtonStyle(QPushButton* button, QLabel* iconLabel, QLabel* textLabel, QHBoxLayout*& layout,
                        const QString& icon, int state, const QString& text);

    Form* m_ui = nullptr;
    QVector<QPushButton*> m_monthButtons;
    QVector<QPushButton*> m_yearButtons;
    // QPointer turns null by itself when the field is destroyed, so it has to be tested before
    // each use.
    QPointer<QLineEdit> m_lineEdit;
    QLabel* m_okIcon = nullptr;
    QLabel* m_okText = nullptr;
    QHBoxLayout* m_okLayout = nullptr;
    QLabel* m_cancelIcon = nullptr;
    QLabel* m_cancelText = nullptr;
    QHBoxLayout* m_cancelLayout = nullptr;
};
