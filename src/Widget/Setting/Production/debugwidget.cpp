/*
 * Edits the instrument's identity values in the settings file and runs four hardware checks whose
 * results go into the stored production record. A save button takes its field's text and writes
 * one key through saveSetting. The colour check waits for the operator's answer, while the touch
 * test reports back by signal. The two code checks share one camera scan and the same two answer
 * slots: m_scanMode tells which row the answer is for, and m_scanPending whether this page asked
 * at all. A finished check reads the record afresh, changes its own field and saves the whole.
 */
#include "Widget/Setting/Production/debugwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "Util/Network/networkinterface.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Review/datelineedit.h"
#include "Widget/Setting/Production/colorchkwidget.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "Widget/Setting/Production/touchtest.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The settings group of all four identity keys. Loading in showEvent and writing in saveSetting
// both use it, so a change here leaves values saved earlier unread.
const char* const kGroup = "DeviceOption";

// Compares with the ASCII range, so accented or non-Latin capitals, which QChar::isUpper would
// accept, are refused.
bool isCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Every character a digit 0-9: a number conversion would let a sign,
// blanks or other scripts' digits through.
bool allDigits(const QString& text)
{
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    // The loop lets an empty text through without a single test, so it is refused here.
    return !text.isEmpty();
}

// Takes an edit that is already built, so a DateLineEdit gets the same parent, name and size
// limits as a plain QLineEdit.
QLineEdit* fieldEdit(QWidget* parent, QLineEdit* edit, const char* name)
{
    edit->setParent(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumSize(480, 64);
    edit->setMaximumSize(520, 64);
    return edit;
}

QPushButton* saveButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(64);
    b->setStyleSheet(QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;"));
    return b;
}

StatusButton* checkRow(QWidget* parent, const char* name)
{
    auto* row = new StatusButton(parent);
    row->setObjectName(QString::fromLatin1(name));
    row->setMinimumSize(760, 70);
    row->setMaximumSize(762, 70);
    return row;
}

void showMessage(const QString& text, BaseDialog::DlgType type)
{
    DialogSingleton::getInstance()->showOkDlg(text, type, true, true);
}

} // namespace

void Ui_DebugWidget::setupUi(QWidget* page)
{
    // A name the creator has already given the page is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("DebugWidget"));
    page->resize(800, 1064);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(QRect(20, 20, 761, 346));
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    lineEdit_SNCode = fieldEdit(layoutWidget, new QLineEdit, "lineEdit_SNCode");
    pushButton_SNCode = saveButton(layoutWidget, "pushButton_SNCode");
    lineEdit_SNCode_In = fieldEdit(layoutWidget, new QLineEdit, "lineEdit_SNCode_In");
    pushButton_SNCode_In = saveButton(layoutWidget, "pushButton_SNCode_In");
    lineEdit_MacAddr = fieldEdit(layoutWidget, new QLineEdit, "lineEdit_MacAddr");
    pushButton_MacAddr = saveButton(layoutWidget, "pushButton_MacAddr");
    // Stored in its own typed member first, because fieldEdit returns a plain QLineEdit pointer
    // that could not be assigned back to it.
    lineEdit_ProduceDate = new DateLineEdit;
    fieldEdit(layoutWidget, lineEdit_ProduceDate, "lineEdit_ProduceDate");
    pushButton_ProduceDate = saveButton(layoutWidget, "pushButton_ProduceDate");
    label_kernel = new QLabel(layoutWidget);
    label_kernel->setObjectName(QStringLiteral("label_kernel"));
    label_kernel->setMinimumHeight(64);
    label_kernel->setStyleSheet(QStringLiteral("font-size: 28px;"));
    label_kernel_verion = new QLabel(layoutWidget);
    label_kernel_verion->setObjectName(QStringLiteral("label_kernel_verion"));
    label_kernel_verion->setMinimumHeight(64);
    label_kernel_verion->setAlignment(Qt::AlignCenter);
    label_kernel_verion->setStyleSheet(QStringLiteral("font-size: 28px;"));
    // Each pair becomes one grid row, the field or caption in column 0 and its button or value in
    // column 1. The order of the list is the order on the screen.
    const QList<QPair<QWidget*, QWidget*>> rows = {{lineEdit_SNCode, pushButton_SNCode},
                                                  {lineEdit_SNCode_In, pushButton_SNCode_In},
                                                  {lineEdit_MacAddr, pushButton_MacAddr},
                                                  {lineEdit_ProduceDate, pushButton_ProduceDate},
                                                  {label_kernel, label_kernel_verion}};
    for (int i = 0; i < rows.size(); ++i) {
        gridLayout->addWidget(rows[i].first, i, 0);
        gridLayout->addWidget(rows[i].second, i, 1);
    }

    layoutWidget_chk = new QWidget(page);
    layoutWidget_chk->setObjectName(QStringLiteral("layoutWidget_chk"));
    layoutWidget_chk->setGeometry(QRect(20, 400, 764, 376));
    verticalLayout = new QVBoxLayout(layoutWidget_chk);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget_color_chk = checkRow(layoutWidget_chk, "widget_color_chk");
    widget_touch_chk = checkRow(layoutWidget_chk, "widget_touch_chk");
    widget_camera = checkRow(layoutWidget_chk, "widget_camera");
    widget_qrcode = checkRow(layoutWidget_chk, "widget_qrcode");
    for (StatusButton* row : {widget_color_chk, widget_touch_chk, widget_camera, widget_qrcode})
        verticalLayout->addWidget(row);

    // Comes last because it sets texts on the buttons, the kernel caption and the check rows,
    // which must exist by then.
    retranslateUi(page);
}

