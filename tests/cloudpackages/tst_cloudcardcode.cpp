// Card-code files from the cloud: which offers are wanted, the check of the
// .dat file, and the install into QRCodeTable with its refusals (a code the
// parser refuses, another lot than offered, an older file than the stored
// one) and the stored dates.

#include "CardCodeFiles.h"
#include "CardCodes.h"
#include "FakeTools.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include "Cloud/cloudcardcode.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/QRCodeTable.h"
#include "Database/qx/QxOrm.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

using CloudCardCode::ItemOffer;

// Reads the rows back from the database, so the tests judge what was stored and not just what a
// call returned. The query sets no order.
QList<QRCodeTable_ptr> rowsOf(const QString& lot)
{
    QList<QRCodeTable_ptr> rows;
    qx::QxSqlQuery query("WHERE cardLot = :lot");
    query.bind(":lot", lot);
    qx::dao::fetch_by_query(query, rows);
    return rows;
}

// Stores a row as if from an earlier install. Its code and version "V0" differ from those of the
// test package, so a replaced row can be told from an untouched one. Callers wrap it in QVERIFY,
// because it returns false when saving fails.
bool storeRow(const QString& lot, const QDate& produced, const QString& code = QStringLiteral("stored code"))
{
    auto row = QRCodeTable_ptr::create();
    row->cardLot = lot;
    row->produdctionDate = produced;
    // Twelve months after the production date, for example 2025-04-30 for 2024-04-30. An invalid
    // production date leaves this one null too, which gives the "stored without date" cases.
    row->effectivenDate = produced.isValid() ? produced.addMonths(12) : QDate();
    row->qrCode = code;
    row->uVersion = QStringLiteral("V0");
    return qx::dao::save(row).type() == QSqlError::NoError;
}

// Builds an offer in which just the name, batch and release date vary. The batch is the lot with
// "Code" in front, such as "CodeK24T05" for the stored lot "K24T05".
ItemOffer offer(const QString& fileName, const QString& batch, const QString& release)
{
    ItemOffer o;
    o.fileName = fileName;
    o.version = QStringLiteral("V1.2");
    o.kitName = QStringLiteral("APTT-PT");
    o.kitBatchNumber = batch;
    o.releaseDate = release;
    o.updateStatus = 1;
    return o;
}

} // namespace

// Each test gets a new root, database and table from init(), writes a package into the download
// directory and then calls the check, the install or both. Results are read back through rowsOf(),
// and external tool calls through ToolCalls.
class TestCloudCardCode : public QObject
{
    Q_OBJECT

private:
    // Declared ahead of m_db, so default destruction would also drop the database first, in the
    // same order as cleanup().
    std::unique_ptr<tqtest::DatabaseTestRoot> m_root;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    // m_code and m_lot are both derived from this card in init(), so the lot in a file name agrees
    // with the lot inside the code.
    tqtest::CardSpec m_card;
    QString m_code;
    QString m_lot;

    // Usable just between init() and cleanup(), while m_root is set.
    QString app(const QString& rel) const { return m_root->testRoot().path(rel); }

