/*
 * Runs two ageing tests from one page: a press on either row leads to agingRunning, which takes
 * the run from card test to saved outcome. chekcCard decides whether a run may begin, and for a
 * normal run it waits there until slotCheckCardEnd has set m_checkCardState. agingThread then
 * gives the long work to a pool thread and counts down on the label until it is over, and
 * agingResult puts pass or fail on the row and in the stored status. m_running spans the whole
 * sequence, so the two runs exclude each other.
 */
#include "Widget/Setting/Production/agingwidget.h"

#include "ElecBox/boardtiming.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "Util/Production/pooltask.h"
#include "Util/Production/productionboard.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "log/Log.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void warn(const QString& text)
{
    DialogSingleton::getInstance()->showOkDlg(text, BaseDialog::WarningType, true, true);
}

const char* const kFieldStyle = "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;";
const char* const kUnitStyle = "font-size: 28px;\nfont-weight: 400;\ncolor: #4D4D4D;";

// Hands the new objects back through its reference arguments, so the caller's members point at
// them. The widgets belong to parent from the start, but the layout has no owner until the caller
// adds it to verticalLayout.
void buildRow(QWidget* parent, QHBoxLayout*& layout, StatusButton*& button, const char* buttonName,
              QLineEdit*& field, const char* fieldName, QLabel*& unit, const char* unitName)
{
    layout = new QHBoxLayout;
    button = new StatusButton(parent);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setMaximumSize(760, 70);
    button->setMinimumHeight(70);
    layout->addWidget(button);
    field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(fieldName));
    field->setMaximumSize(80, 80);
    field->setAlignment(Qt::AlignCenter);
    field->setStyleSheet(QString::fromLatin1(kFieldStyle));
    layout->addWidget(field);
    unit = new QLabel(parent);
    unit->setObjectName(QString::fromLatin1(unitName));
    unit->setMaximumWidth(60);
    unit->setStyleSheet(QString::fromLatin1(kUnitStyle));
    layout->addWidget(unit);
}

} // namespace

void Ui_AgingWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("AgingWidget"));
    page->resize(800, 1064);
    label_status = new QLabel(page);
    label_status->setObjectName(QStringLiteral("label_status"));
    label_status->setGeometry(QRect(10, 30, 771, 70));
    label_status->setMinimumHeight(70);
    label_status->setAlignment(Qt::AlignCenter);
    label_status->setStyleSheet(QStringLiteral(
        "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(QRect(10, 135, 781, 152));
    verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    buildRow(layoutWidget, horizontalLayout, widget_normal_aging, "widget_normal_aging", lineEdit_normal,
             "lineEdit_normal", label_2, "label_2");
    verticalLayout->addLayout(horizontalLayout);
    buildRow(layoutWidget, horizontalLayout_2, widget_high_aging, "widget_high_aging", lineEdit_high,
             "lineEdit_high", label, "label");
    label->setMinimumWidth(50);
    verticalLayout->addLayout(horizontalLayout_2);
    retranslateUi(page);
}

void Ui_AgingWidget::retranslateUi(QWidget*)
{
    // The production line's fixed texts.
    label_status->setText(QStringLiteral("准备"));
    lineEdit_normal->setText(QStringLiteral("1"));
    lineEdit_high->setText(QStringLiteral("8"));
    label_2->setText(QStringLiteral("小时"));
    label->setText(QStringLiteral("小时"));
}

AgingWidget::AgingWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_AgingWidget)
{
    ui->setupUi(this);
    ui->widget_normal_aging->setButtonName(tr("常温老化"));
    ui->widget_high_aging->setButtonName(tr("高温老化"));
    connect(ui->widget_normal_aging, &StatusButton::sigButtonClick, this, &AgingWidget::slotNormalAging);
    connect(ui->widget_high_aging, &StatusButton::sigButtonClick, this, &AgingWidget::slotHighAging);
    connect(CheckCardThread::getInstance(), &CheckCardThread::sigCheckCardEnd, this, &AgingWidget::slotCheckCardEnd);
    initKbEvent();
    QMetaObject::connectSlotsByName(this);
}

AgingWidget::~AgingWidget()
{
    delete ui;
}

