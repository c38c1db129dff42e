/*
 * Keeps one on-screen keyboard for the whole application and ties it to the line edit being filled
 * in. initKeyBoard picks the keyboard by language: the simplified-Chinese one, the Zhuyin one, or
 * whichever MultiKeyBoard builds; at most one of the first two exists, and the methods test for
 * them in that order before falling back to the third. showkb binds an edit, places and shows the
 * keyboard, then hands the edit to the avoidance controller; hidekb undoes this. The controller
 * must be told to drop a keyboard before that keyboard is deleted.
 */
#include "Keyboard/Code/globalkeyboard.h"

#include "Keyboard/Code/chnkeyboard.h"
#include "Keyboard/Code/keyboardavoidancecontroller.h"
#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/multikeyboard.h"
#include "Keyboard/Code/zhuyinkeyboard.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Review/datelineedit.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QRegExpValidator>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QWindow>

namespace {

// The keyboards are windows without a parent; they go with the application
// object, before the widget system is torn down.
void releaseKeyboards()
{
    GlobalKeyboard* kb = GlobalKeyboard::GetInstance();
    kb->hidekb();
    kb->avoidanceController()->SetKeyboard(nullptr);
    kb->releaseKeyboards();
}

} // namespace

GlobalKeyboard* GlobalKeyboard::GetInstance()
{
    // Created on the first call, which should come after the application object exists: without
    // one, the constructor installs neither the focus tracking nor the cleanup routine, and it
    // does not run again.
    static GlobalKeyboard instance;
    return &instance;
}

GlobalKeyboard::GlobalKeyboard() : m_avoidanceController(new KeyboardAvoidanceController(nullptr))
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!screens.isEmpty())
        m_screenGeometry = screens.first()->geometry();
    if (qApp) {
        // Serves as the context of the connection, so the lambda, which captures this, is
        // disconnected once the controller is destroyed.
        KeyboardAvoidanceController* context = m_avoidanceController.data();
        QObject::connect(qApp, &QApplication::focusChanged, context, [this](QWidget*, QWidget* now) {
            auto* edit = qobject_cast<QLineEdit*>(now);
            // Focus alone never opens a keyboard; it only moves one that is already up to another
            // edit. Focus on a widget that is no line edit, or on nothing, leaves the keyboard as
            // it is.
            if (!edit || !IsVisible())
                return;
            if (!edit->isEnabled() || edit->isReadOnly() || qobject_cast<DateLineEdit*>(edit))
                hidekb();
            else
                setTargetLineEdit(edit);
        });
        // Runs while the application object is being destroyed, earlier than the destructor of
        // this static instance. The leading :: picks the free function over the member of the same
        // name.
        qAddPostRoutine(::releaseKeyboards);
    }
}

GlobalKeyboard::~GlobalKeyboard()
{
    m_avoidanceController.reset();
    m_zhuyinKeyboard.reset();
    m_chnKeyboard.reset();
}

// Expects the keyboard to be hidden and the controller's pointer cleared beforehand, as both
// callers do; otherwise the controller would keep a pointer to a deleted widget.
void GlobalKeyboard::releaseKeyboards()
{
    m_chnKeyboard.reset();
    m_zhuyinKeyboard.reset();
    MultiKeyBoard::getInstance()->clearKeyBoard();
}

void GlobalKeyboard::initKeyBoard()
{
    // Has to precede the release: hidekb still works on the old keyboard, unbinding its edit and
    // resetting the controller.
    hidekb();
    m_avoidanceController->SetKeyboard(nullptr);
    releaseKeyboards();
    MultiLanguage* language = MultiLanguage::getInstance();
    if (language->isChnLanguage()) {
        m_chnKeyboard.reset(new Tessel::ChnKeyboard(nullptr));
        m_chnKeyboard->hide();
    } else if (language->isTraditionalChnLanguage()) {
        m_zhuyinKeyboard.reset(new Tessel::ZhuyinKeyboard(nullptr));
        m_zhuyinKeyboard->hide();
    } else {
        MultiKeyBoard::getInstance()->initKeyBoard(LanguageType(language->m_curLan));
    }
    m_avoidanceController->SetKeyboard(currentKeyboard());
}

