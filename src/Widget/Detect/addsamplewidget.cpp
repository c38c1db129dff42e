/*
 * Runs the page on which a fresh blood sample is added, and supplies the helpers of the
 * AddSampleWindow namespace: form frame, reminder, time text, ring and time-out. A show resets the
 * tick count, starts the timer and reloads the reminder settings; a timer tick then goes through
 * onCountdownTick to setCircleProgressBar, which plays the prompt, works out the time left and
 * ends the window. The page is left by a page-switch signal, from a button, the time-out or a
 * pulled card, and hiding it stops the timer. The test data it shows is read from the shared
 * TestVarSingleton.
 */
#include "Widget/Detect/addsamplewidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace AddSampleWindow {

int reminderPeriod(int frequency)
{
    if (frequency == 1)
        return 300;
    if (frequency == 2)
        return 600;
    return 150;
}

void readReminder(bool* on, int* period)
{
    // Missing entries fall back to reminder on and frequency 0, which reminderPeriod turns into
    // 150 s. The page reads them on every show, so a changed setting counts from the next show,
    // not in a countdown already running.
    const QString ini = AppPaths::settingsFile();
    *on = Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("SampleReminder"), true, ini);
    *period = reminderPeriod(Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("ReminderFrequency"), 0, ini));
    LOG_INFO("main", QStringLiteral("m_bIsReminder:%1;m_reminderFre:%2").arg(*on ? 1 : 0).arg(*period));
}

bool reminderDue(bool on, int period, int tick)
{
    // The period is tested before the modulo, so a period of 0 cannot cause a division by zero.
    // With 600 the prompt falls on ticks 0, 600 and 1200; tick 1800 is not reached, because the
    // window ends at 1790.
    return on && period > 0 && tick % period == 0;
}

namespace {
// Negative means no override. 0 is a valid override, hence the >= 0 test in tickPeriod.
int fixedTickPeriod = -1;
}

int tickPeriod(int ms)
{
    return fixedTickPeriod >= 0 ? fixedTickPeriod : int(BoardTiming::scaled(unsigned(ms)));
}

void setFixedTickPeriod(int ms)
{
    // A running timer keeps its interval until its next tick, when setCircleProgressBar asks
    // tickPeriod again.
    fixedTickPeriod = ms;
}

bool timedOut(int tick, int totalSeconds)
{
    // For 1800 s this is first true at tick 1790, with 10 s left on the countdown.
    return tick >= totalSeconds - 10;
}

QString timeText(int secondsLeft, int totalSeconds)
{
    // The full window needs its own case: the general form pads with a blank and would show 1800 s
    // as "30: 0". Below it, 1799 gives "29:59" and 605 gives "10: 5". The fixed ":00" suits only
    // windows of whole minutes.
    if (secondsLeft == totalSeconds)
        return QStringLiteral("%1:00").arg(totalSeconds / 60, 2, 10, QLatin1Char(' '));
    return QStringLiteral("%1:%2")
        .arg(secondsLeft / 60, 2, 10, QLatin1Char(' '))
        .arg(secondsLeft % 60, 2, 10, QLatin1Char(' '));
}

void initRing(CircularProgessBar* ring)
{
    ring->setCircleBrush(QBrush(Qt::transparent), QBrush(Qt::transparent));
    // In ObjectMode the centre is a fraction of the painted shape's bounding box, so 0.5, 0.5 is
    // its middle at any ring size. The angle of 90 puts the seam between the dark and the light
    // end at the top.
    QConicalGradient gradient(0.5, 0.5, 90);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0.0, QColor(0xBE, 0x37, 0x31));
    gradient.setColorAt(1.0, QColor(0xF2, 0xC9, 0xC6));
    ring->setArcPenGradient(gradient, true);
    ring->setCircleRatio(1.0, 1.0, 0.875);
    ring->setEndPointCircle(true);
}