QString AgingWidget::runName(AgingType type)
{
    return type == AgingNormal ? QStringLiteral("常温老化") : QStringLiteral("高温老化");
}

StatusButton* AgingWidget::row(AgingType type) const
{
    return type == AgingNormal ? ui->widget_normal_aging : ui->widget_high_aging;
}

void AgingWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    initStatus();
}

void AgingWidget::initStatus()
{
    const ProductionStatus s = StatusSave::getInstance()->getProStatus();
    ui->widget_normal_aging->setStatus(s.normalAging);
    ui->widget_high_aging->setStatus(s.highTempAging);
}

void AgingWidget::slotNormalAging()
{
    LOG_INFO("main", QStringLiteral("slotNormalAging"));
    // The delay lets the button's signal handler return first, since agingRunning does not come
    // back until the ageing is over. With this as context object, Qt drops the call if the page is
    // destroyed before then.
    QTimer::singleShot(10, this, [this] { agingRunning(AgingNormal); });
}

void AgingWidget::slotHighAging()
{
    LOG_INFO("main", QStringLiteral("slotHighAging"));
    QTimer::singleShot(10, this, [this] { agingRunning(AgingHighTemp); });
}

void AgingWidget::agingRunning(AgingType type)
{
    if (m_running)
        return;
    m_running = true;
    m_agingType = type;
    WidgetDisable guard(this, 3);
    // Clears m_running on every way out below, be it a refused card, bad hours or a finished run,
    // so an early return needs no clean-up of its own.
    const auto done = qScopeGuard([this] { m_running = false; });
    if (!chekcCard(type))
        return;
    // A normal run can spend a long time in the card check and its dialog, so the card may have
    // been pulled since chekcCard looked.
    if (TestVarSingleton::getInstance()->cardStatus == 0) {
        warn(QStringLiteral("E015:中途拔卡"));
        return;
    }
    // Whole hours, at least one (a run of no steps would pass at once) and
    // at most the service's maximum.
    const QString text = (type == AgingNormal ? ui->lineEdit_normal : ui->lineEdit_high)->text().trimmed();
    bool ok = false;
    // toInt takes whole numbers only: "8" passes, while "1.5", "8h" and an empty field leave ok
    // false and get the same message as 0.
    const int hours = text.toInt(&ok);
    if (!ok || hours < 1 || hours > Aging::kMaxHours) {
        warn(type == AgingNormal ? QStringLiteral("常温老化时间设置有误") : QStringLiteral("高温老化时间设置有误"));
        return;
    }
    // The countdown starts at the full length: 8 hours give 8 * 60 * 60 = 28800 seconds. It feeds
    // the label, while the end of the run comes from the task in agingThread.
    m_remainSeconds = hours * 60 * 60;
    agingResult(type, agingThread(type, hours));
}

// Returns true when the run may go on. Both types need a card in the slot, but only normal ageing
// waits for a card check; high-temperature ageing goes straight to the running text.
bool AgingWidget::chekcCard(AgingType type)
{
    const QString name = runName(type);
    if (TestVarSingleton::getInstance()->cardStatus == 0) {
        warn(QStringLiteral("请插入检测卡再进行") + name);
        return false;
    }
    if (type == AgingNormal) {
        // States: 0 waiting, 1 passed, 2 failed. The reset has to come before the wait, because a
        // value left by the last run would end it at once.
        m_checkCardState = 0;
        ui->label_status->setText(name + QStringLiteral(",正在检卡"));
        // If the check cannot be started, the state becomes 2: the loop below is skipped and the
        // page reports a card error instead of waiting out the limit.
        m_waitingCard = CheckCardThread::getInstance()->startCheck(CheckCardThread::TestCard);
        if (!m_waitingCard)
            m_checkCardState = 2;
        QElapsedTimer clock;
        clock.start();
        const qint64 limit = BoardTiming::scaled(kCardCheckLimitMs);
        while (m_checkCardState == 0) {
            if (clock.elapsed() > limit) {
                // The result never reached this page (it was hidden when it
                // came, or the check hung): give up, and take no late one.
                CheckCardThread::getInstance()->stopCheck();
                m_waitingCard = false;
                ui->label_status->setText(name + QLatin1Char(',') + ProductionBoard::timeoutText());
                return false;
            }
            // slotCheckCardEnd is what changes the state during this wait, so the sleep must let
            // the page's signals be handled; a plain blocking sleep would keep the result from
            // arriving.
            Config::msSleep(100);
        }
        m_waitingCard = false;
        if (m_checkCardState == 2) {
            ui->label_status->setText(name + QStringLiteral(",卡错误"));
            return false;
        }
        if (!isVisible())
            return false;
    }
    ui->label_status->setText(name + QStringLiteral("中,请稍候..."));
    return true;
}

