// Sample-ID numbering and the small text utilities.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

void setPersonalise(int numberType, int startUp, const QString& prefix, const QString& previous)
{
    tqtest::writeIni("Personalise", {"PidNumberType", "PidStartUpType", "PidPrefix", "PreviousPid"},
                         {numberType, startUp, prefix, previous}, AppPaths::settingsFile());
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so a row works in
// a TestRoot of its own and has to write the settings it needs.
class TestPid : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<tqtest::TestRoot>(); }
    void cleanup() { m_root.reset(); }

    void successor_data()
    {
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("next");
        // Only the last four digits count, and they wrap without a carry: X19999 splits into X1
        // and 9999, which gives X10000. Text without a usable number at its end starts at 0001,
        // and a short number is padded to four digits.
        QTest::newRow("AB0099") << "AB0099" << "AB0100";
        QTest::newRow("wraps to 0000") << "AB9999" << "AB0000";
        QTest::newRow("head keeps its digits") << "X19999" << "X10000";
        QTest::newRow("no number") << "ABCD" << "0001";
        QTest::newRow("number inside") << "AB12CD" << "AB0001";
        QTest::newRow("short") << "12" << "0013";
        QTest::newRow("empty") << "" << "0001";
    }
    void successor()
    {
        QFETCH(QString, pid);
        QFETCH(QString, next);
        // Type 1 counts on from the id passed in; no settings are written here that could switch
        // the numbering off.
        QCOMPARE(Config::pidAutoNumber(pid, 1), next);
    }

    void proposal_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("startUp");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        // Number type 1 yields an empty proposal whatever prefix and previous id are stored.
        QTest::newRow("by hand") << 1 << 0 << "AB" << "AB0041" << 0 << "";
        QTest::newRow("by hand, type 1") << 1 << 0 << "AB" << "AB0041" << 1 << "";
        QTest::newRow("begin again") << 0 << 0 << "AB" << "AB0041" << 0 << "AB0001";
        // Continuing takes the head from the previous id, so the stored prefix CD plays no part
        // until there is no previous id, as in the next row.
        QTest::newRow("continue") << 0 << 1 << "CD" << "AB0041" << 0 << "AB0042";
        QTest::newRow("continue, nothing before") << 0 << 1 << "CD" << "" << 0 << "CD0001";
        QTest::newRow("other type") << 0 << 0 << "AB" << "" << 7 << "0001";
    }
    void proposal()
    {
        QFETCH(int, numberType);
        QFETCH(int, startUp);
        QFETCH(QString, prefix);
        QFETCH(QString, previous);
        QFETCH(int, type);
        QFETCH(QString, expected);
        setPersonalise(numberType, startUp, prefix, previous);
        // No row expects anything built on ZZ0005, so a proposal that used the passed id would
        // fail here.
        QCOMPARE(Config::pidAutoNumber("ZZ0005", type), expected);
    }

    void missingSettingsGiveTheFirstNumber() { QCOMPARE(Config::pidAutoNumber(QString(), 0), QString("0001")); }

    void restartNumberingEmptiesThePrevious()
    {
        setPersonalise(0, 1, "Q", "AB0041");
        QCOMPARE(Config::pidAutoNumber(QString(), 2), QString("Q0001"));
        // The default "x" tells a key stored empty from a key that is missing.
        QCOMPARE(Config::readIniPara("Personalise", "PreviousPid", "x", AppPaths::settingsFile()), QString());
        // With AB0041 still stored this would give AB0042.
        QCOMPARE(Config::pidAutoNumber(QString(), 0), QString("Q0001"));
    }

    void textUtilities()
    {
        QCOMPARE(Config::chineseTextCount(QString::fromUtf8("小白abc")), 2);
        QCOMPARE(Config::chineseTextCount(QString()), 0);
        const QString age = QString::fromUtf8("12岁");
        QCOMPARE(Config::retainDigits(age), QString("12"));
        QCOMPARE(Config::retainChars(age), QString::fromUtf8("岁"));
        // U+FF11 is the full-width digit one: digits are told by their Unicode class, not by the
        // range 0 to 9.
        const QString wide = QString(QChar(0xFF11)) + "a";
        QCOMPARE(Config::retainDigits(wide), QString(QChar(0xFF11)));
        QCOMPARE(Config::retainChars(wide), QString("a"));
    }

    void breakLayoutKeepsTheWidgets()
    {
        QWidget w;
        auto* layout = new QVBoxLayout(&w);
        // A QPointer turns null when its label is destroyed, so a deleted label shows up as a
        // failed check, not as a dangling pointer.
        QList<QPointer<QLabel>> labels;
        for (int i = 0; i < 3; ++i) {
            labels.append(new QLabel(&w));
            layout->addWidget(labels.last());
        }
        Config::breakLayout(&w);
        QVERIFY(!w.layout());
        for (const auto& l : labels) {
            QVERIFY(l);
            QCOMPARE(l->parentWidget(), &w);
        }
        // A widget that has no layout left and a null widget must both be accepted.
        Config::breakLayout(&w);
        Config::breakLayout(nullptr);
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestPid)
#include "tst_pid.moc"
