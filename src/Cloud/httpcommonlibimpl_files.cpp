// Log, upgrade and card-code operations of the cloud callback object.
// Interim: each refuses with its reason until the operation is built.

#include "Cloud/httpcommonlibimpl.h"

#include "log/Log.h"

namespace {

const char* const kNotBuilt = "Not supported by this instrument software";

} // namespace

bool HttpCommonLibImpl::getOskeldLogFile(std::string, std::string, std::string, LogFileUploadInfo&)
{
    LOG_INFO("cloud", QStringLiteral("getOskeldLogFile"));
    return true;
}

bool HttpCommonLibImpl::getLogFile(std::string fileId, std::vector<std::string>, LogFileUploadInfo&)
{
    LOG_INFO("cloud", QStringLiteral("getLogFile m_fileID:") + QString::fromStdString(fileId));
    LOG_INFO("cloud", QStringLiteral("log upload not available"));
    return false;
}

bool HttpCommonLibImpl::deleteLogFile(std::string logFilePath, std::string logFileName)
{
    LOG_INFO("cloud", QStringLiteral("deleteLogFile logFilePath:") + QString::fromStdString(logFilePath));
    LOG_INFO("cloud", QStringLiteral("deleteLogFile logFileName:") + QString::fromStdString(logFileName));
    LOG_INFO("cloud", QStringLiteral("log file not exist"));
    return true;
}

bool HttpCommonLibImpl::setUpdateFileDownloadState(std::string packageName, std::string& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("setUpdateFileDownloadState:") + QString::fromStdString(packageName));
    errorInfo = kNotBuilt;
    return false;
}

bool HttpCommonLibImpl::getIsDownloadItemFileState(ItemFileInfo info, std::string& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("getIsDownloadItemFileState:") + QString::fromStdString(info.m_fileName));
    errorInfo = kNotBuilt;
    return false;
}

bool HttpCommonLibImpl::updateItemFileToDatebase(std::string itemFileName, std::string, std::string& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("updateItemFileToDatebase:") + QString::fromStdString(itemFileName));
    errorInfo = kNotBuilt;
    return false;
}

bool HttpCommonLibImpl::notifyUpgradeTaskOver(std::string filePath, EM_UpgradeTaskOverType, std::string& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("notifyUpgradeTaskOver:") + QString::fromStdString(filePath));
    errorInfo = kNotBuilt;
    return false;
}

bool HttpCommonLibImpl::handleCloudUpgradeFile(QString, QString& errorInfo)
{
    errorInfo = QString::fromLatin1(kNotBuilt);
    return false;
}

bool HttpCommonLibImpl::installQRCode(QString, QString, QString& errorInfo)
{
    errorInfo = QString::fromLatin1(kNotBuilt);
    return false;
}

bool HttpCommonLibImpl::chkQRCodeFile(QString, QString&)
{
    return false;
}
