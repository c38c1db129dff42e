#include "Keyboard/Code/globalkeyboard.h"

#include <QLineEdit>
#include <QScrollArea>

GlobalKeyboard* GlobalKeyboard::GetInstance()
{
    static GlobalKeyboard instance;
    return &instance;
}

void GlobalKeyboard::initKeyBoard()
{
}

void GlobalKeyboard::RegisterKeyboardHost(QScrollArea* area)
{
    m_host = area;
}

void GlobalKeyboard::showkb(QLineEdit* edit)
{
    if (!edit || !edit->isEnabled() || edit->isReadOnly())
        return;
    m_edit = edit;
}

void GlobalKeyboard::setTargetLineEdit(QLineEdit* edit)
{
    if (edit)
        m_edit = edit;
}

void GlobalKeyboard::hidekb()
{
    m_edit = nullptr;
}

bool GlobalKeyboard::IsVisible() const
{
    return false;
}

void GlobalKeyboard::RestoreAfterMouseRelease()
{
}
