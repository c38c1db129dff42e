/*
 * Holds a range row as a copyable record passed between the ORM and the code that fills or
 * corrects it.
 */
#pragma once

#include "Database/Decimals.h"
#include "Database/qx/QxClass.h"

#include <QDate>
#include <QDateTime>
#include <QSharedPointer>
#include <QString>

// Reference range and reporting limits of one sub-item for one species.
class ReferenceRangeTable
{
public:
    ReferenceRangeTable() = default;
    ReferenceRangeTable(const ReferenceRangeTable&) = default;
    ReferenceRangeTable& operator=(const ReferenceRangeTable&) = default;
    virtual ~ReferenceRangeTable() = default;

    long id = 0;
    QString mainItemName;
    QString subItemName;
    QString animalType;
    // The reference pair lies within the limits: the Dog default for ACT is 86 to 121 inside 60 to
    // 540.
    float lowwerReference = 0.0f;
    float upperReference = 0.0f;
    float lowwerLimit = 0.0f;
    float upperLimit = 0.0f;
    Decimals decPrecision;
    // A unit of measurement such as "s" or "g/L", not an unsigned integer.
    QString uint;
};

using ReferenceRangeTable_ptr = QSharedPointer<ReferenceRangeTable>;

QX_REGISTER_HPP(ReferenceRangeTable)
