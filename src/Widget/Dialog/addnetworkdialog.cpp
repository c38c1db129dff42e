/*
 * Builds the Wi-Fi join form and runs one join attempt at a time. The Connect handler checks the
 * fields, hands a WifiInfo to the Wi-Fi worker and locks the inputs; slotFinishConnect unlocks
 * them when a result arrives, then hides the dialog or writes the reason into the result line.
 * Ui_AddNetworkDialog holds only widgets, geometry and fixed texts, and AddNetworkDialog drives it
 * through the ui pointer. m_type, set once in the constructor, decides the title, the field the
 * operator must fill and whether the name can be edited.
 */
#include "Widget/Dialog/addnetworkdialog.h"

#include "Keyboard/Code/globalkeyboard.h"
#include "SingletonThreads/wifi/wirelessnetworksingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/RedefineWidget/RedefWidget/elidedlineedit.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace {

// The two styles differ in colour alone, so switching the result line between progress and failure
// does not change its text size.
const char* const kNeutralStyle = "font-size: 24px; font-weight: 400;color: #4D4D4D;line-height: 33px;";
const char* const kErrorStyle = "font-size: 24px; font-weight: 400;color: #C93732;line-height: 33px;";
// Applied when the captions are created and again in updateInputAlignment. In the 480 wide grid it
// leaves the field column at most 480 - 170 - 10 = 300.
constexpr int kCaptionMinWidth = 170;

QLabel* warningLine(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Matches the minimum height that setupUi gives grid rows 1 and 3.
    label->setMinimumHeight(25);
    label->setStyleSheet(QStringLiteral("font-size: 18px;\nfont-weight: 400;\ncolor: #BE3731;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

WarningLabel* caption(QWidget* parent, const char* name)
{
    auto* label = new WarningLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(kCaptionMinWidth);
    return label;
}

} // namespace

// Each widget gets its parent here or through setWidget, so Qt deletes them with the dialog. The
// object names matter: connectSlotsByName pairs them with the on_<name>_<signal> slots.
void Ui_AddNetworkDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("AddNetworkDialog"));
    dialog->resize(800, 1280);
    dialog->setStyleSheet(QStringLiteral("background-color: rgba(0,0, 0,60)"));

    keyboardPanel = new QFrame(dialog);
    keyboardPanel->setObjectName(QStringLiteral("keyboardPanel"));
    // Centred across the 800 wide dialog: 120 + 560 + 120. No layout manages the panel, so another
    // dialog width would leave it off centre.
    keyboardPanel->setGeometry(120, 360, 560, 500);
    // Not limited to the panel: its labels must not take the dimmed backdrop.
    keyboardPanel->setStyleSheet(QStringLiteral("background: #FFFFFF;\nborder-radius: 20px;"));

    keyboardScrollArea = new QScrollArea(keyboardPanel);
    keyboardScrollArea->setObjectName(QStringLiteral("keyboardScrollArea"));
    keyboardScrollArea->setGeometry(0, 0, 560, 500);
    keyboardScrollArea->setFrameShape(QFrame::NoFrame);
    keyboardScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keyboardScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content keeps its own 560 by 500 size instead of following the viewport, so an area made
    // smaller has something to scroll.
    keyboardScrollArea->setWidgetResizable(false);
    keyboardScrollArea->setStyleSheet(
        QStringLiteral("QScrollArea{background: transparent;border: none;}"
                       "QWidget#qt_scrollarea_viewport{background: transparent;border: none;}"
                       "QWidget#keyboardScrollContent{background: transparent;border: none;}"));

    keyboardScrollContent = new QWidget();
    keyboardScrollContent->setObjectName(QStringLiteral("keyboardScrollContent"));
    keyboardScrollContent->setGeometry(0, 0, 560, 500);

    frame = new QWidget(keyboardScrollContent);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 560, 500);
    frame->setFixedSize(560, 500);
    frame->setStyleSheet(QStringLiteral("QWidget#frame{background: transparent;border: none;}"));
    // setWidget takes ownership of the content, which was created without a parent. It must come
    // before InitKeyboardScrollArea, which reads area->widget().
    keyboardScrollArea->setWidget(keyboardScrollContent);

    label_title = new QLabel(frame);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setGeometry(40, 20, 470, 55);
    label_title->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_title->setAlignment(Qt::AlignCenter);

    layoutWidget = new QWidget(frame);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(40, 90, 480, 196);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(10);
    gridLayout->setVerticalSpacing(4);

    labelName_point = caption(layoutWidget, "labelName_point");
    gridLayout->addWidget(labelName_point, 0, 0);
    lineEdit_name = new ElidedLineEdit(layoutWidget);
    lineEdit_name->setObjectName(QStringLiteral("lineEdit_name"));
    lineEdit_name->setMinimumHeight(56);
    gridLayout->addWidget(lineEdit_name, 0, 1);
    labelName_warning = warningLine(layoutWidget, "labelName_warning");
    gridLayout->addWidget(labelName_warning, 1, 1);

    label_pw_point = caption(layoutWidget, "label_pw_point");
    gridLayout->addWidget(label_pw_point, 2, 0);
    lineEdit_password = new QLineEdit(layoutWidget);
    lineEdit_password->setObjectName(QStringLiteral("lineEdit_password"));
    lineEdit_password->setMinimumHeight(56);
    lineEdit_password->setEchoMode(QLineEdit::Password);
    gridLayout->addWidget(lineEdit_password, 2, 1);
    labelPassword_warning = warningLine(layoutWidget, "labelPassword_warning");
    gridLayout->addWidget(labelPassword_warning, 3, 1);
    gridLayout->setColumnStretch(1, 1);
    // The rows keep their places whether a warning shows or not.
    gridLayout->setRowMinimumHeight(1, 25);
    gridLayout->setRowMinimumHeight(3, 25);
    // Row 4 is empty and takes the spare height, so the used rows stay at the top. At their
    // minimums they need 56 + 25 + 56 + 25 plus three gaps of 4, which is 174 of the 196
    // available.
    gridLayout->setRowStretch(4, 1);

    label_connectFail = new QLabel(frame);
    label_connectFail->setObjectName(QStringLiteral("label_connectFail"));
    label_connectFail->setGeometry(39, 295, 480, 60);
    label_connectFail->setStyleSheet(QString::fromLatin1(kErrorStyle));
    label_connectFail->setAlignment(Qt::AlignCenter);
    label_connectFail->setWordWrap(true);

    pushButton_cancel = new IconButton(frame);
    pushButton_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    pushButton_cancel->setGeometry(32, 380, 231, 63);
    // A press on a button without a focus policy does not take the focus from the field being
    // edited.
    pushButton_cancel->setFocusPolicy(Qt::NoFocus);
    pushButton_connect = new IconButton(frame);
    pushButton_connect->setObjectName(QStringLiteral("pushButton_connect"));
    pushButton_connect->setGeometry(294, 380, 231, 63);
    pushButton_connect->setFocusPolicy(Qt::NoFocus);

    retranslateUi();
}

