/*
 * Checks a scanned card code for a QC run and, if it passes, stores it in the shared test state.
 * decodeString() goes through its checks in a fixed order and returns false at the first one that
 * fails, so saveTestInfo() is reached only by a card that passed them all and a refused card
 * leaves the QC record as it was.
 */
#include "Widget/QC/qccardinfocheckwidget.h"

#include "Global/testvarsingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "Util/QRCode/qrcodetool.h"
#include "log/Log.h"

#include <QCoreApplication>

namespace {

const char* const kDateFmt = "yyyyMMdd";

} // namespace

QCCardInfoCheckWidget::QCCardInfoCheckWidget(QWidget* parent) : CardInfoCheckWidget(parent) {}

QCCardInfoCheckWidget::~QCCardInfoCheckWidget() = default;

bool QCCardInfoCheckWidget::decodeString(QString code)
{
    // A code that arrives after the page was left is dropped without a message.
    if (!isVisible())
        return false;
    LOG_INFO("main", QStringLiteral("decodeString code:") + code);
    QRCodeTool tool;
    TestCardQRcodeInfo info;
    info.init();
    if (!tool.parseQRcode(code, info)) {
        showDlg(parseErrorText(), false);
        return false;
    }
    // Tested before the configuration check, so a blood-typing card gets its own message.
    if (info.cardType == 2) {
        showDlg(tr("暂不支持血型质控，请更换凝血检测卡"), false);
        return false;
    }
    info.printAll();
    if (!tool.checkConfigId(info)) {
        showDlg(parseErrorText(), false);
        return false;
    }
    if (!checkCardType(info))
        return false;
    // The run is measured with the code a patient test of this lot would use.
    if (!takeNewerStoredCode(info))
        return false;

    const QDate today = currentDate();
    // Taken from info only after the stored-code step above, so the date judged belongs to the
    // code the run will use.
    const QDate endDate = QDate::fromString(info.endDate, QLatin1String(kDateFmt));
    // An end date that does not read counts as past.
    if (!endDate.isValid() || endDate < today) {
        LOG_INFO("main", QStringLiteral("Overdue card"));
        LOG_INFO("main", QStringLiteral("curDate:") + today.toString(QLatin1String(kDateFmt)));
        LOG_INFO("main", QStringLiteral("endDate:") + endDate.toString(QLatin1String(kDateFmt)));
        showDlg(QStringLiteral("E008:") + tr("检测卡已过期\n 请更换有效期内的检测卡"), false);
        return false;
    }
    saveTestInfo(info);
    return true;
}

void QCCardInfoCheckWidget::saveTestInfo(TestCardQRcodeInfo info)
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    QCTestVar& qc = state->qcVar;
    // The record keeps the item list in qcProject and the group in
    // qcItemName, as the result service and the error page read them.
    const int dashes = info.itemName.count(QLatin1Char('-'));
    // The items are joined by dashes, so three dashes mean four items and one dash means two. A
    // name without a dash is a single item and is kept as it is.
    if (dashes >= 3) {
        qc.qcItemName = QCoreApplication::translate("QObject", "凝血四项");
        qc.qcProject = QStringLiteral("aPTT/PT/FIB/TT");
    } else if (dashes == 1) {
        qc.qcItemName = QCoreApplication::translate("QObject", "凝血二项");
        qc.qcProject = QStringLiteral("aPTT/PT");
    } else {
        qc.qcItemName = QCoreApplication::translate("QObject", "凝血一项");
        qc.qcProject = info.itemName;
    }
    state->testMode = 1;
    qc.cardLot = info.cardLot;
    qc.cardCode = info.cardCode;
    qc.cardInfo = info;
}

void QCCardInfoCheckWidget::slotPullCard()
{
    // The check is stopped even when the page is hidden; only the page change depends on
    // visibility.
    CheckCardThread::getInstance()->stopCheck();
    if (isVisible())
        emit sigSwithPage(QCResultPage, QVariant());
}
