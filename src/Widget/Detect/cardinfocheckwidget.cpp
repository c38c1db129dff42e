/*
 * Takes a card from its scanned code to a started test. Showing the page starts the camera scan
 * and the progress ring; a received code goes through decodeString, which vets it and fills the
 * shared sampleVar, and then the card-check worker is started, whose result in slotCheckCardEnd
 * decides the next page. The ring's pause and the question box run nested event loops, in which
 * the card can be pulled or the page shown anew. Slots therefore note m_pass first and go on only
 * if stillShowing agrees. Hiding the page stops both worker and ring.
 */
#include "Widget/Detect/cardinfocheckwidget.h"

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"
#include "Database/QRCodeTable.h"
#include "Database/qx/QxOrm.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/QRCode/qrcodetool.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QApplication>
#include <QLabel>


namespace {

// One clock for all instances, as setClock is static. While it is empty, currentDate uses the
// system date.
std::function<QDate()> g_today;

const char* const kDateFmt = "yyyyMMdd";

} // namespace

void CardInfoCheckWidget::setClock(std::function<QDate()> today)
{
    g_today = std::move(today);
}

QDate CardInfoCheckWidget::currentDate()
{
    return g_today ? g_today() : QDate::currentDate();
}

CardInfoCheckWidget::CardInfoCheckWidget(QWidget* parent) : BaseWidget(parent)
{
    setupUi();
    initCameraDev();
    connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, &ElecFrame::sigPullCard, this,
            &CardInfoCheckWidget::slotPullCard);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // setCircleProgressBar pauses in a nested loop. If the page is hidden and shown again
        // meanwhile, showEvent has set m_step to 0, and an unconditional increment would start the
        // new showing at step 1.
        const int pass = m_pass;
        setCircleProgressBar(m_step);
        if (stillShowing(pass))
            ++m_step;
    });
    // The worker is shared, so its result arrives here whoever started the check; slotCheckCardEnd
    // drops it while the page is hidden.
    connect(CheckCardThread::getInstance(), &CheckCardThread::sigCheckCardEnd, this,
            &CardInfoCheckWidget::slotCheckCardEnd);
}

CardInfoCheckWidget::~CardInfoCheckWidget() = default;

void CardInfoCheckWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CardInfoCheckWidget"));
    resize(800, 1280);

    label_10 = new QLabel(this);
    label_10->setObjectName(QStringLiteral("label_10"));
    label_10->setGeometry(19, 30, 761, 50);
    label_10->setMinimumSize(1, 1);
    label_10->setMaximumSize(111111, 1111);
    label_10->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;"));
    label_10->setAlignment(Qt::AlignCenter);

    CircularProgess_checkCard = new CircularProgessBar(this);
    CircularProgess_checkCard->setObjectName(QStringLiteral("CircularProgess_checkCard"));
    CircularProgess_checkCard->setGeometry(200, 280, 410, 410);
    CircularProgess_checkCard->setCircleBrush(QBrush(QColor("#FFFFFF")), QBrush(QColor("#FFFFFF")));
    CircularProgess_checkCard->setArcPenBrush(QBrush(QColor("#BE3731")));
    // No family of its own: the application font of the language in force.
    QFont font = QApplication::font();
    font.setPointSize(56);
    CircularProgess_checkCard->setTextProperty(QColor("#BE3731"), font);
    CircularProgess_checkCard->setArcPenDashPattern(QVector<qreal>{0.13, 0.86}, true, QBrush(QColor("#F8E1E0")));
    CircularProgess_checkCard->setCircleRatio(1.0, 1.0, 0.912);

    retranslateUi();
}

void CardInfoCheckWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    label_10->setText(tr("检测卡信息校验中"));
}

void CardInfoCheckWidget::initCameraDev()
{
    QRCodeSingleton* camera = QRCodeSingleton::getInstance();
    connect(camera, &QRCodeSingleton::sigSendCode, this, &CardInfoCheckWidget::slotRecvCode);
    connect(camera, &QRCodeSingleton::sigScanCodeFail, this, &CardInfoCheckWidget::slotScanCodeFail);
}

void CardInfoCheckWidget::startScanCode()
{
    // The answer comes later as a signal, to slotRecvCode with the code or to slotScanCodeFail.
    LOG_INFO("main", QStringLiteral("CardInfoCheckWidget::scanCode"));
    QRCodeSingleton::getInstance()->startScan();
}

void CardInfoCheckWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    // Counted up before anything that can wait, so a slot still suspended in an earlier showing
    // sees a different number and gives up.
    ++m_pass;
    SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::Information, 0);
    startScanCode();
    m_timer.start(int(BoardTiming::scaled(kRingTickMs)));
    // Must be reset before the call below, whose pause lets the timer fire. That call comes last
    // because it is the one that waits.
    m_step = 0;
    setCircleProgressBar(0);
}

void CardInfoCheckWidget::hideEvent(QHideEvent* event)
{
    // Leaving the page by any road ends the running check, so its result is not left to arrive for
    // a card that is no longer being handled.
    CheckCardThread::getInstance()->stopCheck();
    m_timer.stop();
    BaseWidget::hideEvent(event);
}

void CardInfoCheckWidget::setCircleProgressBar(int step)
{
    if (!isVisible())
        return;
    // Step 30 of 75 gives 40 %. At 200 ms a step the ring is full after about 15 s, before
    // scaling; it then stays at 100 % until the worker or the scan reports.
    const float percent = float(step) / float(kRingSteps) * 100.0f;
    CircularProgess_checkCard->setProgressValue(double(percent));
    CircularProgess_checkCard->setText(QStringLiteral("%1%").arg(qRound(percent)));
    if (percent >= 100.0f)
        m_timer.stop();
    // This pause lets the full ring be seen before a result box or page switch follows. Events are
    // handled meanwhile, so a caller must test stillShowing before it does anything more.
    Config::msSleep(BoardTiming::scaled(100));
}

bool CardInfoCheckWidget::stillShowing(int pass) const
{
    // Visibility alone is not enough: if a slot began in pass 4 and the card was changed during
    // its wait, the page is visible again, but in pass 5.
    return isVisible() && m_pass == pass;
}

void CardInfoCheckWidget::showDlg(QString text, bool btnVisible)
{
    if (!isVisible())
        return;
    DialogSingleton::getInstance()->showOkDlg(text, BaseDialog::WarningType, btnVisible, true);
}

QString CardInfoCheckWidget::parseErrorText() const
{
    return QStringLiteral("E004:") + tr("二维码解析错误\n 请拔卡重试或更换检测卡");
}

void CardInfoCheckWidget::slotRecvCode(QString code)
{
    if (!isVisible())
        return;
    const int pass = m_pass;
    // A refusal has already been shown by then, or the page was left, so there is nothing to add
    // here. On success sampleVar describes this card.
    if (!decodeString(code))
        return;
    // The question box runs a nested loop: the card may have been pulled.
    if (!stillShowing(pass))
        return;
    SampleTestVar& sample = TestVarSingleton::getInstance()->sampleVar;
    // The blood type card also needs the picture it was scanned from. It is fetched only now
    // because saveTestInfo, called by decodeString, has just cleared cardImage.
    if (sample.cardType == 2) {
        sample.cardImage = QRCodeSingleton::getInstance()->lastImage;
        if (sample.cardImage.isNull()) {
            showDlg(tr("血型检测定位图获取失败，请拔卡重试"), false);
            return;
        }
    }
    // An earlier check that does not end leaves this card unchecked: it is
    // refused as a check that failed, and waits for the pull.
    if (!CheckCardThread::getInstance()->startCheck(CheckCardThread::TestCard))
        slotCheckCardEnd(CheckCardThread::checkFailedText());
}

void CardInfoCheckWidget::slotScanCodeFail()
{
    if (!isVisible())
        return;
    const int pass = m_pass;
    // Fills the ring first, so the failure box appears over a finished ring.
    setCircleProgressBar(kRingSteps);
    if (!stillShowing(pass))
        return;
    showDlg(parseErrorText(), false);
}

