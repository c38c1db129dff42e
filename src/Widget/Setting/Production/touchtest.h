#pragma once

#include <QWidget>

class OKInformationDialog;
class TouchTableWidget;

// The touch-screen test window: the grid over the whole screen, and the
// result in a box of its own that the operator acknowledges.
class TouchTest : public QWidget
{
    Q_OBJECT

public:
    explicit TouchTest(QWidget* parent = nullptr);

    TouchTableWidget* table() const { return m_table; }
    OKInformationDialog* resultBox() const { return m_box; }

signals:
    // After the operator has acknowledged the result; true passed.
    void sigTouchChkEnd(bool passed);

public slots:
    void slotTouchEnd(bool flag);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TouchTableWidget* m_table = nullptr;
    OKInformationDialog* m_box = nullptr;
};
