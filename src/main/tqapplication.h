#pragma once

#include <QApplication>
#include <QComboBox>
#include <QPointer>

#include <functional>
#include <memory>

class QSocketNotifier;

// The program's application object. Every event passes through notify(),
// which logs presses on named buttons and combo boxes and keeps the
// on-screen keyboard in step with the operator's touches.
class TQApplication : public QApplication
{
    Q_OBJECT

public:
    TQApplication(int& argc, char** argv);
    ~TQApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The keyboard operations notify() uses; by default those of
    // GlobalKeyboard. Tests put their own in.
    struct KeyboardPort
    {
        std::function<bool()> isVisible;
        std::function<void()> hide;
        std::function<void()> restoreAfterMouseRelease;
    };
    void setKeyboardPort(const KeyboardPort& port);

    // SIGTERM, SIGINT and SIGHUP from now on quit the event loop as closing
    // the window does; a second one while the program stops ends it at once.
    // False when the handlers could not be put in (the default actions stay).
    bool stopOnSignals();
    // The signal that asked the program to stop, 0 when none did.
    int stopSignal() const { return m_stopSignal; }
    // Whether a signal asked the program to stop; one the event loop has not
    // taken yet is taken now (logged, the loop told to quit).
    bool stopping();

private:
    bool onPress(QObject* receiver, QEvent* event);
    bool onRelease(QObject* receiver, QEvent* event);
    bool keyboardVisible() const;
    void hideKeyboard();
    void restoreAfterRelease();

    QPointer<QComboBox> pendingComboBox;
    bool keyboardHideDeferred = false;
    KeyboardPort m_port;
    void takeStopSignal();
    std::unique_ptr<QSocketNotifier> m_stopNotifier;
    int m_stopSignal = 0;
};
