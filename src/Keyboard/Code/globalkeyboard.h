#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>


// The process-wide on-screen keyboard dispatcher.
//
// No keyboard layouts exist yet, so no keyboard window is ever created:
// showkb only remembers the field it was asked for, IsVisible is always
// false and hidekb forgets the field. Pages and the main window call it as
// they will once the keyboards are there.
class GlobalKeyboard
{
public:
    static GlobalKeyboard* GetInstance();

    void initKeyBoard();
    void RegisterKeyboardHost(QScrollArea* area);
    void showkb(QLineEdit* edit);
    // Binds the keyboard to another field (a null field is ignored); it
    // does not open the keyboard.
    void setTargetLineEdit(QLineEdit* edit);
    void hidekb();
    bool IsVisible() const;
    void RestoreAfterMouseRelease();

    // The field of the latest accepted showkb or setTargetLineEdit, null
    // after hidekb.
    QLineEdit* boundEdit() const { return m_edit; }
    QScrollArea* host() const { return m_host; }

    GlobalKeyboard(const GlobalKeyboard&) = delete;
    GlobalKeyboard& operator=(const GlobalKeyboard&) = delete;

private:
    GlobalKeyboard() = default;

    QPointer<QLineEdit> m_edit;
    QPointer<QScrollArea> m_host;
};
