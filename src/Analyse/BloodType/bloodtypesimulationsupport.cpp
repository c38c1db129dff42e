#include "Analyse/BloodType/bloodtypesimulationsupport.h"

#include <QObject>

QString BloodTypeSimulationSupport::ResultText(EBloodTypeResult result)
{
    switch (int(result)) {
    case BloodResultDeaPositive:
        return QObject::tr("DEA1.1+型");
    case BloodResultDeaNegative:
        return QObject::tr("DEA1.1-型");
    case BloodResultA:
        return QObject::tr("A型");
    case BloodResultB:
        return QObject::tr("B型");
    case BloodResultAB:
        return QObject::tr("AB型");
    case BloodResultInvalid:
        return QObject::tr("无效");
    default:
        return QString();
    }
}
