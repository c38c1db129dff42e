#pragma once

#include <QDate>
#include <QString>

// What the instrument sends when it logs in to the data hub. Built by the
// data-hub settings page and passed by value down to the link worker.
struct LoginInfo
{
    QString snCode;     // serial number, 12 bytes on the wire
    QDate loginDate;    // sent as "yyyyMMdd"
    QString reserved;   // 20 bytes on the wire
};
