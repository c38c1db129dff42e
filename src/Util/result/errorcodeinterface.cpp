/*
 * Judges recent frames for hardware faults and keeps the self-check reports, the fault table and
 * the device state in step. A finished check enters through saveSelfCheckToDb, which stores a
 * report, solves open faults that were not found again, adds rows for new codes and then derives
 * the state and the lamp colour from the rows still open. updateDevState reads the table, so it
 * has to come after those changes. checkCipherKey follows a similar path for the key file's fault
 * alone. Database errors are logged, not returned.
 */
#include "Util/result/errorcodeinterface.h"

#include "Config/aes.h"
#include "Database/Database.h"
#include "Database/FaultInfoTable.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "log/Log.h"

#include <QObject>

#include <cmath>
#include <functional>

namespace {

constexpr int kFaultWindow = 5;
// Compared with the absolute value, so -2950 fails as 2950 does, while exactly 2900 passes.
constexpr float kPressureLimit = 2900.0f;

// True when one entry index fails in every frame of the last five. A frame
// whose list is shorter than the oldest frame's has no reading at that index
// and so does not fail there.
template <class List>
bool failsInLastFive(const QList<SampleRawData>& frames, List SampleRawData::*list,
                     const std::function<bool(const typename List::value_type&)>& fails)
{
    // With fewer than five frames there is no verdict, and the result is no fault.
    if (frames.size() < kFaultWindow)
        return false;
    // With 12 frames this is 7, so frames 7 to 11 are examined.
    const int first = frames.size() - kFaultWindow;
    const List& oldest = frames.at(first).*list;
    // Each index is judged on its own: entry 2 failing in three frames and entry 4 in the other
    // two is no fault. The oldest frame sets how many indexes are tried, so an empty list there
    // gives no fault.
    for (int i = 0; i < oldest.size(); ++i) {
        bool all = true;
        for (int f = first; f < frames.size() && all; ++f) {
            const List& entries = frames.at(f).*list;
            // The size test must come first, since at() must not be called with an index past the
            // end.
            all = i < entries.size() && fails(entries.at(i));
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

bool ErrorCodeInterface::isPumpVotFault(QList<SampleRawData> frames, int threshold)
{
    const float limit = float(threshold);
    // Only a voltage above the threshold fails; one equal to it passes. Both sides are compared as
    // float.
    return failsInLastFive<QList<double>>(frames, &SampleRawData::pumpVolList,
                                          [limit](const double& v) { return float(v) > limit; });
}

bool ErrorCodeInterface::isLedFault(QList<SampleRawData> frames, int low, int high)
{
    // Both bounds belong to the good range: with low 10 and high 20, the values 10 and 20 pass, 9
    // and 21 fail.
    return failsInLastFive<QList<int>>(frames, &SampleRawData::ledList,
                                       [low, high](const int& v) { return v < low || v > high; });
}

bool ErrorCodeInterface::isPressureFault(QList<SampleRawData> frames)
{
    return failsInLastFive<QList<QPair<int, double>>>(
        frames, &SampleRawData::pressureList,
        [](const QPair<int, double>& p) { return std::fabs(float(p.second)) > kPressureLimit; });
}

// --- Open faults and the device state -------------------------------------------

namespace {

// The unsolved faults of one type; ok is false when the table could not be read.
int openFaultCount(DeviceSelfCheckReport::SelfCheckType type, bool& ok)
{
    LOG_INFO("main", QStringLiteral("SelfCheckType:%1").arg(int(type)));
    qx::QxSqlQuery query(QStringLiteral(
        "WHERE FaultInfoTable.checkType = :checkType AND FaultInfoTable.isSolve = :isSolve"));
    query.bind(QStringLiteral(":checkType"), int(type));
    query.bind(QStringLiteral(":isSolve"), false);
    QList<QSharedPointer<FaultInfoTable>> rows;
    const QSqlError e = qx::dao::fetch_by_query(query, rows);
    // Lets the caller tell a failed read that returned no rows from a table without open faults.
    ok = e.type() == QSqlError::NoError;
    if (!ok)
        LOG_INFO("sql", QStringLiteral("fetch_by_query Error:") + e.text());
    LOG_INFO("main", rows.isEmpty() ? QStringLiteral("StateInfo::NORMAL") : QStringLiteral("StateInfo::FAULT"));
    return rows.size();
}

// Both isDevStateOk and updateDevState walk this list, so a type left out of it has no influence
// on the device state.
const DeviceSelfCheckReport::SelfCheckType kAllTypes[] = {
    DeviceSelfCheckReport::SelfCheckCard, DeviceSelfCheckReport::BootSelfCheck,
    DeviceSelfCheckReport::TestSelfCheck};

QList<QSharedPointer<FaultInfoTable>> fetchFaults(const qx::QxSqlQuery& query)
{
    QList<QSharedPointer<FaultInfoTable>> rows;
    const QSqlError e = qx::dao::fetch_by_query(query, rows);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("fetch_by_query Error:") + e.text());
    return rows;
}

} // namespace

bool ErrorCodeInterface::checkFaultCode(DeviceSelfCheckReport::SelfCheckType type)
{
    bool ok = true;
    // The read status is not passed on: when a failed read returns no rows, the result is true.
    // updateDevState is the method that treats this case separately.
    return openFaultCount(type, ok) == 0;
}

bool ErrorCodeInterface::isDevStateOk()
{
    for (DeviceSelfCheckReport::SelfCheckType type : kAllTypes)
        if (!checkFaultCode(type))
            return false;
    return true;
}

void ErrorCodeInterface::updateDevState()
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    bool fault = false;
    bool readable = true;
    for (DeviceSelfCheckReport::SelfCheckType type : kAllTypes) {
        bool ok = true;
        // One open fault settles the matter, whatever the other reads gave, so the loop can stop.
        // Fault levels are not looked at: an open warning counts as much as a stop fault.
        if (openFaultCount(type, ok) > 0) {
            fault = true;
            break;
        }
        // One failed read is enough to make the no-fault result uncertain, even if the other types
        // were read without error.
        readable = readable && ok;
    }
    // An unreadable fault table proves nothing: a fault must not be cleared
    // (and a normal instrument not failed) because of it.
    if (!fault && !readable) {
        LOG_INFO("main", QStringLiteral("updateDevState: fault table not readable, devState kept:%1")
                             .arg(int(state->devState)));
        return;
    }
    // 3 stands for at least one open fault, 1 for none. The lamp is set from the same value, so
    // the two agree after each completed update.
    state->devState = fault ? 3 : 1;
    const int now = state->devState;
    LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.setHorseLEDColor(now == 3 ? LedFrame::LampFault
                                                                                 : LedFrame::LampReady);
}

// --- Recording -------------------------------------------------------------------

QMap<QString, QString> ErrorCodeInterface::bootCheckTexts()
{
    // Built anew on each call, so the texts follow the translation in force at that moment. The
    // map also supplies texts a caller has left out, and addFaults creates no row for a code
    // without text.
    return {{QStringLiteral("E001.1"), QObject::tr("泵组件电压异常")},
            {QStringLiteral("E001.2"), QObject::tr("光学组件采样差值异常")},
            {QStringLiteral("E001.3"), QObject::tr("开机压力异常")},
            {QStringLiteral("E001.4"), QObject::tr("内置二维码解码错误")},
            {QStringLiteral("E001.5"), QObject::tr("上下位机通讯异常")},
            {QStringLiteral("E001.6"), QObject::tr("状态灯通讯异常")},
            {QStringLiteral("E001.7"), QObject::tr("加热组件获取温度超出范围")},
            {QStringLiteral("E001.8"), QObject::tr("读取环境参数错误")},
            {QString::fromLatin1(kCipherKeyFault), QObject::tr("数据加密密钥文件缺失或无法读取")}};
}

namespace {

// Inserts the report of one run and keeps at most 100 reports.
std::shared_ptr<DeviceSelfCheckReport> storeReport(DeviceSelfCheckReport::SelfCheckType type,
                                                   const QStringList& codes,
                                                   const QMap<QString, QString>& descriptions)
{
    // A report passes unless some code contains "E0". Such codes are listed with their text,
    // others bare: E001.3 and X1 give "E001.3:text;X1;" and a failed report. No codes at all give
    // a passed report with empty detail.
    bool result = true;
    QString detail;
    for (const QString& code : codes) {
        LOG_INFO("main", QStringLiteral("errCode:") + code);
        if (code.contains(QLatin1String("E0"))) {
            detail += code + QLatin1Char(':') + descriptions.value(code) + QLatin1Char(';');
            result = false;
        } else {
            detail += code + QLatin1Char(';');
        }
    }

    auto report = std::make_shared<DeviceSelfCheckReport>();
    report->checkType = type;
    report->selfCheckTime = QDateTime::currentDateTime();
    report->selfCheckResult = result;
    report->selfCheckDetail = detail;
    report->isSendCloud = false;
    const QSqlError e = qx::dao::insert(report);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("insert DeviceSelfCheckReport daoError:") + e.text());

    // Runs after the insert, so the new report is among those counted.
    pruneOlderResult<DeviceSelfCheckReport>(100, RetentionRule {QString(), QStringLiteral("selfCheckTime"), {}});
    return report;
}

// Rows for the codes that have no open row yet, linked to the report.
void addFaults(const QStringList& codes, const QMap<QString, QString>& descriptions,
               const DeviceSelfCheckReport& report)
{
    // One copy of the report, made after storeReport has inserted it, is shared by the new rows as
    // their link.
    const QSharedPointer<DeviceSelfCheckReport> link = QSharedPointer<DeviceSelfCheckReport>::create(report);
    QList<QSharedPointer<FaultInfoTable>> added;
    for (const QString& code : codes) {
        LOG_INFO("main", QStringLiteral("eCode:%1").arg(code));
        // The search goes by code alone, not by check type: if the boot check left E001.1 open and
        // the self-check card finds it too, no second row is made. New rows are inserted only
        // after the loop, so the list must name each code once.
        qx::QxSqlQuery query(QStringLiteral(
            "WHERE FaultInfoTable.faultCode = :faultCode AND FaultInfoTable.isSolve = :isSolve"));
        query.bind(QStringLiteral(":faultCode"), code);
        query.bind(QStringLiteral(":isSolve"), false);
        if (!fetchFaults(query).isEmpty()) {
            LOG_INFO("main", QStringLiteral("eCode %1 is exist").arg(code));
            continue;
        }
        const QString desc = descriptions.value(code);
        // A code without text appears in the report but gets no fault row, and so does not affect
        // the device state.
        if (desc.isEmpty())
            continue;
        LOG_INFO("main", QStringLiteral("Save codeDec:%1").arg(desc));
        auto fault = QSharedPointer<FaultInfoTable>::create();
        const QDateTime now = QDateTime::currentDateTime();
        fault->checkType = report.checkType;
        fault->faultCode = code;
        // A caller's text may already begin with the code: "E001.3:text" is stored as "text".
        fault->faultDesc = QString(desc).remove(code + QLatin1Char(':'));
        // E001.6 and E001.8 are warnings; each other code is a stop fault.
        fault->faultLevel = (code == QLatin1String("E001.6") || code == QLatin1String("E001.8"))
                                ? FaultInfoTable::WarningLevel
                                : FaultInfoTable::StopLevel;
        fault->occurTime = now;
        // Equal to the time of occurrence while the fault is open; markSolved overwrites it.
        fault->resolutionTime = now;
        fault->isSolve = false;
        fault->isSendCloud = false;
        fault->check_id = link;
        added << fault;
    }
    if (added.isEmpty())
        return;
    const QSqlError e = qx::dao::insert(added);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("insert FaultInfoTable daoError:") + e.text());
}

// Closes each row whose code is not in keep; an empty keep closes them all. Kept rows are left as
// they are but are saved along with the rest.
void markSolved(QList<QSharedPointer<FaultInfoTable>>& rows, const QStringList& keep)
{
    for (const QSharedPointer<FaultInfoTable>& f : rows) {
        if (keep.contains(f->faultCode))
            continue;
        LOG_INFO("main", QStringLiteral("solve ") + f->faultCode);
        f->isSolve = true;
        f->isSendCloud = false;
        f->resolutionTime = QDateTime::currentDateTime();
    }
    const QSqlError e = qx::dao::save(rows);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("save FaultInfoTable daoError:") + e.text());
}

} // namespace

