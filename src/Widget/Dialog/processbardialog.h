#pragma once

#include "Widget/Dialog/basedialog.h"

#include <QTimer>

class QFrame;
class QLabel;
class CircularProgessBar;

// A title over a progress ring. The caller gives an expected duration and
// the ring advances by itself every 100 ms until the caller completes it,
// or it shows explicit percentages.
class ProcessBarDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit ProcessBarDialog(QWidget* parent = nullptr);
    ~ProcessBarDialog() override;

    void setTitle(QString title);
    void setBarValue(float value);
    // Starts the automatic progress over `ms` milliseconds; does not show.
    void startBarAuto(int ms);
    // Moves the automatic progress to a fraction (0..1) of its range, then
    // takes one step.
    void modifyIndex(float fraction);

    int stepIndex() const { return m_timeoutIndex; }
    int stepRange() const { return m_timeoutRange; }
    bool isRunning() const { return m_timer.isActive(); }
    CircularProgessBar* ring() const { return m_ring; }
    QString title() const;

    // The look of every file-work progress ring: white circles, a red
    // dashed arc over a pale track, the percentage in the middle.
    static void styleRing(CircularProgessBar* ring);
    // The look every progress overlay shares: the dimmed 800 x 1280 dialog
    // and its white card (returned, a child of the dialog).
    static QFrame* buildCard(QDialog* dialog);

public slots:
    void onBarTimeout();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initWidget();

    QFrame* m_frame = nullptr;
    CircularProgessBar* m_ring = nullptr;
    QLabel* m_title = nullptr;
    QTimer m_timer;
    int m_timeoutIndex = 0;
    int m_timeoutRange = 0;
};
