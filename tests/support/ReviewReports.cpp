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

} // namespace tqtest