void ErrorCodeInterface::saveSelfCheckToDb(DeviceSelfCheckReport::SelfCheckType type, QStringList codes,
                                           QMap<QString, QString> descriptions)
{
    LOG_INFO("main", QStringLiteral("saveSelfCheckToDb checkType:%1").arg(int(type)));

    // The boot check does not look at the key file; while it is missing the
    // start-up's fault must not be solved by a boot check.
    const QString keyFault = QString::fromLatin1(kCipherKeyFault);
    // codes also serves as the list of faults to keep open. checkCipherKey stores its fault under
    // the boot-check type, so without this entry solveFault would close it here.
    if (type == DeviceSelfCheckReport::BootSelfCheck && !codes.contains(keyFault) && !getAesKey())
        codes << keyFault;

    // A boot-check code found by another run (the pump voltage of the
    // self-check card) keeps the boot check's text when the caller has none.
    const QMap<QString, QString> boot = bootCheckTexts();
    // Has to be done before storeReport and addFaults, which both read the texts. A text given by
    // the caller wins, and the change stays in this method's own copy of the map.
    for (auto it = boot.cbegin(); it != boot.cend(); ++it)
        if (codes.contains(it.key()) && descriptions.value(it.key()).isEmpty())
            descriptions.insert(it.key(), it.value());

    const std::shared_ptr<DeviceSelfCheckReport> report = storeReport(type, codes, descriptions);
    saveErrCodeToDb(codes, descriptions, report);
    updateDevState();
}

