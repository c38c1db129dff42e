/*
 * Builds and runs the page that guides the user through diluting a blood sample and adding it to
 * the card, within a limited time. The form class creates a stack of two picture pages, and the
 * widget class turns them with one timer and counts the time with another. Both timers start at
 * each show and stop when the page is hidden. Start, back, timeout and a pulled card all leave the
 * page through sigSwithPage, and only the pulled card also calls stopHeating here.
 */
#include "Widget/Detect/addfibwidget.h"

#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/Detect/addsamplewidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QStackedWidget>

using namespace AddSampleWindow;

namespace {

// Relative to the guide page that holds the label, with the picture at its origin. kStep1 and
// kStep2 belong to the first page, kStep3 to the second.
const QRect kPicture(0, 0, 707, 623);
const QRect kVolume(180, 128, 110, 40);
const QRect kStep1(250, 30, 430, 180);
const QRect kStep2(30, 450, 380, 150);
const QRect kStep3(30, 10, 647, 100);

} // namespace

// The page's form, built in code.
class Ui_AddFibWidget : public FrameUi
{
public:
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page_1 = nullptr;
    QLabel* label_sample1 = nullptr;
    QLabel* label_ml = nullptr;
    QLabel* label_step1 = nullptr;
    QLabel* label_step2 = nullptr;
    QWidget* page_2 = nullptr;
    QLabel* label_sample2 = nullptr;
    // Despite its name this label carries the third step, the only text on the second page.
    QLabel* label_step2_2 = nullptr;

    static QLabel* picture(QWidget* parent, const char* name, const char* path)
    {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(kPicture);
        // The selector ties the background to this one label by its object name, so the name set
        // above and the one in the rule must be the same. Both placeholders are filled by a single
        // arg call.
        l->setStyleSheet(QStringLiteral("QLabel#%1 {\nbackground-image: url(%2);\nbackground-repeat: no-repeat;\n}")
                             .arg(QLatin1String(name), QLatin1String(path)));
        return l;
    }

    void setupUi(QWidget* page)
    {
        setupFrame(page, "AddFibWidget", 1064);
        stackedWidget = new QStackedWidget(page);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        stackedWidget->setGeometry(kGuideRect);
        stackedWidget->setProperty("_tq310OwnChildLayout", true);
        // Has no parent until addWidget below gives it to the stack, which then owns it and shows
        // the pages in the order they were added.
        page_1 = new QWidget();
        page_1->setObjectName(QStringLiteral("page_1"));
        label_sample1 = picture(page_1, "label_sample1", ":/Icon/Detect/Fib/FibAdd1.png");
        // Created after the picture under the same parent, so the texts are painted over it.
        label_ml = stepLabel(page_1, "label_ml", kVolume);
        label_step1 = stepLabel(page_1, "label_step1", kStep1);
        label_step2 = stepLabel(page_1, "label_step2", kStep2);
        stackedWidget->addWidget(page_1);
        page_2 = new QWidget();
        page_2->setObjectName(QStringLiteral("page_2"));
        label_sample2 = picture(page_2, "label_sample2", ":/Icon/Detect/Fib/FibAdd2.png");
        label_step2_2 = stepLabel(page_2, "label_step2_2", kStep3);
        label_step2_2->setAlignment(Qt::AlignCenter);
        stackedWidget->addWidget(page_2);
        // The labels must all exist before their texts are set.
        retranslateUi();
    }

    void retranslateUi()
    {
        retranslateFrame();
        label_ml->setText(QStringLiteral("0.3ml"));
        label_step1->setText(QCoreApplication::translate("AddFibWidget", "①请加入全血至抗凝管刻度线，上下颠倒混匀"));
        label_step2->setText(QCoreApplication::translate("AddFibWidget", "②取 200μL 全血样本置于稀释液管中，上下颠倒混匀"));
        label_step2_2->setText(QCoreApplication::translate("AddFibWidget", "③请加入 100μL 稀释后的全血样本"));
    }
};

// setupUi has to run first: the two calls after it use its widgets, and connectSlotsByName finds
// the buttons by their object names.
AddFibWidget::AddFibWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_AddFibWidget)
{
    m_tickCount = 0;
    m_totalSeconds = kTotalSeconds;
    ui->setupUi(this);
    initFace();
    applyLayoutDirection();
    QMetaObject::connectSlotsByName(this);
}

AddFibWidget::~AddFibWidget()
{
    // The widgets descend from this page and are deleted with it; this frees only the object that
    // points to them.
    delete ui;
}

