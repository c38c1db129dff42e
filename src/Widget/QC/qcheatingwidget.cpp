/*
 * Starts the heater when the page is shown and waits for the first of three events. A report that
 * heating is done leads to the sample page; a time-out or a pulled card stops the heater and leads
 * to the result page. Reports arrive in the link thread and are queued to the GUI thread, so the
 * widget is touched only there. The handlers can be called after the page was left, and each
 * therefore checks visibility first.
 */
#include "Widget/QC/qcheatingwidget.h"

#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Widget/Detect/addsamplewidget.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "log/Log.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>

namespace {

// Three minutes, before BoardTiming scales it.
constexpr unsigned kHeatTimeoutMs = 180000;

ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

} // namespace

QCHeatingWidget::QCHeatingWidget(QWidget* parent) : BaseWidget(parent)
{
    setupUi();
    m_movie = new QMovie(QStringLiteral(":/Icon/Detect/detect_heating.gif"), QByteArray(), this);
    label_gif->setScaledContents(true);
    label_gif->setMovie(m_movie);
    m_grid.applyDirection(false);
    // Queued: the time-out's box waits inside the slot, and the next round
    // must still come while it is open.
    connect(&m_timeout, &QTimer::timeout, this, &QCHeatingWidget::slotHeaterTimeout, Qt::QueuedConnection);
    connect(board(), &ElecFrame::sigPullCard, this, &QCHeatingWidget::slotPullCard);
    // Called in the link thread: the report is handed to the GUI thread.
    board()->AddWidgetOPCallback(QCHeatWidget, [this](WidgetParam param) {
        QMetaObject::invokeMethod(this, [this, param] { heaterStep(param); }, Qt::QueuedConnection);
    });
}

QCHeatingWidget::~QCHeatingWidget()
{
    // The stored callback holds this widget's pointer. Replacing it with an empty function keeps
    // the link thread from calling into a destroyed page.
    board()->AddWidgetOPCallback(QCHeatWidget, std::function<void(WidgetParam)>());
}

void QCHeatingWidget::setupUi()
{
    setObjectName(QStringLiteral("QCHeatingWidget"));
    resize(800, 1064);
    setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                 "background-color: transparent;\n}"));
    label_title = new QLabel(this);
    label_title->setObjectName(QStringLiteral("label_2"));
    label_title->setGeometry(43, 32, 714, 50);
    label_title->setAlignment(Qt::AlignCenter);
    label_title->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    m_grid.setup(this, 40, 102, 720, 150);
    label_gif = new QLabel(this);
    label_gif->setObjectName(QStringLiteral("label_gif"));
    label_gif->setGeometry(40, 280, 720, 480);
    label_gif->setAlignment(Qt::AlignCenter);
    label_gif->setStyleSheet(QStringLiteral("background-color: #F5F5F5;\nborder-radius: 20px;"));
    retranslateUi();
}

void QCHeatingWidget::retranslateUi()
{
    label_title->setText(tr("正在加热"));
    m_grid.setCaptions(tr("项目"), tr("质控品批号"), tr("检测卡批号"));
}

void QCHeatingWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    // Each show starts the full waiting time again.
    m_timeout.start(int(BoardTiming::scaled(kHeatTimeoutMs)));
    m_movie->start();
    board()->elecHeatStartCmd(1, 3750);
    m_grid.fill();
    m_grid.applyDirection(false);
}

void QCHeatingWidget::hideEvent(QHideEvent* event)
{
    // Only the waiting ends here. The heater is left running, because this also happens on the way
    // to the sample page; the paths that give the card up stop it themselves.
    m_timeout.stop();
    m_movie->stop();
    BaseWidget::hideEvent(event);
}

void QCHeatingWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        m_grid.applyDirection(false);
}

void QCHeatingWidget::heaterStep(const WidgetParam& param)
{
    // A report queued before the page was left can still be delivered afterwards and must not
    // change the page again.
    if (!isVisible())
        return;
    LOG_INFO("main", QStringLiteral("It is heating; temp is ") + param.temp);
    // Only status 2 moves on. Text that is not a number converts to 0, so the page goes on waiting
    // until the time-out.
    if (param.status.toInt() == 2)
        emit sigSwithPage(QCAddSamplePage, QVariant());
}

void QCHeatingWidget::slotHeaterTimeout()
{
    // The connection is queued, so a time-out already posted can arrive after hideEvent() stopped
    // the timer.
    if (!isVisible())
        return;
    LOG_INFO("main", QStringLiteral("E017"));
    DialogSingleton::getInstance()->showOkDlg(QStringLiteral("E017:") + tr("加热超时，请拔卡重试或联系客服"),
                                              BaseDialog::WarningType, true, true);
    // A pull while the box was up has already given the card up.
    if (!isVisible())
        return;
    // The card is given up: no heater may be left on.
    AddSampleWindow::stopHeating();
    emit sigSwithPage(QCResultPage, QVariant());
}

void QCHeatingWidget::slotPullCard()
{
    // The signal also comes while other pages are shown; without this check a pull there would
    // stop the heater and change the page from here.
    if (!isVisible())
        return;
    AddSampleWindow::stopHeating();
    emit sigSwithPage(QCResultPage, QVariant());
}