void ErrorCodeInterface::saveErrCodeToDb(QStringList codes, QMap<QString, QString> descriptions,
                                         std::shared_ptr<DeviceSelfCheckReport> report)
{
    LOG_INFO("main", QStringLiteral("saveErrCodeToDb"));
    // The report supplies the check type and the link for new rows, so nothing can be solved or
    // added without one.
    if (!report)
        return;
    // Solving comes first and spares the codes found again; addFaults then finds those still open
    // and adds only new ones. In a boot check with E001.1 and E001.3 open and E001.3 and E001.5
    // reported, E001.1 is closed, E001.3 keeps its first time of occurrence and E001.5 is added.
    // The device state is not updated here; that is left to the caller.
    solveFault(report->checkType, codes);
    addFaults(codes, descriptions, *report);
}

bool ErrorCodeInterface::checkCipherKey()
{
    const QString code = QString::fromLatin1(kCipherKeyFault);
    qx::QxSqlQuery query(
        QStringLiteral("WHERE FaultInfoTable.faultCode = :faultCode AND FaultInfoTable.isSolve = :isSolve"));
    query.bind(QStringLiteral(":faultCode"), code);
    query.bind(QStringLiteral(":isSolve"), false);
    QList<QSharedPointer<FaultInfoTable>> open = fetchFaults(query);

    const bool present = getAesKey() != nullptr;
    // With the key present, the empty keep list closes each open row of this code. No other fault
    // is touched.
    if (present) {
        if (!open.isEmpty())
            markSolved(open, {});
    } else {
        LOG_INFO("main", QStringLiteral("cipher key file %1 missing or unreadable: run files are refused, "
                                        "regional packages fail, Wi-Fi passwords are not stored")
                             .arg(aesKeyFile()));
        // Only the first call without a key stores a report and a fault. Later calls find the open
        // row and add nothing, so repeated starts do not fill the report table.
        if (open.isEmpty()) {
            const QMap<QString, QString> texts{{code, bootCheckTexts().value(code)}};
            const std::shared_ptr<DeviceSelfCheckReport> report =
                storeReport(DeviceSelfCheckReport::BootSelfCheck, {code}, texts);
            addFaults({code}, texts, *report);
        }
    }
    // Needed on both paths, since either may have changed the open rows.
    updateDevState();
    return present;
}

