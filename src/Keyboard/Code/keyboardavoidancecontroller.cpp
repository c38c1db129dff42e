/*
 * Shrinks and scrolls a registered scroll area while a line edit inside it is typed into, and puts
 * it back afterwards. SetTarget() and the event filter ask queueUpdate() for a pass;
 * updateAvoidance() then runs from the event loop, saves the area's size and scroll value, makes
 * room and queues a focus check. Reset() drops the target and undoes the changes from the saved
 * values. m_generation rises with SetTarget() and Reset(), which makes a focus check queued before
 * them drop out.
 */
#include "Keyboard/Code/keyboardavoidancecontroller.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>

namespace {

// Clearance kept between the edit and the viewport top or the keyboard.
constexpr int kMargin = 20;
// Retry of a pass while a button is held.
constexpr int kHeldRetryMs = 20;

std::function<Qt::MouseButtons()>& mouseButtonsProbe()
{
    static std::function<Qt::MouseButtons()> probe;
    return probe;
}

bool mouseButtonDown()
{
    const auto& probe = mouseButtonsProbe();
    const Qt::MouseButtons buttons = probe ? probe() : QGuiApplication::mouseButtons();
    return buttons != Qt::NoButton;
}

int globalTop(const QWidget* widget)
{
    return widget->mapToGlobal(QPoint(0, 0)).y();
}

// A host whose own destructor has already run is still a QWidget while its
// children (the target among them) go; it no longer casts to a scroll area
// then, and its scroll bars may be gone, so it counts as gone. The same for
// a field.
QScrollArea* liveArea(const QPointer<QObject>& area)
{
    return qobject_cast<QScrollArea*>(area.data());
}

QLineEdit* liveEdit(const QPointer<QObject>& edit)
{
    return qobject_cast<QLineEdit*>(edit.data());
}

} // namespace

KeyboardAvoidanceController::KeyboardAvoidanceController(QObject* parent)
    : QObject(parent)
{
}

void KeyboardAvoidanceController::setMouseButtonsProbe(std::function<Qt::MouseButtons()> probe)
{
    mouseButtonsProbe() = std::move(probe);
}

QLineEdit* KeyboardAvoidanceController::target() const
{
    return liveEdit(m_target);
}

QScrollArea* KeyboardAvoidanceController::activeHost() const
{
    return liveArea(m_activeHost);
}

QList<QScrollArea*> KeyboardAvoidanceController::hosts() const
{
    QList<QScrollArea*> result;
    for (const QPointer<QObject>& host : m_hosts) {
        if (QScrollArea* area = liveArea(host))
            result.append(area);
    }
    return result;
}

void KeyboardAvoidanceController::SetKeyboard(QWidget* keyboard)
{
    if (keyboard == m_keyboard.data())
        return;

    // Done while m_keyboard is still the old one. It also drops the target, so SetTarget() has to
    // follow a change of keyboard.
    Reset();

    if (m_keyboard)
        m_keyboard->removeEventFilter(this);

    m_keyboard = keyboard;
    if (!keyboard)
        return;

    keyboard->installEventFilter(this);
    // Changing the window flags hides a visible widget, so the keyboard needs a show() after this
    // call.
    keyboard->setWindowFlags(keyboard->windowFlags() | Qt::WindowStaysOnTopHint
                             | Qt::WindowDoesNotAcceptFocus);
    keyboard->setAttribute(Qt::WA_ShowWithoutActivating);
    keyboard->setFocusPolicy(Qt::NoFocus);
    // Push buttons may take focus on a click, which would pull it out of the line edit. Buttons
    // added to the keyboard later are not covered.
    const QList<QAbstractButton*> buttons = keyboard->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        button->setFocusPolicy(Qt::NoFocus);
}

void KeyboardAvoidanceController::SetTarget(QLineEdit* edit)
{
    ++m_generation;

    if (!edit || !edit->isEnabled() || edit->isReadOnly()) {
        Reset();
        return;
    }

    // The filter and the destroyed connection are already in place for this edit, so a new pass is
    // enough.
    if (edit == m_target.data()) {
        queueUpdate(0);
        return;
    }

    disconnect(m_targetConnection);
    if (m_target)
        m_target->removeEventFilter(this);

    m_target = edit;
    edit->installEventFilter(this);
    // Hiding a visible keyboard reaches eventFilter() and so Reset(). The queued pass restores the
    // area when the keyboard is null or was already hidden.
    m_targetConnection = connect(edit, &QObject::destroyed, this, [this] {
        m_target = nullptr;
        if (m_keyboard)
            m_keyboard->hide();
        queueUpdate(0);
    });

    queueUpdate(0);
}

