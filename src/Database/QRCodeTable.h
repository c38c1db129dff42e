/*
 * Carries a calibration code with its card lot, dates and version between the ORM and its callers.
 */
#pragma once

#include "Database/qx/QxClass.h"

#include <QDate>
#include <QDateTime>
#include <QSharedPointer>
#include <QString>

// One installed calibration code of a card lot.
class QRCodeTable
{
public:
    QRCodeTable() = default;
    QRCodeTable(const QRCodeTable&) = default;
    QRCodeTable& operator=(const QRCodeTable&) = default;
    virtual ~QRCodeTable() = default;

    long id = 0;
    QString cardLot;
    // Both dates are null QDates, thus invalid, until set.
    QDate produdctionDate;
    QDate effectivenDate;
    QString qrCode;
    QString uVersion;
};

using QRCodeTable_ptr = QSharedPointer<QRCodeTable>;

QX_REGISTER_HPP(QRCodeTable)