void Ui_DebugWidget::retranslateUi(QWidget*)
{
    // Production captions stay Chinese; the date's caption has an English one.
    pushButton_SNCode->setText(QStringLiteral("PardoSN号"));
    pushButton_SNCode_In->setText(QStringLiteral("内部SN号"));
    pushButton_MacAddr->setText(QStringLiteral("MAC地址"));
    pushButton_ProduceDate->setText(QCoreApplication::translate("DebugWidget", "生产日期"));
    label_kernel->setText(QStringLiteral("内核版本:"));
    widget_color_chk->setButtonName(QStringLiteral("颜色检验"));
    widget_touch_chk->setButtonName(QStringLiteral("触摸检验"));
    widget_camera->setButtonName(QStringLiteral("摄像头检验"));
    widget_qrcode->setButtonName(QStringLiteral("二维码检验"));
}

DebugWidget::DebugWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_DebugWidget)
{
    ui->setupUi(this);
    initKbEvent();
    connect(ui->widget_color_chk, &StatusButton::sigButtonClick, this, &DebugWidget::slotColorChk);
    connect(ui->widget_touch_chk, &StatusButton::sigButtonClick, this, &DebugWidget::slotTouchChk);
    connect(ui->widget_camera, &StatusButton::sigButtonClick, this, &DebugWidget::slotCameraChk);
    connect(ui->widget_qrcode, &StatusButton::sigButtonClick, this, &DebugWidget::slotQrcodeChk);
    // The camera service is a singleton and signals its answers to whoever is connected, so these
    // two slots also hear answers to scans this page did not start.
    QRCodeSingleton* camera = QRCodeSingleton::getInstance();
    connect(camera, &QRCodeSingleton::sigSendCode, this, &DebugWidget::slotRecvCode);
    connect(camera, &QRCodeSingleton::sigScanCodeFail, this, &DebugWidget::slotScanCodeFail);
    // Looks through the page's children by object name to connect the four save buttons. It must
    // therefore run after setupUi has created and named them.
    QMetaObject::connectSlotsByName(this);
    // Created without a parent so that it opens as a window of its own, not inside this page. No
    // parent will delete it, which is why the destructor does.
    m_touchTest = new TouchTest(nullptr);
    m_touchTest->hide();
    connect(m_touchTest, &TouchTest::sigTouchChkEnd, this, &DebugWidget::slotTouchChkEnd);
    // Left-to-right in every language; the children follow the page.
    setLayoutDirection(Qt::LeftToRight);
}

