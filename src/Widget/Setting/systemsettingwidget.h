#pragma once

#include "Widget/basewidget.h"

class IconButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QSlider;
class QVBoxLayout;
class TimeWidget;

// The form of the system settings page, built in code.
class Ui_SystemSettingWidget
{
public:
    QLabel* label = nullptr;
    QWidget* layoutWidget_language = nullptr;
    QGridLayout* gridLayout_language = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* comboBox_language = nullptr;
    QWidget* layoutWidget_time = nullptr;
    QGridLayout* gridLayout_time = nullptr;
    QLabel* label_10 = nullptr;
    QComboBox* comboBox_time_zone = nullptr;
    QLabel* label_9 = nullptr;
    TimeWidget* widget_time = nullptr;
    QWidget* layoutWidget_slider = nullptr;
    QGridLayout* gridLayout_slider = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_lightBlack = nullptr;
    QSlider* horizontalSlider_lignt = nullptr;
    QLabel* label_lightWhite = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_voiceLittle = nullptr;
    QSlider* horizontalSlider_sound = nullptr;
    QLabel* label_voiceBig = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* label_voiceLittle_3 = nullptr;
    QSlider* horizontalSlider_add_sound = nullptr;
    QLabel* label_voiceBig_3 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_voiceLittle_2 = nullptr;
    QSlider* horizontalSlider_kb_sound = nullptr;
    QLabel* label_voiceBig_2 = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 32: UI language, time zone, clock, brightness and the three prompt
// volumes. A brightness release applies at once, a volume release plays a
// preview and a zone choice is linked into the system at once; only Save
// makes them lasting. The language runs from the next start, so a saved
// language change restarts the program.
class SystemSettingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit SystemSettingWidget(QWidget* parent = nullptr);
    ~SystemSettingWidget() override;

    const Ui_SystemSettingWidget& form() const { return *ui; }
    bool isChanged() const { return m_changed; }
    bool isLanguageChanged() const { return m_lanChanged; }

private slots:
    void on_pushButton_back_clicked();
    void on_pushButton_OK_clicked();
    void on_horizontalSlider_lignt_sliderReleased();
    void on_horizontalSlider_sound_sliderReleased();
    void on_horizontalSlider_add_sound_sliderReleased();
    void on_horizontalSlider_kb_sound_sliderReleased();
    void on_comboBox_language_currentIndexChanged(const QString& name);
    void on_comboBox_time_zone_currentIndexChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showSettingValue();
    void initFace();
    void initLanCBox();
    void initTimeZoneCBox();
    void applySliderDirection();
    void restartAfterLanguageChange();
    void save();

    Ui_SystemSettingWidget* ui = nullptr;
    bool m_changed = false;
    bool m_lanChanged = false;
    // A save runs (OK refused meanwhile).
    bool m_saving = false;
};
