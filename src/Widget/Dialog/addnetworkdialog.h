#pragma once

#include "SingletonThreads/wifi/wifiinfo.h"
#include "Widget/Dialog/basedialog.h"

#include <QPointer>
#include <QScrollArea>
#include <QString>

class ElidedLineEdit;
class IconButton;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class WarningLabel;

// The form of the Wi-Fi join dialog, built in code.
class Ui_AddNetworkDialog
{
public:
    QFrame* keyboardPanel = nullptr;
    QScrollArea* keyboardScrollArea = nullptr;
    QWidget* keyboardScrollContent = nullptr;
    QWidget* frame = nullptr;
    QLabel* label_title = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    WarningLabel* labelName_point = nullptr;
    ElidedLineEdit* lineEdit_name = nullptr;
    QLabel* labelName_warning = nullptr;
    WarningLabel* label_pw_point = nullptr;
    QLineEdit* lineEdit_password = nullptr;
    QLabel* labelPassword_warning = nullptr;
    QLabel* label_connectFail = nullptr;
    IconButton* pushButton_cancel = nullptr;
    IconButton* pushButton_connect = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi();
};

// Joins a Wi-Fi network by name and password through the Wi-Fi service and
// shows the outcome. Kind 0 (add a network): the operator types the name, an
// empty password means an open network. Kind 1 (connect to a listed
// network): the caller presets the name, the password is required. The
// dialog closes itself on success; on failure it shows why and stays.
class AddNetworkDialog : public BaseDialog
{
    Q_OBJECT

public:
    enum DlgType
    {
        AddType = 0,
        ConnectType = 1,
    };

    AddNetworkDialog(QWidget* parent, AddNetworkDialog::DlgType type);
    ~AddNetworkDialog() override;

    // Empties both fields and the result line, hides the warnings and
    // enables Connect; callers call it before every showing.
    void init();
    void setSSID(QString ssid);
    void setPWEnable(bool enable);
    QString getPW() const;
    // Kind 0 neutral, any other kind in the error colour.
    void setFailText(int kind, QString text);
    void updateInputAlignment();

    DlgType type() const { return m_type; }
    const Ui_AddNetworkDialog& form() const { return *ui; }

signals:
    // The operator gave up the join with Cancel.
    void sigCancelled();

public slots:
    void slotFinishConnect(WifiInfo info);

private slots:
    void on_pushButton_connect_clicked();
    void on_pushButton_cancel_clicked();
    void on_lineEdit_name_textChanged(const QString& text);
    void on_lineEdit_password_textChanged(const QString& text);
    void on_lineEdit_name_editingFinished();
    void on_lineEdit_password_editingFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    void setInputsEnabled(bool enabled);

    Ui_AddNetworkDialog* ui = nullptr;
    DlgType m_type = AddType;
    // The keyboard's scroll area before this dialog took it.
};