    // Takes the content of the .dat file as it is, so a test can pass a damaged one, and returns
    // the path of the package.
    QString package(const QString& fileName, const QByteArray& dat)
    {
        return tqtest::writeCardCodePackage(app("download"), fileName, dat);
    }
    // Writes the package again on each call, under the same path. A test can therefore call it
    // once to install and once more to name the source path.
    QString soundPackage() { return package(QStringLiteral("Code%1-V1.2.zip").arg(m_lot), tqtest::cardCodeDat(m_code)); }

private slots:
    // QTest runs this before each test function and before each data row, so no row sees what an
    // earlier one stored.
    void init()
    {
        m_root = std::make_unique<tqtest::DatabaseTestRoot>();
        m_db = std::make_unique<tqtest::TestDatabase>();
        QVERIFY(createTable<QRCodeTable>(QStringLiteral("QRCodeTable")));
        QDir().mkpath(app("CloudQRCode"));
        QDir().mkpath(app("download"));
        m_card = tqtest::CardSpec();
        m_card.panel = QStringLiteral("APTT-PT");
        // Differs from the release date 2024-01-31 used below, so a test can tell which of the two
        // ends up as production date. The validity of one month gives the expected end date.
        m_card.made = QDate(2024, 1, 10);
        m_card.months = 1;
        m_code = tqtest::CardCodes::code(m_card);
        m_lot = tqtest::CardCodes::lot(m_card);
        QVERIFY(!m_code.isEmpty());
        // Forgets calls recorded by earlier tests; otherwise the first "cp" found could belong to
        // another one.
        tqtest::ToolCalls::clear();
    }
    void cleanup()
    {
        // The database goes before the root it was created after, the reverse of the order in
        // init().
        m_db.reset();
        m_root.reset();
    }

