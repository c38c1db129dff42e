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

// The sum of the one line that begins with name ("TQ310_MD5="); null when
// there is no such line, more than one, or the rest of the line (less a CR
// at its end) is no sum.
QByteArray sumLine(const QList<QByteArray>& lines, const QByteArray& name)
{
    QByteArray value;
    int found = 0;
    for (const QByteArray& line : lines) {
        if (!line.startsWith(name))
            continue;
        ++found;
        value = line.mid(name.size());
        if (value.endsWith('\r'))
            value.chop(1);
    }
    return found == 1 && isMd5Text(value) ? value : QByteArray();
}

} // namespace

void TQFileInterface::getAllMd5(const QByteArray& content, QByteArray& appMd5, QByteArray& mcuMd5)
{
    // The start script reads the staged file by the same rules (sum_of in
    // AutoStart.sh): a file that one reader takes and the other refuses
    // would be staged and then wiped at the next start.
    if (content.size() > kMaxMd5FileSize || content.contains('\0'))
        return;
    const QList<QByteArray> lines = content.split('\n');
    const QByteArray app = sumLine(lines, "TQ310_MD5=");
    const QByteArray mcu = sumLine(lines, "TQ310_MCU_MD5=");
    if (!app.isNull())
        appMd5 = app;
    if (!mcu.isNull())
        mcuMd5 = mcu;
}

bool TQFileInterface::readMd5File(const QString& path, QByteArray& appMd5, QByteArray& mcuMd5)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte over the limit is enough to refuse the file.
    getAllMd5(file.read(kMaxMd5FileSize + 1), appMd5, mcuMd5);
    return true;
}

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
    QByteArray chkApp;
    QByteArray chkMcu;
    if (!readMd5File(files.sums.first(), chkApp, chkMcu)) {
        LOG_INFO("main", QStringLiteral("Cant open ") + files.sums.first());
        return false;
    }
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