void AgingWidget::slotCheckCardEnd(QString stateInfo)
{
    // Every page hears every card check: take only the one this page waits for.
    if (!isVisible() || !m_waitingCard || m_checkCardState != 0)
        return;
    // Cleared before the dialog opens, so that a further result arriving while it is up is
    // ignored.
    m_waitingCard = false;
    if (stateInfo.isEmpty()) {
        // The state turns to 1 after warn returns, so the loop in chekcCard cannot go on to ageing
        // before then.
        warn(QStringLiteral("请加样,然后点击确定开始老化"));
        m_checkCardState = 1;
    } else {
        LOG_INFO("main", QStringLiteral("stateInfo:") + stateInfo);
        warn(stateInfo);
        m_checkCardState = 2;
    }
}

QString AgingWidget::agingThread(AgingType type, int hours)
{
    LOG_INFO("main", QStringLiteral("agingThread"));
    LedFrame& lamp = LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame;
    lamp.setHorseLEDColor(LedFrame::LampBusy);
    TestVarSingleton::getInstance()->devState = 2;
    row(type)->setValue(type == AgingNormal ? QStringLiteral("常温老化中") : QStringLiteral("高温老化中"));

    QString error;
    // The task writes through a reference to the local error, so this function must not return
    // before it has finished; leaving the loop early would give the pool thread a dead variable.
    // An empty text means the run passed.
    QFuture<void> task = QtConcurrent::run(QThreadPool::globalInstance(),
                                           [&error, type, hours] { error = Aging::getInstance()->startAging(type, hours); });
    while (task.isRunning() || !task.isFinished()) {
        // Called before the sleep, so the first text shows the full time: a one-hour run reads
        // 3600, then 3599 on the next pass.
        onAgingTimeout();
        BoardTiming::sleep(1000);
    }
    lamp.setHorseLEDColor(LedFrame::LampReady);
    TestVarSingleton::getInstance()->devState = 1;
    return error;
}

void AgingWidget::onAgingTimeout()
{
    const QString text = m_agingType == AgingNormal ? QStringLiteral("常温老化中,剩余时间 %1 秒")
                                                    : QStringLiteral("高温老化中,剩余时间 %1 秒");
    ui->label_status->setText(text.arg(m_remainSeconds));
    --m_remainSeconds;
}

void AgingWidget::agingResult(AgingType type, const QString& error)
{
    // The whole record is read, one field changed and the whole written back, which keeps the
    // stored outcome of the other ageing type.
    ProductionStatus s = StatusSave::getInstance()->getProStatus();
    int status;
    if (!error.isEmpty()) {
        row(type)->setValue((type == AgingNormal ? QStringLiteral("常温老化失败;") : QStringLiteral("高温老化失败;")) + error);
        status = StatusButton::BtnFail;
    } else {
        row(type)->setValue(type == AgingNormal ? QStringLiteral("常温老化成功;") : QStringLiteral("高温老化成功;"));
        status = StatusButton::BtnPass;
    }
    if (type == AgingNormal)
        s.normalAging = quint8(status);
    else
        s.highTempAging = quint8(status);
    // The row shows the outcome before the save is tried, so a failed save does not hide the
    // result on screen.
    row(type)->setStatus(status);
    if (!StatusSave::getInstance()->saveProStatus(s)) {
        ui->label_status->setText(QStringLiteral("老化完成"));
        warn(QStringLiteral("保存失败"));
        return;
    }
    ui->label_status->setText(QStringLiteral("老化完成"));
}
