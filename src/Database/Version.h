#pragma once

#include "Database/qx/QxClass.h"

#include <QDate>
#include <QDateTime>
#include <QSharedPointer>
#include <QString>

// The schema version of the database file (one row).
class Version
{
public:
    Version() = default;
    Version(const Version&) = default;
    Version& operator=(const Version&) = default;
    virtual ~Version() = default;

    long id = 0;
    QString version;
    QDateTime mTime;
};

using Version_ptr = QSharedPointer<Version>;

QX_REGISTER_HPP(Version)
