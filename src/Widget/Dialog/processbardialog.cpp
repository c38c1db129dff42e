/*
 * Shows a title over a progress ring, driven by a timer or by explicit percentages. startBarAuto
 * splits the duration into 100 ms steps, and each tick passes through onBarTimeout to setBarValue.
 * The step count and range are the shared state: modifyIndex moves the count, and hiding stops the
 * timer. The static helpers give other overlays the same card and ring.
 */
#include "Widget/Dialog/processbardialog.h"

#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

QFrame* ProcessBarDialog::buildCard(QDialog* dialog)
{
    dialog->resize(800, 1280);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    dialog->setStyleSheet(
        QStringLiteral("background: #FFFFFF;\nborder-radius: 20px;\nbackground-color: rgba(0,0, 0,60)"));
    auto* frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(120, 384, 560, 513);
    frame->setStyleSheet(QStringLiteral("background: #FFFFFF;\nborder-radius: 20px;"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

ProcessBarDialog::ProcessBarDialog(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("ProcessBarDialog"));
    m_frame = buildCard(this);

    m_ring = new CircularProgessBar(m_frame);
    m_ring->setObjectName(QStringLiteral("circularProgress"));
    m_ring->setGeometry(130, 150, 300, 300);

    m_title = new QLabel(m_frame);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setGeometry(38, 30, 481, 101);
    m_title->setStyleSheet(QStringLiteral("font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);

    initWidget();
    connect(&m_timer, &QTimer::timeout, this, &ProcessBarDialog::onBarTimeout);
}

ProcessBarDialog::~ProcessBarDialog() = default;

void ProcessBarDialog::initWidget()
{
    styleRing(m_ring);
}

void ProcessBarDialog::styleRing(CircularProgessBar* ring)
{
    ring->setCircleBrush(QBrush(QColor("#FFFFFF")), QBrush(QColor("#FFFFFF")));
    ring->setArcPenBrush(QBrush(QColor("#BE3731")));
    // No family of its own: the application font of the language in force.
    QFont font = QApplication::font();
    font.setPointSize(56);
    ring->setTextProperty(QColor("#BE3731"), font);
    ring->setArcPenDashPattern(QVector<qreal>{0.13, 0.86}, true, QBrush(QColor("#F8E1E0")));
    ring->setCircleRatio(1.0, 1.0, 0.912);
}

void ProcessBarDialog::setTitle(QString title)
{
    m_title->setText(title);
}

QString ProcessBarDialog::title() const
{
    return m_title->text();
}

void ProcessBarDialog::setBarValue(float value)
{
    LOG_INFO("main", QStringLiteral("setBarValue:%1").arg(QString::number(value, 'g', 6)));
    m_ring->setProgressValue(double(value));
    // The ring gets the exact value while the text drops the fraction: 33.3 reads 33%.
    m_ring->setText(QStringLiteral("%1%").arg(static_cast<int>(value)));
    m_ring->update();
}

void ProcessBarDialog::startBarAuto(int ms)
{
    // Whole steps only: 2550 ms gives 25 and drops the last 50 ms, while anything under 100 gives
    // 0.
    m_timeoutRange = ms / 100;
    m_timeoutIndex = 0;
    LOG_INFO("main", QStringLiteral("m_timeoutIndex:%1").arg(m_timeoutIndex));
    LOG_INFO("main", QStringLiteral("m_timeoutRange:%1").arg(m_timeoutRange));
    // Starting a running timer restarts it, so a second call simply begins a new run.
    m_timer.start(100);
}

void ProcessBarDialog::onBarTimeout()
{
    // The timer stops one tick after the last step. With a range of 3, the third tick reaches 100;
    // the fourth finds 3 < 3 false, stops the timer and sets 100 again.
    if (m_timeoutIndex < m_timeoutRange)
        ++m_timeoutIndex;
    else
        m_timer.stop();
    // A duration under one step has nothing to wait for: it is complete.
    if (m_timeoutRange <= 0) {
        // Returning here also keeps the division below from a zero range.
        setBarValue(100.0f);
        return;
    }
    // The cast comes before the division; in whole numbers, every step short of the last would
    // give 0.
    setBarValue(static_cast<float>(m_timeoutIndex) / m_timeoutRange * 100);
}

void ProcessBarDialog::modifyIndex(float fraction)
{
    // With a range of 50, a fraction of 0.5 sets the index to 25, and the step that follows makes
    // it 26. A fraction of 1 stops the timer and shows 100.
    m_timeoutIndex = static_cast<int>(m_timeoutRange * fraction);
    onBarTimeout();
}

void ProcessBarDialog::showEvent(QShowEvent* event)
{
    // Clears only the ring, not the step count, so a run started before showing goes on from its
    // own index at the next tick.
    setBarValue(0);
    QWidget::showEvent(event);
}

void ProcessBarDialog::hideEvent(QHideEvent* event)
{
    // A hidden dialog must not keep ticking. Showing it again does not resume the run; that takes
    // a new startBarAuto.
    m_timer.stop();
    QWidget::hideEvent(event);
}
