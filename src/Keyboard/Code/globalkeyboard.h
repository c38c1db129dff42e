#pragma once

#include <QLineEdit>
#include <QRect>
#include <QScrollArea>
#include <QSharedPointer>

class KeyboardAvoidanceController;
namespace Tessel {
class ChnKeyboard;
class ZhuyinKeyboard;
}

// The one place through which the pages and dialogs open, retarget and
// close the on-screen keyboard. It owns the keyboard of the UI language,
// puts it along the bottom edge of the screen, binds it to the edited line
// edit, picks the digits page for digits-only fields, follows focus between
// line edits and keeps the edited field clear of the keyboard.
class GlobalKeyboard
{
public:
    static GlobalKeyboard* GetInstance();
    ~GlobalKeyboard();

    void initKeyBoard();
    void showkb(QLineEdit* edit);
    void hidekb();
    void setTargetLineEdit(QLineEdit* edit);
    QWidget* currentKeyboard() const;
    bool IsVisible() const;
    void RegisterKeyboardHost(QScrollArea* area);
    void RestoreAfterMouseRelease();

    // The line edit the current keyboard types into, null when unbound or
    // when there is no keyboard.
    QLineEdit* boundEdit() const;
    Tessel::ChnKeyboard* chnKeyboard() const { return m_chnKeyboard.data(); }
    Tessel::ZhuyinKeyboard* zhuyinKeyboard() const { return m_zhuyinKeyboard.data(); }
    KeyboardAvoidanceController* avoidanceController() const { return m_avoidanceController.data(); }
    QRect screenGeometry() const { return m_screenGeometry; }
    // The offscreen test platform has an 800 x 600 screen; tests put the
    // instrument's 800 x 1280 in its place.
    void setScreenGeometry(const QRect& rect) { m_screenGeometry = rect; }

    static bool isDigitsOnly(const QLineEdit* edit);
    // Drops every keyboard (at the application's end).
    void releaseKeyboards();

    GlobalKeyboard(const GlobalKeyboard&) = delete;
    GlobalKeyboard& operator=(const GlobalKeyboard&) = delete;

private:
    GlobalKeyboard();

    void showChnkb(QLineEdit* edit);
    void showZhuyinkb(QLineEdit* edit);
    // The bottom rows of the screen, fraction of its height high.
    QRect bottomBand(double fraction) const;
    void showMultikb(QLineEdit* edit);

    QSharedPointer<Tessel::ChnKeyboard> m_chnKeyboard;
    QSharedPointer<Tessel::ZhuyinKeyboard> m_zhuyinKeyboard;
    QRect m_screenGeometry;
    QSharedPointer<KeyboardAvoidanceController> m_avoidanceController;
};
