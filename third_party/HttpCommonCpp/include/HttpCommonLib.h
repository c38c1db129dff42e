#pragma once

// Interface of the maker's cloud and network library libHttpCommonCpp.so.
//
// The program derives HttpCommonLib, registers one object with
// setHttpCommonLib and calls the free functions below. The library calls the
// object's operations on its own schedule, from threads of its own. Texts
// cross this boundary as UTF-8, date-times as "yyyy-MM-dd hh:mm:ss".
//
// The order of the virtual operations is the library's slot order: it must
// not change, or the library calls the wrong operation.

#include <list>
#include <string>
#include <utility>
#include <vector>

// Identity the library logs in with.
struct LoginData
{
    int deviceType = 0;
    std::string serialNumber;
};

// Description of the instrument.
struct DevInfoData
{
    std::string productionDate;                                  // "yyyyMMdd"
    std::list<std::pair<std::string, std::string>> moduleVersions; // module name, version
    std::string hospitalName;
    std::string hospitalPhone;
    std::string hospitalAddress;
    std::vector<double> numericValues;
};

// One fault as the library reports it.
struct FaultStatusEntry
{
    int faultState = 0; // 1 not solved, 0 solved
    int faultNumber = 0;
    std::string occurTimeStr;
    std::string solveTimeStr;
};

// Device state and the faults not yet handed over.
struct StatusInfoData
{
    int deviceState = 0;
    std::list<FaultStatusEntry> faultList;
};

// Where the log archive to upload is.
struct LogFileUploadInfo
{
    std::string fileName;
    std::string filePath;
    bool fileReady = false;
};

// A card-code file the server offers.
struct ItemFileInfo
{
    std::string m_fileName;
    std::string m_version;
    std::string m_kitName;
    std::string m_kitBatchNumber;
    std::string m_releaseDate; // "yyyy-MM-dd"
    int m_updateStatus = 0;
};

// Outcome of an upgrade, reported with setUpdateStatus.
enum EM_UpgaradeStatus : int {
    UPGRADE_DONE = 3,
    UPGRADE_FAILED = 4,
    UPGRADE_FILE_MISSING = 6,
};

struct UpgradeStateInfo
{
    int status = 0; // an EM_UpgaradeStatus
    std::string errorText;
    std::string time; // "yyyy-MM-dd hh:mm:ss"
};

// How a download task ended.
enum EM_UpgradeTaskOverType : int {
    UPGRADE_TASK_SUCCEEDED = 3,
};

class HttpCommonLib
{
public:
    HttpCommonLib();
    virtual ~HttpCommonLib();

    virtual bool getLoginData(LoginData& data) = 0;
    virtual bool getDevInfoData(DevInfoData& data) = 0;
    virtual bool getStatusInfoData(StatusInfoData& data) = 0;
    // How the upload of the faults handed over with faultNumber id ended.
    virtual void updateFaultReportStatus(int id, bool status) = 0;
    virtual bool getReportResultIdList(std::string dt, std::list<int>& ids) = 0;
    virtual bool getReportResultData(int id, std::string& json) = 0;
    virtual void updateResultReportStatus(int id, bool ok) = 0;
    virtual bool getOskeldLogFile(std::string a, std::string b, std::string c, LogFileUploadInfo& info) = 0;
    virtual bool getLogFile(std::string fileId, std::vector<std::string> paths, LogFileUploadInfo& info) = 0;
    virtual bool deleteLogFile(std::string logFilePath, std::string logFileName) = 0;
    virtual bool setUpdateFileDownloadState(std::string packageName, std::string& errorInfo) = 0;
    virtual void getReportResultUrl(std::string& url) = 0;
    virtual bool getIsDownloadItemFileState(ItemFileInfo info, std::string& errorInfo) = 0;
    virtual bool updateItemFileToDatebase(std::string itemFileName, std::string releaseDate,
                                          std::string& errorInfo) = 0;
    virtual bool notifyUpgradeTaskOver(std::string filePath, EM_UpgradeTaskOverType type,
                                       std::string& errorInfo) = 0;

    // Implemented by the library.
    virtual bool getIsSyncItemStatus();
    virtual void setIsSyncItemStatus(bool status);
    virtual bool isSequenceLanguageNeedDown(const std::string& language);
    virtual bool copySequenceLanguageToSystem(const std::string& language);

    HttpCommonLib(const HttpCommonLib&) = delete;
    HttpCommonLib& operator=(const HttpCommonLib&) = delete;
};

// Registers the callback object; it must live until the process ends.
void setHttpCommonLib(HttpCommonLib* lib);
// Starts the library's network control (the 4G modem).
void startNetWorkControl();
std::string getHttpCommonLibVersions();
// Cloud server: platform type, IP address, port (decimal text).
void setYunServerPlatform(unsigned char type, std::string ip, std::string port);
void setDNSHandling(int mode);
// From here on the library calls the registered object.
void startHttpBusiness();
// Reachability over 4G, Wi-Fi and the wired card; each blocks while it tests.
bool getPingState();
bool getPingWifiState();
bool getPingWiredState();
void startRead4gSignal();
void stopRead4gSignal();
// 4G signal grade, 1 to 31 when there is a signal.
int getSignalValue();
std::string getCurrentTime();
// Reports the outcome of the upgrade from the named package.
void setUpdateStatus(std::string packageName, UpgradeStateInfo info);
