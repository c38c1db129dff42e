#pragma once

#include "Util/QRCode/testcardqrcodeinfo.h"

#include <QPair>
#include <QString>

// Turns the text of a test card's Data Matrix code into a TestCardQRcodeInfo
// and checks whether this instrument may use the card. Holds no state:
// construct one where it is needed, from any thread.
class QRCodeTool
{
public:
    QRCodeTool() = default;

    // True for a usable blood-typing, coagulation or self-check card code.
    // On false the record holds the raw text, the configuration ids and
    // whatever was filled before the code was refused.
    bool parseQRcode(QString code, TestCardQRcodeInfo& info);

    // True when the card's configuration ids allow this instrument ([AreaConfig]
    // ConfigType less its first four characters); codes without ids and an
    // instrument without an id pass.
    bool checkConfigId(const TestCardQRcodeInfo& info);

    // The platform character and the item name of characters 1-2 (the two
    // characters themselves when they are no known project); both empty for a
    // code of two characters or fewer.
    QPair<QString, QString> selfCheckCardCode(QString code);

    // The code text padded with "0" to a multiple of four, followed by the
    // eight upper-case hex digits of its check code, least significant byte
    // first. The code carries nothing to compare this with; it is kept and
    // printed only.
    QString covertQrcodeStr(QString text);

    bool parseBloodTypeCode(const QString& code, TestCardQRcodeInfo& info);
    // Replaces a two-digit project code by its item name and sets the
    // parameter count; false with nothing changed for an unknown project.
    bool projectCode(QString& code, int& count);
    QString platformCode(QString code);
    void sampleType(QString& type);
    // "yyyyMMdd" of a four-character date code; parts out of range are empty.
    void productionDate(QString& dateCode);
    void effectiveDate(QString dateCode, QString months, QString& end);
    // False only for a text that is not six characters long.
    bool calibrationParameterDecode(QString text, float& value);
};