// Sets only texts that do not depend on the dialog kind; showEvent writes the title and initFace
// the button texts. It also puts a default failure text into label_connectFail, which is why
// changeEvent saves and restores that line around the call.
void Ui_AddNetworkDialog::retranslateUi()
{
    labelName_point->setText(QCoreApplication::translate("AddNetworkDialog", "名称"));
    labelName_warning->setText(QCoreApplication::translate("AddNetworkDialog", "请输入名称"));
    label_pw_point->setText(QCoreApplication::translate("AddNetworkDialog", "密码"));
    labelPassword_warning->setText(QCoreApplication::translate("AddNetworkDialog", "请输入密码"));
    label_connectFail->setText(QCoreApplication::translate("AddNetworkDialog", "连接失败"));
}

AddNetworkDialog::AddNetworkDialog(QWidget* parent, AddNetworkDialog::DlgType type)
    : BaseDialog(parent), ui(new Ui_AddNetworkDialog), m_type(type)
{
    // The steps below search for or dereference the form's widgets, so it has to be built first.
    ui->setupUi(this);
    // Wires the on_<object>_<signal> slots by object name. Renaming a widget or a slot still
    // compiles but loses the connection, with only a runtime warning.
    QMetaObject::connectSlotsByName(this);
    // The keyboard scrolls this area for the dialog's fields: it is the
    // innermost registered area in the dialog's own window.
    InitKeyboardScrollArea(ui->keyboardScrollArea);
    initFace();
    initKbEvent();
    initComboBoxStyle();
    // Has to follow initKbEvent, which left-aligns the line edits it finds; this moves them to the
    // right again in a right-to-left layout.
    updateInputAlignment();
    connect(WirelessNetworkSingleton::getInstance(), &WirelessNetworkSingleton::sigFinishConnect, this,
            &AddNetworkDialog::slotFinishConnect);
    // BaseDialog makes this a child widget of its parent, and a child that is not explicitly
    // hidden appears together with the parent.
    hide();
}

AddNetworkDialog::~AddNetworkDialog()
{
    // Frees only the struct of pointers; the widgets go with the dialog as its children.
    delete ui;
}

