/*
 * Resets the card record and turns it into log text. The parser calls init() before it fills a
 * record, and printAll() logs what printLines() builds, so a field added to the class needs its
 * place in init() and, if it should be logged, in printLines().
 */
#include "Util/QRCode/testcardqrcodeinfo.h"

#include "log/Log.h"

void TestCardQRcodeInfo::init()
{
    cardType = 0;
    bloodTypeProject = BloodProjectNone;
    rawCodeStr.clear();
    cardLot.clear();
    cardCode.clear();
    crcCode.clear();
    platformCodeStr.clear();
    itemName.clear();
    detectLength = 0;
    sampleTypeStr.clear();
    startDate.clear();
    effectiveMonths = 0;
    endDate.clear();
    // The parser appends to this list and the next, so entries of an earlier card would stay in a
    // reused record.
    parameterVec.clear();
    configIdList.clear();
    hasConfigId = false;
}

QStringList TestCardQRcodeInfo::printLines() const
{
    // One string with a line break after each parameter, so it reaches the log as a single entry.
    QString params = QStringLiteral("parameterVec:");
    for (int i = 0; i < parameterVec.size(); ++i)
        params += QStringLiteral("index%1 parameterVec:%2 \n").arg(i).arg(double(parameterVec.at(i)));

    return {params,
            QStringLiteral("cardLot ") + cardLot,
            QStringLiteral("cardCode ") + cardCode,
            QStringLiteral("crcCode ") + crcCode,
            QStringLiteral("platformCodeStr ") + platformCodeStr,
            QStringLiteral("itemName ") + itemName,
            QStringLiteral("detectLength ") + QString::number(detectLength),
            QStringLiteral("sampleTypeStr ") + sampleTypeStr,
            QStringLiteral("startDate ") + startDate,
            QStringLiteral("endDate ") + endDate,
            QStringLiteral("hasConfigId ") + QString::number(hasConfigId ? 1 : 0),
            QStringLiteral("configIdList ") + configIdList.join(QLatin1Char(','))};
}

void TestCardQRcodeInfo::printAll() const
{
    for (const QString& line : printLines())
        LOG_INFO("main", line);
}
