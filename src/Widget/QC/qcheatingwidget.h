#pragma once

#include "ElecBox/elecframe.h"
#include "Widget/QC/qcruninfogrid.h"
#include "Widget/basewidget.h"

#include <QTimer>

class QLabel;
class QMovie;

// QC heating (page 37): (re)starts the card heater and waits for the board's
// report that heating is done, then asks for the QC material. No report
// within 180 s gives "E017"; a pull gives the run up. Either way the heater
// is ended and the QC home page follows.
class QCHeatingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit QCHeatingWidget(QWidget* parent = nullptr);
    ~QCHeatingWidget() override;

    QTimer* heaterTimer() { return &m_timeout; }
    QMovie* movie() const { return m_movie; }
    const QCRunInfoGrid& grid() const { return m_grid; }

public slots:
    void slotHeaterTimeout();
    void slotPullCard();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    // In the GUI thread, for each heater report.
    void heaterStep(const WidgetParam& param);

    QLabel* label_title = nullptr;
    QLabel* label_gif = nullptr;
    QCRunInfoGrid m_grid;
    QMovie* m_movie = nullptr;
    QTimer m_timeout;
};
