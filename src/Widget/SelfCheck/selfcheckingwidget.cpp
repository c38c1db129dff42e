/*
 * Runs the self-check with the inserted card and shows the outcome of five modules as icons.
 * Showing the page sets the icons and soon after asks the worker thread for a run; the worker's
 * end signal brings the error codes, which slotSelfCheckEnd turns into icons, stores and follows
 * with a possible reboot question. Two flags tie signals to the visit: m_runActive says the
 * worker's current run belongs to this page, m_pendingStart that it waits for another run to end.
 * A pulled card or a hidden page clears both, so a late result is ignored.
 */
#include "Widget/SelfCheck/selfcheckingwidget.h"

#include "Config/Config.h"
#include "Database/DeviceSelfCheckReport.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "SingletonThreads/SelfCheck/selfcheckthread.h"
#include "Util/result/errorcodeinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A label shows either a picture or the animation, so its status is kept in this property, where
// labelStatus can read it without comparing images.
const char* const kStatusProp = "_tq310SelfCheckStatus";
} // namespace

SelfCheckingWidget::SelfCheckingWidget(QWidget* parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SelfCheckingWidget"));
    resize(800, 1064);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(80, 60, 80, 60);
    column->setSpacing(50);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setStyleSheet(QStringLiteral("font-size: 32px; color: #4D4D4D;"));
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(48);
    // Column 1 holds no widget and takes all the spare width, which pushes the captions to the
    // left and the icons to the right.
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    // The order is shared with the captions in retranslateUi and with the indexes 0 to 4 below;
    // moving an entry means changing all three.
    const char* icons[] = {"label_insertCard", "label_camera", "label_heat", "label_light", "label_airtightness"};
    QList<QLabel*> iconLabels;
    for (int row = 0; row < 5; ++row) {
        auto* caption = new QLabel(this);
        caption->setStyleSheet(QStringLiteral("font-size: 24px; color: #4D4D4D;"));
        auto* icon = new QLabel(this);
        icon->setObjectName(QString::fromLatin1(icons[row]));
        icon->setFixedSize(32, 32);
        icon->setScaledContents(true);
        grid->addWidget(caption, row, 0);
        grid->addWidget(icon, row, 2);
        m_captions << caption;
        iconLabels << icon;
    }
    label_insertCard = iconLabels.at(0);
    label_camera = iconLabels.at(1);
    label_heat = iconLabels.at(2);
    label_light = iconLabels.at(3);
    label_airtightness = iconLabels.at(4);
    column->addStretch();

    m_back = new IconButton(this);
    m_back->setObjectName(QStringLiteral("pushButton_back"));
    m_back->setFixedSize(240, 64);
    column->addWidget(m_back, 0, Qt::AlignHCenter);

    retranslateUi();
    // Needs the Back button to exist under the name pushButton_back, which is what
    // on_pushButton_back_clicked is matched with.
    QMetaObject::connectSlotsByName(this);

    // One animation serves all the labels that are in the checking state, so they turn in step and
    // a single start or stop covers them.
    m_movie = new QMovie(QStringLiteral(":/Icon/Boot/loading.gif"), QByteArray(), this);
    m_movie->setScaledSize(QSize(32, 32));
    m_movie->stop();

    ElecFrame* board = &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
    // These connections last as long as the page object, not just while it is shown, which is why
    // both slots first test isVisible.
    connect(board, SIGNAL(sigPullCard()), this, SLOT(slotPullCard()));
    SelfCheckThread* worker = SelfCheckThread::getInstance();
    connect(worker, SIGNAL(sigSelfCheckEnd(QStringList)), this, SLOT(slotSelfCheckEnd(QStringList)));

    // The texts go to saveSelfCheckToDb together with the codes found.
    errCodeTextMap.insert(QStringLiteral("E002.1"), QCoreApplication::translate("QObject", "自检卡压力值异常"));
    errCodeTextMap.insert(QStringLiteral("E002.2"), QCoreApplication::translate("QObject", "自检卡反射值超出范围"));
    errCodeTextMap.insert(QStringLiteral("E002.4"), QCoreApplication::translate("QObject", "自检卡二维码解析错误"));
    errCodeTextMap.insert(QStringLiteral("E002.7"), QCoreApplication::translate("QObject", "加热组件温升异常"));
}

