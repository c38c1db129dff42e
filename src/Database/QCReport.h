/*
 * Holds a QC run as a plain, copyable record whose members the ORM loads and saves.
 */
#pragma once

#include "Database/qx/QxClass.h"

#include <QDate>
#include <QDateTime>
#include <QSharedPointer>
#include <QString>

// One finished QC run.
class QCReport
{
public:
    QCReport() = default;
    QCReport(const QCReport&) = default;
    QCReport& operator=(const QCReport&) = default;
    virtual ~QCReport() = default;

    // 0 means not stored yet: a save then inserts a new row.
    long id = 0;
    QString qualityControlDetectProject;
    QString qualityControlDetectProjectShortName;
    QString qualityControlLotNumber;
    int qualityControlLevel = 0;
    QString qualityControlCode;
    QString qualityControlCardLotNumber;
    QString qualityControlCardCode;
    QDateTime qualityControlDetectTime;
    QString subItemName;
    // Result and range are text, so they need parsing before a numeric comparison.
    QString detectResult;
    QString referenceRange;
    QString QCResult;
    bool qualityControlDetectExperimentResult = false;
    bool visible = false;
};

using QCReport_ptr = QSharedPointer<QCReport>;

QX_REGISTER_HPP(QCReport)