DebugWidget::~DebugWidget()
{
    delete m_touchTest;
    // Frees only the struct of pointers; the widgets it points to are children of the page and are
    // deleted with it.
    delete ui;
}

void DebugWidget::changeEvent(QEvent* event)
{
    // Only captions are set again, so text typed into the fields and the results shown in the rows
    // survive a change of language.
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
    BaseWidget::changeEvent(event);
}

void DebugWidget::showEvent(QShowEvent* event)
{
    ui->label_kernel_verion->setText(DevVersion::getInstance()->m_kernelVersion);
    const QString file = AppPaths::settingsFile();
    const QList<QPair<QLineEdit*, const char*>> fields = {{ui->lineEdit_SNCode, "SNcode"},
                                                         {ui->lineEdit_SNCode_In, "SNcode_In"},
                                                         {ui->lineEdit_MacAddr, "MacAddr"},
                                                         {ui->lineEdit_ProduceDate, "ProductDate"}};
    // The fields are refilled on each show, so text typed but not saved is replaced by what the
    // settings file holds.
    for (const auto& f : fields)
        f.first->setText(Config::readIniPara(QLatin1String(kGroup), QLatin1String(f.second), QString(), file));
    const ProductionStatus status = StatusSave::getInstance()->getProStatus();
    // The record keeps StatusButton codes as they are, the same values the check slots write, so
    // no conversion is needed.
    ui->widget_color_chk->setStatus(status.colorChk);
    ui->widget_touch_chk->setStatus(status.touchChk);
    ui->widget_camera->setStatus(status.cameraChk);
    ui->widget_qrcode->setStatus(status.builtinQrcodeChk);
    BaseWidget::showEvent(event);
}

// Accepts an empty text, or 12 characters made of 60000, two capitals and five digits.
// 60000AB12345 passes; 60000A112345 is refused because its seventh character is a digit. The first
// failing test supplies the text. The length test must stay ahead of the others, since at(6) on a
// shorter text would be out of range.
QString DebugWidget::partnerSnError(const QString& sn)
{
    if (sn.size() != 12 && !sn.isEmpty())
        return QStringLiteral("序列号长度不是12位");
    // Empty counts as valid, so saving a blank field clears the stored number. It has to leave
    // here, before the tests that index into the text.
    if (sn.isEmpty())
        return QString();
    if (sn.left(5) != QLatin1String("60000"))
        return QStringLiteral("序列号前缀错误");
    if (!isCapital(sn.at(5)) || !isCapital(sn.at(6)))
        return QStringLiteral("序列号6 7位不是大写字母");
    if (!allDigits(sn.right(5)))
        return QStringLiteral("序列号后缀不全是数字");
    return QString();
}

// Accepts exactly 12 characters: 001, two more digits, a capital, a digit, a capital and four
// digits. 00123A4B5678 passes; 00123AB45678 is refused at the seventh character. An empty text
// fails the length test, unlike in partnerSnError.
QString DebugWidget::internalSnError(const QString& sn)
{
    if (sn.size() != 12)
        return QStringLiteral("序列号长度不是12位");
    // The prefix alone would let letters stand in the fourth and fifth places, so all five
    // characters are tested as digits as well.
    if (!allDigits(sn.left(5)) || !sn.startsWith(QLatin1String("001")))
        return QStringLiteral("序列号前缀错误");
    if (!isCapital(sn.at(5)))
        return QStringLiteral("序列号第6位不是大写字母");
    if (!isDigit(sn.at(6)))
        return QStringLiteral("序列号第7位不是数字");
    if (!isCapital(sn.at(7)))
        return QStringLiteral("序列号第8位不是大写字母");
    if (!allDigits(sn.right(4)))
        return QStringLiteral("序列号后缀不全是数字");
    return QString();
}

// Writes the text under the key exactly as given, so any check of it belongs to the caller. The
// confirmation in done is shown only after the write has succeeded.
void DebugWidget::saveSetting(const QString& key, const QString& text, const QString& done)
{
    // A write that failed is never confirmed as saved.
    if (!Config::writeIniPara(QLatin1String(kGroup), {key}, {text}, AppPaths::settingsFile())) {
        showMessage(QStringLiteral("保存失败"), BaseDialog::WarningType);
        return;
    }
    showMessage(done, BaseDialog::OkType);
}

