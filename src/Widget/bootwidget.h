#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class TQ310;

// The start-up screen. In this build it starts the LED board link, sets the
// back-light, starts the prompt sounds, brings up the main-board link (which
// power-cycles and logs in to the board), creates the main window (as its
// child, so the window goes with it) and hands over to it. The boot
// self-check is not part of this build; nothing here claims it ran.
class BootWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BootWidget(QWidget* parent = nullptr);
    ~BootWidget() override;

    TQ310* mainWindow() const { return m_mainWindow; }
    // Pause between two looks at the main window's initFinished (default 1000 ms).
    void setPollInterval(int ms) { m_pollTimer.setInterval(ms); }

private slots:
    void startBoot();
    void pollMainWindow();

private:
    void initLed();
    void initElec();

    QLabel* m_information = nullptr;
    QPointer<TQ310> m_mainWindow;
    QTimer m_pollTimer;
    int m_polls = 0;
};
