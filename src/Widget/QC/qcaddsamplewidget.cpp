/*
 * Runs the waiting time in which the QC material is added, counted by a timer that ticks only
 * while the page is shown. Showing the page resets the count, and each tick goes through
 * setCircleProgressBar(), which handles the reminder sound, the ring and the time-out in one
 * place. Start leads to the testing page, while a time-out or a pulled card leads to the result
 * page. The board signal stays connected while the page is hidden, so its slot checks visibility
 * first.
 */
#include "Widget/QC/qcaddsamplewidget.h"

#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Widget/Detect/addsamplewidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>

using namespace AddSampleWindow;

QCAddSampleWidget::QCAddSampleWidget(QWidget* parent) : BaseWidget(parent)
{
    m_elapsed = 0;
    m_totalSeconds = kTotalSeconds;
    // Has to come before the lines below, which use the label, the ring and the button it creates.
    setupUi();
    m_movie = new QMovie(QStringLiteral(":/Icon/Detect/detect_addSample.gif"), QByteArray(), this);
    label_gif->setScaledContents(true);
    label_gif->setMovie(m_movie);
    connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, &ElecFrame::sigPullCard, this,
            &QCAddSampleWidget::slotPullCard);
    // Connected by hand. The slot's name also fits connectSlotsByName(), and calling that for this
    // page as well would run the slot twice per click.
    connect(pushButton_startDetect, &QAbstractButton::clicked, this,
            &QCAddSampleWidget::on_pushButton_startDetect_clicked);

    circularProgress->setCircleBrush(QBrush(Qt::transparent), QBrush(Qt::transparent));
    // Centre in fractions of the drawn object, as ObjectMode below requires; 90 degrees puts the
    // start of the colours at the top.
    QConicalGradient gradient(0.5, 0.5, 90);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0.0, QColor(QStringLiteral("#E66E67")));
    gradient.setColorAt(1.0, QColor(QStringLiteral("#CF4F49")));
    circularProgress->setArcPenGradient(gradient, true);
    circularProgress->setCircleRatio(1.0, 1.0, 0.875);
    circularProgress->setEndPointCircle(true);

    // The count goes up before it is passed on, so the first tick reports 1; showEvent() has
    // already drawn 0.
    connect(&m_countdownTimer, &QTimer::timeout, this, [this] { setCircleProgressBar(++m_elapsed); });
    m_grid.applyDirection(true);
}

QCAddSampleWidget::~QCAddSampleWidget() = default;

void QCAddSampleWidget::setupUi()
{
    setObjectName(QStringLiteral("QCAddSampleWidget"));
    resize(800, 1064);
    setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                 "background-color: transparent;\n}"));
    label_title = new QLabel(this);
    label_title->setObjectName(QStringLiteral("label_9"));
    label_title->setGeometry(43, 32, 714, 50);
    label_title->setAlignment(Qt::AlignCenter);
    label_title->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    m_grid.setup(this, 40, 102, 720, 150);
    label_gif = new QLabel(this);
    label_gif->setObjectName(QStringLiteral("label_gif"));
    label_gif->setGeometry(40, 280, 720, 480);
    label_gif->setAlignment(Qt::AlignCenter);
    label_gif->setStyleSheet(QStringLiteral("background-color: #F5F5F5;\nborder-radius: 20px;"));
    circularProgress = new CircularProgessBar(this);
    circularProgress->setObjectName(QStringLiteral("circularProgress"));
    circularProgress->setGeometry(580, 560, 160, 160);
    circularProgress->setFixedSize(160, 160);
    pushButton_startDetect = new IconButton(this);
    pushButton_startDetect->setObjectName(QStringLiteral("pushButton_startDetect"));
    pushButton_startDetect->setGeometry(280, 880, 240, 64);
    pushButton_startDetect->setFixedSize(240, 64);
    retranslateUi();
}

void QCAddSampleWidget::retranslateUi()
{
    label_title->setText(tr("请加入质控品"));
    m_grid.setCaptions(tr("项目"), tr("质控品批号"), tr("检测卡批号"));
    pushButton_startDetect->setIconAndQss(QStringLiteral(":/Icon/Detect/pushButton_startDetection_normal.png"),
                                          QStringLiteral(":/Icon/Detect/pushButton_startDetection_click.png"),
                                          QStringLiteral(":/Icon/Detect/pushButton_startDetection_grey.png"),
                                          tr("开始检测"));
}

void QCAddSampleWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    m_grid.fill();
    // Read at each show, so changed settings apply to the next run, and read before the call
    // below, which already uses them.
    readReminder(&m_bIsReminder, &m_reminderFre);
    // Draws the full ring and the full time at once instead of leaving the last run's state until
    // the first tick.
    setCircleProgressBar(0);
    m_elapsed = 0;
    // Scaling changes the length of a tick, not the count: each tick still adds one to m_elapsed.
    m_countdownTimer.start(int(BoardTiming::scaled(1000)));
    m_movie->start();
    circularProgress->hide();
    m_grid.applyDirection(true);
}

void QCAddSampleWidget::hideEvent(QHideEvent* event)
{
    // Without this a page already left would count on and reach its time-out in the background.
    m_countdownTimer.stop();
    m_movie->stop();
    BaseWidget::hideEvent(event);
}

void QCAddSampleWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        m_grid.applyDirection(true);
}

void QCAddSampleWidget::setCircleProgressBar(int value)
{
    if (value % 10 == 0)
        LOG_INFO("main", QStringLiteral("QCAddSampleWidget::setCircleProgressBar value == %1").arg(value));
    if (reminderDue(m_bIsReminder, m_reminderFre, value))
        SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::AddSample, 0);
    const int left = m_totalSeconds - value;
    // The cast keeps the division from being done in integers. At 450 of 1800 seconds 1350 are
    // left, which gives 75.0; as integers 1350 / 1800 would be 0.
    circularProgress->setProgressValue(double(left) / m_totalSeconds * 100.0);
    circularProgress->setText(timeText(left, m_totalSeconds));
    if (timedOut(value, m_totalSeconds)) {
        // Stopped before the box opens, so no later tick can report the time-out a second time.
        m_countdownTimer.stop();
        // The box, then the heater end: the card is given up.
        showTimeout(tr("加样超时，请拔卡重试或更换检测卡"));
        // The card may have been pulled while the box was open; slotPullCard() has then already
        // changed the page.
        if (isVisible())
            emit sigSwithPage(QCResultPage, QVariant());
    }
}

// The heater is not stopped here, unlike on the two ways that give the card up.
void QCAddSampleWidget::on_pushButton_startDetect_clicked()
{
    LOG_INFO("main", QStringLiteral("QC start"));
    emit sigSwithPage(QCTestingPage, QVariant());
}

void QCAddSampleWidget::slotPullCard()
{
    if (!isVisible())
        return;
    stopHeating();
    emit sigSwithPage(QCResultPage, QVariant());
}
