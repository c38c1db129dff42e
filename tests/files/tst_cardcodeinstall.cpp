// Card-code packages on a USB stick: of the packages of one lot the newest
// version is installed into QRCodeTable, lot after lot, stopping at the first
// that fails with the earlier lots kept; unpacking happens on the instrument,
// never on the stick. The packages of tools/upgradepackage's card-code maker
// install so.

#include "main/startup.h"
#include "CardCodeFiles.h"
#include "CardCodes.h"
#include "FakeStick.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "ZipWriter.h"

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/QRCodeTable.h"
#include "Database/qx/QxOrm.h"
#include "SingletonThreads/Copy/InstallCodeThread.h"
#include "Util/QRCode/qrcodetool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>

#include <atomic>
#include <functional>
#include <memory>

namespace {

const QString kOk = QStringLiteral("导入成功,仪器即将重启");
const QString kNoStick = QStringLiteral("找不到U盘,请检查U盘!");
const QString kNoPackage = QStringLiteral("未找到定标文件");
const QString kNameError = QStringLiteral("定标文件名错误");
const QString kUnzipFailed = QStringLiteral("解压定标文件失败");
const QString kNoDat = QStringLiteral("定标压缩文件错误");
const QString kFileError = QStringLiteral("定标文件错误");
const QString kTooOld = QStringLiteral("定标文件版本低，无法导入");
const QString kDbError = QStringLiteral("数据库操作错误");

QString msg(int type, const QString& text) { return QStringLiteral("msg %1 %2").arg(type).arg(text); }
QString range(int n) { return QStringLiteral("range %1").arg(n); }
QString importing(int n) { return QStringLiteral("importing %1").arg(n); }

tqtest::CardSpec card(const QDate& made, const QList<double>& parameters = {})
{
    tqtest::CardSpec c;
    c.panel = QStringLiteral("APTT-PT");
    c.made = made;
    c.months = 12;
    c.parameters = parameters;
    return c;
}

// The card's code with other production digits at its end (the lot stays).
QString withProduction(const QString& code, const QString& yyyyMMdd) { return code.left(code.size() - 8) + yyyyMMdd; }

QList<QRCodeTable_ptr> rowsOf(const QString& lot)
{
    QList<QRCodeTable_ptr> rows;
    qx::QxSqlQuery query("WHERE cardLot = :lot");
    query.bind(":lot", lot);
    qx::dao::fetch_by_query(query, rows);
    return rows;
}

int rowCount()
{
    QList<QRCodeTable_ptr> rows;
    qx::dao::fetch_all(rows);
    return rows.size();
}

// Every file below a folder, relative to it, sorted.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}


// "worker threads stopped" comes after the thread's last line.
bool endLoggedAfter(const QString& log, const QString& threadEnd)
{
    const int end = log.indexOf(threadEnd);
    const int stopped = log.indexOf(QStringLiteral("worker threads stopped"));
    return end >= 0 && stopped > end;
}

} // namespace

