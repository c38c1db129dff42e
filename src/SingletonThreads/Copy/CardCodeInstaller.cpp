/*
 * Takes a card-code package from its path to a database row: the zip is copied and unpacked in a
 * work folder, the .dat file in it is checked and parsed, and the code goes into its lot's row.
 * install runs these steps in order and leaves at the first that fails, with an Outcome that tells
 * which. A mutex and a folder guard surround the run. versionField supplies the version text
 * stored with the code; compareVersions plays no part in install, which decides by date alone.
 */
#include "SingletonThreads/Copy/CardCodeInstaller.h"

#include "Config/Config.h"
#include "Database/QRCodeTable.h"
#include "Database/qx/QxOrm.h"
#include "Util/QRCode/qrcodetool.h"
#include "Util/file/PackageUnzip.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"
#include "log/LogText.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

namespace CardCodeInstaller {

namespace {

// Two minutes, given to the copy and to the unpacking separately, so the two together may take
// twice that.
constexpr int kUnzipLimitMs = 120000;

QMutex g_installMutex;

// Empties the work folder when the install leaves, whatever its outcome.
class WorkFolder
{
public:
    explicit WorkFolder(const QString& path) : m_path(path)
    {
        QDir().mkpath(m_path);
        TQFileInterface::deleteDirFiles(m_path);
    }
    ~WorkFolder() { TQFileInterface::deleteDirFiles(m_path); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    QString m_path;
};

// The numbers of "V1.0.2"; empty when the text is not of that form.
QVector<quint64> versionNumbers(QString version)
{
    if (version.startsWith(QLatin1Char('V')))
        version.remove(0, 1);
    QVector<quint64> numbers;
    const QStringList fields = version.split(QLatin1Char('.'));
    for (const QString& f : fields) {
        bool ok = false;
        // toULongLong accepts blanks and signs; a field is digits only.
        for (const QChar c : f)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
        const quint64 n = f.toULongLong(&ok);
        // The digit loop lets an empty field through and this test stops it, together with numbers
        // beyond 64 bits; so "", "V" and "V1..2" all give the empty vector.
        if (!ok)
            return {};
        numbers.append(n);
    }
    return numbers;
}

} // namespace

std::optional<QString> versionField(const QString& packagePath)
{
    // Only the last suffix is cut off, so the dots of the version survive: "A-V1.0.2.zip" gives
    // the fields "A" and "V1.0.2".
    const QStringList fields = QFileInfo(packagePath).completeBaseName().split(QLatin1Char('-'));
    if (fields.size() < 2)
        return std::nullopt;
    return fields.at(1);
}

int compareVersions(const QString& a, const QString& b)
{
    const QVector<quint64> x = versionNumbers(a);
    const QVector<quint64> y = versionNumbers(b);
    // Readable against unreadable gives 1 - 0 = 1, the reverse -1, and two unreadable texts 0 even
    // when they differ.
    if (x.isEmpty() || y.isEmpty())
        return int(!x.isEmpty()) - int(!y.isEmpty());
    for (int i = 0; i < qMax(x.size(), y.size()); ++i) {
        // Padding with 0 makes V1.2 equal to V1.2.0; comparing as numbers puts V1.9 before V1.10,
        // which text order would reverse.
        const quint64 p = i < x.size() ? x.at(i) : 0;
        const quint64 q = i < y.size() ? y.at(i) : 0;
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

Outcome install(const Package& package)
{
    const char* const log = package.logger;
    LOG_INFO(log, QStringLiteral("install card code package:") + package.path);
    if (package.path.isEmpty()) {
        LOG_INFO(log, QStringLiteral("fileName is empty"));
        return Outcome::NameError;
    }
    // Declared before the folder guard and so released after it: the next install cannot enter
    // until this one has emptied the folder. The package itself must lie outside the work folder,
    // which is emptied before the copy reads it.
    QMutexLocker lock(&g_installMutex);
    const QString work = QDir(package.workFolder).absolutePath() + QLatin1Char('/');
    WorkFolder folder(work);

    const std::optional<QString> field = versionField(package.path);
    if (!field) {
        LOG_INFO(log, QStringLiteral("infoList.size() < 2"));
        return Outcome::NameError;
    }
    const QString version = *field;
    LOG_INFO(log, QStringLiteral("version:") + version);

    // Copied first: the stick may go while unzip reads, and the package
    // of a download may be replaced by the next one. Neither the copy nor
    // what it unpacks to may grow beyond what a card code can be.
    using PackageUnzip::Kind;
    const QString copyPath = work + QFileInfo(package.path).fileName();
    const QStringList copy = {QStringLiteral("cp"), QStringLiteral("--"), package.path, copyPath};
    // The tests run left to right and stop at the first failure: the size is checked before
    // anything is copied, and the unpacking reads the copy, not the original.
    if (!PackageUnzip::fitsOnto(package.path, Kind::CardCode, work) || !Config::upzipInThread({copy}, kUnzipLimitMs)
        || PackageUnzip::unpack(copyPath, work + QStringLiteral("unpacked"), Kind::CardCode, kUnzipLimitMs)
               != PackageUnzip::Result::Unpacked) {
        LOG_INFO(log, QStringLiteral("unzip %1 failed").arg(copyPath));
        return Outcome::UnzipFailed;
    }
    const QStringList dats = TQFileInterface::findFile(work, package.datPrefix, QStringLiteral("*.dat"), true);
    if (dats.isEmpty()) {
        LOG_INFO(log, QStringLiteral("Not find dat file"));
        return Outcome::NoDatFile;
    }
    LOG_INFO(log, QStringLiteral("datFileName:") + dats.first());
    QString code;
    if (!TQFileInterface::chkQRCodeFile(dats.first(), code)) {
        LOG_INFO(log, QStringLiteral("md5 failed"));
        return Outcome::CheckFailed;
    }
    LOG_INFO(log, QStringLiteral("newQrcode:") + tqlog::shortText(code));

    QRCodeTool tool;
    TestCardQRcodeInfo info;
    const bool parsed = tool.parseQRcode(code, info);
    info.printAll();
    LOG_INFO(log, QStringLiteral("carLot:") + info.cardLot);
    if (!parsed) {
        LOG_INFO(log, QStringLiteral("parseQRcode failed"));
        return Outcome::ParseFailed;
    }
    if (package.expectedLot && info.cardLot != *package.expectedLot) {
        LOG_INFO(log, QStringLiteral("expected carLot:") + *package.expectedLot);
        return Outcome::LotMismatch;
    }

    // A code ending in "20240131" gives 2024-01-31. Text that is no date gives a null date, which
    // never counts as later, so such a code cannot replace a stored one.
    const QDate produced = package.produced
        ? *package.produced
        : QDate::fromString(code.right(8), QStringLiteral("yyyyMMdd"));
    const QDate validFrom = package.produced ? produced : QDate::fromString(info.startDate, QStringLiteral("yyyyMMdd"));
    LOG_INFO(log, QStringLiteral("produdctionDate:") + produced.toString(QStringLiteral("yyyy-MM-dd")));

    QList<QRCodeTable_ptr> rows;
    qx::QxSqlQuery query("WHERE cardLot = :carLot");
    query.bind(":carLot", info.cardLot);
    QSqlError err = qx::dao::fetch_by_query(query, rows);
    if (err.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("DB Error:") + err.text());
        LOG_INFO(log, QStringLiteral("sql find failed"));
        return Outcome::DbFindFailed;
    }
    // The lot's stored row is updated in place; a new one is made when there is none. With
    // 2024-03-01 stored, a package of the same day is refused and one of 2024-03-02 replaces it,
    // whatever their versions.
    QRCodeTable_ptr row = rows.isEmpty() || !rows.first() ? QRCodeTable_ptr::create() : rows.first();
    // A stored code gives way only to a strictly later one; QDate orders a
    // null date before every valid one.
    if (row->id != 0 && !(row->produdctionDate < produced)) {
        LOG_INFO(log, QStringLiteral("Code date older"));
        return Outcome::NotNewer;
    }
    row->cardLot = info.cardLot;
    row->produdctionDate = produced;
    // addMonths keeps the day within the target month (Jan 31 -> Feb 29).
    row->effectivenDate = validFrom.isValid() ? validFrom.addMonths(info.effectiveMonths) : QDate();
    row->qrCode = code;
    row->uVersion = version;
    err = qx::dao::save(row);
    if (err.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("DB Error:") + err.text());
        LOG_INFO(log, QStringLiteral("sql save failed"));
        return Outcome::DbSaveFailed;
    }
    return Outcome::Installed;
}

} // namespace CardCodeInstaller