void initButtons(IconButton* back, const QString& backCaption, IconButton* start, const QString& startCaption)
{
    back->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/PreviousStep.png"),
                        QStringLiteral(":/Icon/Common/Paging/PreviousStep_clicked.png"),
                        QStringLiteral(":/Icon/Common/Paging/PreviousStep_disable.png"), backCaption);
    start->setIconAndQss(QStringLiteral(":/Icon/Detect/pushButton_startDetection_normal.png"),
                         QStringLiteral(":/Icon/Detect/pushButton_startDetection_click.png"),
                         QStringLiteral(":/Icon/Detect/pushButton_startDetection_grey.png"), startCaption);
}

void stopHeating()
{
    ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.elecHeatStartCmd(2, 3750);
}

void showTimeout(const QString& text)
{
    DialogSingleton::getInstance()->showOkDlg(QStringLiteral("E011:") + text, BaseDialog::WarningType, true, true);
    stopHeating();
}

void FrameUi::setupFrame(QWidget* page, const char* name, int height)
{
    page->setObjectName(QString::fromLatin1(name));
    page->resize(800, height);
    page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                       "line-height: 24px;\nbackground-color: transparent;\n}"));
    label_9 = new QLabel(page);
    label_9->setObjectName(QStringLiteral("label_9"));
    label_9->setGeometry(43, 32, 714, 50);
    label_9->setAlignment(Qt::AlignCenter);
    label_9->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;"));

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(46, 100, 707, 150);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setColumnStretch(1, 1);
    // A row pairs a caption with its value label. The members are filled through these pointers,
    // so a label's position here decides its grid cell, and the names table must keep the same
    // order.
    QLabel** cells[3][2] = {{&label_3, &label_detectProject}, {&label_5, &label_sampleType}, {&label_4, &label_animalName}};
    const char* names[3][2] = {{"label_3", "label_detectProject"}, {"label_5", "label_sampleType"},
                               {"label_4", "label_animalName"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            *cells[r][c] = new QLabel(layoutWidget);
            (*cells[r][c])->setObjectName(QString::fromLatin1(names[r][c]));
            gridLayout->addWidget(*cells[r][c], r, c);
        }
        (*cells[r][0])->setMinimumWidth(200);
    }

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    // Placed from the bottom edge: a height of 1064 puts the button's top at 940 and leaves 60
    // below it. Two buttons of 240 with a gap of 40 leave 140 free on either side of the 800 wide
    // page.
    pushButton_back->setGeometry(140, height - 124, 240, 64);
    pushButton_back->setFixedSize(240, 64);
    pushButton_startDetect = new IconButton(page);
    pushButton_startDetect->setObjectName(QStringLiteral("pushButton_startDetect"));
    pushButton_startDetect->setGeometry(420, height - 124, 240, 64);
    pushButton_startDetect->setFixedSize(240, 64);
}

void FrameUi::retranslateFrame()
{
    label_9->setText(QCoreApplication::translate("AddSampleWindow", "样本准备"));
    label_3->setText(QCoreApplication::translate("AddSampleWindow", "检测项目"));
    label_5->setText(QCoreApplication::translate("AddSampleWindow", "样本类型"));
    label_4->setText(QCoreApplication::translate("AddSampleWindow", "宠物昵称"));
}

QList<QLabel*> FrameUi::gridLabels() const
{
    return {label_3, label_4, label_5, label_detectProject, label_sampleType, label_animalName};
}

void FrameUi::showTestInfo()
{
    // itemName and sampleType are written by CardInfoCheckWidget::saveTestInfo when a card is
    // accepted. The labels keep their text until the next call, so the page calls this on every
    // show.
    const SampleTestVar& var = TestVarSingleton::getInstance()->sampleVar;
    label_detectProject->setText(var.itemName);
    label_sampleType->setText(var.sampleType);
    label_animalName->setText(var.animalName);
}

QLabel* stepLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    // AlignAbsolute keeps the text at the left of its place in the picture even under a
    // right-to-left layout.
    l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("font-size: 22px;\ncolor: #4D4D4D;\nbackground-color: transparent;"));
    return l;
}

void pinGuide(QWidget* page, QWidget* guide, const QRect& formGeometry)
{
    LayoutDirectionHelper::SetLeftToRight(guide);
    // The helper mirrors the logical place; giving it the mirror of the
    // form's place keeps the guide where the form has it.
    LayoutDirectionHelper::SetGeometry(page, guide, LayoutDirectionHelper::VisualRect(page, formGeometry));
}

