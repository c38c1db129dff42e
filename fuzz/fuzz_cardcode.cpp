// libFuzzer target: the test-card code parser and its checks, on any text a
// camera, a card-code file or the cloud could hand over.
#include "fuzzcheck.h"

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Util/QRCode/qrcodetool.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool isUpperHex(const QString& s)
{
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

bool isDigits(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The parser logs every step to standard output; libFuzzer reports on
    // standard error.
    if (!std::freopen("/dev/null", "w", stdout))
        abort();
    // The configuration-id check reads the settings file: a throw-away one.
    fuzzSettingsRoot("[AreaConfig]\nConfigType=001-6000-00\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzApplication("fuzz_cardcode");

    if (size == 0)
        return 0;
    // First byte: how the bytes become text (a decoded symbol is UTF-8, an
    // older file may be Latin-1).
    const char* text = reinterpret_cast<const char*>(data) + 1;
    const int length = int(size - 1);
    const QString code = (data[0] & 1) ? QString::fromLatin1(text, length) : QString::fromUtf8(text, length);

    QRCodeTool tool;
    TestCardQRcodeInfo info;
    const bool ok = tool.parseQRcode(code, info);
    check(info.rawCodeStr == code);
    check(info.hasConfigId == !info.configIdList.isEmpty());
    check(info.cardLot.isEmpty() || info.cardLot.size() == 10);
    check(info.crcCode.isEmpty() || (info.crcCode.size() == 8 && isUpperHex(info.crcCode)));
    check(info.endDate.isEmpty() || (info.endDate.size() == 8 && isDigits(info.endDate)));
    if (ok) {
        check(info.cardType >= 0 && info.cardType <= 2);
        check(info.cardType != 2 || (info.bloodTypeProject == BloodProjectDog || info.bloodTypeProject == BloodProjectCat));
        check(info.parameterVec.isEmpty() || info.parameterVec.size() <= info.detectLength);
        tool.checkConfigId(info);
        info.printLines();
    }

    const QPair<QString, QString> selfCheck = tool.selfCheckCardCode(code);
    check(selfCheck.first.size() <= 1);

    const QString withCheck = tool.covertQrcodeStr(code);
    check(withCheck.size() % 4 == 0 && withCheck.size() >= code.size() + 8 && isUpperHex(withCheck.right(8)));

    EBloodTypeProject project = BloodProjectNone;
    QDate produced;
    if (BloodTypeSimulationSupport::ParseProject(code, project, produced))
        check(produced.isValid() && (project == BloodProjectDog || project == BloodProjectCat));
    else
        check(project == BloodProjectNone && produced.isNull());

    float value = 0;
    tool.calibrationParameterDecode(code.left(6), value);
    return 0;
}
