#pragma once

#include "Widget/basewidget.h"

#include <QDateTime>
#include <QList>
#include <QTimer>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The form of the date and time editor, built in code.
class Ui_TimeWidget
{
public:
    QFrame* frame_date = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QFrame* frame_year = nullptr;
    QFrame* frame_month = nullptr;
    QFrame* frame_day = nullptr;
    QFrame* frame_hour = nullptr;
    QFrame* frame_minute = nullptr;
    QFrame* frame_second = nullptr;
    QLabel* label_slash1 = nullptr;
    QLabel* label_slash2 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* label_year = nullptr;
    QLabel* label_month = nullptr;
    QLabel* label_day = nullptr;
    QLabel* label_hour = nullptr;
    QLabel* label_minute = nullptr;
    QLabel* label_second = nullptr;
    QPushButton* pushButton_year_up = nullptr;
    QPushButton* pushButton_year_down = nullptr;
    QPushButton* pushButton_month_up = nullptr;
    QPushButton* pushButton_month_down = nullptr;
    QPushButton* pushButton_day_up = nullptr;
    QPushButton* pushButton_day_down = nullptr;
    QPushButton* pushButton_hour_up = nullptr;
    QPushButton* pushButton_hour_down = nullptr;
    QPushButton* pushButton_minute_up = nullptr;
    QPushButton* pushButton_minute_down = nullptr;
    QPushButton* pushButton_second_up = nullptr;
    QPushButton* pushButton_second_down = nullptr;

    void setupUi(QWidget* editor);
    void retranslateUi(QWidget* editor);
};

// The date and time editor: year to second, each with an up and a down
// button. It follows the system clock until a button moves it, then counts on
// from the edited value; saveTime() writes the held value to the system and
// hardware clocks. The clock is 32-bit, so nothing after the start of 2038 is
// written. Never mirrored, also in Arabic.
class TimeWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit TimeWidget(QWidget* parent = nullptr);
    ~TimeWidget() override;

    // Year, month, day for exactly "yyyy/MM/dd"; day, month, year otherwise.
    void setDtFmt(QString fmt);
    void setTime(QDateTime dt);
    QDateTime getTime() const { return dateTime; }
    // False for a value after 2038-01-01 00:00:00 (nothing written) or when
    // the clock commands fail; either way the editor follows the clock again.
    bool saveTime();

    // Moved by a button since last loaded from the clock.
    bool bEdited = false;

    const Ui_TimeWidget& form() const { return *ui; }
    // The latest value a save may write.
    static QDateTime saveLimit();

private slots:
    void on_pushButton_second_up_clicked();
    void on_pushButton_second_down_clicked();
    void on_pushButton_minute_up_clicked();
    void on_pushButton_minute_down_clicked();
    void on_pushButton_hour_up_clicked();
    void on_pushButton_hour_down_clicked();
    void on_pushButton_day_up_clicked();
    void on_pushButton_day_down_clicked();
    void on_pushButton_month_up_clicked();
    void on_pushButton_month_down_clicked();
    void on_pushButton_year_up_clicked();
    void on_pushButton_year_down_clicked();
    void onTimeout();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initFace();
    void initAllButton();
    void setButtonStyleSheet(QPushButton* button, const QString& normal, const QString& pressed,
                             const QString& disabled, bool up);
    void setLabelTime();
    void edit(const QDateTime& next);

    Ui_TimeWidget* ui = nullptr;
    QList<QLabel*> labelList;
    QDateTime dateTime;
    QTimer timer;
};
