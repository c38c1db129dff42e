/*
 * Turns termination signals into an orderly quit of the Qt application and decides, for each mouse
 * press and release, when the on-screen keyboard goes away. A signal travels from the handler
 * through a pipe to a notifier in the event loop, or is picked up by stopping() while the start-up
 * steps run without a loop; both ways end in takeStopSignal(). Mouse events pass through notify()
 * to onPress() and onRelease(), which share two pieces of state: a combo box waiting to open and a
 * keyboard hide put off until the click is done.
 */
#include "main/tqapplication.h"

#include "Config/StopRequest.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe from the signal handler to the GUI thread: the handler only
// sets the stop request and writes the signal's number, everything else runs
// in the event loop (or in the start-up step that sees the request first).
int g_stopPipe[2] = {-1, -1};

void onStopSignal(int signal)
{
    // The signal may land between a failed call and its caller's look at errno, and write can
    // change errno, so the value is put back at the end.
    const int saved = errno;
    StopRequest::set(signal);
    const unsigned char number = static_cast<unsigned char>(signal);
    // Non-blocking: a full pipe already holds a stop request.
    if (::write(g_stopPipe[1], &number, 1) < 0) {
    }
    errno = saved;
}

// A hang-up (the terminal or the session that started the program went)
// ends it as TERM does.
const int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

bool setAction(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted go on after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal, &action, nullptr) == 0;
}

bool setStopAction(void (*handler)(int))
{
    bool all = true;
    // setAction stands left of && so that a failure for one signal does not keep the later ones
    // from being set.
    for (int signal : kStopSignals)
        all = setAction(signal, handler) && all;
    return all;
}

QObject* topMost(QObject* o)
{
    while (o->parent())
        o = o->parent();
    return o;
}

// A receiver without a parent gives false even if it is itself named as the keyboard; onPress
// tests for a missing parent separately.
bool insideKeyboard(QObject* receiver)
{
    return receiver->parent() && topMost(receiver)->objectName().contains(QLatin1String("KeyBoard"), Qt::CaseInsensitive);
}

} // namespace

TQApplication::TQApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TQApplication::~TQApplication()
{
    pendingComboBox.clear();
    // The notifier also marks that the pipe is open. Default actions come back first, so no
    // handler can write to a closed descriptor.
    if (m_stopNotifier) {
        setStopAction(SIG_DFL);
        m_stopNotifier.reset();
        // No handler writes to it any more: a later application makes its own.
        for (int& fd : g_stopPipe) {
            ::close(fd);
            fd = -1;
        }
    }
}

bool TQApplication::stopOnSignals()
{
    if (m_stopNotifier)
        return true;
    if (::pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    // Cleared before the handlers go in, so that a request left from earlier does not stop this
    // run and a new one is not wiped.
    StopRequest::clear();
    m_stopNotifier = std::make_unique<QSocketNotifier>(g_stopPipe[0], QSocketNotifier::Read);
    connect(m_stopNotifier.get(), &QSocketNotifier::activated, this, &TQApplication::takeStopSignal);
    return setStopAction(onStopSignal);
}

bool TQApplication::stopping()
{
    if (m_stopSignal == 0 && StopRequest::requested())
        takeStopSignal();
    return m_stopSignal != 0;
}

void TQApplication::takeStopSignal()
{
    if (m_stopSignal != 0)
        return;
    unsigned char number = 0;
    // Empties the pipe but keeps the first number: with SIGTERM (15) and then SIGINT (2) queued,
    // m_stopSignal becomes 15.
    while (::read(g_stopPipe[0], &number, 1) == 1)
        if (m_stopSignal == 0)
            m_stopSignal = number;
    // The handler sets the request before it writes.
    if (m_stopSignal == 0)
        m_stopSignal = StopRequest::signal();
    if (m_stopSignal == 0)
        return;
    m_stopNotifier->setEnabled(false);
    // The orderly stop can take its time; a second signal need not wait for it.
    setStopAction(SIG_DFL);
    LOG_INFO("main", QStringLiteral("signal %1, stopping").arg(m_stopSignal));
    // Ends a running event loop only; before exec() it has no effect, which is why start-up also
    // asks stopping().
    QCoreApplication::quit();
}

// Each function left empty in the port falls back to GlobalKeyboard on its own.
void TQApplication::setKeyboardPort(const KeyboardPort& port) { m_port = port; }

bool TQApplication::keyboardVisible() const
{
    return m_port.isVisible ? m_port.isVisible() : GlobalKeyboard::GetInstance()->IsVisible();
}

void TQApplication::hideKeyboard()
{
    if (m_port.hide)
        m_port.hide();
    else
        GlobalKeyboard::GetInstance()->hidekb();
}

void TQApplication::restoreAfterRelease()
{
    if (m_port.restoreAfterMouseRelease)
        m_port.restoreAfterMouseRelease();
    else
        GlobalKeyboard::GetInstance()->RestoreAfterMouseRelease();
}

bool TQApplication::notify(QObject* receiver, QEvent* event)
{
    if (!receiver)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // A button's click may open a window while its release is still being delivered; the
        // put-off hide then happens before that window handles its show event.
        if (keyboardHideDeferred && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
            keyboardHideDeferred = false;
            hideKeyboard();
        }
        return QApplication::notify(receiver, event);
    case QEvent::MouseButtonPress:
        return onPress(receiver, event);
    case QEvent::MouseButtonRelease:
        return onRelease(receiver, event);
    default:
        return QApplication::notify(receiver, event);
    }
}

