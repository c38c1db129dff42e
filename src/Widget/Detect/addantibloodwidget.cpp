/*
 * Builds and runs the page that shows how to add blood to the card and gives the user limited time
 * to press start. The form class creates the widgets and their texts, and the widget class drives
 * them. Each show event picks one of two guides by the card type and restarts the countdown from
 * zero; the hide event stops both timers. The page is left by emitting sigSwithPage: to testing on
 * start, to InputPidPage on back, and to InsertCardPage on timeout or when the card is pulled.
 */
#include "Widget/Detect/addantibloodwidget.h"

#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/Detect/addsamplewidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QStackedWidget>

using namespace AddSampleWindow;

namespace {

// These rectangles are relative to the label's parent, which is the picture or a guide page with
// the same origin, not to the window. The texts lie over the drawing, so the two have to be
// changed together.
const QRect kPicture(0, 0, 707, 623);
const QRect kVolume(180, 128, 110, 40);
const QRect kStep1(250, 30, 430, 180);
const QRect kStep2(30, 380, 340, 200);
const QRect kBloodStep1(250, 20, 440, 220);
const QRect kBloodStep2(30, 440, 380, 170);
const QRect kBloodStep3(30, 10, 647, 100);

} // namespace

// The page's form, built in code.
class Ui_AddAntiBloodWidget : public FrameUi
{
public:
    QLabel* label_addSampleTip = nullptr;
    QLabel* label_ml = nullptr;
    QLabel* label_step1 = nullptr;
    QLabel* label_step2 = nullptr;
    QStackedWidget* stackedWidget_bloodGuide = nullptr;
    QWidget* page_bloodDilution = nullptr;
    QLabel* label_bloodGuide1 = nullptr;
    QLabel* label_bloodVolume = nullptr;
    QLabel* label_bloodStep1 = nullptr;
    QLabel* label_bloodStep2 = nullptr;
    QWidget* page_bloodAddition = nullptr;
    QLabel* label_bloodGuide2 = nullptr;
    QLabel* label_bloodStep3 = nullptr;
    CircularProgessBar* circularProgress = nullptr;

    // Places the label at its parent's origin. A caller that wants it elsewhere sets the geometry
    // again afterwards, as setupUi does for label_addSampleTip.
    static QLabel* picture(QWidget* parent, const char* name, const char* path)
    {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(kPicture);
        l->setPixmap(QPixmap(QString::fromLatin1(path)));
        return l;
    }

    void setupUi(QWidget* page)
    {
        setupFrame(page, "AddAntiBloodWidget", 1082);
        label_addSampleTip = picture(page, "label_addSampleTip", ":/Icon/Detect/AntiBlood.png");
        label_addSampleTip->setGeometry(kGuideRect);
        label_addSampleTip->setProperty("_tq310OwnChildLayout", true);
        // Children of the picture itself, so they move with it when it is placed at kGuideRect.
        label_ml = stepLabel(label_addSampleTip, "label_ml", kVolume);
        label_step1 = stepLabel(label_addSampleTip, "label_step1", kStep1);
        label_step2 = stepLabel(label_addSampleTip, "label_step2", kStep2);

        stackedWidget_bloodGuide = new QStackedWidget(page);
        stackedWidget_bloodGuide->setObjectName(QStringLiteral("stackedWidget_bloodGuide"));
        stackedWidget_bloodGuide->setGeometry(kGuideRect);
        stackedWidget_bloodGuide->setProperty("_tq310OwnChildLayout", true);
        // Created without a parent: addWidget below hands the page to the stack, which then owns
        // it. The order of the addWidget calls is the order in which onGuideTurn shows the pages.
        page_bloodDilution = new QWidget();
        page_bloodDilution->setObjectName(QStringLiteral("page_bloodDilution"));
        label_bloodGuide1 = picture(page_bloodDilution, "label_bloodGuide1", ":/Icon/Detect/BloodTypeAdd1.png");
        // Siblings of the picture and created after it, so they are painted on top of it.
        label_bloodVolume = stepLabel(page_bloodDilution, "label_bloodVolume", kVolume);
        label_bloodStep1 = stepLabel(page_bloodDilution, "label_bloodStep1", kBloodStep1);
        label_bloodStep2 = stepLabel(page_bloodDilution, "label_bloodStep2", kBloodStep2);
        stackedWidget_bloodGuide->addWidget(page_bloodDilution);
        page_bloodAddition = new QWidget();
        page_bloodAddition->setObjectName(QStringLiteral("page_bloodAddition"));
        label_bloodGuide2 = picture(page_bloodAddition, "label_bloodGuide2", ":/Icon/Detect/Fib/FibAdd2.png");
        label_bloodStep3 = stepLabel(page_bloodAddition, "label_bloodStep3", kBloodStep3);
        label_bloodStep3->setAlignment(Qt::AlignCenter);
        stackedWidget_bloodGuide->addWidget(page_bloodAddition);
        stackedWidget_bloodGuide->hide();

        circularProgress = new CircularProgessBar(page);
        circularProgress->setObjectName(QStringLiteral("circularProgress"));
        // Starting 180 pixels before the guide's right and bottom edges, the 160 pixel ring leaves
        // about 20 pixels free on both sides.
        circularProgress->setGeometry(kGuideRect.right() - 180, kGuideRect.bottom() - 180, 160, 160);
        circularProgress->setFixedSize(160, 160);
        // Comes last because it sets texts on labels that must already exist.
        retranslateUi();
    }

