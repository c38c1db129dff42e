#pragma once

#include <QTableWidget>

class QMouseEvent;
class QTimer;

// The touch-screen test grid: 80-px cells that turn green where a finger
// passes. The test ends once per showing: passed when every cell is green,
// failed when a finger has been held still on the screen for four ticks of
// the hold timer.
class TouchTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int kCellSize = 80;
    static constexpr int kHoldTickMs = 1000;

    explicit TouchTableWidget(QWidget* parent = nullptr);

    // Takes the widget's size as the grid's and makes the table a bare,
    // untouchable-by-keyboard grid.
    void tableInit();
    // A fresh grid in which no cell is green.
    void createTable();
    void setTouchCell(QMouseEvent* event);

    int markedCells() const { return m_markedCells; }
    QTimer* holdTimer() const { return m_holdTimer; }

signals:
    void sigTouchEnd(bool passed);

private slots:
    void slotTimerOut();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void endTest(bool passed);

    bool m_pressed = false;
    int m_tableWidth = 0;
    int m_tableHeight = 0;
    int m_markedCells = 0;
    QTimer* m_holdTimer = nullptr;
    int m_holdTicks = 0;
    bool m_heldStill = false;
    // Set once the result of this showing has gone out.
    bool m_ended = false;
};