bool TQApplication::onPress(QObject* receiver, QEvent* event)
{
    pendingComboBox.clear();
    keyboardHideDeferred = false;
    auto* mouse = static_cast<QMouseEvent*>(event);

    auto* combo = qobject_cast<QComboBox*>(receiver);
    if (combo && combo->isEnabled() && !combo->isEditable() && mouse->button() == Qt::LeftButton
        && keyboardVisible()) {
        // The combo box never sees this press; onRelease hides the keyboard first and then opens
        // the list itself.
        pendingComboBox = combo;
        event->accept();
        return true;
    }

    // Key presses of the on-screen keyboard are never logged: they would put
    // typed secrets into logs that are exported and uploaded.
    const bool onKeyboard = insideKeyboard(receiver);
    if ((receiver->inherits("QAbstractButton") || receiver->inherits("QComboBox")) && !receiver->objectName().isEmpty()
        && !onKeyboard)
        LOG_INFO("main", receiver->objectName() + QStringLiteral(" Press"));

    if (receiver->inherits("QLineEdit"))
        return QApplication::notify(receiver, event);
    if (!receiver->parent() || onKeyboard)
        return QApplication::notify(receiver, event);

    if (receiver->inherits("QAbstractButton") && keyboardVisible()) {
        // The button gets its press and release with the keyboard still up; onRelease or a
        // window's show event does the hide.
        keyboardHideDeferred = true;
        return QApplication::notify(receiver, event);
    }
    hideKeyboard();
    return QApplication::notify(receiver, event);
}

bool TQApplication::onRelease(QObject* receiver, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (pendingComboBox && mouse->button() == Qt::LeftButton) {
        QPointer<QComboBox> combo = pendingComboBox;
        pendingComboBox.clear();
        keyboardHideDeferred = false;
        // Measured before the keyboard is hidden, and from the global position, so it does not
        // matter which object receives the release.
        const bool inside = combo->isVisible() && combo->isEnabled()
                            && combo->rect().contains(combo->mapFromGlobal(mouse->globalPos()));
        hideKeyboard();
        restoreAfterRelease();
        auto mayOpen = [&combo] {
            QWidget* modal = QApplication::activeModalWidget();
            return !QApplication::activePopupWidget() && (!modal || modal == combo->window());
        };
        // Hiding the keyboard can run other code, so the guarded pointer and the state are checked
        // again, and once more after setFocus.
        if (inside && combo && combo->isVisible() && combo->isEnabled() && !keyboardVisible() && mayOpen()) {
            combo->setFocus(Qt::MouseFocusReason);
            if (combo && mayOpen())
                combo->showPopup();
        }
        event->accept();
        return true;
    }
    const bool result = QApplication::notify(receiver, event);
    if (keyboardHideDeferred) {
        keyboardHideDeferred = false;
        hideKeyboard();
    }
    restoreAfterRelease();
    return result;
}
