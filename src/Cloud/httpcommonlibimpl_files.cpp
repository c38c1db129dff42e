// Log, upgrade and card-code operations of the cloud callback object: the
// library's texts converted, the work done by CloudLogUpload, CloudUpgrade
// and CloudCardCode.

#include "Cloud/httpcommonlibimpl.h"

#include "Cloud/cloudcardcode.h"
#include "Cloud/cloudlogupload.h"
#include "Cloud/cloudupgrade.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

namespace {

// The explicit length keeps bytes after an embedded NUL. Bytes that are not valid UTF-8 become
// replacement characters, so such a text does not convert back unchanged.
QString text(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

} // namespace

bool HttpCommonLibImpl::getOskeldLogFile(std::string, std::string, std::string, LogFileUploadInfo&)
{
    LOG_INFO("cloud", QStringLiteral("getOskeldLogFile"));
    return true;
}

// The archive is built into a local and copied to info only after success, so a false result
// leaves info as the library passed it in.
bool HttpCommonLibImpl::getLogFile(std::string fileId, std::vector<std::string> paths, LogFileUploadInfo& info)
{
    QStringList requested;
    for (const std::string& p : paths)
        requested.append(text(p));
    CloudLogUpload::Archive archive;
    if (!CloudLogUpload::getLogFile(text(fileId), requested, archive))
        return false;
    info.fileName = utf8(archive.fileName);
    info.filePath = utf8(archive.folder);
    info.fileReady = true;
    return true;
}

bool HttpCommonLibImpl::deleteLogFile(std::string logFilePath, std::string logFileName)
{
    CloudLogUpload::deleteLogFile(text(logFilePath), text(logFileName));
    return true;
}

// errorInfo is written only together with a false result. notifyUpgradeTaskOver differs: it
// overwrites errorInfo on success too.
bool HttpCommonLibImpl::setUpdateFileDownloadState(std::string packageName, std::string& errorInfo)
{
    QString reason;
    if (CloudUpgrade::setUpdateFileDownloadState(text(packageName), reason))
        return true;
    errorInfo = utf8(reason);
    return false;
}

bool HttpCommonLibImpl::notifyUpgradeTaskOver(std::string filePath, EM_UpgradeTaskOverType type,
                                              std::string& errorInfo)
{
    QString reason;
    // The task result crosses as its plain number, so CloudUpgrade depends on the numeric values
    // of the library's enum.
    const bool ok = CloudUpgrade::notifyUpgradeTaskOver(text(filePath), int(type), reason);
    errorInfo = utf8(reason);
    return ok;
}

bool HttpCommonLibImpl::handleCloudUpgradeFile(QString filePath, QString& errorInfo)
{
    return CloudUpgrade::handleCloudUpgradeFile(filePath, errorInfo);
}

bool HttpCommonLibImpl::getIsDownloadItemFileState(ItemFileInfo info, std::string& errorInfo)
{
    // The offer is filled field by field: texts are converted from UTF-8, and the update status is
    // taken over as it is. A field added to ItemOffer has to be filled here as well.
    CloudCardCode::ItemOffer offer;
    offer.fileName = text(info.m_fileName);
    offer.version = text(info.m_version);
    offer.kitName = text(info.m_kitName);
    offer.kitBatchNumber = text(info.m_kitBatchNumber);
    offer.releaseDate = text(info.m_releaseDate);
    offer.updateStatus = info.m_updateStatus;
    QString reason;
    if (CloudCardCode::getIsDownloadItemFileState(offer, reason))
        return true;
    errorInfo = utf8(reason);
    return false;
}

bool HttpCommonLibImpl::updateItemFileToDatebase(std::string itemFileName, std::string releaseDate,
                                                 std::string& errorInfo)
{
    QString reason;
    const bool ok = CloudCardCode::updateItemFileToDatebase(text(itemFileName), text(releaseDate), reason);
    // Copied whatever the outcome, so the caller's earlier text is lost even when ok is true.
    errorInfo = utf8(reason);
    return ok;
}

bool HttpCommonLibImpl::installQRCode(QString itemFilePath, QString releaseDate, QString& errorInfo)
{
    // Both sides use QString here, so the reason goes straight into the caller's errorInfo without
    // a conversion.
    return CloudCardCode::installQRCode(itemFilePath, releaseDate, errorInfo);
}

bool HttpCommonLibImpl::chkQRCodeFile(QString datFilePath, QString& code)
{
    // code can be filled although the check fails; only the return value tells whether the file
    // passed.
    return TQFileInterface::chkQRCodeFile(datFilePath, code);
}
