#pragma once

#include "Analyse/BloodType/bloodtypedefine.h"
#include "Database/Decimals.h"
#include "Global/animaltype.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class ReferenceRangeTable;
class TestReport;
class QCReport;
class SampleTestVar;
class QCTestVar;
struct ResutlParam;

// The result service: how species, sexes, items and results are written in
// the user interface, the database, the LIS and the cloud/hub records; FIB
// unit conversion; reference ranges; the item results of a run; and the
// storing of test, blood-typing and QC reports. It holds no data.
//
// Input texts are compared exactly and case-sensitively. User-visible words
// are translated with the context "QObject".
class ResultInterface
{
public:
    static ResultInterface* getInstance();

    // --- Vocabulary -------------------------------------------------------

    // Display word; -1 gives "未知", a value outside -1..3 an empty text.
    QString getAnimalTypeShow(EAnimalType type);
    // Display word of an accepted species form; empty for any other text.
    QString getAnimalTypeShow(QString text);
    // The species of an accepted form; -1 for any other text.
    EAnimalType getAnimalTypeEnum(QString text);
    // Database word; -1 gives "Unknown", a value outside -1..3 an empty text.
    QString getAnimalTypeDb(EAnimalType type);
    // Database word of an accepted form; empty for any other text.
    QString getAnimalTypeDb(QString text);
    // LIS code of an accepted form (dog 1, cat 2, other 3, horse 4); else 0.
    int localAnimalToLis(QString text);
    // Cloud and hub word of an accepted form; empty for any other text.
    QString getAnimalKindString(QString text);
    // Sex code: 1 male, 2 castrated male, 3 female, 4 spayed female, else 0.
    int genderToInt(QString text);
    // Translated full name of an item abbreviation; empty for other texts.
    QString subNameToFullName(QString item);
    // The first blank-separated word; the text itself when it has none.
    QString getItemName(QString text);
    // Appends the number part (digits, ".", "<", ">", blanks) of a result
    // text to num; unit is what remains of the text without it.
    void grapNumAndUint(QString text, QString& num, QString& unit);
    // 0 in range, 1 high, 2 low against "lo~hi".
    int getResultTip(QString result, QString range);
    // " ↑" for high, " ↓" for low, else empty.
    QString addArrowFlag(QString result, QString range);
    // Whether lo <= value <= hi for a range "lo~hi"; false for other texts.
    bool isInRange(float value, QString range);
    // The "/"-separated sub-items of a panel (replaces items); false for
    // more than four, items still holding them all.
    bool getSubItemList(QString itemName, QStringList& items);
    static QString BloodTypeText(EBloodTypeResult result);

    // --- Units ------------------------------------------------------------
    // Only FIB ("FIB", "Fib") has a display unit besides its stored g/L:
    // settings "Personalise"/FibUnit (default "g/L") and FibUnitCoef
    // (default 1), read at every call.

    bool isMuitlUnitItem(QString item);
    QString resultConverOfUnit(QString item, QString resultText);
    QString refConverOfUnit(QString item, QString range);  // stored -> display
    QString refConverToUnit(QString item, QString range);  // display -> stored
    float valueConverToShow(QString item, float value);
    float valueConverToDb(QString item, float value);

    // --- Reference ranges ---------------------------------------------------

    // The range row of a sub-item for a species; false (row empty) when none.
    bool getReference(QSharedPointer<ReferenceRangeTable>& row, QString subItem, EAnimalType species);
    bool getReference(QSharedPointer<ReferenceRangeTable>& row, QString subItem, QString species);
    // The rows of every sub-item of a panel, appended in panel order; stops
    // with false at the first sub-item without a row.
    bool getRangeInfoList(QString itemName, EAnimalType species,
                          QList<QSharedPointer<ReferenceRangeTable>>& rows);
    // "lo~hi" per sub-item in the stored unit; nothing appended on failure.
    bool getRangeStrList(QString itemName, EAnimalType species, QStringList& ranges);
    // Slider positions (0..100, "-1.00" outside the limits) of the results
    // of the patient test in progress.
    bool getSliderValues(QList<float> values, QStringList& positions);

