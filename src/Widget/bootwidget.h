#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class TQ310;

// The start-up screen. In this build it starts the prompt sounds, sets the
// back-light, creates the main window (as its child, so the window goes with
// it) and hands over to it. The board links and the boot self-check are not
// part of this build; nothing here claims they ran.
class BootWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BootWidget(QWidget* parent = nullptr);

    TQ310* mainWindow() const { return m_mainWindow; }
    // Pause between two looks at the main window's initFinished (default 1000 ms).
    void setPollInterval(int ms) { m_pollTimer.setInterval(ms); }

private slots:
    void startBoot();
    void pollMainWindow();

private:
    QPointer<TQ310> m_mainWindow;
    QTimer m_pollTimer;
    int m_polls = 0;
};