// Kept apart from setupUi because changeEvent runs it again to renew the button texts after a
// language change.
void AddNetworkDialog::initFace()
{
    ui->pushButton_cancel->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_cancel_normal.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_cancel_click.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_cancel_grey.png"),
                                         QCoreApplication::translate("QObject", "取消"));
    ui->pushButton_connect->setIconAndQss(QStringLiteral(":/Icon/Setting/Network/pushButton_connection_normal.png"),
                                          QStringLiteral(":/Icon/Setting/Network/pushButton_connection_click.png"),
                                          QStringLiteral(":/Icon/Setting/Network/pushButton_connection_grey.png"),
                                          QCoreApplication::translate("QObject", "连接"));
}

void AddNetworkDialog::init()
{
    ui->lineEdit_name->clear();
    ui->label_connectFail->clear();
    ui->lineEdit_password->clear();
    ui->labelName_warning->hide();
    ui->labelPassword_warning->hide();
    // hideEvent leaves Connect disabled, and otherwise only a non-empty password enables it.
    // Without this line a reopened dialog could not submit an empty password.
    ui->pushButton_connect->setEnabled(true);
}

// Call it after init(), which clears the field.
void AddNetworkDialog::setSSID(QString ssid)
{
    ui->lineEdit_name->setText(ssid);
}

// Holds until the next attempt: the Connect handler disables the field and slotFinishConnect
// enables it, whatever was set here.
void AddNetworkDialog::setPWEnable(bool enable)
{
    ui->lineEdit_password->setEnabled(enable);
}

QString AddNetworkDialog::getPW() const
{
    return ui->lineEdit_password->text();
}

// Despite its name it also serves the progress text, which the Connect handler sets with kind 0.
void AddNetworkDialog::setFailText(int kind, QString text)
{
    ui->label_connectFail->setStyleSheet(QString::fromLatin1(kind == 0 ? kNeutralStyle : kErrorStyle));
    ui->label_connectFail->setText(text);
}

void AddNetworkDialog::updateInputAlignment()
{
    LayoutDirectionHelper::SetLeftToRight(ui->lineEdit_name);
    LayoutDirectionHelper::SetLeftToRight(ui->lineEdit_password);
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    // The fields keep left-to-right text (names and passwords are typed that
    // way) but sit at the reading side of the panel.
    const Qt::Alignment align = rtl ? (Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute)
                                    : (Qt::AlignLeft | Qt::AlignVCenter);
    // AlignAbsolute stops Qt from mirroring the alignment once more. Without it AlignRight would
    // come out on the left in a widget whose own direction is right-to-left.
    ui->lineEdit_name->setAlignment(align);
    ui->lineEdit_password->setAlignment(align);
    ui->labelName_warning->setAlignment(align);
    ui->labelPassword_warning->setAlignment(align);
    // The cut goes on the side away from the aligned edge: text held at the right loses its left
    // end.
    ui->lineEdit_name->SetElideMode(rtl ? Qt::ElideLeft : Qt::ElideRight);
    for (WarningLabel* c : {ui->labelName_point, ui->label_pw_point}) {
        c->setMinimumWidth(kCaptionMinWidth);
        c->refreshLayout();
    }
}

// The name is the exception: with ConnectType it stays disabled even for true, because the caller
// has preset it.
void AddNetworkDialog::setInputsEnabled(bool enabled)
{
    ui->lineEdit_name->setEnabled(enabled && m_type == AddType);
    ui->lineEdit_password->setEnabled(enabled);
    ui->pushButton_cancel->setEnabled(enabled);
    ui->pushButton_connect->setEnabled(enabled);
}

// Checks, sends, then locks the form. The name is checked first, so with both fields empty only
// its warning shows. An early return leaves the controls enabled, and the textChanged slots remove
// the warning once there is text.
void AddNetworkDialog::on_pushButton_connect_clicked()
{
    LOG_INFO("main", QStringLiteral("Connect wifi"));
    // Cleared before the checks, so a rejected press does not leave the previous attempt's failure
    // on screen.
    ui->label_connectFail->clear();
    const QString name = ui->lineEdit_name->text();
    const QString password = ui->lineEdit_password->text();
    if (name.isEmpty()) {
        ui->labelName_warning->show();
        return;
    }
    // Only ConnectType insists on a password; AddType passes an empty one on in the request.
    if (m_type == ConnectType && password.isEmpty()) {
        ui->labelPassword_warning->show();
        return;
    }

    WifiInfo request;
    request.ssid = name;
    request.password = password;
    request.signal = -150;
    request.connected = false;
    request.connecting = false;
    request.encrypted = true;
    // The outcome is not read here. It comes back through sigFinishConnect to slotFinishConnect,
    // which also lifts the lock set below.
    WirelessNetworkSingleton::getInstance()->worker()->startConnect(request);

    setFailText(0, tr("正在连接中..."));
    ui->lineEdit_name->setEnabled(false);
    ui->lineEdit_password->setEnabled(false);
    // Cancel is locked as well, so neither button reacts while the attempt runs.
    ui->pushButton_cancel->setEnabled(false);
    ui->pushButton_connect->setEnabled(false);
}