void DebugWidget::on_pushButton_SNCode_clicked()
{
    // The text is taken untrimmed: a blank typed after a full number makes 13 characters, and the
    // length test refuses it.
    const QString sn = ui->lineEdit_SNCode->text();
    const QString error = partnerSnError(sn);
    if (!error.isEmpty()) {
        showMessage(error, BaseDialog::WarningType);
        return;
    }
    LOG_INFO("main", QStringLiteral("Save Pardo sn %1").arg(sn));
    saveSetting(QStringLiteral("SNcode"), sn, QStringLiteral("修改Pardo序列号成功"));
}

void DebugWidget::on_pushButton_SNCode_In_clicked()
{
    // The number is checked by its own rule, so one that is valid for the other field is refused
    // here: 60000AB12345 lacks the 001 prefix.
    const QString sn = ui->lineEdit_SNCode_In->text();
    const QString error = internalSnError(sn);
    if (!error.isEmpty()) {
        showMessage(error, BaseDialog::WarningType);
        return;
    }
    LOG_INFO("main", QStringLiteral("Save TQ sn %1").arg(sn));
    saveSetting(QStringLiteral("SNcode_In"), sn, QStringLiteral("修改内部序列号成功"));
}

void DebugWidget::on_pushButton_MacAddr_clicked()
{
    const QString mac = ui->lineEdit_MacAddr->text();
    // A refused address is logged and reported, and the stored one stays as it is because the
    // write is never reached.
    if (!NetWorkInterface::isMacAddress(mac)) {
        LOG_INFO("main", QStringLiteral("Mac is invalid:") + mac);
        showMessage(QStringLiteral("MAC地址无效"), BaseDialog::WarningType);
        return;
    }
    saveSetting(QStringLiteral("MacAddr"), mac, QStringLiteral("修改MAC地址成功"));
}

void DebugWidget::on_pushButton_ProduceDate_clicked()
{
    // The date is stored as the text the field shows, and showEvent reads it back as text; it is
    // not converted to a date here.
    saveSetting(QStringLiteral("ProductDate"), ui->lineEdit_ProduceDate->text(), QStringLiteral("修改生产日期成功"));
}

// Callers have updated their row before they come here, so a successful save stays quiet and only
// a failure brings up a message.
void DebugWidget::saveRecord(const ProductionStatus& status)
{
    if (!StatusSave::getInstance()->saveProStatus(status))
        showMessage(QStringLiteral("保存失败"), BaseDialog::WarningType);
}

void DebugWidget::slotColorChk()
{
    // The window has no parent, so this slot deletes it. The QPointer turns null if something else
    // deletes it while the question is open, and deleting null does nothing.
    QPointer<ColorChkWidget> colours = new ColorChkWidget(nullptr);
    colours->show();
    // Waits for the answer while events keep running. Presses can still step the colours, and the
    // page itself may be hidden before the call returns.
    const bool right = DialogSingleton::getInstance()->showInfoDlg(QStringLiteral("屏幕颜色是否正常"), QObject::tr("确定"),
                                                                   QObject::tr("取消"));
    delete colours.data();
    // A question closed because the page went away was never answered.
    if (!isVisible())
        return;
    // Taken after the question, so nothing saved meanwhile is written back over.
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    // The verdict is the operator's answer alone; the number of presses on the colour window plays
    // no part.
    const int result = right ? StatusButton::BtnPass : StatusButton::BtnFail;
    ui->widget_color_chk->setValue(right ? QStringLiteral("屏幕颜色检验成功") : QStringLiteral("屏幕颜色检验失败"));
    status.colorChk = quint8(result);
    ui->widget_color_chk->setStatus(result);
    saveRecord(status);
}

void DebugWidget::slotTouchChk()
{
    // Only opens the test. The result comes later, when sigTouchChkEnd calls slotTouchChkEnd.
    m_touchTest->show();
}