// Returns true only once the card has been vetted and recorded by saveTestInfo. The vetting steps
// run in a fixed order and the first refusal ends it, so a card gets one error box at most.
bool CardInfoCheckWidget::decodeString(QString code)
{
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
    info.printAll();
    if (!tool.checkConfigId(info)) {
        showDlg(parseErrorText(), false);
        return false;
    }
    if (!checkCardType(info))
        return false;

    // Has to come before the expiry check, since it may replace info and with it the end date that
    // is tested.
    if (!takeNewerStoredCode(info))
        return false;

    SampleTestVar& sample = TestVarSingleton::getInstance()->sampleVar;
    // sampleVar outlives a single card, so the expiry marks of the one before must be cleared.
    sample.isExpired = false;
    sample.daysOfExpired = 0;
    const QDate today = currentDate();
    // The end date itself no longer counts as valid: with an end date on the 30th the last valid
    // day is the 29th, and on the 30th the card is one day overdue.
    const QDate lastValid = QDate::fromString(info.endDate, QLatin1String(kDateFmt)).addDays(-1);
    LOG_INFO("main", QStringLiteral("curDate:") + today.toString(QLatin1String(kDateFmt)));
    LOG_INFO("main", QStringLiteral("endDate:") + lastValid.toString(QLatin1String(kDateFmt)));
    if (lastValid < today) {
        LOG_INFO("main", QStringLiteral("Overdue card"));
        // An unreadable end date gives an invalid QDate, which sorts before every real date and so
        // counts as overdue. daysTo then returns 0, and the lower limit turns that into 1 day.
        const int days = int(qMax<qint64>(1, lastValid.daysTo(today)));
        LOG_INFO("main", QStringLiteral("expiredDays:%1").arg(days));
        sample.isExpired = true;
        sample.daysOfExpired = days;
        QString question = tr("当前试剂已过期XX天。\n如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?");
        question.replace(QStringLiteral("XX"), QString::number(days));
        const int pass = m_pass;
        const bool goOn = DialogSingleton::getInstance()->showInfoDlg(question, tr("确定"), tr("取消"));
        // Pulled while asked: the card is gone, nothing of it is recorded.
        if (!stillShowing(pass))
            return false;
        if (!goOn) {
            showDlg(QStringLiteral("E008:") + tr("检测卡已过期\n 请更换有效期内的检测卡"), false);
            return false;
        }
    }
    // Last, so a card refused or pulled on the way does not replace the recorded card data. The
    // call is virtual, so a derived page can record differently.
    saveTestInfo(info);
    return true;
}

// A newer calibration code installed for this lot replaces the card's own.
bool CardInfoCheckWidget::takeNewerStoredCode(TestCardQRcodeInfo& info)
{
    QRCodeTool tool;
    QList<QRCodeTable_ptr> rows;
    // Only the first row is used: the latest production date and, among equal dates, the highest
    // id.
    qx::QxSqlQuery query("WHERE cardLot = :scanLot ORDER BY produdctionDate DESC, id DESC");
    query.bind(":scanLot", info.cardLot);
    const QSqlError err = qx::dao::fetch_by_query(query, rows);
    // A failed query is only logged. With no row to use, the card's own code stays in force.
    if (err.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("DB Error:") + err.text());
    if (!rows.isEmpty() && rows.first()) {
        const QRCodeTable& row = *rows.first();
        const QDate cardDate = QDate::fromString(info.startDate, QLatin1String(kDateFmt));
        // Strictly older, so equal dates keep the card's own code. An unreadable start date on the
        // card is an invalid QDate, which sorts before any valid date, so the stored code then
        // wins.
        if (cardDate < row.produdctionDate) {
            LOG_INFO("main", QStringLiteral("db qrCode cardLot:") + row.cardLot);
            LOG_INFO("main", QStringLiteral("db qrCode produdctionDate:") + row.produdctionDate.toString("yyyy-MM-dd"));
            LOG_INFO("main", QStringLiteral("db qrCode effectivenDate:") + row.effectivenDate.toString("yyyy-MM-dd"));
            LOG_INFO("main", QStringLiteral("db qrCode:") + row.qrCode);
            // Kept aside because info is about to be cleared and refilled from the stored code,
            // which must name the same lot.
            const QString scanLot = info.cardLot;
            info.init();
            if (!tool.parseQRcode(row.qrCode, info) || info.cardLot != scanLot || !tool.checkConfigId(info)) {
                showDlg(parseErrorText(), false);
                return false;
            }
            // The stored code may name another item or carry other coefficients, so it has to pass
            // the same test as the card's own code did.
            if (!checkCardType(info))
                return false;
        }
    }

    return true;
}