void KeyboardAvoidanceController::RegisterHost(QScrollArea* area)
{
    if (!area)
        return;
    for (const QPointer<QObject>& host : m_hosts) {
        if (host.data() == area)
            return;
    }

    // The content keeps its own height when the area shrinks, which gives the scroll bar a range
    // to work with. The bars are not drawn, but their values still move the content.
    area->setWidgetResizable(false);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    if (QWidget* content = area->widget()) {
        content->setAutoFillBackground(false);
        LayoutDirectionHelper::Install(content);
    }

    area->installEventFilter(this);
    m_hosts.append(area);

    connect(area, &QObject::destroyed, this, [this] {
        // The pointer to the area is already null when destroyed arrives, so the entry is found by
        // isNull(). Going backwards keeps the remaining indexes right after a removal.
        for (int i = m_hosts.size() - 1; i >= 0; --i) {
            if (m_hosts.at(i).isNull())
                m_hosts.removeAt(i);
        }
        queueUpdate(0);
    });
}

void KeyboardAvoidanceController::Reset()
{
    // A pass that is already queued still runs; if no new target is set by then, it finds none and
    // just calls restoreHost().
    ++m_generation;
    disconnect(m_targetConnection);
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = nullptr;
    restoreHost();
}

void KeyboardAvoidanceController::RestoreAfterMouseRelease()
{
    if (mouseButtonDown())
        return;
    // The area is still in use for typing, so it stays shrunk.
    if (m_target && m_keyboard && m_keyboard->isVisible())
        return;
    restoreHost();
}

bool KeyboardAvoidanceController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The end of the keyboard undoes the changes at once. A move or resize changes the top edge
    // the last pass worked with, so the room is worked out again.
    if (watched && watched == m_keyboard.data()) {
        if (type == QEvent::Hide || type == QEvent::Close)
            Reset();
        else if (type == QEvent::Move || type == QEvent::Resize)
            queueUpdate(0);
    } else if (watched && (watched == m_target.data() || watched == m_activeHost.data())) {
        // Hiding a visible keyboard already resets through the branch above; the Reset() here
        // covers a null or hidden one. A second reset finds no active host and restores nothing.
        if (type == QEvent::Hide) {
            if (m_keyboard)
                m_keyboard->hide();
            Reset();
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardAvoidanceController::queueUpdate(int delayMs)
{
    // Requests are merged into the waiting one, its delay included: a 0 ms request made during the
    // 20 ms wait for a held button runs when that wait ends.
    if (m_updateQueued)
        return;
    m_updateQueued = true;
    QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this] {
        // Cleared before the pass, or the retry that updateAvoidance() queues while a button is
        // held would be dropped.
        m_updateQueued = false;
        updateAvoidance();
    });
}

QScrollArea* KeyboardAvoidanceController::findHost(QLineEdit* edit) const
{
    if (!edit)
        return nullptr;
    // parentWidget() leads on from a dialog to its owner. Without the window check an edit in a
    // dialog could shrink an area of the page behind it. With nested areas the innermost
    // registered one is taken.
    const QWidget* window = edit->window();
    for (QWidget* ancestor = edit->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        for (const QPointer<QObject>& host : m_hosts) {
            QScrollArea* area = liveArea(host);
            if (area && area == ancestor && area->window() == window)
                return area;
        }
    }
    return nullptr;
}

void KeyboardAvoidanceController::restoreHost()
{
    QScrollArea* host = liveArea(m_activeHost);
    // Cleared before the sizes change, so that a Reset() arriving during the steps below does not
    // restore a second time.
    m_activeHost = nullptr;
    if (!host)
        return;

    QScrollBar* bar = host->verticalScrollBar();
    if (host->geometry() == m_savedGeometry && host->minimumHeight() == m_savedMinimumHeight
        && host->maximumHeight() == m_savedMaximumHeight && bar->value() == m_savedScrollValue)
        return;

    // Maximum first: a fixed-size host can only take back its height once
    // the lowered limit is lifted.
    host->setMaximumHeight(m_savedMaximumHeight);
    host->setMinimumHeight(m_savedMinimumHeight);
    host->setGeometry(m_savedGeometry);
    // The layout settles before the scroll value is set, because the range of the bar depends on
    // the height of the viewport.
    if (QWidget* parent = host->parentWidget()) {
        if (QLayout* layout = parent->layout())
            layout->activate();
    }
    bar->setValue(m_savedScrollValue);

    if (QWidget* content = host->widget())
        content->update();
    host->viewport()->update();
    host->update();
    host->window()->update();
}