// Nothing to free by hand: the labels, button, layouts and animation belong to the page through
// Qt's parent chain.
SelfCheckingWidget::~SelfCheckingWidget() = default;

void SelfCheckingWidget::retranslateUi()
{
    m_title->setText(tr("仪器自检"));
    m_captions.at(0)->setText(tr("插卡模块自检"));
    m_captions.at(1)->setText(tr("摄像头自检"));
    m_captions.at(2)->setText(tr("加热模块自检"));
    m_captions.at(3)->setText(tr("光学模块自检"));
    m_captions.at(4)->setText(tr("泵模块自检"));
    m_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                          QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                          QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), tr("返回"));
}

// Setting a picture replaces a running animation on the label and the other way round. A null
// label or an unknown status returns before the property is written, so the recorded status keeps
// matching what is shown.
void SelfCheckingWidget::setLabelPixmap(QLabel* label, SelfCheckStatus status)
{
    if (!label)
        return;
    switch (status) {
    case Passed:
        label->setPixmap(QPixmap(QStringLiteral(":/Icon/SelfCheck/selfCheck_Passed.png")));
        break;
    case Failed:
        label->setPixmap(QPixmap(QStringLiteral(":/Icon/SelfCheck/selfCheck_Failed.png")));
        break;
    case Checking:
        label->setMovie(m_movie);
        break;
    default:
        return;
    }
    label->setProperty(kStatusProp, int(status));
}

// Gives -1 for a null label and for one that has had no status yet.
int SelfCheckingWidget::labelStatus(const QLabel* label)
{
    const QVariant v = label ? label->property(kStatusProp) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void SelfCheckingWidget::showEvent(QShowEvent* event)
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    state->testMode = 2;
    // The first two rows are settled at once: the card row is marked passed without a test here,
    // and the camera row follows whether the card was read. The other three stay on checking until
    // slotSelfCheckEnd.
    setLabelPixmap(label_insertCard, Passed);
    setLabelPixmap(label_camera, state->selfCheckCardRead ? Passed : Failed);
    setLabelPixmap(label_heat, Checking);
    setLabelPixmap(label_light, Checking);
    setLabelPixmap(label_airtightness, Checking);
    m_movie->start();
    LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.setHorseLEDColor(LedFrame::LampBusy);
    QTimer::singleShot(10, this, &SelfCheckingWidget::startSelfCheck);
    BaseWidget::showEvent(event);
}

void SelfCheckingWidget::startSelfCheck()
{
    // The page may have been left during the 10 ms delay; starting then would leave a run with no
    // page to show it.
    if (!isVisible())
        return;
    // Set before the start request, because slotPullCard and the Back button treat only the value
    // 2 as a check in progress.
    TestVarSingleton::getInstance()->devState = 2;
    // A run still going is not this visit's; ours starts when it has ended.
    m_runActive = SelfCheckThread::getInstance()->startSelfCheck(SelfCheckThread::SelfCheckCard);
    // After this exactly one of the two flags is set. If the worker refuses because it is busy,
    // m_runActive is false and m_pendingStart true, and the next end signal leads to another try.
    m_pendingStart = !m_runActive;
}