// Closes the open faults that a check of this type can vouch for, except the codes it has just
// found again. A card self-check covers stored types 0 and 2, a boot check covers type 1. The
// numbers must match the enum values that addFaults stores in checkType.
void ErrorCodeInterface::solveFault(DeviceSelfCheckReport::SelfCheckType type, QStringList codes)
{
    qx::QxSqlQuery query;
    if (type == DeviceSelfCheckReport::SelfCheckCard) {
        // The brackets matter: AND binds tighter than OR, so without them solved rows of the first
        // type would be fetched too and given a new resolution time.
        query = qx::QxSqlQuery(QStringLiteral("WHERE ( FaultInfoTable.checkType = :checkType1 OR "
                                              "FaultInfoTable.checkType = :checkType2 ) AND "
                                              "FaultInfoTable.isSolve = :isSolve"));
        query.bind(QStringLiteral(":checkType1"), 0);
        query.bind(QStringLiteral(":checkType2"), 2);
        query.bind(QStringLiteral(":isSolve"), false);
    } else if (type == DeviceSelfCheckReport::BootSelfCheck) {
        query = qx::QxSqlQuery(
            QStringLiteral("WHERE FaultInfoTable.checkType = :checkType AND FaultInfoTable.isSolve = :isSolve"));
        query.bind(QStringLiteral(":checkType"), 1);
        query.bind(QStringLiteral(":isSolve"), false);
    } else {
        // Any other type solves nothing: faults found by a TestSelfCheck run stay open here even
        // if the next such run no longer finds them.
        return;
    }
    LOG_INFO("main", QStringLiteral("sql:") + query.query());
    QList<QSharedPointer<FaultInfoTable>> rows = fetchFaults(query);
    if (rows.isEmpty())
        return;
    markSolved(rows, codes);
}