bool CardInfoCheckWidget::checkCardType(TestCardQRcodeInfo info)
{
    LOG_INFO("main", QStringLiteral("CardInfoCheckWidget::checkCardType itemName:") + info.itemName);
    if (info.itemName == QLatin1String("InstrumentSelfCheck")) {
        showDlg(QStringLiteral("E005:") + tr("此卡为自检卡，请插入检测卡"), false);
        return false;
    }
    // In this edition two kinds are refused as unreadable codes: a type 1 card for ACT, in any
    // letter case, and every type 2 card.
    if (IsVarnelEdition()
        && ((info.cardType == 1 && info.itemName.compare(QLatin1String("ACT"), Qt::CaseInsensitive) == 0)
            || info.cardType == 2)) {
        showDlg(parseErrorText(), false);
        return false;
    }
    // A coagulation card the analysis has no equations for would end every
    // run in an algorithm error: refused before any sample is added.
    if (info.cardType == 1 && !AlgorithmApiImpl::canCalculate(info.itemName, info.parameterVec.size())) {
        LOG_INFO("main", QStringLiteral("no item equations for panel %1 with %2 coefficients")
                             .arg(info.itemName)
                             .arg(info.parameterVec.size()));
        showDlg(parseErrorText(), false);
        return false;
    }
    return true;
}

void CardInfoCheckWidget::saveTestInfo(TestCardQRcodeInfo info)
{
    // Writes the accepted card into the shared state that the later pages read, AddSampleWidget
    // among them. info may come from a stored code instead of the scanned one.
    TestVarSingleton* state = TestVarSingleton::getInstance();
    SampleTestVar& sample = state->sampleVar;
    QString items;
    QString group;
    if (info.cardType == 2) {
        items = group = tr("血型检测");
        sample.animalType = info.bloodTypeProject == BloodProjectDog ? ANIMAL_DOG : ANIMAL_CAT;
        // Drops the picture of an earlier card, so that slotRecvCode has to supply one for this
        // card or refuse it.
        sample.cardImage = QImage();
    } else {
        // The dashes separate the tests in a panel name: three as in aPTT-PT-FIB-TT mean four
        // tests, one as in aPTT-PT means two, and a name without a dash is a single test shown as
        // it is.
        const int dashes = info.itemName.count(QLatin1Char('-'));
        if (dashes > 2) {
            group = QCoreApplication::translate("QObject", "凝血四项");
            items = QStringLiteral("aPTT/PT/FIB/TT");
        } else if (dashes == 1) {
            group = QCoreApplication::translate("QObject", "凝血二项");
            items = QStringLiteral("aPTT/PT");
        } else {
            group = QCoreApplication::translate("QObject", "凝血一项");
            items = info.itemName;
        }
    }
    // Marks a sample run: slotCheckCardEnd sends mode 0 to sample entry and any other mode to the
    // QC information page.
    state->testMode = 0;
    sample.itemName = items;
    sample.itemShortName = group;
    sample.sampleType = info.sampleTypeStr;
    sample.cardLot = info.cardLot;
    sample.cardCode = info.cardCode;
    sample.cardInfo = info;
    sample.cardType = info.cardType;
    sample.bloodTypeResult = BloodResultNone;
}

// An empty stateInfo means the card passed; otherwise it is the text to show. Besides the worker's
// signal, slotRecvCode calls this directly when the check cannot be started.
void CardInfoCheckWidget::slotCheckCardEnd(QString stateInfo)
{
    if (!isVisible())
        return;
    const int pass = m_pass;
    setCircleProgressBar(kRingSteps);
    // The ring's pause runs a nested loop: a card pulled in it has already
    // led back to page 0, and nothing of this check counts any more.
    if (!stillShowing(pass))
        return;
    TestVarSingleton* state = TestVarSingleton::getInstance();
    if (!stateInfo.isEmpty()) {
        LOG_INFO("main", QStringLiteral("stateInfo:") + stateInfo);
        // On a refusal the lamp changes and the status is stored before the box opens, so both are
        // right while it is on screen.
        LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.setHorseLEDColor(LedFrame::LampFault);
        state->cardStatus = 2;
        showDlg(stateInfo, false);
        return;
    }
    state->cardStatus = 3;
    emit sigSwithPage(state->testMode != 0 ? QCInputInformationPage : InputPidPage, QVariant());
}

void CardInfoCheckWidget::slotPullCard()
{
    // Also a check started while the page is hidden (the production tools).
    CheckCardThread::getInstance()->stopCheck();
    // The worker was stopped whether or not the page shows, but only the visible page may switch:
    // a derived page has the same connection and would otherwise ask for a second switch.
    if (isVisible())
        emit sigSwithPage(InsertCardPage, QVariant());
}
