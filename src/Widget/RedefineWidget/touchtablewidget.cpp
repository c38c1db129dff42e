/*
 * Runs a touch test on a grid of square cells: presses and drags colour the cells under them, and
 * a repeating timer watches for a finger that stays put. tableInit() must run before
 * createTable(), which divides the size recorded there into cells. Both outcomes leave through
 * endTest(), and m_ended then blocks further results until the next showEvent().
 */
#include "Widget/RedefineWidget/touchtablewidget.h"

#include "log/Log.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

TouchTableWidget::TouchTableWidget(QWidget* parent) : QTableWidget(parent), m_holdTimer(new QTimer(this))
{
    m_holdTimer->setInterval(kHoldTickMs);
    connect(m_holdTimer, &QTimer::timeout, this, &TouchTableWidget::slotTimerOut);
}

void TouchTableWidget::tableInit()
{
    m_tableWidth = width();
    m_tableHeight = height();
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    // The grid fits the screen; a scroll bar would only hide cells.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TouchTableWidget::createTable()
{
    m_markedCells = 0;
    clear();
    // Whole cells only: a height of 1000 px gives 12 rows and leaves 40 px outside the grid.
    const int rows = m_tableHeight / kCellSize;
    const int columns = m_tableWidth / kCellSize;
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setRowCount(rows);
    setColumnCount(columns);
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, kCellSize);
    for (int r = 0; r < rows; ++r) {
        setRowHeight(r, kCellSize);
        for (int c = 0; c < columns; ++c)
            setItem(r, c, new QTableWidgetItem);
    }
}

void TouchTableWidget::setTouchCell(QMouseEvent* event)
{
    if (m_ended)
        return;
    // Point (170, 85) falls in column 2, row 1. The negative check below is needed because
    // division rounds towards zero, so x = -5 would otherwise count as column 0.
    const QPoint p = event->localPos().toPoint();
    const int row = p.y() / kCellSize;
    const int column = p.x() / kCellSize;
    if (p.x() < 0 || p.y() < 0 || row >= rowCount() || column >= columnCount())
        return;
    QTableWidgetItem* cell = item(row, column);
    // Green doubles as the marked flag, so a cell crossed again is not counted twice.
    if (!cell || cell->background().color() == QColor(Qt::green))
        return;
    cell->setBackground(QBrush(Qt::green));
    if (++m_markedCells >= rowCount() * columnCount())
        endTest(true);
}

void TouchTableWidget::slotTimerOut()
{
    if (m_ended)
        return;
    if (!m_heldStill) {
        m_holdTicks = 0;
        return;
    }
    // The fourth tick in a row with the finger still, 3 to 4 s after it went down.
    if (m_holdTicks++ > 2)
        endTest(false);
}

void TouchTableWidget::endTest(bool passed)
{
    // Set before the signal, as directly connected slots run inside the emit.
    m_ended = true;
    LOG_INFO("main", passed ? QStringLiteral("sigTouchEnd true") : QStringLiteral("sigTouchEnd false"));
    emit sigTouchEnd(passed);
}

// Re-arms the test but leaves the cell colours and m_markedCells alone; createTable() resets
// those.
void TouchTableWidget::showEvent(QShowEvent* event)
{
    m_pressed = false;
    m_holdTicks = 0;
    m_heldStill = false;
    m_ended = false;
    m_holdTimer->start();
    QTableWidget::showEvent(event);
}

void TouchTableWidget::hideEvent(QHideEvent* event)
{
    m_holdTimer->stop();
    QTableWidget::hideEvent(event);
}

void TouchTableWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_heldStill = true;
    setTouchCell(event);
}

void TouchTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Only a new press sets this again, so a finger that has moved and then rests does not count
    // towards failure.
    m_heldStill = false;
    if (m_pressed)
        setTouchCell(event);
}

void TouchTableWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
    m_heldStill = false;
}