void KeyboardAvoidanceController::updateAvoidance()
{
    QLineEdit* target = liveEdit(m_target);
    if (!m_keyboard || !m_keyboard->isVisible() || !target) {
        restoreHost();
        return;
    }
    // An edit on a page that is not shown yet counts as hidden too, so a pass that runs too early
    // closes the keyboard.
    if (!target->isVisible() || !target->isEnabled() || target->isReadOnly()) {
        m_keyboard->hide();
        restoreHost();
        return;
    }
    // Moving the page under a held button would take the pressed widget away from the pointer, so
    // the pass waits for the release.
    if (mouseButtonDown()) {
        queueUpdate(kHeldRetryMs);
        return;
    }

    QScrollArea* host = findHost(target);
    // The values are saved once, when the host becomes active. Later passes keep them, since the
    // area may be shrunk by then and its present size is not the one to go back to.
    if (host != liveArea(m_activeHost)) {
        restoreHost();
        m_activeHost = host;
        if (host) {
            m_savedGeometry = host->geometry();
            m_savedMinimumHeight = host->minimumHeight();
            m_savedMaximumHeight = host->maximumHeight();
            m_savedScrollValue = host->verticalScrollBar()->value();
        }
    }
    if (!host) {
        queueFocusRestore();
        return;
    }

    QScrollBar* bar = host->verticalScrollBar();
    QWidget* viewport = host->viewport();
    // Global coordinates, because the keyboard and the edit can be in different windows.
    const int keyboardTop = globalTop(m_keyboard);
    const int hostTop = globalTop(host);
    int viewTop = globalTop(viewport);
    int viewHeight = viewport->height();
    int editTop = globalTop(target);
    const int editHeight = target->height();

    const bool unchanged = host->geometry() == m_savedGeometry
        && host->minimumHeight() == m_savedMinimumHeight
        && host->maximumHeight() == m_savedMaximumHeight && bar->value() == m_savedScrollValue;
    // An untouched area that shows the whole edit with the margin free stays as it is: an edit at
    // 700, 40 high, with the keyboard at 800 gives 760, which fits.
    if (unchanged && viewTop <= editTop && editTop + editHeight <= viewTop + viewHeight
        && editTop + editHeight + kMargin <= keyboardTop) {
        queueFocusRestore();
        return;
    }

    // The area may reach down to the keyboard but not grow past its saved height: a host at 100,
    // 1000 high, with the keyboard at 800 becomes 700 high. The 1 covers a keyboard top at or
    // above the host's top.
    const int newHeight = qMax(1, qMin(keyboardTop - hostTop, m_savedGeometry.height()));
    // A minimum above the new height would win over the maximum and keep the area tall.
    host->setMinimumHeight(qMin(newHeight, m_savedMinimumHeight));
    host->setMaximumHeight(newHeight);
    host->resize(m_savedGeometry.width(), newHeight);
    if (QWidget* parent = host->parentWidget()) {
        if (QLayout* layout = parent->layout())
            layout->activate();
    }

    // Read again, since the resize and the layout may have moved both viewport and edit.
    viewTop = globalTop(viewport);
    viewHeight = viewport->height();
    editTop = globalTop(target);
    const int editEnd = editTop + editHeight;
    const int limit = qMin(viewTop + viewHeight, keyboardTop);
    // With the limit at 800, an edit at 900 that is 40 high ends at 940, so delta is 960 - 800 =
    // 160 and the edit ends at 780. An edit at 90 under a viewport top of 100 gives 90 - 100 - 20
    // = -30, which scrolls back. The bar clamps the sum to its range.
    int delta = 0;
    if (editEnd + kMargin > limit)
        delta = editEnd + kMargin - limit;
    // The top margin wins when the edit does not fit between both.
    if (editTop - delta < viewTop + kMargin)
        delta = editTop - viewTop - kMargin;
    bar->setValue(bar->value() + delta);

    queueFocusRestore();
}

void KeyboardAvoidanceController::queueFocusRestore()
{
    // Both are compared when the timer fires; a different target or generation means the check is
    // out of date.
    const quint64 generation = m_generation;
    const QPointer<QObject> carried = m_target;
    QTimer::singleShot(0, Qt::PreciseTimer, this, [this, generation, carried] {
        QLineEdit* target = liveEdit(carried);
        QWidget* keyboard = m_keyboard.data();
        if (generation != m_generation || !target || target != m_target.data() || !keyboard
            || !keyboard->isVisible() || !target->isVisible() || !target->isEnabled()
            || target->isReadOnly() || mouseButtonDown())
            return;

        // Focus stays where it is while a popup or another modal window is open, or when the
        // active window is neither the edit's nor the keyboard.
        QWidget* window = target->window();
        QWidget* active = QApplication::activeWindow();
        QWidget* modal = QApplication::activeModalWidget();
        if (QApplication::activePopupWidget() || (modal && modal != window)
            || (active != window && active != keyboard))
            return;

        // A widget outside the keyboard that has taken the focus keeps it. It is brought back when
        // nothing, the keyboard or one of its keys holds it.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != target && focus != keyboard && !keyboard->isAncestorOf(focus))
            return;

        if (active == keyboard) {
            // The activated window may come up over the keyboard, so the keyboard is raised again
            // if it is still shown.
            window->activateWindow();
            if (keyboard->isVisible())
                keyboard->raise();
        }

        // Activating may have run events: look again.
        if (generation != m_generation || !liveEdit(carried) || !target->isVisible() || !m_keyboard
            || !m_keyboard->isVisible())
            return;

        if (!target->hasFocus()) {
            LOG_INFO("main", QStringLiteral("Keyboard restore focus: target=%1; window=%2")
                                 .arg(target->objectName(), target->window()->objectName()));
            target->setFocus(Qt::OtherFocusReason);
        }
        target->update();
    });
}
