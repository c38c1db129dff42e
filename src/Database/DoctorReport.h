#pragma once

#include "Database/qx/QxClass.h"

#include <QDate>
#include <QDateTime>
#include <QSharedPointer>
#include <QString>

// Created and emptied with the other tables; nothing reads or writes its rows.
class DoctorReport
{
public:
    DoctorReport() = default;
    DoctorReport(const DoctorReport&) = default;
    DoctorReport& operator=(const DoctorReport&) = default;
    virtual ~DoctorReport() = default;

    long id = 0;
    QString doctorName;
    QString doctorType;
    bool isDefaultUser = false;
};

using DoctorReport_ptr = QSharedPointer<DoctorReport>;

QX_REGISTER_HPP(DoctorReport)