// Hides first, so a directly connected receiver of sigCancelled finds the dialog invisible and
// hideEvent already done. Nothing is sent to the Wi-Fi worker.
void AddNetworkDialog::on_pushButton_cancel_clicked()
{
    hide();
    emit sigCancelled();
}

// Only takes the warning away; raising it is left to the Connect check.
void AddNetworkDialog::on_lineEdit_name_textChanged(const QString& text)
{
    if (!text.isEmpty())
        ui->labelName_warning->hide();
}

// Non-empty text also enables Connect, which hideEvent may have left disabled. Emptying the field
// changes neither the button nor the warning.
void AddNetworkDialog::on_lineEdit_password_textChanged(const QString& text)
{
    if (text.isEmpty())
        return;
    ui->pushButton_connect->setEnabled(true);
    ui->labelPassword_warning->hide();
}

void AddNetworkDialog::on_lineEdit_name_editingFinished()
{
}

void AddNetworkDialog::on_lineEdit_password_editingFinished()
{
    LOG_INFO("main", QStringLiteral("on_lineEdit_password_editingFinished "));
}

// Every attempt's result reaches every listener; while this dialog shows,
// the one that arrives is taken as its own.
void AddNetworkDialog::slotFinishConnect(WifiInfo info)
{
    if (!isVisible())
        return;
    LOG_INFO("main", QStringLiteral("slotFinishConnect %1;%2;%3").arg(info.ssid, info.failReason).arg(int(m_type)));
    // Unlocks before looking at the result, so a failure leaves the form ready for another try. On
    // success hide() follows, and hideEvent disables Connect again.
    setInputsEnabled(true);
    const QString name = ui->lineEdit_name->text();
    if (info.connected) {
        LOG_INFO("main", QStringLiteral("wifi ") + name + QStringLiteral(" connect ok"));
        hide();
        return;
    }
    QString text;
    // With ConnectType the name was preset, so the message blames the password alone; with AddType
    // the operator typed both, so it names both.
    if (info.failReason == QLatin1String("INCORRECT"))
        text = m_type == ConnectType ? QCoreApplication::translate("QObject", "Wi-Fi密码错误，请重新输入")
                                     : QCoreApplication::translate("QObject", "Wi-Fi名或密码错误，请重新输入");
    else if (info.failReason == QLatin1String("OTHRE"))
        text = QCoreApplication::translate("QObject", "无法连接Wi-Fi");
    setFailText(1, text);
    LOG_INFO("main", QStringLiteral("wifi ") + name + QStringLiteral(" connect faild"));
}

// Applies what depends on m_type at each showing, which is why the title is set here and not in
// retranslateUi.
void AddNetworkDialog::showEvent(QShowEvent* event)
{
    updateInputAlignment();
    const bool add = m_type == AddType;
    ui->label_title->setText(add ? QCoreApplication::translate("QObject", "添加网络")
                                 : QCoreApplication::translate("QObject", "连接网络"));
    // Exactly one caption gets true: the name for AddType, the password for ConnectType, in each
    // case the field the operator has to fill.
    ui->labelName_point->showWarning(add);
    ui->label_pw_point->showWarning(!add);
    ui->lineEdit_name->setEnabled(add);
    BaseDialog::showEvent(event);
}

void AddNetworkDialog::hideEvent(QHideEvent* event)
{
    // An attempt may have locked Cancel, so it is released for the next showing.
    ui->pushButton_cancel->setEnabled(true);
    ui->pushButton_connect->setEnabled(false);
    BaseDialog::hideEvent(event);
}

void AddNetworkDialog::changeEvent(QEvent* event)
{
    BaseDialog::changeEvent(event);
    // BaseDialog's event filter sees this event before it arrives here, so these alignments are
    // applied after the base has restyled the dialog.
    if (event->type() == QEvent::LayoutDirectionChange)
        updateInputAlignment();
    else if (event->type() == QEvent::LanguageChange && ui) {
        // The result line belongs to the current attempt, not to the form.
        const QString result = ui->label_connectFail->text();
        ui->retranslateUi();
        ui->label_connectFail->setText(result);
        initFace();
    }
}
