/*
 * Answers requests for login, device and status data from the settings files and the fault table,
 * and records which faults were uploaded. getStatusInfoData hands out unsent faults and remembers
 * them in m_handedFaults under their row id; updateFaultReportStatus later matches a reported
 * number against that map and marks the row as sent. A mutex guards the map between the two. A
 * fault that is not marked stays unsent in the table and can be offered again by a later status
 * request.
 */
#include "Cloud/httpcommonlibimpl.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/qx/QxOrm.h"
#include "Global/devversion.h"
#include "Util/result/errorcodeinterface.h"
#include "log/Log.h"

#include <QDate>
#include <QMutexLocker>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// "E001.3" -> 13; 0 when what is left is not a number.
int faultNumberOf(QString code)
{
    // "E001.3" becomes "0013" here; the explicit base 10 below reads that as 13, where base 0
    // would take the leading zero for octal.
    code.remove(QLatin1Char('E'));
    code.remove(QLatin1Char('.'));
    bool ok = false;
    const int n = code.toInt(&ok, 10);
    return ok ? n : 0;
}

} // namespace

bool HttpCommonLibImpl::getLoginData(LoginData& data)
{
    const QString sn = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(),
                                           AppPaths::settingsFile());
    LOG_INFO("cloud", QStringLiteral("getLoginData:") + sn);
    data.deviceType = 8;
    data.serialNumber = utf8(sn);
    return true;
}

bool HttpCommonLibImpl::getDevInfoData(DevInfoData& data)
{
    LOG_INFO("cloud", QStringLiteral("getDevInfoData"));
    const QString group = QStringLiteral("HospitalInformation");
    const QString hospital = AppPaths::hospitalInfoFile();
    const QString name = Config::readIniPara(group, QStringLiteral("HospitalName"), QString(), hospital);
    const QString address = Config::readIniPara(group, QStringLiteral("Address"), QString(), hospital);
    const QString phone = Config::readIniPara(group, QStringLiteral("TelephoneNumber"), QString(), hospital);
    const QString productDate = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("ProductDate"),
                                                    QString(), AppPaths::settingsFile());
    LOG_INFO("cloud", QStringLiteral("HospitalName:") + name);
    LOG_INFO("cloud", QStringLiteral("HospitalAddress:") + address);
    LOG_INFO("cloud", QStringLiteral("HospitalTelephoneNumber:") + phone);
    LOG_INFO("cloud", QStringLiteral("ProduteDate:") + productDate);

    const QDate date = QDate::fromString(productDate, QStringLiteral("yyyy/MM/dd"));
    // The slashes are dropped from a date that parses; a missing or malformed one is sent as an
    // empty string.
    data.productionDate = date.isValid() ? utf8(date.toString(QStringLiteral("yyyyMMdd"))) : std::string();
    data.moduleVersions.emplace_back("App", utf8(DevVersion::getInstance()->m_appVersion));
    data.hospitalName = utf8(name);
    data.hospitalPhone = utf8(phone);
    data.hospitalAddress = utf8(address);
    data.numericValues.push_back(10.2);
    return true;
}

bool HttpCommonLibImpl::getStatusInfoData(StatusInfoData& data)
{
    LOG_INFO("cloud", QStringLiteral("getStatusInfoData"));
    data.deviceState = ErrorCodeInterface::isDevStateOk() ? 0 : 1;

    const QList<FaultInfoTable_ptr> faults = getNotUploadFault();
    // Held until the function returns, so a report arriving on another thread cannot change the
    // map while this call fills it.
    QMutexLocker lock(&m_handedMutex);
    // The upload report names a fault number only ("E001.3" and "E013" are
    // both 13): one fault per number per call, the others go in the next.
    QSet<int> numbersHanded;
    // The list is newest first, so of several faults with one number the latest by occurTime is
    // handed over. With E001.3 newer than E013, E013 waits until E001.3 is marked as sent.
    for (const FaultInfoTable_ptr& fault : faults) {
        const int number = faultNumberOf(fault->faultCode);
        if (numbersHanded.contains(number))
            continue;
        numbersHanded.insert(number);
        // A fault of this number handed in an earlier call and not reported
        // is no longer the one a report of this number speaks of.
        for (auto it = m_handedFaults.begin(); it != m_handedFaults.end();) {
            if (it->faultNumber == number && it.key() != fault->fault_id)
                it = m_handedFaults.erase(it);
            else
                ++it;
        }
        LOG_INFO("cloud", QStringLiteral("Cloud upload ") + fault->faultCode);
        FaultStatusEntry entry;
        entry.faultNumber = number;
        entry.occurTimeStr = utf8(fault->occurTime.toString(kTimeFormat));
        if (fault->isSolve) {
            LOG_INFO("cloud", fault->faultCode + QStringLiteral(" is solve"));
            entry.faultState = 0;
            entry.solveTimeStr = utf8(fault->resolutionTime.toString(kTimeFormat));
        } else {
            entry.faultState = 1;
            entry.solveTimeStr.clear();
        }
        data.faultList.push_back(entry);
        // Sent only once the library reports that the upload succeeded.
        m_handedFaults.insert(fault->fault_id, HandedFault{entry.faultNumber, fault->isSolve});
    }
    return true;
}

void HttpCommonLibImpl::updateFaultReportStatus(int id, bool status)
{
    LOG_INFO("cloud", QStringLiteral("updateFaultReportStatus id:%1 status:%2").arg(id).arg(status ? 1 : 0));
    QMutexLocker lock(&m_handedMutex);
    // The report carries only the number, so the map is searched by value; getStatusInfoData keeps
    // at most one entry for each number.
    for (auto it = m_handedFaults.begin(); it != m_handedFaults.end();) {
        if (it->faultNumber != id) {
            ++it;
            continue;
        }
        if (status) {
            // Only the sent flag, and only while the row is in the state that
            // was handed over: a fault solved meanwhile is offered again with
            // its solve time.
            QSqlQuery q(qx::QxSqlDatabase::getDatabase());
            // For a fault handed over open and solved before the report, the WHERE clause matches
            // no row. That is no SQL error: exec succeeds and the row stays unsent.
            q.prepare(QStringLiteral("UPDATE FaultInfoTable SET isSendCloud = :sent "
                                     "WHERE fault_id = :id AND isSolve = :solve"));
            q.bindValue(QStringLiteral(":sent"), true);
            q.bindValue(QStringLiteral(":id"), qlonglong(it.key()));
            q.bindValue(QStringLiteral(":solve"), it->isSolve);
            if (!q.exec())
                LOG_INFO("sql", QStringLiteral("update FaultInfoTable Error:") + q.lastError().text());
        }
        // Dropped whether or not the upload or the update succeeded. A row left unmarked is
        // fetched again by a later getStatusInfoData, which makes a new entry.
        it = m_handedFaults.erase(it);
    }
}

QList<FaultInfoTable_ptr> HttpCommonLibImpl::getNotUploadFault()
{
    QList<FaultInfoTable_ptr> faults;
    // The order decides which fault getStatusInfoData picks when several share a number, so
    // changing it changes which one is reported first.
    qx::QxSqlQuery query(QStringLiteral("WHERE isSendCloud = :isSendCloud ORDER BY occurTime DESC"));
    query.bind(QStringLiteral(":isSendCloud"), false);
    const QSqlError e = qx::dao::fetch_by_query(query, faults);
    // An error is only logged; the caller gets the list as the fetch left it and is not told of
    // the failure.
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("fetch_by_query Error:") + e.text());
    return faults;
}