void SelfCheckingWidget::slotSelfCheckEnd(QStringList errCodeList)
{
    if (!isVisible())
        return;
    // This end signal is for a run the page did not start, so its codes are dropped. With a start
    // pending, that first signal only launches our run, and the second one brings our result.
    if (!m_runActive) {
        if (m_pendingStart)
            startSelfCheck();
        return;
    }
    // Cleared before the pauses below, so that pulling the card while the icons are still changing
    // no longer counts as an aborted run.
    m_runActive = false;
    LOG_INFO("main", QStringLiteral("SelfCheckingWidget::slotSelfCheckEnd"));
    // Added before the save so that the unread card is stored as well. It fails none of the three
    // rows below; the camera row has shown it since showEvent.
    if (!TestVarSingleton::getInstance()->selfCheckCardRead)
        errCodeList.append(QStringLiteral("E002.4"));

    // Each code marks at most one module: a list of E002.2 and E002.7 fails optics and heating and
    // leaves the pump passed. Codes matching none of the three are still stored.
    bool pumpFailed = false;
    bool opticsFailed = false;
    bool heatFailed = false;
    for (const QString& code : errCodeList) {
        if (code.contains(QLatin1String("E002.1")))
            pumpFailed = true;
        else if (code.contains(QLatin1String("E002.2")))
            opticsFailed = true;
        else if (code.contains(QLatin1String("E002.7")))
            heatFailed = true;
    }
    // Without a measurement nothing of the three was checked.
    if (errCodeList.contains(QLatin1String("E001.5"))) {
        pumpFailed = true;
        opticsFailed = true;
        heatFailed = true;
    }
    setLabelPixmap(label_heat, heatFailed ? Failed : Passed);
    // The pauses reveal the three results one second apart, though all are known already.
    Config::msSleep(1000);
    setLabelPixmap(label_light, opticsFailed ? Failed : Passed);
    Config::msSleep(1000);
    setLabelPixmap(label_airtightness, pumpFailed ? Failed : Passed);

    // Called after a clean run too, with an empty list.
    ErrorCodeInterface::saveSelfCheckToDb(DeviceSelfCheckReport::SelfCheckCard, errCodeList, errCodeTextMap);
    checkStartFault();
}

// Asks only when the run was begun from the fault list and boot faults are still open, since those
// are cleared by a restart and not by the card. Declining leaves the results on screen.
void SelfCheckingWidget::checkStartFault()
{
    if (!TestVarSingleton::getInstance()->fromFaultPage
        || ErrorCodeInterface::checkFaultCode(DeviceSelfCheckReport::BootSelfCheck))
        return;
    if (DialogSingleton::getInstance()->showInfoDlg(
            QCoreApplication::translate("QObject", "仪器发生故障,请重启仪器清除故障?"),
            QCoreApplication::translate("QObject", "确定"), QCoreApplication::translate("QObject", "取消")))
        Config::reboot();
}

void SelfCheckingWidget::slotPullCard()
{
    if (!isVisible())
        return;
    LOG_INFO("main", QStringLiteral("SelfCheckingWidget::slotPullCard"));
    // Once the result is in, the run is over even while its rows are still
    // being shown.
    if (TestVarSingleton::getInstance()->devState == 2 && (m_runActive || m_pendingStart)) {
        // With both flags down, the end signal of the aborted run finds nothing to show or start.
        // The code E015 then goes to the error page as its parameter.
        m_runActive = false;
        m_pendingStart = false;
        emit sigSwithPage(QCTestErrorPage, QStringLiteral("E015"));
        LOG_INFO("main", QStringLiteral("slotPullCard  E015 "));
    }
}

void SelfCheckingWidget::on_pushButton_back_clicked()
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    // While devState is 2 the user is asked to confirm the cancel, and the card is not asked for.
    // Declining keeps the page and the run as they are.
    if (state->devState == 2) {
        if (DialogSingleton::getInstance()->showInfoDlg(QCoreApplication::translate("QObject", "确定要取消自检测试"),
                                                        QCoreApplication::translate("QObject", "确定"),
                                                        QCoreApplication::translate("QObject", "取消")))
            emit sigSwithPage(DailyMaintenancePage, QVariant());
        return;
    }
    // Outside a run, the page cannot be left by this button until cardStatus is back to 0, so the
    // card is not forgotten in the device.
    if (state->cardStatus != 0) {
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "请拔出自检卡"),
                                                  BaseDialog::WarningType, true, true);
        return;
    }
    emit sigSwithPage(DailyMaintenancePage, QVariant());
}

void SelfCheckingWidget::hideEvent(QHideEvent* event)
{
    LOG_INFO("main", QStringLiteral("SelfCheckingWidget::hideEvent"));
    // A result that comes after this is not shown: the run was given up.
    m_runActive = false;
    // Nothing here stops the worker, so it can still be busy at the next visit; startSelfCheck
    // then waits for it through m_pendingStart.
    m_pendingStart = false;
    m_movie->stop();
    // Called on hiding and not in the Back handler, so that leaving because of a pulled card gets
    // the same update of the device state.
    ErrorCodeInterface::updateDevState();
    BaseWidget::hideEvent(event);
}