Qt::Alignment textAlignment(bool rightToLeft)
{
    // Without AlignAbsolute Qt swaps left and right in a right-to-left widget, and the AlignRight
    // chosen here would end up on the left.
    return (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
}

} // namespace AddSampleWindow

using namespace AddSampleWindow;

namespace {

// Both rectangles are relative to the guide label, not the page, because the step labels are its
// children. They have to fit in its 707 x 623 area.
const QRect kFreshStep1(380, 40, 320, 120);
const QRect kFreshStep2(30, 430, 340, 140);

} // namespace

// The page's form, built in code.
class Ui_AddSampleWidget : public FrameUi
{
public:
    QLabel* label_addSampleTip = nullptr;
    QLabel* label_step1 = nullptr;
    QLabel* label_step2 = nullptr;
    CircularProgessBar* circularProgress = nullptr;

    void setupUi(QWidget* page)
    {
        setupFrame(page, "AddSampleWidget", 1064);
        label_addSampleTip = new QLabel(page);
        label_addSampleTip->setObjectName(QStringLiteral("label_addSampleTip"));
        label_addSampleTip->setGeometry(kGuideRect);
        label_addSampleTip->setProperty("_tq310OwnChildLayout", true);
        // Named, so the step texts over the picture do not take it up.
        label_addSampleTip->setStyleSheet(QStringLiteral("QLabel#label_addSampleTip {\n"
                                                         "background-image: url(:/Icon/Detect/FreshBlood.png);\n"
                                                         "background-repeat: no-repeat;\n}"));
        label_step1 = stepLabel(label_addSampleTip, "label_step1", kFreshStep1);
        label_step2 = stepLabel(label_addSampleTip, "label_step2", kFreshStep2);
        circularProgress = new CircularProgessBar(page);
        circularProgress->setObjectName(QStringLiteral("circularProgress"));
        // The ring is a child of the page, so this is in page coordinates. QRect::right() is left
        // + width - 1, here 752, which puts the ring at x = 572; likewise bottom() is 892 and y is
        // 712. It thus sits inside the guide's lower right corner.
        circularProgress->setGeometry(kGuideRect.right() - 180, kGuideRect.bottom() - 180, 160, 160);
        circularProgress->setFixedSize(160, 160);
        retranslateUi();
    }

    void retranslateUi()
    {
        retranslateFrame();
        label_step1->setText(QCoreApplication::translate("AddSampleWidget", "①请拔掉针头\n     排出气泡"));
        label_step2->setText(QCoreApplication::translate("AddSampleWidget", "②请在采血后30s内\n    悬空滴加足量样本"));
    }
};

// The order matters: initFace and applyLayoutDirection use the widgets setupUi creates, and
// connectSlotsByName finds the buttons by their object names. Renaming a button's object or its
// on_..._clicked slot alone breaks the click connection, which the compiler does not notice.
AddSampleWidget::AddSampleWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_AddSampleWidget)
{
    m_tickCount = 0;
    m_totalSeconds = kTotalSeconds;
    ui->setupUi(this);
    initFace();
    applyLayoutDirection();
    QMetaObject::connectSlotsByName(this);
}

AddSampleWidget::~AddSampleWidget()
{
    // Frees only the struct of pointers; the widgets are children of the page and are deleted by
    // Qt with it.
    delete ui;
}

void AddSampleWidget::initFace()
{
    initButtons(ui->pushButton_back, tr("上一步"), ui->pushButton_startDetect, tr("开始检测"));
    // This connection lasts as long as the widget, hidden or not, which is why slotPullCard tests
    // for visibility itself.
    connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, SIGNAL(sigPullCard()), this,
            SLOT(slotPullCard()));
    initRing(ui->circularProgress);
    connect(&m_countdownTimer, &QTimer::timeout, this, &AddSampleWidget::onCountdownTick);
}