    // --- Item results of a run ---------------------------------------------

    // What the item rules need of a reference-range row.
    struct ItemLimits
    {
        float lowwerLimit = 0.0f;
        float upperLimit = 0.0f;
        Decimals decPrecision;
        QString uint;
    };

    // One value and one text per sub-item of the run's panel, appended in
    // panel order. Record is SampleTestVar or QCTestVar; both arguments are
    // copies. False, with nothing appended, on a short value list, a panel of
    // more than four sub-items or a sub-item without a range row.
    template <class Record>
    bool getResultInfoList(Record record, QList<double> resultValueList, QList<float>& values,
                           QStringList& texts);

    // The rules of getResultInfoList over given range rows, one per sub-item.
    bool buildItemResults(const QString& panel, int species, const QString& cardLot,
                          QList<double> resultValueList, const QList<ItemLimits>& limits,
                          QList<float>& values, QStringList& texts);

    // Two channels of one sub-item.
    void fixDualChnResult(double first, double second, double minLimit, double maxLimit, Decimals decimals,
                          QString unit, double& value, QString& text);
    // The four channels of an ACT card; false when the list does not fit.
    bool getActSingleResult(QList<double> channelValues, float minLimit, float maxLimit, Decimals decimals,
                            const QString& unit, double& value, QString& text);

    // --- Storing reports ----------------------------------------------------

    // A new coagulation or error report holding what the run record gives:
    // sample, patient, times, card and expiry columns; user "Admin",
    // visible, test card type 1; results, ranges and flags left to the caller.
    static QSharedPointer<TestReport> testReportOf(const SampleTestVar& record);
    // A new QC report holding the QC run's project, lot, level, card and
    // time columns, visible; results, ranges and flags left to the caller.
    static QSharedPointer<QCReport> qcReportOf(const QCTestVar& qc);

    // Keep the newest 2000 visible test reports and 100 QC reports; the
    // prune runs on the database writer, not waited for (pruneOlderResult).
    static void trimTestReports();
    static void trimQCReports();

    // Stores the finished coagulation test in progress. Null when the item
    // results could not be built or the report could not be stored (then
    // *insertFailed is set, when given); the run's raw-data file is written
    // in both cases once the results were built.
    QSharedPointer<TestReport> saveTestResultToDb(ResutlParam param, bool* insertFailed = nullptr);
    // Stores a blood-typing verdict; null when the verdict, card or species do
    // not fit, or the report could not be stored.
    QSharedPointer<TestReport> SaveBloodTypeResult(const SampleTestVar& record, EBloodTypeResult verdict,
                                                   bool* insertFailed = nullptr);

    // QC: the measured value itself is the QC result. False for a negative,
    // infinite or NaN value, an unknown item or a level other than 1 and 2.
    static bool ConvertQCResult(const QString& item, int level, double measured, double& converted);
    // Judges the sub-items of a QC run: per sub-item its QC range converted
    // back to the stored unit, its result text and its pass flag "1"/"0".
    // The lists in must hold at least one entry per sub-item.
    void judgeQCItems(const QStringList& subItems, int level, const QList<float>& itemValues,
                      const QStringList& itemTexts, const QList<ItemLimits>& limits, const QStringList& qcRanges,
                      QStringList& ranges, QStringList& texts, QStringList& flags);
    // Judges and stores the QC run in progress; null as for test reports.
    QSharedPointer<QCReport> saveQCResultToDb(ResutlParam param, bool* insertFailed = nullptr);

    ResultInterface(const ResultInterface&) = delete;
    ResultInterface& operator=(const ResultInterface&) = delete;

private:
    ResultInterface() = default;

    // The rules of a run once its panel (n sub-items) and range rows are known.
    bool itemRules(const QString& panel, int n, int species, const QString& cardLot, QList<double> resultValueList,
                   const QList<ItemLimits>& limits, QList<float>& values, QStringList& texts);
    bool singleValue(double v, const ItemLimits& limits, double& value, QString& text);
    bool singleItem(const QString& panel, const QList<double>& resultValueList, const ItemLimits& limits,
                    double& value, QString& text);
};
