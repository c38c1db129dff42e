#include "Util/file/TQFileInterface.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "log/Log.h"
#include "log/LogText.h"

bool TQFileInterface::deleteDirFiles(const QString& dir)
{
    QDir d(dir);
    if (dir.isEmpty() || !d.exists())
        return true;
    const QFileInfoList entries = d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& e : entries) {
        // A link to a folder goes as a link: what it points at stays.
        const bool ok = e.isDir() && !e.isSymLink() ? QDir(e.absoluteFilePath()).removeRecursively()
                                                    : QFile::remove(e.absoluteFilePath());
        if (!ok) {
            LOG_INFO("main", QStringLiteral("deleteDirFiles failed ") + e.absoluteFilePath());
            return false;
        }
    }
    return true;
}

QByteArray TQFileInterface::getFileMd5(const QString& path)
{
    LOG_INFO("main", QStringLiteral("getFileMd5 ") + path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        LOG_INFO("main", QStringLiteral("Can not open ") + path);
        return QByteArray();
    }
    QCryptographicHash h(QCryptographicHash::Md5);
    if (!h.addData(&f))
        return QByteArray();
    return h.result().toHex();
}

void TQFileInterface::getAllMd5(const QByteArray& content, QByteArray& appMd5, QByteArray& mcuMd5)
{
    QByteArray text = content;
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> parts = line.split('=');
        if (parts.size() < 2)
            continue;
        QByteArray value = parts.at(1).simplified();
        value.replace('\r', QByteArray());
        // The start script reads the same file as shell assignments, so the
        // name is taken exactly, without blanks around it.
        if (parts.at(0) == "TQ310_MD5")
            appMd5 = value;
        else if (parts.at(0) == "TQ310_MCU_MD5")
            mcuMd5 = value;
    }
}

namespace {

bool isMd5Text(const QByteArray& s)
{
    if (s.size() != 32)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

TQFileInterface::UpgradeFiles TQFileInterface::findUpgradeFiles(const QString& dir)
{
    return {findFile(dir, QStringLiteral("TQ310_APP"), QString(), false),
            findFile(dir, QStringLiteral("TQ310_MCU"), QStringLiteral("*.bin"), false),
            findFile(dir, QStringLiteral("MD5"), QString(), false)};
}

bool TQFileInterface::chkUpgradeMd5(const QString& dir)
{
    LOG_INFO("main", QStringLiteral("chkUpgradeMd5 ") + dir);
    const UpgradeFiles files = findUpgradeFiles(dir);
    if (!files.complete()) {
        LOG_INFO("main", QStringLiteral("chkUpgradeMd5 file list is empty"));
        return false;
    }
    const QByteArray calcApp = getFileMd5(files.apps.first());
    const QByteArray calcMcu = getFileMd5(files.mcus.first());
    LOG_INFO("main", QStringLiteral("calcTQMd5:") + QString::fromLatin1(calcApp));
    LOG_INFO("main", QStringLiteral("calcMcuMd5:") + QString::fromLatin1(calcMcu));
    QFile sumFile(files.sums.first());
    if (!sumFile.open(QIODevice::ReadOnly)) {
        LOG_INFO("main", QStringLiteral("Cant open ") + files.sums.first());
        return false;
    }
    QByteArray chkApp;
    QByteArray chkMcu;
    getAllMd5(sumFile.readAll(), chkApp, chkMcu);
    LOG_INFO("main", QStringLiteral("chkMcuMd5:") + QString::fromLatin1(chkMcu));
    LOG_INFO("main", QStringLiteral("chkTQMd5:") + QString::fromLatin1(chkApp));
    if (!isMd5Text(chkApp) || !isMd5Text(chkMcu) || calcApp != chkApp || calcMcu != chkMcu) {
        LOG_INFO("main", QStringLiteral("chkUpgradeMd5 compare failed"));
        return false;
    }
    return true;
}

bool TQFileInterface::chkQRCodeFile(QString datFilePath, QString& code)
{
    QFile file(datFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_INFO("cloud", QStringLiteral("chkFile.open failed ") + datFilePath);
        return false;
    }
    // Bounded before it is read: at most one byte more than a card-code file
    // can hold, also from a file that reports no size.
    if (file.size() > kMaxCardCodeFileBytes) {
        LOG_INFO("cloud", QStringLiteral("card-code file of %1 bytes too large").arg(file.size()));
        return false;
    }
    const QByteArray bytes = file.read(kMaxCardCodeFileBytes + 1);
    file.close();
    if (bytes.size() > kMaxCardCodeFileBytes) {
        LOG_INFO("cloud", QStringLiteral("card-code file longer than %1 bytes").arg(kMaxCardCodeFileBytes));
        return false;
    }
    const QList<QByteArray> fields = bytes.split('\r');
    if (fields.size() < 2) {
        LOG_INFO("cloud", QStringLiteral("arrayList.size() < 2"));
        return false;
    }
    LOG_INFO("cloud", QStringLiteral("codeArray:") + tqlog::shortText(fields.at(0)));
    // fromHex skips what is no hex digit.
    QByteArray decoded = QByteArray::fromHex(fields.at(0));
    const int nul = decoded.indexOf('\0');
    if (nul >= 0)
        decoded.truncate(nul);
    code = QString::fromUtf8(decoded);
    LOG_INFO("cloud", QStringLiteral("QRCode:") + tqlog::shortText(code));
    const QByteArray chkMd5 = QCryptographicHash::hash(fields.at(0), QCryptographicHash::Md5).toHex();
    if (chkMd5 != fields.at(1)) {
        LOG_INFO("cloud", QStringLiteral("md5Array:") + tqlog::shortText(fields.at(1)));
        LOG_INFO("cloud", QStringLiteral("chkMd5:") + QString::fromLatin1(chkMd5));
        LOG_INFO("cloud", QStringLiteral("md5Array != chkMd5"));
        return false;
    }
    return true;
}