void GlobalKeyboard::showkb(QLineEdit* edit)
{
    if (!edit || !edit->isEnabled() || edit->isReadOnly())
        return;
    QWidget* keyboard = currentKeyboard();
    if (keyboard) {
        // Ties the keyboard to the edited window, so it stays above it.
        edit->window()->winId();
        // winId() forces the native window to be created. Before a first show windowHandle() would
        // otherwise return null, and there would be nothing to attach.
        keyboard->winId();
        QWindow* editWindow = edit->window()->windowHandle();
        QWindow* keyboardWindow = keyboard->windowHandle();
        if (editWindow && keyboardWindow && editWindow != keyboardWindow)
            keyboardWindow->setTransientParent(editWindow);
    }
    if (m_chnKeyboard)
        showChnkb(edit);
    else if (m_zhuyinKeyboard)
        showZhuyinkb(edit);
    else
        showMultikb(edit);
    // Comes after the show, when the keyboard has its place on screen. Below, the earlier pointer
    // is compared with currentKeyboard() before it is used, since a replaced keyboard may already
    // be deleted.
    m_avoidanceController->SetTarget(edit);
    // The avoidance pass may have hidden or replaced the keyboard meanwhile.
    if (keyboard && keyboard == currentKeyboard() && keyboard->isVisible())
        keyboard->raise();
}

void GlobalKeyboard::showChnkb(QLineEdit* edit)
{
    if (!m_chnKeyboard) {
        qDebug() << "m_chnKeyboard == null";
        return;
    }
    m_chnKeyboard->setTargetLineEdit(edit);
    m_chnKeyboard->setGeometry(bottomBand(0.3125));
    const bool digits = isDigitsOnly(edit);
    // Equal values mean the wrong page is up: a digits field with the letters page (true, true) or
    // an ordinary field with the other page (false, false). switchSpecialChar takes no target
    // page, so it is called only in these cases.
    if (digits == bool(m_chnKeyboard->lettersPage()))
        m_chnKeyboard->switchSpecialChar();
    m_chnKeyboard->show();
}

void GlobalKeyboard::showZhuyinkb(QLineEdit* edit)
{
    if (!m_zhuyinKeyboard) {
        qDebug() << "m_zhuyinKeyboard == null";
        return;
    }
    m_zhuyinKeyboard->setTargetLineEdit(edit);
    m_zhuyinKeyboard->setGeometry(bottomBand(0.375));
    // The page is set outright here, so its present state needs no test.
    m_zhuyinKeyboard->setKeyboardType(isDigitsOnly(edit) ? Tessel::ZhuyinKeyboard::KbSymbol
                                                         : Tessel::ZhuyinKeyboard::KbNormal);
    m_zhuyinKeyboard->show();
}

QRect GlobalKeyboard::bottomBand(double fraction) const
{
    const QRect screen = m_screenGeometry;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. For a screen with rows
    // 0 to 799 and a fraction of 0.3125, the height is 250 and the top is 799 + 1 - 250 = 550, so
    // the band covers rows 550 to 799. Fractions of a pixel are cut off.
    const int height = int(double(screen.bottom() - screen.top() + 1) * fraction);
    QRect rect;
    rect.setLeft(screen.left());
    rect.setRight(screen.right());
    rect.setBottom(screen.bottom());
    rect.setTop(screen.bottom() + 1 - height);
    return rect;
}