    void offerRules_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("storedLot");
        QTest::addColumn<QDate>("storedDate");
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("reason"); // empty: wanted
        const QString f = QStringLiteral("CodeK24T05-V1.2.zip");
        const QString b = QStringLiteral("CodeK24T05");
        const QString lot = QStringLiteral("K24T05");
        QTest::newRow("new lot") << true << f << b << QString() << QDate() << "2020-01-01" << "";
        // With no row stored for the lot there is nothing to compare, so the form of the date does
        // not matter.
        QTest::newRow("new lot, bad date") << true << f << b << QString() << QDate() << "2024/05/01" << "";
        QTest::newRow("stored one day earlier") << true << f << b << lot << QDate(2024, 4, 30) << "2024-05-01" << "";
        // An equal date counts as old: the release must be at least one day later, as in the row
        // before.
        QTest::newRow("stored same day") << true << f << b << lot << QDate(2024, 5, 1) << "2024-05-01"
                                         << "QR code of the old version";
        QTest::newRow("stored later") << true << f << b << lot << QDate(2024, 6, 1) << "2024-05-01"
                                      << "QR code of the old version";
        // A release that cannot be read as a date does not beat a dated row, even though a reader
        // would take this one for a day later.
        QTest::newRow("stored, release not a date") << true << f << b << lot << QDate(2024, 4, 30) << "2024/05/01"
                                                    << "QR code of the old version";
        QTest::newRow("stored without date") << true << f << b << lot << QDate() << "2024-05-01" << "";
        // Both "Code" parts go, which turns "CodeK24Code" into "K24". The refusal proves it: with
        // just the first one removed, the lot would be "K24Code", no row would be found and the
        // offer would be wanted.
        QTest::newRow("every Code removed") << true << f << "CodeK24Code" << "K24" << QDate(2024, 5, 1)
                                            << "2024-05-01" << "QR code of the old version";
        QTest::newRow("lower-case code") << true << "codeK24T05-V1.zip" << b << QString() << QDate() << "2024-05-01"
                                         << "QRCode file error";
        QTest::newRow("no hyphen") << true << "CodeK24T05.zip" << b << QString() << QDate() << "2024-05-01"
                                   << "QRCode file error";
        // The file name is wrong as well, lower-case and without a hyphen, yet the reason is the
        // switch. So the setting is looked at before the name.
        QTest::newRow("disabled") << false << "codeK24T05.zip" << b << QString() << QDate() << "2024-05-01"
                                  << "Update Disable";
    }
    void offerRules()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, fileName);
        QFETCH(QString, batch);
        QFETCH(QString, storedLot);
        QFETCH(QDate, storedDate);
        QFETCH(QString, release);
        QFETCH(QString, reason);
        // The switch is read from the settings file, so it has to be written before the call.
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("UpdateTiming")}, {enabled},
                             AppPaths::settingsFile());
        if (!storedLot.isEmpty())
            QVERIFY(storeRow(storedLot, storedDate));
        QString error = QStringLiteral("as passed");
        QCOMPARE(CloudCardCode::getIsDownloadItemFileState(offer(fileName, batch, release), error), reason.isEmpty());
        // A wanted offer leaves the error text as it was passed in. The install differs: on
        // success it empties the text.
        QCOMPARE(error, reason.isEmpty() ? QStringLiteral("as passed") : reason);
    }

    // A sound file of a new lot: the decoded code, the file's version, the
    // release date as production date and the end of validity stored.
    void installsTheCodeAsItsLotsRow()
    {
        QString error = QStringLiteral("as passed");
        // Runs first, as for a real download: the install takes its lot from the accepted offer.
        QVERIFY(CloudCardCode::getIsDownloadItemFileState(
            offer(QStringLiteral("Code%1-V1.2.zip").arg(m_lot), QStringLiteral("Code") + m_lot, "2024-01-31"), error));
        QVERIFY(CloudCardCode::updateItemFileToDatebase(soundPackage(), QStringLiteral("2024-01-31"), error));
        QCOMPARE(error, QString());
        const QList<QRCodeTable_ptr> rows = rowsOf(m_lot);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->qrCode, m_code);
        QCOMPARE(rows.first()->uVersion, QStringLiteral("V1.2"));
        QCOMPARE(rows.first()->produdctionDate, QDate(2024, 1, 31));
        // One month after 31 January is the last day of February.
        QCOMPARE(rows.first()->effectivenDate, QDate(2024, 2, 29));
        // The "--" ends the options of cp, so a path that begins with a hyphen is still taken as a
        // path. The package is copied from the download directory into CloudQRCode under the same
        // name.
        QCOMPARE(tqtest::ToolCalls::of("cp").first(),
                 QStringList({"--", soundPackage(), app("CloudQRCode/") + QStringLiteral("Code%1-V1.2.zip").arg(m_lot)}));
    }

    // A release date that does not parse leaves both dates empty.
    void aReleaseDateOfAnotherFormLeavesTheDatesEmpty()
    {
        QString error;
        // No row is stored for this lot, so the unreadable date has nothing to be compared with
        // and the install goes through. Against a dated row, such a release is refused, as the
        // "not a date" row below shows.
        QVERIFY(CloudCardCode::updateItemFileToDatebase(soundPackage(), QStringLiteral("2024/05/01"), error));
        const QList<QRCodeTable_ptr> rows = rowsOf(m_lot);
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.first()->produdctionDate.isNull());
        QVERIFY(rows.first()->effectivenDate.isNull());
    }

    // A newer file replaces the stored code of its lot; one of the same or
    // an earlier date never does.
    void onlyALaterFileReplacesTheStoredCode_data()
    {
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QString>("release");
        QTest::addColumn<bool>("replaced");
        // One day later is enough, 30 January against 31 January.
        QTest::newRow("later") << QDate(2024, 1, 30) << "2024-01-31" << true;
        QTest::newRow("stored without date") << QDate() << "2024-01-31" << true;
        QTest::newRow("same day") << QDate(2024, 1, 31) << "2024-01-31" << false;
        QTest::newRow("older") << QDate(2024, 3, 1) << "2024-01-31" << false;
        // Would be later than the stored 1 January if it were read as a date. The form is not
        // accepted, so the stored code stays.
        QTest::newRow("not a date") << QDate(2024, 1, 1) << "31.01.2024" << false;
    }
    void onlyALaterFileReplacesTheStoredCode()
    {
        QFETCH(QDate, stored);
        QFETCH(QString, release);
        QFETCH(bool, replaced);
        QVERIFY(storeRow(m_lot, stored));
        QString error = QStringLiteral("as passed");
        QCOMPARE(CloudCardCode::updateItemFileToDatebase(soundPackage(), release, error), replaced);
        // Both outcomes change the text passed in: success empties it, a refusal gives the reason.
        QCOMPARE(error, replaced ? QString() : QStringLiteral("QR code of the old version"));
        const QList<QRCodeTable_ptr> rows = rowsOf(m_lot);
        // Still one row after a replacement, so the stored row is updated and no second one is
        // added.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->qrCode, replaced ? m_code : QStringLiteral("stored code"));
        QCOMPARE(rows.first()->produdctionDate, replaced ? QDate(2024, 1, 31) : stored);
    }

    // The table holds one row per lot for the cloud: of several, the first
    // the query returns is the one replaced.
    void ofSeveralRowsOnlyTheFirstIsReplaced()
    {
        // Both dates lie before the release, so either row could be replaced by date alone. What
        // decides is which one the query returns first.
        QVERIFY(storeRow(m_lot, QDate(2023, 5, 1), QStringLiteral("first")));
        QVERIFY(storeRow(m_lot, QDate(2023, 6, 1), QStringLiteral("second")));
        QString error;
        QVERIFY(CloudCardCode::updateItemFileToDatebase(soundPackage(), QStringLiteral("2024-01-31"), error));
        const QList<QRCodeTable_ptr> rows = rowsOf(m_lot);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)->qrCode, m_code);
        QCOMPARE(rows.at(1)->qrCode, QStringLiteral("second"));
        QCOMPARE(rows.at(1)->produdctionDate, QDate(2023, 6, 1));
    }

    // The .dat file: hex text, one CR, the lower-case MD5 of the hex text,
    // compared byte for byte.
    void aDatFileThatFailsItsCheckIsNotInstalled_data()
    {
        QTest::addColumn<QByteArray>("dat");
        QTest::addColumn<bool>("valid");
        // QTest runs a data function before init(), so m_code may still be empty here. The card is
        // therefore described again and has to match the one in init(), because the test looks for
        // the result under m_lot.
        const QByteArray hex = tqtest::CardCodes::code([] {
                                   tqtest::CardSpec c;
                                   c.panel = QStringLiteral("APTT-PT");
                                   c.made = QDate(2024, 1, 10);
                                   c.months = 1;
                                   return c;
                               }())
                                   .toUtf8()
                                   .toHex();
        const QByteArray sum = QCryptographicHash::hash(hex, QCryptographicHash::Md5).toHex();
        QTest::newRow("sound") << hex + '\r' + sum << true;
        // A second CR ends the sum and what follows it is ignored. A bare LF, four rows on, ends
        // nothing: it becomes part of the sum and the comparison fails.
        QTest::newRow("CR then LF tail") << hex + '\r' + sum + "\r\n" << true;
        // The sum is taken over the text as it stands in the file, so upper-case hex passes if its
        // sum was made from the upper-case form.
        QTest::newRow("upper-case hex text, its own sum")
            << hex.toUpper() + '\r' + QCryptographicHash::hash(hex.toUpper(), QCryptographicHash::Md5).toHex() << true;
        // The LF after the CR lands at the front of the sum, which then no longer matches.
        QTest::newRow("CR LF") << hex + "\r\n" + sum << false;
        QTest::newRow("bare LF after the sum") << hex + '\r' + sum + '\n' << false;
        QTest::newRow("upper-case sum") << hex + '\r' + sum.toUpper() << false;
        // Uses the MD5 of the decoded bytes, to pin down that the sum belongs to the hex text.
        QTest::newRow("sum of the decoded code")
            << hex + '\r' + QCryptographicHash::hash(QByteArray::fromHex(hex), QCryptographicHash::Md5).toHex()
            << false;
        QTest::newRow("trailing blank") << hex + '\r' + sum + ' ' << false;
        QTest::newRow("no CR") << hex + sum << false;
        // A card-code file holds 8 KiB at most.
        QTest::newRow("sound, with a tail to 8 KiB")
            << hex + '\r' + sum + '\r' + QByteArray(8192 - hex.size() - 34, 't') << true;
        QTest::newRow("sound, with a tail beyond 8 KiB")
            << hex + '\r' + sum + '\r' + QByteArray(8193 - hex.size() - 34, 't') << false;
    }
    void aDatFileThatFailsItsCheckIsNotInstalled()
    {
        QFETCH(QByteArray, dat);
        QFETCH(bool, valid);
        // Name and lot are sound in each row, so a refusal can come from the .dat content alone.
        const QString path = package(QStringLiteral("Code%1-V1.2.zip").arg(m_lot), dat);
        QString error = QStringLiteral("as passed");
        QCOMPARE(CloudCardCode::updateItemFileToDatebase(path, QStringLiteral("2024-01-31"), error), valid);
        // Too large a file gives the same reason as a wrong sum.
        QCOMPARE(error, valid ? QString() : QStringLiteral("md5 failed"));
        QCOMPARE(rowsOf(m_lot).size(), valid ? 1 : 0);
    }

    // A code the parser refuses, and a code of another lot than offered,
    // are neither stored nor reported as installed.
    void aCodeTheParserRefusesIsNotInstalled()
    {
        // Project "88" does not exist; the parser has read the lot already.
        const QString refused = QStringLiteral("1882DA011220240101");
        // The file name carries the same lot as the code, so the lot check cannot be what refuses
        // it.
        const QString path = package(QStringLiteral("Code1882DA0112-V1.zip"), tqtest::cardCodeDat(refused));
        QString error;
        QVERIFY(!CloudCardCode::updateItemFileToDatebase(path, QStringLiteral("2024-01-31"), error));
        QCOMPARE(error, QStringLiteral("QR code parse failed"));
        // Looks under the lot the parser had already read, where a row would appear if the failed
        // parse were ignored.
        QVERIFY(rowsOf(QStringLiteral("1882DA0112")).isEmpty());
    }

    // Covers both sides of the lot check: a code that differs from the offer is refused, and a
    // file name that differs from it does no harm.
    void aCodeOfAnotherLotThanOfferedIsNotInstalled()
    {
        // Offered for lot 1012DA0112, delivering the code of m_lot.
        const QString other = QStringLiteral("Code1012ZZ0112-V1.2.zip");
        QString error;
        // The offer itself is accepted, since no row exists for its lot. The mismatch shows when
        // the code is decoded during the install.
        QVERIFY(CloudCardCode::getIsDownloadItemFileState(offer(other, "Code1012ZZ0112", "2024-01-31"), error));
        const QString path = package(other, tqtest::cardCodeDat(m_code));
        QVERIFY(!CloudCardCode::updateItemFileToDatebase(path, QStringLiteral("2024-01-31"), error));
        QCOMPARE(error, QStringLiteral("QR code lot error"));
        QVERIFY(rowsOf(m_lot).isEmpty());

        // The offer's batch number, not the file name, names the lot.
        const QString renamed = QStringLiteral("CodeRenamed-V1.2.zip");
        QVERIFY(CloudCardCode::getIsDownloadItemFileState(offer(renamed, QStringLiteral("Code") + m_lot, "2024-01-31"),
                                                          error));
        // The name would give "Renamed" as the lot, so this can succeed only through the batch
        // number of the offer accepted just before.
        QVERIFY(CloudCardCode::updateItemFileToDatebase(package(renamed, tqtest::cardCodeDat(m_code)),
                                                        QStringLiteral("2024-01-31"), error));
        QCOMPARE(rowsOf(m_lot).size(), 1);
    }

    // One row for each way an install can stop ahead of the code itself. The kind tells the test
    // which package to build, and the reason is the exact error text.
    void installRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty path") << "empty" << "itemFileName is empty";
        QTest::newRow("not a zip") << "notzip" << "unzip failed";
        QTest::newRow("missing download") << "missing" << "unzip failed";
        QTest::newRow("name without hyphen") << "nohyphen" << "Code filename error";
        QTest::newRow("no dat file") << "nodat" << "Not find dat file";
        // A card-code package unpacks to 64 KiB at most.
        QTest::newRow("inflating entry, declared") << "inflating" << "unzip failed";
        // Same large entry, but with a small size declared, so a limit that trusted the declared
        // size would let it through.
        QTest::newRow("inflating entry, understated") << "understated" << "unzip failed";
        QTest::newRow("package larger than a card code") << "toolarge" << "unzip failed";
    }
    void installRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // A leftover whose presence afterwards tells whether the install got as far as clearing
        // the directory.
        QVERIFY(tqtest::writeFile(app("CloudQRCode/earlier.txt"), "left from the last install"));
        QString path;
        if (kind == QLatin1String("notzip")) {
            path = app("download/Code") + m_lot + QStringLiteral("-V1.zip");
            QVERIFY(tqtest::writeFile(path, "no zip"));
        } else if (kind == QLatin1String("missing")) {
            // Nothing is written under this path, so the install meets a file that does not exist.
            path = app("download/Code") + m_lot + QStringLiteral("-V9.zip");
        } else if (kind == QLatin1String("nohyphen")) {
            // The content is sound; what is wrong is the missing hyphen between lot and version.
            path = package(QStringLiteral("Code") + m_lot + QStringLiteral(".zip"), tqtest::cardCodeDat(m_code));
        } else if (kind == QLatin1String("nodat")) {
            path = app("download/Code") + m_lot + QStringLiteral("-V1.zip");
            QVERIFY(tqtest::writeZip(path, {{QStringLiteral("a/readme.txt"), "no code"}}));
        } else if (kind == QLatin1String("inflating") || kind == QLatin1String("understated")) {
            path = app("download/Code") + m_lot + QStringLiteral("-V1.zip");
            const QString base = QStringLiteral("Code") + m_lot + QStringLiteral("-V1");
            // 32 shifted left by 20 is 33554432 bytes, or 32 MiB, far above the 64 KiB limit. The
            // "understated" kind declares 90 bytes for the same entry.
            const qint64 size = qint64(32) << 20;
            QVERIFY(tqtest::writeInflatingZip(path, {}, {{base + QLatin1Char('/') + base + QStringLiteral(".dat"), size,
                                                           kind == QLatin1String("understated") ? 90 : size}}));
        } else if (kind == QLatin1String("toolarge")) {
            // The code and its sum are valid, and the second CR keeps the filler out of the sum.
            // The filler alone is 66560 bytes, more than the 65536 allowed, so size is the reason
            // for the refusal.
            path = package(QStringLiteral("Code") + m_lot + QStringLiteral("-V1.zip"),
                           tqtest::cardCodeDat(m_code) + '\r' + QByteArray(65 * 1024, 't'));
        }
        QString error = QStringLiteral("as passed");
        QVERIFY(!CloudCardCode::updateItemFileToDatebase(path, QStringLiteral("2024-01-31"), error));
        QCOMPARE(error, reason);
        QVERIFY(rowsOf(m_lot).isEmpty());
        // An empty path touches nothing; every other install starts afresh
        // and leaves nothing behind.
        QCOMPARE(QFile::exists(app("CloudQRCode/earlier.txt")), kind == QLatin1String("empty"));
        // Hidden files are listed too, so a partly unpacked package cannot go unnoticed.
        if (kind != QLatin1String("empty"))
            QCOMPARE(QDir(app("CloudQRCode")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
        // This package is turned down before it is copied, not after unpacking.
        if (kind == QLatin1String("toolarge"))
            QVERIFY(tqtest::ToolCalls::of("cp").isEmpty());
    }

};

TQ_TEST_MAIN(TestCloudCardCode)
#include "tst_cloudcardcode.moc"
