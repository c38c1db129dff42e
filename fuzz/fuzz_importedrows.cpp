// libFuzzer target: the rows of an imported database. The input is decoded
// into up to 6 test reports and 3 QC reports, every column of each holding a
// value of any SQLite type (NULL, integer, real, text, blob; words and times
// of the program's own among the texts) and each key left to the database
// or set to 0, a negative, a small or a large number. The rows are written
// into the program's database as an import leaves it; then the start's
// import marking runs, the ORM fetches every row, and every test report goes
// through the HL7 message builder and the data hub's record builder.
// No row may be added or lost, every test report must end marked with every
// other stored value as it was, the QC rows untouched, and the messages
// whole, with no frame byte in a message body.
#include "fuzzcheck.h"

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/TestReport.h"
#include "Lis/hl7message.h"
#include "Plexa/Thread/plexarecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The input read front to back; past its end every read gives zeros.
class Input
{
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    QByteArray bytes(int n)
    {
        const int take = int(qMin<size_t>(size_t(n), m_size - qMin(m_pos, m_size)));
        const QByteArray out(reinterpret_cast<const char*>(m_data) + m_pos, take);
        m_pos += size_t(take);
        return out;
    }
    qint64 number()
    {
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        return qint64(v);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Texts the program itself writes, so that the builders' own roads are
// reached: species, sub-item lists, results, ranges, sliders, sexes.
const char* const kWords[] = {
    "Dog", "Cat", "Horse", "Other", "Unknown", "aPTT;PT;FIB;TT", "aPTT/PT/FIB/TT", "aPTT;PT", "PT", "FIB", "TT",
    "ACT", "aPTT", "30.1;18.2;2.10;20.3", "NoCoag;18.2", "NoCoag", ">600;<5", "21.0~59.0;15.0~34.0;1.00~3.20;12.0~33.0",
    "1.00~3.20", "0.4;0.3;0.5;0.4", "nan;inf", "Male", "Female", "DEA 1.1+", "A", "AB", "Admin", "; ;;", "2.5 g/L",
    "250 mg/dL", "|^~\\&\r\n", "Tom\x1c\r\x0bMSH|",
};

QVariant value(Input& in)
{
    switch (in.byte() % 8) {
    case 0: return QVariant();
    case 1: return QVariant(qlonglong(qint8(in.byte())));
    case 2: return QVariant(qlonglong(in.number()));
    case 3: {
        const qint64 bits = in.number();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    case 4: return QVariant(QString::fromUtf8(in.bytes(in.byte() % 64)));
    case 5: return QVariant(in.bytes(in.byte() % 32));
    case 6: {
        // A time as the program writes it, or in a form of another writer.
        const QDateTime t = QDateTime(QDate(1990, 1, 1), QTime(0, 0)).addSecs(qint64(quint32(in.number())));
        switch (in.byte() % 3) {
        case 0: return QVariant(t.toString(Qt::ISODateWithMs));
        case 1: return QVariant(t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        default: return QVariant(t.toString(QStringLiteral("yyyyMMdd")));
        }
    }
    default: return QVariant(QString::fromLatin1(kWords[in.byte() % (sizeof kWords / sizeof kWords[0])]));
    }
}

QVariant key(Input& in)
{
    switch (in.byte() % 8) {
    case 1: return QVariant(qlonglong(0));
    case 2: return QVariant(-qlonglong(in.byte()) - 1);
    case 3: return QVariant(qlonglong(in.byte()) + 1);
    case 4: return QVariant(qlonglong(in.number()));
    case 5: return QVariant(qlonglong(2147483647) + qint8(in.byte()));
    default: return QVariant(QVariant::LongLong); // the database assigns it
    }
}

// Statements are parsed once for the whole run: parsing the wide ones
// would cost most of each input.
QSqlQuery& prepared(QSqlDatabase& db, const QString& sql)
{
    static QHash<QString, QSharedPointer<QSqlQuery>> cache;
    QSharedPointer<QSqlQuery>& q = cache[sql];
    if (!q) {
        q = QSharedPointer<QSqlQuery>::create(db);
        q->setForwardOnly(true);
        check(q->prepare(sql));
    }
    return *q;
}

template <class T>
QStringList valueColumns()
{
    QStringList names;
    for (const auto* c : qx::QxClass<T>::getSingleton()->valueColumns())
        names << c->getName();
    return names;
}

// Writes up to `most` rows of T; the number of rows the database took (a
// key given twice is refused, as it would be in any file).
template <class T>
int writeRows(QSqlDatabase& db, Input& in, int most)
{
    const QString table = qx::QxClass<T>::getSingleton()->getName();
    const QStringList columns = valueColumns<T>();
    QStringList marks;
    for (int i = 0; i <= columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery& q = prepared(db, QStringLiteral("INSERT INTO %1 (id, %2) VALUES (%3)")
                                    .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    const int rows = in.byte() % (most + 1);
    int stored = 0;
    for (int r = 0; r < rows; ++r) {
        q.bindValue(0, key(in));
        for (int c = 0; c < columns.size(); ++c)
            q.bindValue(c + 1, value(in));
        stored += q.exec() ? 1 : 0;
    }
    return stored;
}

QList<QVariantList> select(QSqlDatabase& db, const QString& sql)
{
    QList<QVariantList> rows;
    QSqlQuery& q = prepared(db, sql);
    check(q.exec());
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows << row;
    }
    q.finish();
    return rows;
}

// Every stored value of the table but the import mark, with its type.
QString snapshotSql(const QString& table, const QStringList& columns)
{
    QStringList picked {QStringLiteral("id")};
    for (const QString& c : columns)
        if (c != QLatin1String("isImport"))
            picked << c << QStringLiteral("typeof(%1)").arg(c);
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(picked.join(QStringLiteral(", ")), table);
}

void checkHl7(const TestReport& report)
{
    HL7Message message;
    const HL7Message::Build built = HL7Message::fromTestReport(report, QStringLiteral("SN0001"), message);
    if (built != HL7Message::Build::Built) {
        check(message.obxSegments.isEmpty());
        return;
    }
    // One segment per line, whatever the texts hold.
    const QString text = message.toString();
    check(text.count(QLatin1Char('\r')) == 3 + message.obxSegments.size());
    const QStringList segments = text.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    check(segments.size() == 3 + message.obxSegments.size());
    check(segments.at(0).startsWith(QLatin1String("MSH|")) && segments.at(1).startsWith(QLatin1String("PID|"))
          && segments.at(2).startsWith(QLatin1String("OBR|")));
    for (int i = 3; i < segments.size(); ++i)
        check(segments.at(i).startsWith(QLatin1String("OBX|")));
    // No frame byte in a message body: a text holding one would end the
    // frame early at the LIS, and what follows would read as a message.
    const QByteArray frame = message.toFrame();
    check(frame.startsWith('\x0b') && frame.endsWith("\x1c\x0d"));
    const QByteArray body = frame.mid(1, frame.size() - 3);
    check(!body.contains('\x0b') && !body.contains('\x1c'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    fuzzProgramRoot(QStringLiteral("fuzz_importedrows"));

    // A database as the program makes it, the default ranges included.
    setDbPauseMs(0);
    sqlInit(QStringLiteral("TQ310.db"));
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    QSqlQuery q(db);
    check(q.exec(QStringLiteral("PRAGMA synchronous = OFF")) && q.exec(QStringLiteral("PRAGMA journal_mode = MEMORY")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QStringList reportColumns = valueColumns<TestReport>();
    static const QStringList qcColumns = valueColumns<QCReport>();
    static const QString reportSnapshot = snapshotSql(QStringLiteral("TestReport"), reportColumns);
    static const QString qcSnapshot = snapshotSql(QStringLiteral("QCReport"), qcColumns);

    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    {
        QSqlQuery q(db);
        check(q.exec(QStringLiteral("DELETE FROM TestReport")) && q.exec(QStringLiteral("DELETE FROM QCReport")));
    }
    Input in(data, size);
    const int reports = writeRows<TestReport>(db, in, 6);
    const int qcs = writeRows<QCReport>(db, in, 3);
    const QList<QVariantList> reportsBefore = select(db, reportSnapshot);
    const QList<QVariantList> qcBefore = select(db, qcSnapshot);
    check(reportsBefore.size() == reports && qcBefore.size() == qcs);

    // The marking of the next start (without its settings key, whose
    // write starts the sync command and would cost most of a run).
    QString error;
    check(markImportedReports(error));
    check(select(db, reportSnapshot) == reportsBefore);
    check(select(db, qcSnapshot) == qcBefore);
    check(select(db, QStringLiteral("SELECT COUNT(*) FROM TestReport WHERE isImport IS NOT 1")).first().first().toInt()
          == 0);

    QList<QSharedPointer<TestReport>> fetched;
    check(qx::dao::fetch_all(fetched).type() == QSqlError::NoError);
    check(fetched.size() == reports);
    QList<QSharedPointer<QCReport>> fetchedQc;
    check(qx::dao::fetch_all(fetchedQc).type() == QSqlError::NoError);
    check(fetchedQc.size() == qcs);

    RecordInfoList records;
    for (int i = 0; i < fetched.size(); ++i) {
        const TestReport& r = *fetched.at(i);
        check(r.isImport);
        check(qlonglong(r.id) == reportsBefore.at(i).first().toLongLong());
        checkHl7(r);
        RecordInfom record;
        if (PlexaRecord::fromTestReport(r, record) == PlexaRecord::Build::Built)
            records.RecordInfo.push_back(record);
        else
            check(record.ResultParameters.empty());
    }
    if (!records.RecordInfo.empty()) {
        // The hub reads one JSON array of the records.
        const QJsonDocument doc = QJsonDocument::fromJson(PlexaRecord::jsonText(records));
        check(doc.isArray() && doc.array().size() == int(records.RecordInfo.size()));
    }
    return 0;
}
