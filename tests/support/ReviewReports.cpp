#include "ReviewReports.h"

#include "Database/TestReport.h"

namespace tqtest {

namespace {

QSharedPointer<TestReport> base(const QString& pid, const QDateTime& end)
{
    auto r = QSharedPointer<TestReport>::create();
    r->pid = pid;
    r->animalType = QStringLiteral("Dog");
    r->sampleType = QStringLiteral("抗凝血");
    r->animalName = QStringLiteral("Lucky");
    r->Lot = QStringLiteral("1044DA0302");
    r->testStartDT = end.addSecs(-360);
    r->testEndDT = end;
    r->visible = true;
    return r;
}

} // namespace

QSharedPointer<TestReport> reviewCoagulation(const QString& pid, const QDateTime& end, int subItems)
{
    auto r = base(pid, end);
    r->testCardType = 1;
    r->isValid = true;
    if (subItems == 1) {
        r->itemName = QStringLiteral("aPTT");
        r->itemShortName = QStringLiteral("凝血一项");
        r->subItemName = QStringLiteral("aPTT");
        r->testResult = QStringLiteral("15.2s");
        r->referenceRange = QStringLiteral("12.0~20.0");
        r->sliderValue = QStringLiteral("43.33");
    } else if (subItems == 2) {
        r->itemName = QStringLiteral("aPTT/PT");
        r->itemShortName = QStringLiteral("凝血二项");
        r->subItemName = QStringLiteral("aPTT;PT");
        r->testResult = QStringLiteral("15.2s;7.5s");
        r->referenceRange = QStringLiteral("12.0~20.0;6.0~9.0");
        r->sliderValue = QStringLiteral("43.33;49.99");
    } else {
        r->itemName = QStringLiteral("aPTT/PT/FIB/TT");
        r->itemShortName = QStringLiteral("凝血四项");
        r->subItemName = QStringLiteral("aPTT;PT;FIB;TT");
        r->testResult = QStringLiteral("15.2s;7.5s;2.50g/L;12.0s");
        r->referenceRange = QStringLiteral("12.0~20.0;6.0~9.0;1.50~4.00;10.0~20.0");
        r->sliderValue = QStringLiteral("43.33;49.99;46.66;36.66");
    }
    return r;
}

QSharedPointer<TestReport> reviewBloodTyping(const QString& pid, const QDateTime& end, const QString& verdict)
{
    auto r = base(pid, end);
    r->testCardType = 2;
    r->itemName = QStringLiteral("血型检测");
    r->itemShortName = QStringLiteral("血型检测");
    r->subItemName = QStringLiteral("BloodType");
    r->testResult = verdict;
    r->Lot = QStringLiteral("2012345678");
    r->isValid = true;
    return r;
}

QSharedPointer<TestReport> reviewError(const QString& pid, const QDateTime& end, const QString& text)
{
    auto r = base(pid, end);
    r->testCardType = 1;
    r->itemName = QStringLiteral("aPTT/PT");
    r->itemShortName = QStringLiteral("凝血二项");
    r->subItemName = QStringLiteral("aPTT;PT");
    r->testResult = text;
    r->isError = true;
    return r;
}

QList<QSharedPointer<TestReport>> reviewMix(int count, const QDateTime& newest)
{
    QList<QSharedPointer<TestReport>> reports;
    for (int i = 0; i < count; ++i) {
        const QString pid = QStringLiteral("R%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QDateTime end = newest.addSecs(-60 * i);
        switch (i % 5) {
        case 0: reports << reviewCoagulation(pid, end, 4); break;
        case 1: reports << reviewCoagulation(pid, end, 1); break;
        case 2: reports << reviewCoagulation(pid, end, 2); break;
        case 3: reports << reviewBloodTyping(pid, end); break;
        default: reports << reviewError(pid, end); break;
        }
    }
    return reports;
}

QSharedPointer<TestReport> historyReport(int i, const QDateTime& first)
{
    static const char* const species[] = {"Dog", "Cat", "Horse", "Other"};
    auto r = QSharedPointer<TestReport>::create();
    const QDateTime end = first.addSecs(qint64(i) * 731);
    r->pid = QStringLiteral("%1%2").arg(end.toString(QStringLiteral("yyyyMMdd"))).arg(i % 1000, 4, 10, QLatin1Char('0'));
    r->animalType = QLatin1String(species[i % 4]);
    r->sampleType = i % 3 ? QStringLiteral("Whole blood") : QStringLiteral("Citrated plasma");
    r->testStartDT = end.addSecs(-360);
    r->testEndDT = end;
    r->Lot = QStringLiteral("L%1").arg(230401 + i / 5000);
    r->cardCode = QStringLiteral("1072DB21181000101025101190111030101130111225100045101020101128111225%1").arg(i % 97);
    r->userName = QStringLiteral("Admin");
    r->visible = true;
    r->animalName = QStringLiteral("Rex %1").arg(i % 311);
    r->animalSexual = i % 2 ? QStringLiteral("Male") : QStringLiteral("Female");
    r->animalAge = QString::number(1 + i % 15);
    r->ownerName = QStringLiteral("Owner %1").arg(i % 2003);
    r->productionDate = QDateTime(first.date().addMonths(-2).addDays(i / 500), QTime(0, 0));
    r->effectiveDate = r->productionDate.addYears(1);
    r->isSendPlexa = i % 5 != 0;
    r->isSendCloud = i % 7 != 0;
    r->isSendLis = i % 3 != 0;
    r->isExpired = i % 211 == 0;
    r->daysOfExpired = r->isExpired ? 3 : 0;
    if (i % 10 == 9) {
        r->itemName = QStringLiteral("血型检测");
        r->itemShortName = QStringLiteral("血型检测");
        r->detectCardType = QStringLiteral("BT");
        r->QRCodeInformation = QStringLiteral("2021GA0106ABC_01");
        r->testCardType = 2;
        r->subItemName = QStringLiteral("DEA1.1");
        r->testResult = i % 20 == 9 ? QStringLiteral("DEA 1.1+") : QStringLiteral("DEA 1.1-");
        r->isValid = true;
    } else {
        r->itemName = QStringLiteral("aPTT/PT/FIB/TT");
        r->itemShortName = QStringLiteral("4P");
        r->detectCardType = QStringLiteral("4P");
        r->QRCodeInformation = QStringLiteral("01#02");
        r->subItemName = QStringLiteral("aPTT;PT;FIB;TT");
        r->testResult = QStringLiteral("%1;%2;%3;20.3").arg(25.0 + i % 300 / 10.0, 0, 'f', 1)
                            .arg(15.0 + i % 90 / 10.0, 0, 'f', 1)
                            .arg(1.5 + i % 200 / 100.0, 0, 'f', 2);
        r->referenceRange = QStringLiteral("21.0~59.0;15.0~34.0;1.00~3.20;12.0~33.0");
        r->sliderValue = QStringLiteral("0.4;0.3;0.5;0.4");
        r->isValid = i % 53 != 0;
    }
    return r;
}

} // namespace tqtest
