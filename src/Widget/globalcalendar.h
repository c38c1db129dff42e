#pragma once

#include <QLineEdit>
#include <QPointer>

#include "Widget/newcalendarwidget.h"

// The one date picker shared by every date field. The page base binds a
// pressed date field and shows the picker; the main window hides it on every
// page change.
class GlobalCalendar
{
public:
    static GlobalCalendar* GetInstance();

    void setCalendarLineEdit(QLineEdit* edit);
    void showCalendar();
    void hideCalendar();

    NewCalendarWidget* picker() const { return m_picker; }

    GlobalCalendar(const GlobalCalendar&) = delete;
    GlobalCalendar& operator=(const GlobalCalendar&) = delete;

private:
    GlobalCalendar();
    ~GlobalCalendar();

    QPointer<NewCalendarWidget> m_picker;
    QPointer<QLineEdit> m_edit;
};
