#include "QCReports.h"

#include "Database/QCReport.h"

namespace tqtest {

QSharedPointer<QCReport> qcRun(const QString& lot, const QDateTime& time, int subItems, bool passed)
{
    auto r = QSharedPointer<QCReport>::create();
    r->qualityControlLotNumber = lot;
    r->qualityControlCode = lot;
    r->qualityControlLevel = 1;
    r->qualityControlCardLotNumber = QStringLiteral("1044DA0302");
    r->qualityControlCardCode = QStringLiteral("1044DA0302");
    r->qualityControlDetectTime = time;
    r->visible = true;
    r->qualityControlDetectExperimentResult = passed;
    if (subItems == 1) {
        r->qualityControlDetectProjectShortName = QStringLiteral("凝血一项");
        r->qualityControlDetectProject = QStringLiteral("aPTT 凝血一项");
        r->subItemName = QStringLiteral("aPTT");
        r->detectResult = QStringLiteral("15.2");
        r->referenceRange = QStringLiteral("12.0~20.0");
        r->QCResult = passed ? QStringLiteral("1") : QStringLiteral("0");
    } else if (subItems == 2) {
        r->qualityControlDetectProjectShortName = QStringLiteral("凝血二项");
        r->qualityControlDetectProject = QStringLiteral("aPTT/PT 凝血二项");
        r->subItemName = QStringLiteral("aPTT;PT");
        r->detectResult = passed ? QStringLiteral("15.2;7.5") : QStringLiteral("15.2;10.4");
        r->referenceRange = QStringLiteral("12.0~20.0;6.0~9.0");
        r->QCResult = passed ? QStringLiteral("1;1") : QStringLiteral("1;0");
    } else {
        r->qualityControlDetectProjectShortName = QStringLiteral("凝血四项");
        r->qualityControlDetectProject = QStringLiteral("aPTT/PT/FIB/TT 凝血四项");
        r->subItemName = QStringLiteral("aPTT;PT;FIB;TT");
        r->detectResult = passed ? QStringLiteral("15.2;7.5;2.50;12.0") : QStringLiteral("15.2;7.5;0.90;12.0");
        r->referenceRange = QStringLiteral("12.0~20.0;6.0~9.0;1.50~4.00;10.0~20.0");
        r->QCResult = passed ? QStringLiteral("1;1;1;1") : QStringLiteral("1;1;0;1");
    }
    return r;
}

QSharedPointer<QCReport> qcError(const QString& lot, const QDateTime& time, const QString& text)
{
    auto r = qcRun(lot, time, 2, false);
    r->detectResult = text;
    r->QCResult = QStringLiteral("0;0");
    return r;
}

QList<QSharedPointer<QCReport>> qcMix(int count, const QDateTime& newest)
{
    QList<QSharedPointer<QCReport>> reports;
    for (int i = 0; i < count; ++i) {
        const QString lot = QStringLiteral("QC%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QDateTime time = newest.addSecs(-3600 * i);
        switch (i % 4) {
        case 0: reports << qcRun(lot, time, 4, true); break;
        case 1: reports << qcRun(lot, time, 2, true); break;
        case 2: reports << qcRun(lot, time, 1, false); break;
        default: reports << qcError(lot, time); break;
        }
    }
    return reports;
}

} // namespace tqtest
