#pragma once

#include "Database/FaultInfoTable.h"
#include "Database/TestReport.h"

#include <HttpCommonLib.h>

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <list>
#include <string>
#include <vector>

// The instrument's side of the cloud library: the one callback object the
// library asks for login, device and status data, the reports to upload, log
// archives, and upgrade and card-code packages. Every operation runs on one
// of the library's own threads; the object holds no data (everything lives
// in the settings files and the database) except the faults handed over and
// not yet reported as uploaded, and the database number each report id was
// read from for an upload, each guarded by its mutex.
//
// The overrides stand in the library's slot order.
class HttpCommonLibImpl : public HttpCommonLib
{
public:
    HttpCommonLibImpl() = default;
    ~HttpCommonLibImpl() override = default;

    // Device, login and status data (httpcommonlibimpl.cpp).
    bool getLoginData(LoginData& data) override;
    bool getDevInfoData(DevInfoData& data) override;
    bool getStatusInfoData(StatusInfoData& data) override;
    // The library's report on the upload of the faults handed over with
    // fault number id: only a success marks them sent.
    void updateFaultReportStatus(int id, bool status) override;

    // Results (httpcommonlibimpl_results.cpp).
    bool getReportResultIdList(std::string dt, std::list<int>& ids) override;
    bool getReportResultData(int id, std::string& json) override;
    void updateResultReportStatus(int id, bool ok) override;

    // Log files (httpcommonlibimpl_files.cpp).
    bool getOskeldLogFile(std::string a, std::string b, std::string c, LogFileUploadInfo& info) override;
    bool getLogFile(std::string fileId, std::vector<std::string> paths, LogFileUploadInfo& info) override;
    bool deleteLogFile(std::string logFilePath, std::string logFileName) override;

    // Upgrade packages (httpcommonlibimpl_files.cpp).
    bool setUpdateFileDownloadState(std::string packageName, std::string& errorInfo) override;

    // The server's report path (httpcommonlibimpl_results.cpp).
    void getReportResultUrl(std::string& url) override;

    // Card-code files (httpcommonlibimpl_files.cpp).
    bool getIsDownloadItemFileState(ItemFileInfo info, std::string& errorInfo) override;
    bool updateItemFileToDatebase(std::string itemFileName, std::string releaseDate,
                                  std::string& errorInfo) override;

    // Upgrade packages (httpcommonlibimpl_files.cpp).
    bool notifyUpgradeTaskOver(std::string filePath, EM_UpgradeTaskOverType type,
                               std::string& errorInfo) override;

    // Every fault record not yet handed to the library, newest first.
    static QList<FaultInfoTable_ptr> getNotUploadFault();
    // The JSON record of one report; empty when its per-item columns do not
    // fit together.
    std::string resultDataToJson(QSharedPointer<TestReport> report);

    // Staging of a downloaded upgrade package, on the global thread pool.
    bool handleCloudUpgradeFile(QString filePath, QString& errorInfo);
    // Installation of a downloaded card-code file, on the global thread pool.
    bool installQRCode(QString itemFilePath, QString releaseDate, QString& errorInfo);
    // Reads and checks one card-code .dat file; code gets the decoded code
    // as soon as it has been read.
    bool chkQRCodeFile(QString datFilePath, QString& code);

private:
    // A fault handed over and not yet reported: its number as sent and the
    // solved state it was sent with.
    struct HandedFault
    {
        int faultNumber = 0;
        bool isSolve = false;
    };
    QMutex m_handedMutex;
    QHash<long, HandedFault> m_handedFaults; // by fault_id

    // By report id: the number of the database (databaseEpoch) the id was
    // last read from for an upload. The upload's answer marks that file only.
    void noteReadFrom(int id, qint64 epoch);
    QMutex m_readFromMutex;
    QHash<int, qint64> m_readFrom;
};
