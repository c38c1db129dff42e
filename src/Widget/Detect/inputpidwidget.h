#pragma once

#include "Global/animaltype.h"
#include "Widget/basewidget.h"

#include <QMap>

class IconRadio;
class QButtonGroup;
class Ui_InputPidWidget;

// Sample entry (page 2): the sample ID, the pet's data and its species. The
// card starts heating as soon as the page shows; Next stores the entries in
// the test in progress and goes on to the heating page.
class InputPidWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit InputPidWidget(QWidget* parent = nullptr);
    ~InputPidWidget() override;

    EAnimalType getAnimalItemType();
    int getAnimalType();

public slots:
    void slotPullCard();

private slots:
    void on_pushButton_next_clicked();
    void on_lineEdit_pid_textChanged(const QString& text);
    void on_lineEdit_animalName_textChanged(const QString& text);
    void on_lineEdit_animalAge_textChanged(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    void itemRadioInit();
    void pidNumbering();
    void initInputInfo();
    void initItemRadio(EAnimalType type);
    bool checkInput();
    void updateInputAlignment();
    static int subItemCount(const QString& itemName);

    Ui_InputPidWidget* ui = nullptr;
    QButtonGroup* m_animalGroup = nullptr;
    QMap<int, IconRadio*> m_animalRadios;
    IconRadio* m_horseRadio = nullptr;
};
