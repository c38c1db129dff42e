// The control board's power switch through sysfs GPIO files in the sysroot.

#include "Config/iocontrol.h"
#include "TestSupport.h"

#include <QDir>

// Drives the IoControl singleton inside a scratch sysroot and reads back the sysfs files it wrote.
// The first switch of pin 271 exports it and sets its direction, later ones touch its value alone,
// and text that is not a number must leave the GPIO folder empty. Each test makes its own TestRoot
// first, because the singleton outlives a test while the files must start fresh.
class TstIoControl : public QObject
{
    Q_OBJECT
private slots:
    void firstSwitchExports();
    void laterSwitchesWriteValueOnly();
    void refusesNonNumericLine_data();
    void refusesNonNumericLine();
};

void TstIoControl::firstSwitchExports()
{
    tqtest::TestRoot root;
    // The pin folder is made by hand: writing to a plain export file creates nothing, whereas the
    // kernel would add gpio271 itself.
    QDir().mkpath(root.sysPath(QStringLiteral("/sys/class/gpio/gpio271")));
    IoControl::getInstance()->setMcuPowerSta(false);
    QCOMPARE(tqtest::readFile(root.sysPath(QStringLiteral("/sys/class/gpio/export"))), QByteArray("271"));
    QCOMPARE(tqtest::readFile(root.sysPath(QStringLiteral("/sys/class/gpio/gpio271/direction"))), QByteArray("out"));
    QCOMPARE(tqtest::readFile(root.sysPath(QStringLiteral("/sys/class/gpio/gpio271/value"))), QByteArray("0"));
    // No shell was started for it.
    QVERIFY(tqtest::ToolCalls::all().isEmpty());
}

void TstIoControl::laterSwitchesWriteValueOnly()
{
    tqtest::TestRoot root;
    const QString value = root.sysPath(QStringLiteral("/sys/class/gpio/gpio271/value"));
    // An existing value file makes the pin look already exported.
    QVERIFY(tqtest::writeFile(value, "0"));
    IoControl::getInstance()->setMcuPowerSta(true);
    QCOMPARE(tqtest::readFile(value), QByteArray("1")); // one byte, no line end
    QVERIFY(!QFile::exists(root.sysPath(QStringLiteral("/sys/class/gpio/export"))));
    IoControl::getInstance()->setMcuPowerSta(false);
    QCOMPARE(tqtest::readFile(value), QByteArray("0"));
}

void TstIoControl::refusesNonNumericLine_data()
{
    QTest::addColumn<QString>("io");
    QTest::newRow("path") << "../../../etc/x";
    QTest::newRow("shell text") << "1; reboot";
    QTest::newRow("empty") << "";
}

void TstIoControl::refusesNonNumericLine()
{
    QFETCH(QString, io);
    tqtest::TestRoot root;
    QDir().mkpath(root.sysPath(QStringLiteral("/sys/class/gpio")));
    IoControl::getInstance()->setIoState(io, true);
    IoControl::getInstance()->exportIo(io, QStringLiteral("out"));
    QVERIFY(!QFile::exists(root.sysPath(QStringLiteral("/sys/class/gpio/export"))));
    // Catches what the export check alone would miss, such as a pin folder created under the bad
    // name.
    QCOMPARE(QDir(root.sysPath(QStringLiteral("/sys/class/gpio"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

TQ_TEST_MAIN(TstIoControl)
#include "tst_iocontrol.moc"