class TestCardCodeInstall : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tqtest::DatabaseTestRoot> m_root;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    std::unique_ptr<tqtest::FakeStick> m_stick;
    // Three lots in key order, each with its code.
    QStringList m_lots;
    QStringList m_codes;

    // The stick's folder, without the trailing "/".
    QString stick() const { return m_stick->path().chopped(1); }
    void pullStick() { m_stick->pull(); }

    QString put(const QString& fileName, const QString& code)
    {
        return tqtest::writeCardCodePackage(stick(), fileName, tqtest::cardCodeDat(code));
    }
    QString packageName(int lot, const QString& version) const
    {
        return QStringLiteral("Code%1-%2.zip").arg(m_lots.at(lot), version);
    }

    // One run of the install thread: its signals in the order sent.
    QStringList runInstall(const std::function<void(int)>& onImporting = {})
    {
        InstallCodeThread* thread = InstallCodeThread::getInstance();
        QObject context;
        QMutex mutex;
        QStringList events;
        auto record = [&](const QString& e) {
            QMutexLocker lock(&mutex);
            events << e;
        };
        connect(thread, &InstallCodeThread::sigBarRange, &context, [&](int n) { record(range(n)); },
                Qt::DirectConnection);
        connect(thread, &InstallCodeThread::sigImporting, &context,
                [&](int n) {
                    record(importing(n));
                    if (onImporting)
                        onImporting(n);
                },
                Qt::DirectConnection);
        connect(thread, &InstallCodeThread::sigImportMsg, &context,
                [&](int type, const QString& text) { record(msg(type, text)); }, Qt::DirectConnection);
        thread->startThread();
        if (!thread->wait(QDeadlineTimer(120000)))
            qWarning("install thread still running");
        QMutexLocker lock(&mutex);
        return events;
    }

    // Nothing unpacked is left on the stick nor in the work folder.
    void verifyNothingUnpacked(const QStringList& stickFiles)
    {
        QCOMPARE(filesBelow(stick()), stickFiles);
        QCOMPARE(filesBelow(InstallCodeThread::workFolder()), QStringList());
    }

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::DatabaseTestRoot>();
        m_db = std::make_unique<tqtest::TestDatabase>();
        QVERIFY(createTable<QRCodeTable>(QStringLiteral("QRCodeTable")));
        tqtest::ToolCalls::clear();
        m_stick = std::make_unique<tqtest::FakeStick>(QStringLiteral("sdb1"));
        QVERIFY(m_stick->present());
        m_lots.clear();
        m_codes.clear();
        for (const QDate& made : {QDate(2024, 5, 10), QDate(2024, 6, 11), QDate(2024, 7, 12)}) {
            m_codes << tqtest::CardCodes::code(card(made));
            m_lots << tqtest::CardCodes::lot(card(made));
        }
        QVERIFY(!m_codes.contains(QString()));
        QVERIFY(m_lots.at(0) < m_lots.at(1) && m_lots.at(1) < m_lots.at(2));
    }
    void cleanup()
    {
        m_stick.reset();
        m_db.reset();
        m_root.reset();
    }

    // Two versions of one lot: only the newer is installed, as a new row with
    // the code's dates and its version as written.
    void ofOneLotOnlyTheNewestVersionIsInstalled()
    {
        const QString older = tqtest::CardCodes::code(card(QDate(2024, 5, 10), {0, 0.25, 19, 0.3, 13}));
        const QString newer = tqtest::CardCodes::code(card(QDate(2024, 5, 10), {0, 0.26, 18, 0.31, 12}));
        QVERIFY(older != newer);
        put(packageName(0, "V1.0.3"), newer);
        put(packageName(0, "V1.0.2"), older);

        QCOMPARE(runInstall(), QStringList({range(2), importing(1), msg(0, kOk)}));
        const QList<QRCodeTable_ptr> rows = rowsOf(m_lots.at(0));
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.first()->id != 0);
        QCOMPARE(rows.first()->qrCode, newer);
        QCOMPARE(rows.first()->uVersion, QStringLiteral("V1.0.3"));
        QCOMPARE(rows.first()->produdctionDate, QDate(2024, 5, 10));
        QCOMPARE(rows.first()->effectivenDate, QDate(2025, 5, 10));
        // One package listed and unpacked.
        QCOMPARE(tqtest::ToolCalls::of("unzip").size(), 2);
        verifyNothingUnpacked({packageName(0, "V1.0.2"), packageName(0, "V1.0.3")});
    }

    // Versions compare number by number, not as joined digits or text.
    void versionsCompareNumberByNumber_data()
    {
        QTest::addColumn<QString>("winner");
        QTest::addColumn<QString>("loser");
        QTest::newRow("1.1.0 after 1.0.10") << "V1.1.0" << "V1.0.10";
        QTest::newRow("1.0.10 after 1.0.9") << "V1.0.10" << "V1.0.9";
        QTest::newRow("2 after 1.9.9") << "V2" << "V1.9.9";
        QTest::newRow("1.0.1 after 1.0") << "V1.0.1" << "V1.0";
        QTest::newRow("unreadable loses") << "V1.0.0" << "v1.0.3";
        QTest::newRow("empty version loses") << "V0.0.1" << "";
    }
    void versionsCompareNumberByNumber()
    {
        QFETCH(QString, winner);
        QFETCH(QString, loser);
        const QString won = tqtest::CardCodes::code(card(QDate(2024, 5, 10), {0, 0.26, 18, 0.31, 12}));
        put(packageName(0, loser), m_codes.at(0));
        put(packageName(0, winner), won);
        QCOMPARE(runInstall(), QStringList({range(2), importing(1), msg(0, kOk)}));
        const QList<QRCodeTable_ptr> rows = rowsOf(m_lots.at(0));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->qrCode, won);
        QCOMPARE(rows.first()->uVersion, winner);
    }

    // The stored code of a lot gives way only to a later production date.
    void theSamePackageTwiceIsRefusedTheSecondTime()
    {
        put(packageName(0, "V1.0.2"), m_codes.at(0));
        QCOMPARE(runInstall(), QStringList({range(1), importing(1), msg(0, kOk)}));
        const QRCodeTable stored = *rowsOf(m_lots.at(0)).first();

        QCOMPARE(runInstall(), QStringList({range(1), msg(1, kTooOld)}));
        const QList<QRCodeTable_ptr> rows = rowsOf(m_lots.at(0));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->id, stored.id);
        QCOMPARE(rows.first()->qrCode, stored.qrCode);

        // A higher version with the same production date is refused too; a
        // later date replaces the row in place.
        QVERIFY(QFile::remove(stick() + QLatin1Char('/') + packageName(0, "V1.0.2")));
        put(packageName(0, "V1.0.3"), withProduction(m_codes.at(0), "20240510"));
        QCOMPARE(runInstall(), QStringList({range(1), msg(1, kTooOld)}));
        put(packageName(0, "V1.0.4"), withProduction(m_codes.at(0), "20240511"));
        QCOMPARE(runInstall(), QStringList({range(2), importing(1), msg(0, kOk)}));
        const QList<QRCodeTable_ptr> replaced = rowsOf(m_lots.at(0));
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced.first()->id, stored.id);
        QCOMPARE(replaced.first()->produdctionDate, QDate(2024, 5, 11));
        // The validity runs from the lot's date, not from the code's last digits.
        QCOMPARE(replaced.first()->effectivenDate, QDate(2025, 5, 10));
        QCOMPARE(replaced.first()->uVersion, QStringLiteral("V1.0.4"));
    }

    // The maker's package of a card's code, as it stands or with a later
    // date and other parameters, installs as the lot's stored code.
    void packagesOfTheMaker_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("date");          // the stored code's production date, yyyyMMdd
        QTest::addColumn<QList<double>>("parameters"); // empty: the card's own
        QTest::addColumn<QString>("version");
        QTest::newRow("the card's code from its file") << QStringList() << "20240510" << QList<double>() << "V1.0.0";
        QTest::newRow("a later date, other parameters")
            << QStringList({"--date", "20240601", "--parameters", "0,0.5,19,0.3,13", "--version", "V2.1"})
            << "20240601" << QList<double>({0, 0.5, 19, 0.3, 13}) << "V2.1";
    }
    void packagesOfTheMaker()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, date);
        QFETCH(QList<double>, parameters);
        QFETCH(QString, version);
        // The simulated board writes the code of the card it inserts, with a line feed.
        const QString cardFile = m_root->testRoot().path(QStringLiteral("card.txt"));
        QVERIFY(tqtest::writeFile(cardFile, m_codes.at(0).toUtf8() + '\n'));
        QProcess maker;
        maker.start(QStringLiteral(TQ310_CARD_CODE_TOOL),
                    QStringList{QStringLiteral("--code-file"), cardFile, QStringLiteral("--out"), stick()} + options);
        QVERIFY(maker.waitForFinished(60000));
        QVERIFY2(maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0,
                 maker.readAllStandardError().constData());
        const QString name = packageName(0, version);
        QCOMPARE(QDir(stick()).entryList(QDir::Files | QDir::Hidden), QStringList({name}));

        QCOMPARE(runInstall(), QStringList({range(1), importing(1), msg(0, kOk)}));
        const QList<QRCodeTable_ptr> rows = rowsOf(m_lots.at(0));
        QCOMPARE(rows.size(), 1);
        const QString expected =
            withProduction(parameters.isEmpty() ? m_codes.at(0)
                                                : tqtest::CardCodes::code(card(QDate(2024, 5, 10), parameters)),
                           date);
        QCOMPARE(rows.first()->qrCode, expected);
        QCOMPARE(rows.first()->uVersion, version);
        QCOMPARE(rows.first()->produdctionDate, QDate::fromString(date, QStringLiteral("yyyyMMdd")));
        TestCardQRcodeInfo info;
        QVERIFY(QRCodeTool().parseQRcode(rows.first()->qrCode, info));
        QCOMPARE(info.cardLot, m_lots.at(0));
        QCOMPARE(info.parameterVec, tqtest::CardCodes::decodedParameters(card(QDate(2024, 5, 10), parameters)));
        verifyNothingUnpacked({name});
    }

    // A package name without a version field stops the run before any lot.
    void aNameWithoutVersionStopsBeforeAnyInstall_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Code.zip") << "Code.zip";
        // Its key sorts after the lots: the check is not left to the install.
        QTest::newRow("after the lots") << "CodeZZZZZZZZZZ.zip";
    }
    void aNameWithoutVersionStopsBeforeAnyInstall()
    {
        QFETCH(QString, name);
        put(packageName(0, "V1.0.2"), m_codes.at(0));
        put(name, m_codes.at(1));
        put(packageName(2, "V1.0.2"), m_codes.at(2));
        QCOMPARE(runInstall(), QStringList({range(3), msg(1, kNameError)}));
        QCOMPARE(rowCount(), 0);
        QCOMPARE(tqtest::ToolCalls::of("unzip"), QList<QStringList>());
    }

    // The middle one of three lots fails: the first stays, the third is not
    // tried, no success is reported.
    void aFailingLotStopsTheRunAndKeepsTheEarlierOnes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged zip") << "damaged" << kUnzipFailed;
        QTest::newRow("not a zip") << "notzip" << kUnzipFailed;
        QTest::newRow("no card-code file") << "nodat" << kNoDat;
        QTest::newRow("card-code file of another package") << "otherdat" << kNoDat;
        QTest::newRow("checksum wrong") << "checksum" << kFileError;
        QTest::newRow("code the parser rejects") << "rejected" << kFileError;
        QTest::newRow("already stored") << "stored" << kTooOld;
        // A card-code package unpacks to 64 KiB at most, its .dat is 8 KiB at
        // most; beyond that it is refused before it fills the instrument.
        QTest::newRow("inflating entry, declared") << "inflating" << kUnzipFailed;
        QTest::newRow("inflating entry, understated") << "understated" << kUnzipFailed;
        QTest::newRow("package larger than a card code") << "toolarge" << kUnzipFailed;
        QTest::newRow("card-code file above 8 KiB") << "longdat" << kFileError;
    }
    void aFailingLotStopsTheRunAndKeepsTheEarlierOnes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        put(packageName(0, "V1"), m_codes.at(0));
        put(packageName(2, "V1"), m_codes.at(2));
        const QString middle = stick() + QLatin1Char('/') + packageName(1, "V1");
        const QString base = QFileInfo(middle).completeBaseName();
        if (kind == QLatin1String("damaged")) {
            QByteArray zip = tqtest::makeZip({{base + QStringLiteral(".dat"), tqtest::cardCodeDat(m_codes.at(1))}});
            zip.truncate(zip.size() / 2);
            QVERIFY(tqtest::writeFile(middle, zip));
        } else if (kind == QLatin1String("notzip")) {
            QVERIFY(tqtest::writeFile(middle, "no zip"));
        } else if (kind == QLatin1String("nodat")) {
            QVERIFY(tqtest::writeZip(middle, {{base + QStringLiteral("/readme.txt"), "no code"}}));
        } else if (kind == QLatin1String("otherdat")) {
            QVERIFY(tqtest::writeZip(middle, {{QStringLiteral("Other.dat"), tqtest::cardCodeDat(m_codes.at(1))}}));
        } else if (kind == QLatin1String("checksum")) {
            QByteArray dat = tqtest::cardCodeDat(m_codes.at(1));
            dat[dat.size() - 1] = dat.at(dat.size() - 1) == '0' ? '1' : '0';
            QVERIFY(tqtest::writeZip(middle, {{base + QStringLiteral(".dat"), dat}}));
        } else if (kind == QLatin1String("rejected")) {
            // Project "88" does not exist.
            QString code = m_codes.at(1);
            code.replace(1, 2, QStringLiteral("88"));
            put(packageName(1, "V1"), code);
        } else if (kind == QLatin1String("inflating") || kind == QLatin1String("understated")) {
            // 32 MiB of zeros behind a card code's name, packed into 32 kB.
            const qint64 size = qint64(32) << 20;
            QVERIFY(tqtest::writeInflatingZip(
                middle, {}, {{base + QLatin1Char('/') + base + QStringLiteral(".dat"), size,
                              kind == QLatin1String("understated") ? 90 : size}}));
        } else if (kind == QLatin1String("toolarge")) {
            QVERIFY(tqtest::writeZip(middle, {{base + QStringLiteral(".dat"), tqtest::cardCodeDat(m_codes.at(1))},
                                              {QStringLiteral("filler.bin"), QByteArray(65 * 1024, 'f')}}));
        } else if (kind == QLatin1String("longdat")) {
            QVERIFY(tqtest::writeZip(middle, {{base + QStringLiteral(".dat"),
                                               tqtest::cardCodeDat(m_codes.at(1)) + '\r' + QByteArray(8192, 't')}}));
        } else if (kind == QLatin1String("stored")) {
            auto row = QRCodeTable_ptr::create();
            row->cardLot = m_lots.at(1);
            row->produdctionDate = QDate(2030, 1, 1);
            row->qrCode = QStringLiteral("stored");
            QCOMPARE(qx::dao::save(row).type(), QSqlError::NoError);
            put(packageName(1, "V1"), m_codes.at(1));
        }
        const QStringList onStick = filesBelow(stick());

        QCOMPARE(runInstall(), QStringList({range(3), importing(1), msg(1, reason)}));
        QCOMPARE(rowsOf(m_lots.at(0)).size(), 1);
        QCOMPARE(rowsOf(m_lots.at(0)).first()->qrCode, m_codes.at(0));
        QVERIFY(rowsOf(m_lots.at(2)).isEmpty());
        QCOMPARE(rowCount(), kind == QLatin1String("stored") ? 2 : 1);
        if (kind == QLatin1String("stored"))
            QCOMPARE(rowsOf(m_lots.at(1)).first()->qrCode, QStringLiteral("stored"));
        verifyNothingUnpacked(onStick);
        // Refused by its listing before unzip unpacks it; stopped while unzip
        // unpacks it; not even copied as it stands. The first lot took a
        // listing, an unpacking and a copy.
        if (kind == QLatin1String("inflating"))
            QCOMPARE(tqtest::ToolCalls::of("unzip").size(), 3);
        if (kind == QLatin1String("understated")) {
            QCOMPARE(tqtest::ToolCalls::of("unzip").size(), 4);
            QVERIFY(tqtest::logText("main").contains(" stopped at "));
        }
        if (kind == QLatin1String("toolarge")) {
            QCOMPARE(tqtest::ToolCalls::of("unzip").size(), 2);
            QCOMPARE(tqtest::ToolCalls::of("cp").size(), 1);
        }
    }

    // The stick goes after the first lot: the second fails to unpack, the
    // first stays.
    void aStickPulledMidInstallKeepsWhatWasInstalled()
    {
        put(packageName(0, "V1"), m_codes.at(0));
        put(packageName(1, "V1"), m_codes.at(1));
        const QStringList events = runInstall([this](int n) {
            if (n == 1)
                pullStick();
        });
        QCOMPARE(events, QStringList({range(2), importing(1), msg(1, kUnzipFailed)}));
        QCOMPARE(rowsOf(m_lots.at(0)).size(), 1);
        QVERIFY(rowsOf(m_lots.at(1)).isEmpty());
        QCOMPARE(filesBelow(InstallCodeThread::workFolder()), QStringList());
    }

    // What is looked for, and where.
    void whereThePackagesAreLookedFor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("no stick") << "nostick" << QStringList({msg(1, kNoStick)});
        QTest::newRow("nothing on the stick") << "readme" << QStringList({msg(1, kNoPackage)});
        QTest::newRow("only in a subfolder") << "subfolder" << QStringList({msg(1, kNoPackage)});
        QTest::newRow("lower-case code") << "lowercase" << QStringList({msg(1, kNoPackage)});
        QTest::newRow("upper-case suffix") << "ZIP" << QStringList({range(1), importing(1), msg(0, kOk)});
        QTest::newRow("database gone") << "nodb" << QStringList({range(1), msg(1, kDbError)});
    }
    void whereThePackagesAreLookedFor()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, events);
        const QString name = packageName(0, "V1");
        if (kind == QLatin1String("nostick")) {
            pullStick();
        } else if (kind == QLatin1String("readme")) {
            QVERIFY(tqtest::writeFile(stick() + QStringLiteral("/readme.txt"), "x"));
        } else if (kind == QLatin1String("subfolder")) {
            QVERIFY(QDir().mkpath(stick() + QStringLiteral("/codes")));
            tqtest::writeCardCodePackage(stick() + QStringLiteral("/codes"), name, tqtest::cardCodeDat(m_codes.at(0)));
        } else if (kind == QLatin1String("lowercase")) {
            put(QStringLiteral("c") + name.mid(1), m_codes.at(0));
        } else if (kind == QLatin1String("ZIP")) {
            put(name.left(name.size() - 3) + QStringLiteral("ZIP"), m_codes.at(0));
        } else if (kind == QLatin1String("nodb")) {
            put(name, m_codes.at(0));
            QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {QStringLiteral("DROP TABLE QRCodeTable")}));
        }
        QCOMPARE(runInstall(), events);
        if (kind != QLatin1String("nodb"))
            QCOMPARE(rowCount(), events.last() == msg(0, kOk) ? 1 : 0);
    }

    // The card check looks the scanned lot up and reads the stored code with
    // the same parser: what was installed is what it gets.
    void theStoredCodeIsWhatTheCardCheckReads()
    {
        put(packageName(0, "V1.0.2"), m_codes.at(0));
        QCOMPARE(runInstall(), QStringList({range(1), importing(1), msg(0, kOk)}));

        QRCodeTool tool;
        TestCardQRcodeInfo scanned;
        QVERIFY(tool.parseQRcode(m_codes.at(0), scanned));
        QList<QRCodeTable_ptr> rows;
        qx::QxSqlQuery query("WHERE cardLot = :scanLot ORDER BY produdctionDate DESC, id DESC");
        query.bind(":scanLot", scanned.cardLot);
        QCOMPARE(qx::dao::fetch_by_query(query, rows).type(), QSqlError::NoError);
        QCOMPARE(rows.size(), 1);
        TestCardQRcodeInfo stored;
        QVERIFY(tool.parseQRcode(rows.first()->qrCode, stored));
        QCOMPARE(stored.cardLot, scanned.cardLot);
        QCOMPARE(stored.parameterVec, scanned.parameterVec);
        QCOMPARE(rows.first()->effectivenDate, tqtest::CardCodes::endDate(card(QDate(2024, 5, 10))));
    }

    // The program ends during an install: the package in hand is installed
    // whole, the next one is not begun, and the end waits for the thread.
    // Runs last: it stops every service of the test program.
    void theProgramsEndStopsAnInstallBetweenPackages()
    {
        put(packageName(0, "V1"), m_codes.at(0));
        put(packageName(1, "V1"), m_codes.at(1));
        InstallCodeThread* thread = InstallCodeThread::getInstance();
        QObject context;
        std::atomic<bool> held {false};
        connect(thread, &InstallCodeThread::sigImporting, &context,
                [&held, thread](int n) {
                    if (n != 1)
                        return;
                    held = true;
                    // The install is held here until the end asks it to stop.
                    tqtest::waitUntil([thread] { return thread->isInterruptionRequested(); }, 20000);
                },
                Qt::DirectConnection);
        thread->startThread();
        QTRY_VERIFY_WITH_TIMEOUT(held, 20000);
        stopWorkerThreads();
        QVERIFY(thread->isFinished());
        QVERIFY(endLoggedAfter(tqtest::logText("main"), QStringLiteral("InstallCodeThread end")));
        QCOMPARE(rowsOf(m_lots.at(0)).size(), 1);
        QVERIFY(rowsOf(m_lots.at(1)).isEmpty());
        QCOMPARE(filesBelow(InstallCodeThread::workFolder()), QStringList());
    }
};

TQ_TEST_MAIN(TestCardCodeInstall)
#include "tst_cardcodeinstall.moc"
