#pragma once

#include <QButtonGroup>
#include <QWidget>

class IconButton;
class QLabel;
class QPushButton;

// The form of the wizard's language page, built in code.
class Ui_StartLanSetting
{
public:
    QLabel* label = nullptr;
    IconButton* pushButton_next = nullptr;
    QWidget* widget_lan = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The first page of the first-start wizard: one button per language the
// region allows, the language of the configuration type preselected. Checking
// a button switches the whole interface at once (the settings file is written
// only when the wizard finishes); Next applies the language, rebuilds the
// on-screen keyboard for it and asks the window for the next page.
class StartLanSetting : public QWidget
{
    Q_OBJECT

public:
    explicit StartLanSetting(QWidget* parent = nullptr);
    ~StartLanSetting() override;

    const Ui_StartLanSetting& form() const { return *ui; }
    const QButtonGroup& languageButtons() const { return lanGroup; }

    void initUI();

signals:
    void sigPageSw(int page);

private slots:
    void on_pushButton_next_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initLanBtn();
    void setButtonStyle(QPushButton* button);
    void onLanToggled(QPushButton* button, bool checked);
    // Puts the chosen language in force unless it already is.
    void applyChosenLanguage();

    Ui_StartLanSetting* ui = nullptr;
    QButtonGroup lanGroup;
    bool bLanSelected = false;
    bool bInitLanBtn = false;
};
