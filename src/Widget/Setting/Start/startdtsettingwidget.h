#pragma once

#include "Widget/basewidget.h"

class IconButton;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class TimeWidget;

// The form of the wizard's date and time page, built in code.
class Ui_StartDtSettingWidget
{
public:
    QLabel* label = nullptr;
    IconButton* pushButton_ok = nullptr;
    IconButton* pushButton_back = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QCheckBox* checkBox_auto_sync = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_10 = nullptr;
    QComboBox* comboBox_time_zone = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label_11 = nullptr;
    QComboBox* comboBox_fmt = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label_9 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    TimeWidget* widget_time = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The last page of the first-start wizard: time zone, date format, automatic
// time synchronisation and the clock. OK writes everything the wizard
// collected (language, Wi-Fi, the joined network, time settings, clock),
// then clears the first-start mark and restarts the program. Talks to the
// wizard window only through sigPageSw.
class StartDtSettingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit StartDtSettingWidget(QWidget* parent = nullptr);
    ~StartDtSettingWidget() override;

    const Ui_StartDtSettingWidget& form() const { return *ui; }
    // The operator changed the switch, the zone or the format since the page
    // last showed.
    bool isChanged() const { return bChanged; }

    // Copies the page's choices into the wizard's record.
    void setTimeSetting();
    // Writes every wizard value; false when the joined network cannot be
    // remembered or a setting does not reach the file (later values are
    // then not written), or when the clock commands fail.
    bool saveStartSetting();
    bool saveWifiInfo(QString ssid, QString password);
    void initTimeZoneCBox();

signals:
    void sigPageSw(int page);

private slots:
    void on_pushButton_back_clicked();
    void on_pushButton_ok_clicked();
    void on_checkBox_auto_sync_toggled(bool checked);
    void on_comboBox_time_zone_currentIndexChanged(const QString& text);
    void on_comboBox_fmt_currentIndexChanged(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyDefaults(int lan);
    void finishAndRestart();
    void refuseRestart();
    void showSaveFailed();
    void endWithFailure();
    void setSaving(bool saving);

    Ui_StartDtSettingWidget* ui = nullptr;
    bool bChanged = false;
    // The language the defaults were chosen for; none before the first
    // showing. Back to the Wi-Fi page and Next again keeps the operator's
    // zone and format.
    int m_defaultsLan = -2;
    // The success box is up (its loop runs the restart).
    bool m_inSuccessBox = false;
    // The restart was called off inside that loop.
    bool m_restartRefused = false;
    // A save runs: OK and Back are refused until it has ended.
    bool m_saving = false;
};
