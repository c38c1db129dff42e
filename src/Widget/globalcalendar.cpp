#include "Widget/globalcalendar.h"

#include <QCoreApplication>

namespace {

// The picker is a window without a parent; it goes with the application
// object, before the widget system is torn down.
void deletePicker()
{
    delete GlobalCalendar::GetInstance()->picker();
}

} // namespace

GlobalCalendar* GlobalCalendar::GetInstance()
{
    static GlobalCalendar instance;
    return &instance;
}

GlobalCalendar::GlobalCalendar() : m_picker(new NewCalendarWidget(nullptr))
{
    m_picker->setGeometry(0, 0, 800, 1280);
    m_picker->hide();
    qAddPostRoutine(deletePicker);
}

GlobalCalendar::~GlobalCalendar() = default;

void GlobalCalendar::setCalendarLineEdit(QLineEdit* edit)
{
    m_edit = edit;
}

void GlobalCalendar::showCalendar()
{
    if (!m_picker)
        return;
    if (m_edit)
        m_picker->setLineEdit(m_edit);
    m_picker->setGeometry(0, 0, 800, 1280);
    m_picker->show();
}

void GlobalCalendar::hideCalendar()
{
    if (m_picker)
        m_picker->hide();
}