    // The context is the widget's class name, so these texts are looked up beside those of its own
    // tr() calls. The two volume labels are fixed text and bypass translation.
    void retranslateUi()
    {
        retranslateFrame();
        label_ml->setText(QStringLiteral("0.3ml"));
        label_step1->setText(QCoreApplication::translate("AddAntiBloodWidget", "①请加入全血至抗凝管刻度线，上下颠倒混匀"));
        label_step2->setText(QCoreApplication::translate("AddAntiBloodWidget", "②请加入100μL全血样本"));
        label_bloodVolume->setText(QStringLiteral("500μL"));
        label_bloodStep1->setText(QCoreApplication::translate(
            "AddAntiBloodWidget", "①采集静脉血 ≥600 μL，并于 30 s 内转移 500 μL 至配备的 EDTA-K2 抗凝采血管中，随即上下颠倒混匀 10 次。"));
        label_bloodStep2->setText(
            QCoreApplication::translate("AddAntiBloodWidget", "②使用移液器吸取 100 μL 抗凝血加入到稀释液中，上下颠倒混匀 10 次。"));
        label_bloodStep3->setText(
            QCoreApplication::translate("AddAntiBloodWidget", "③用移液枪吸取100 μL样本，悬空滴加至检测卡内孔，点击开始检测。"));
    }
};

// The order matters: initFace and applyLayoutDirection use the widgets that setupUi creates, and
// connectSlotsByName matches the on_..._clicked slots only to children that already exist under
// those object names.
AddAntiBloodWidget::AddAntiBloodWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_AddAntiBloodWidget)
{
    m_tickCount = 0;
    m_totalSeconds = kTotalSeconds;
    ui->setupUi(this);
    initFace();
    applyLayoutDirection();
    QMetaObject::connectSlotsByName(this);
}

AddAntiBloodWidget::~AddAntiBloodWidget()
{
    // Frees only the object holding the pointers; the widgets created in setupUi descend from this
    // page and go with it.
    delete ui;
}

void AddAntiBloodWidget::initFace()
{
    initButtons(ui->pushButton_back, tr("上一步"), ui->pushButton_startDetect, tr("开始检测"));
    // A connection by signal and slot text is checked only at run time: after a rename it still
    // compiles, but the page no longer hears of a pulled card.
    connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, SIGNAL(sigPullCard()), this,
            SLOT(slotPullCard()));
    initRing(ui->circularProgress);
    connect(&m_countdownTimer, &QTimer::timeout, this, &AddAntiBloodWidget::onCountdownTick);
    connect(&m_guideTimer, &QTimer::timeout, this, &AddAntiBloodWidget::onGuideTurn);
}

void AddAntiBloodWidget::showEvent(QShowEvent* event)
{
    const bool bloodGuide = TestVarSingleton::getInstance()->sampleVar.cardType == 2;
    // The step labels are switched one by one in both directions, since a child that was hidden
    // explicitly stays hidden when its parent is shown again.
    for (QWidget* w : {static_cast<QWidget*>(ui->label_ml), static_cast<QWidget*>(ui->label_addSampleTip),
                       static_cast<QWidget*>(ui->label_step1), static_cast<QWidget*>(ui->label_step2)})
        w->setVisible(!bloodGuide);
    m_guideTimer.stop();
    // Back to the first step before the timer starts, so that each visit begins there with a full
    // turn.
    ui->stackedWidget_bloodGuide->setCurrentWidget(ui->page_bloodDilution);
    ui->stackedWidget_bloodGuide->setVisible(bloodGuide);
    if (bloodGuide)
        m_guideTimer.start(int(BoardTiming::scaled(8000)));
    ui->pushButton_startDetect->setEnabled(true);
    m_tickCount = 0;
    // A shorter first period brings the first tick early; setCircleProgressBar then changes to the
    // regular one.
    m_countdownTimer.start(tickPeriod(100));
    showTestInfo();
    applyLayoutDirection();
    circleProgressShow();
    BaseWidget::showEvent(event);
}