void GlobalKeyboard::showMultikb(QLineEdit* edit)
{
    MultiKeyBoard* multi = MultiKeyBoard::getInstance();
    multi->setTargetLineEdit(edit);
    // Aligns the last rows of keyboard and screen: with a screen bottom of 799 and a height of
    // 400, the top is 799 - 399 = 400. Without a current keyboard nothing is shown.
    if (QWidget* keyboard = multi->getCurKb())
        multi->showKb(m_screenGeometry.left(), m_screenGeometry.bottom() - (keyboard->height() - 1));
}

void GlobalKeyboard::hidekb()
{
    m_avoidanceController->Reset();
    if (m_chnKeyboard) {
        m_chnKeyboard->clearTargetLineEdit();
        m_chnKeyboard->hide();
    } else if (m_zhuyinKeyboard) {
        m_zhuyinKeyboard->clearTargetLineEdit();
        m_zhuyinKeyboard->hide();
    } else {
        MultiKeyBoard::getInstance()->hideKb();
    }
}

void GlobalKeyboard::setTargetLineEdit(QLineEdit* edit)
{
    if (!edit)
        return;
    if (m_chnKeyboard)
        m_chnKeyboard->setTargetLineEdit(edit);
    else if (m_zhuyinKeyboard)
        m_zhuyinKeyboard->setTargetLineEdit(edit);
    else
        MultiKeyBoard::getInstance()->setTargetLineEdit(edit);
    // A hidden keyboard covers nothing, so the controller is left alone; showkb passes the edit on
    // itself.
    if (IsVisible())
        m_avoidanceController->SetTarget(edit);
}

// May return null when MultiKeyBoard has no current keyboard. The pointer stays valid only until
// the next initKeyBoard or release.
QWidget* GlobalKeyboard::currentKeyboard() const
{
    if (m_chnKeyboard)
        return m_chnKeyboard.data();
    if (m_zhuyinKeyboard)
        return m_zhuyinKeyboard.data();
    return MultiKeyBoard::getInstance()->getCurKb();
}

bool GlobalKeyboard::IsVisible() const
{
    QWidget* keyboard = currentKeyboard();
    return keyboard && keyboard->isVisible();
}

void GlobalKeyboard::RegisterKeyboardHost(QScrollArea* area)
{
    m_avoidanceController->RegisterHost(area);
}

void GlobalKeyboard::RestoreAfterMouseRelease()
{
    m_avoidanceController->RestoreAfterMouseRelease();
}

QLineEdit* GlobalKeyboard::boundEdit() const
{
    if (m_chnKeyboard)
        return m_chnKeyboard->targetLineEdit();
    if (m_zhuyinKeyboard)
        return m_zhuyinKeyboard->targetLineEdit();
    QWidget* keyboard = MultiKeyBoard::getInstance()->getCurKb();
    if (!keyboard)
        return nullptr;
    // The current keyboard is either a KeyBoardBase itself or a host such as the two-layout
    // window, a plain widget with keyboards inside; for a host, one of the contained keyboards is
    // asked. The last cast gives null if the target is not a QLineEdit.
    auto* base = qobject_cast<KeyBoardBase*>(keyboard);
    if (!base)
        base = keyboard->findChild<KeyBoardBase*>();
    return base ? qobject_cast<QLineEdit*>(base->targetLineEdit()) : nullptr;
}

// Judges by the text of the validator's pattern without interpreting it: "[1-9][0-9]*" counts as
// digits. A null edit or one without a validator gives false, which leads to the letters page.
bool GlobalKeyboard::isDigitsOnly(const QLineEdit* edit)
{
    if (!edit || !edit->validator())
        return false;
    QString pattern;
    if (auto* v = qobject_cast<const QRegularExpressionValidator*>(edit->validator()))
        pattern = v->regularExpression().pattern();
    else if (auto* v = qobject_cast<const QRegExpValidator*>(edit->validator()))
        pattern = v->regExp().pattern();
    else
        return false; // any other kind of validator is not a digits-only one
    return pattern.contains(QLatin1String("0-9")) || pattern.contains(QLatin1String("1-9"));
}