void AddSampleWidget::showEvent(QShowEvent* event)
{
    // Undoes the disabling done by the last click on start, so the page can be used again for
    // another card.
    ui->pushButton_startDetect->setEnabled(true);
    m_tickCount = 0;
    // The short first period brings tick 0, and with it the first prompt, soon after the show. The
    // timer fires only from the event loop, so the reminder settings read further down are in
    // place by then.
    m_countdownTimer.start(tickPeriod(100));
    showTestInfo();
    applyLayoutDirection();
    circleProgressShow();
    BaseWidget::showEvent(event);
}

void AddSampleWidget::hideEvent(QHideEvent* event)
{
    // Whichever way the page is left, this ends the countdown, so a hidden page can neither play
    // the prompt nor raise the time-out box.
    m_countdownTimer.stop();
    BaseWidget::hideEvent(event);
}

void AddSampleWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyLayoutDirection();
}

void AddSampleWidget::showTestInfo()
{
    ui->showTestInfo();
}

void AddSampleWidget::circleProgressShow()
{
    // The settings must be read before the first tick uses them. The ring is then hidden, so on
    // this page the countdown makes itself known through the prompt and the time-out box.
    readReminder(&m_bIsReminder, &m_reminderFre);
    ui->circularProgress->hide();
}

void AddSampleWidget::onCountdownTick()
{
    // The count moves on before the tick is handled, so tickCount() is already one ahead while the
    // handler runs: tick 0 is handled with a count of 1.
    setCircleProgressBar(m_tickCount++);
}

void AddSampleWidget::setCircleProgressBar(int tick)
{
    // Ends the short first period: from tick 0 on, the ticks come one scaled second apart.
    m_countdownTimer.setInterval(tickPeriod(1000));
    if (tick % 10 == 0)
        LOG_INFO("main", QStringLiteral("AddSampleWidget::setCircleProgressBar value == %1").arg(tick));
    if (reminderDue(m_bIsReminder, m_reminderFre, tick))
        SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::AddSample, 0);
    setProgressbarText(m_totalSeconds - tick);
    if (timedOut(tick, m_totalSeconds)) {
        // Stopped before the box opens, because the modal box keeps events running and further
        // ticks would open it again.
        m_countdownTimer.stop();
        showTimeout(tr("加样超时，请拔卡重试或更换检测卡"));
        emit sigSwithPage(InsertCardPage, QVariant());
    }
}

void AddSampleWidget::setProgressbarText(int secondsLeft)
{
    const QString text = timeText(secondsLeft, m_totalSeconds) + QLatin1Char('\n') + tr("倒计时");
    // The arc shrinks with the time left: 900 of 1800 s gives 50 %.
    ui->circularProgress->setProgressValue(double(secondsLeft) / m_totalSeconds * 100.0);
    ui->circularProgress->setText(text);
}

void AddSampleWidget::startTest()
{
    LOG_INFO("main", QStringLiteral("AddSampleWidget::startTest"));
    emit sigSwithPage(TestingPage, QVariant());
}

void AddSampleWidget::on_pushButton_startDetect_clicked()
{
    // Disabled before the page switch, so a second tap cannot ask for it twice; showEvent enables
    // it again.
    ui->pushButton_startDetect->setEnabled(false);
    startTest();
}

void AddSampleWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(InputPidPage, QVariant());
}

void AddSampleWidget::slotPullCard()
{
    // A pull that happens while another page is showing must not switch pages or send the heater
    // command from here.
    if (!isVisible())
        return;
    stopHeating();
    emit sigSwithPage(InsertCardPage, QVariant());
}

// Runs at construction, on every show and on a direction change, so it has to give the same result
// when repeated; it sets fixed places and does not shift the current ones.
void AddSampleWidget::applyLayoutDirection()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    for (QLabel* l : ui->gridLabels())
        l->setAlignment(textAlignment(rtl));
    pinGuide(this, ui->label_addSampleTip, kGuideRect);
    LayoutDirectionHelper::SetLeftToRight(ui->label_step1);
    LayoutDirectionHelper::SetLeftToRight(ui->label_step2);
    // The steps belong to spots in the picture, so they get their form geometry back in either
    // direction instead of a mirrored one.
    ui->label_step1->setGeometry(kFreshStep1);
    ui->label_step2->setGeometry(kFreshStep2);
}