void AddFibWidget::initFace()
{
    initButtons(ui->pushButton_back, tr("上一步"), ui->pushButton_startDetect, tr("开始检测"));
    // Matched by text at run time, so renaming the signal or the slot breaks the connection
    // without a compile error.
    connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, SIGNAL(sigPullCard()), this,
            SLOT(slotPullCard()));
    connect(&m_countdownTimer, &QTimer::timeout, this, &AddFibWidget::onCountdownTick);
    connect(&m_guideTimer, &QTimer::timeout, this, &AddFibWidget::onGuideTurn);
}

// Every visit starts over: the button is enabled, the count is zero and the first guide page is in
// front. Going back and returning therefore gives the full time again.
void AddFibWidget::showEvent(QShowEvent* event)
{
    ui->pushButton_startDetect->setEnabled(true);
    m_tickCount = 0;
    // Only the first tick uses this shorter period; setCircleProgressBar sets the regular one.
    m_countdownTimer.start(tickPeriod(100));
    // Chosen before the guide timer starts, so the first page stays for a whole turn.
    ui->stackedWidget->setCurrentWidget(ui->page_1);
    m_guideTimer.start(int(BoardTiming::scaled(8000)));
    showTestInfo();
    applyLayoutDirection();
    circleProgressShow();
    BaseWidget::showEvent(event);
}

void AddFibWidget::hideEvent(QHideEvent* event)
{
    m_countdownTimer.stop();
    m_guideTimer.stop();
    BaseWidget::hideEvent(event);
}

void AddFibWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyLayoutDirection();
}

void AddFibWidget::showTestInfo()
{
    ui->showTestInfo();
}

void AddFibWidget::circleProgressShow()
{
    readReminder(&m_bIsReminder, &m_reminderFre);
}

void AddFibWidget::onCountdownTick()
{
    // Passes the count before raising it, so the first tick is 0 and leaves the full total.
    setCircleProgressBar(m_tickCount++);
}

void AddFibWidget::onGuideTurn()
{
    QStackedWidget* stack = ui->stackedWidget;
    // The check guards the remainder against a division by zero; with two pages the index runs 0,
    // 1, 0.
    if (stack->count() > 0)
        stack->setCurrentIndex((stack->currentIndex() + 1) % stack->count());
}

// Handles one tick. The remaining time is the total minus the tick, so with a total of 1800, tick
// 600 leaves 1200 seconds. The count advances only while the page is shown, since hideEvent stops
// the timer.
void AddFibWidget::setCircleProgressBar(int tick)
{
    m_countdownTimer.setInterval(tickPeriod(1000));
    if (tick % 10 == 0)
        LOG_INFO("main", QStringLiteral("AddFibWidget::setCircleProgressBar value == %1").arg(tick));
    if (reminderDue(m_bIsReminder, m_reminderFre, tick))
        SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::AddSample, 0);
    setProgressbarText(m_totalSeconds - tick);
    if (timedOut(tick, m_totalSeconds)) {
        // Without stopping here, later ticks could show the message and switch the page again.
        m_countdownTimer.stop();
        showTimeout(tr("加样超时，请拔卡重试或更换检测卡"));
        emit sigSwithPage(InsertCardPage, QVariant());
    }
}

void AddFibWidget::setProgressbarText(int secondsLeft)
{
    // This page has no ring to show the time on.
    Q_UNUSED(secondsLeft);
}

void AddFibWidget::startTest()
{
    LOG_INFO("main", QStringLiteral("AddFibWidget::startTest"));
    emit sigSwithPage(TestingPage, QVariant());
}

void AddFibWidget::on_pushButton_startDetect_clicked()
{
    // Blocks a second click until showEvent enables the button again, so one visit requests the
    // test once.
    ui->pushButton_startDetect->setEnabled(false);
    startTest();
}

void AddFibWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(InputPidPage, QVariant());
}

void AddFibWidget::slotPullCard()
{
    // Only the page being shown may react; the connection lasts as long as the widget, also while
    // it is hidden.
    if (!isVisible())
        return;
    stopHeating();
    emit sigSwithPage(InsertCardPage, QVariant());
}

void AddFibWidget::applyLayoutDirection()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    for (QLabel* l : ui->gridLabels())
        l->setAlignment(textAlignment(rtl));
    // Pictures and step texts are kept left to right in every language, so that the texts stay in
    // place on the drawings; only the grid labels above take their alignment from the language.
    for (QWidget* w : {static_cast<QWidget*>(ui->label_sample1), static_cast<QWidget*>(ui->label_sample2),
                       static_cast<QWidget*>(ui->label_step1), static_cast<QWidget*>(ui->label_step2),
                       static_cast<QWidget*>(ui->label_step2_2)})
        LayoutDirectionHelper::SetLeftToRight(w);
    pinGuide(this, ui->stackedWidget, kGuideRect);
}
