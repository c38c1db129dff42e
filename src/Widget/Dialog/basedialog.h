#pragma once

#include <QDialog>
#include <QString>

class QScrollArea;

// Base of every dialog: a frameless child laid over its whole parent window,
// dimmed with a translucent black wash. Presses on the dimmed area go
// nowhere; a dialog closes only through its own buttons or when its owner
// hides it. The dialog is a layout root for right-to-left mirroring, opens
// the on-screen keyboard for its line edits and carries the dialog look of
// fields, combo boxes, radio buttons and check boxes.
//
// A check box with the dynamic property "_tq310SwitchStyle" = true is drawn
// as an on/off switch.
class BaseDialog : public QDialog
{
    Q_OBJECT

public:
    enum DlgType
    {
        WarningType = 0,
        OkType = 1,
    };

    explicit BaseDialog(QWidget* parent = nullptr);

    // Message and icon of a message box; nothing in the base.
    virtual void setInfo(QString info);
    virtual void setIconType(BaseDialog::DlgType type);

    void initKbEvent();
    void InitKeyboardScrollArea(QScrollArea* area);
    void initComboBoxStyle();
    void initRadioButtonStyle();
    void applySwitchCheckBoxStyle();
    void initCheckBoxSelectStyle();
    void initCheckBoxSwitchStyle();
    void applyTechnicalLayoutDirection();

    // The answer flag: kept by the question box (OK pressed) and the file
    // picker (accepted); the base never touches it.
    bool answer() const { return m_flag; }

    static const char* lineEditStyle();
    static const char* comboBoxStyle();
    static const char* radioButtonStyle();
    static const char* switchStyleTemplate();
    static const char* tickBoxStyle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    bool m_flag = false;
};