void AddAntiBloodWidget::hideEvent(QHideEvent* event)
{
    m_countdownTimer.stop();
    m_guideTimer.stop();
    BaseWidget::hideEvent(event);
}

void AddAntiBloodWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyLayoutDirection();
}

void AddAntiBloodWidget::showTestInfo()
{
    ui->showTestInfo();
}

// Fetches the reminder values at each show rather than once in the constructor. The ring is hidden
// here, while the ticks go on updating its value and text.
void AddAntiBloodWidget::circleProgressShow()
{
    readReminder(&m_bIsReminder, &m_reminderFre);
    ui->circularProgress->hide();
}

void AddAntiBloodWidget::onCountdownTick()
{
    // The old value is passed on, so the first tick counts as 0 and the countdown begins at the
    // full total.
    setCircleProgressBar(m_tickCount++);
}

void AddAntiBloodWidget::onGuideTurn()
{
    QStackedWidget* stack = ui->stackedWidget_bloodGuide;
    if (!stack->isVisible() || stack->count() == 0)
        return;
    // The remainder wraps the index: with two pages, 0 gives 1 and 1 gives 2 % 2 = 0.
    stack->setCurrentIndex((stack->currentIndex() + 1) % stack->count());
}

// Does the work of one tick: sets the regular period, plays the reminder when due, updates the
// remaining time and ends the visit once the time is up. Time is counted in ticks, not read from a
// clock.
void AddAntiBloodWidget::setCircleProgressBar(int tick)
{
    m_countdownTimer.setInterval(tickPeriod(1000));
    if (tick % 10 == 0)
        LOG_INFO("main", QStringLiteral("AddAntiBloodWidget::setCircleProgressBar value == %1").arg(tick));
    if (reminderDue(m_bIsReminder, m_reminderFre, tick))
        SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::AddSample, 0);
    setProgressbarText(m_totalSeconds - tick);
    if (timedOut(tick, m_totalSeconds)) {
        // Stopped first, so that no further tick can repeat the message and the page switch.
        m_countdownTimer.stop();
        showTimeout(tr("加样超时，请拔卡重试或更换检测卡"));
        emit sigSwithPage(InsertCardPage, QVariant());
    }
}

void AddAntiBloodWidget::setProgressbarText(int secondsLeft)
{
    const QString text = timeText(secondsLeft, m_totalSeconds) + QLatin1Char('\n') + tr("倒计时");
    // The cast keeps the division from being an integer one, which would give 0 for any value
    // below the total. With a total of 1800, 1350 seconds left give 0.75 and so 75 percent.
    ui->circularProgress->setProgressValue(double(secondsLeft) / m_totalSeconds * 100.0);
    ui->circularProgress->setText(text);
}

void AddAntiBloodWidget::startTest()
{
    LOG_INFO("main", QStringLiteral("AddAntiBloodWidget::startTest"));
    emit sigSwithPage(TestingPage, QVariant());
}

void AddAntiBloodWidget::on_pushButton_startDetect_clicked()
{
    // Keeps a second click from requesting the testing page again; showEvent enables the button
    // for the next visit.
    ui->pushButton_startDetect->setEnabled(false);
    startTest();
}

void AddAntiBloodWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(InputPidPage, QVariant());
}

void AddAntiBloodWidget::slotPullCard()
{
    // The signal also arrives while another page is showing; without this check a hidden page
    // would stop the heating and switch pages too.
    if (!isVisible())
        return;
    stopHeating();
    emit sigSwithPage(InsertCardPage, QVariant());
}

// Called from the constructor, at each show and on a direction change, so it must give the same
// result however often it runs. Alignment follows the language, while the guides keep the same
// rectangle in both directions because their texts have to match the drawing.
void AddAntiBloodWidget::applyLayoutDirection()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    for (QLabel* l : ui->gridLabels())
        l->setAlignment(textAlignment(rtl));
    pinGuide(this, ui->label_addSampleTip, kGuideRect);
    LayoutDirectionHelper::SetLeftToRight(ui->label_step1);
    LayoutDirectionHelper::SetLeftToRight(ui->label_step2);
    ui->label_step1->setGeometry(kStep1);
    ui->label_step2->setGeometry(kStep2);
    pinGuide(this, ui->stackedWidget_bloodGuide, kGuideRect);
    ui->label_bloodStep1->setAlignment(textAlignment(rtl));
    ui->label_bloodStep2->setAlignment(textAlignment(rtl));
    // Centred as in setupUi for left-to-right languages; the explicit Qt::Alignment gives both
    // branches of the conditional one type.
    ui->label_bloodStep3->setAlignment(rtl ? textAlignment(true) : Qt::Alignment(Qt::AlignCenter));
}