void DebugWidget::slotTouchChkEnd(bool flag)
{
    LOG_INFO("main", QStringLiteral("slotTouchChkEnd"));
    // Read when the test ends and not when it was opened, so that results saved in between are
    // kept.
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    const int result = flag ? StatusButton::BtnPass : StatusButton::BtnFail;
    ui->widget_touch_chk->setValue(flag ? QStringLiteral("屏幕触摸检验成功") : QStringLiteral("屏幕触摸检验失败"));
    ui->widget_touch_chk->setStatus(result);
    status.touchChk = quint8(result);
    saveRecord(status);
}

void DebugWidget::startScan(ScanMode mode)
{
    // With the camera switched off the service answers a fixed code without
    // a picture: nothing would have been checked.
    if (TestVarSingleton::getInstance()->closeCamera) {
        LOG_INFO("main", QStringLiteral("camera is off, check refused"));
        showMessage(QStringLiteral("摄像头已关闭，无法检验"), BaseDialog::WarningType);
        return;
    }
    // The page stays disabled until one of the answer slots enables it, so the operator cannot
    // start a second check that would change m_scanMode under the first.
    setEnabled(false);
    // Mode and flag are set before the scan starts, so an answer that came back during the
    // startScan call would already find them right.
    m_scanMode = mode;
    m_scanPending = true;
    if (mode == BuiltinCodeScan)
        ui->widget_qrcode->setValue(QStringLiteral("内置二维码检验中..."));
    else
        ui->widget_camera->setValue(QStringLiteral("摄像头检验中..."));
    QRCodeSingleton::getInstance()->startScan();
}

void DebugWidget::slotCameraChk()
{
    startScan(CameraScan);
}

void DebugWidget::slotQrcodeChk()
{
    startScan(BuiltinCodeScan);
}

void DebugWidget::slotRecvCode(QString msg)
{
    // Done ahead of the tests, so an answer that arrives while the page is hidden cannot leave it
    // disabled.
    setEnabled(true);
    // The flag is copied and cleared before the early return. An answer that finds the page hidden
    // thus uses up the request, and a later code from another page's scan is not taken for it.
    const bool mine = m_scanPending;
    m_scanPending = false;
    if (!isVisible() || !mine)
        return;
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    if (m_scanMode == BuiltinCodeScan) {
        // The built-in check passes only when the code contains the expected text, with the same
        // capitals. Any other code that was read is a fail.
        const bool found = msg.contains(QLatin1String("Halcyonetics"));
        const int result = found ? StatusButton::BtnPass : StatusButton::BtnFail;
        ui->widget_qrcode->setValue(found ? QStringLiteral("内置二维码检验成功") : QStringLiteral("内置二维码检验失败"));
        ui->widget_qrcode->setStatus(result);
        status.builtinQrcodeChk = quint8(result);
    } else {
        // Reading a code at all is enough to pass the camera, so msg is not examined here.
        ui->widget_camera->setValue(QStringLiteral("摄像头检验成功"));
        ui->widget_camera->setStatus(StatusButton::BtnPass);
        status.cameraChk = StatusButton::BtnPass;
    }
    saveRecord(status);
}

// The scan ended without a code, which fails whichever check asked for it. For the built-in code
// this is the second way to fail, beside a code with the wrong text.
void DebugWidget::slotScanCodeFail()
{
    setEnabled(true);
    // Same order as in slotRecvCode: the request is used up even when the page is hidden, and
    // nothing is then recorded.
    const bool mine = m_scanPending;
    m_scanPending = false;
    if (!isVisible() || !mine)
        return;
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    if (m_scanMode == BuiltinCodeScan) {
        ui->widget_qrcode->setValue(QStringLiteral("内置二维码检验失败"));
        ui->widget_qrcode->setStatus(StatusButton::BtnFail);
        status.builtinQrcodeChk = StatusButton::BtnFail;
    } else {
        ui->widget_camera->setValue(QStringLiteral("摄像头检验失败"));
        ui->widget_camera->setStatus(StatusButton::BtnFail);
        status.cameraChk = StatusButton::BtnFail;
    }
    saveRecord(status);
}
