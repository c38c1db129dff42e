// The boot screen's kernel-image check: an old kernel (build 16 or lower)
// gets a waiting image of at least 12 MiB written once, then the board
// reboots; a new kernel, a short image or an unknown build are left alone.
// Own executable: the reboot quits the application's event loop.

#include "TestSupport.h"

#include "Global/devversion.h"
#include "Widget/bootwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QFile>

// Runs BootWidget::upgradeKernel() against faked uname, dd and reboot tools and checks its return
// value, the stored kernel version, the log, the recorded tool calls and the fate of the image.
// Each table row sets the tools' behaviour through environment variables and puts an image of the
// given size under a fresh test root. The check then runs twice on that root with two widgets, so
// the second run starts from what the first one left behind.
class TestBootKernel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
    }
    // Qt Test calls this after each data row; without the unsets, one row's faked exit codes would
    // still be in the environment afterwards.
    void cleanup()
    {
        qunsetenv("TQ310_FAKE_UNAME_STDOUT");
        qunsetenv("TQ310_FAKE_UNAME_EXIT");
        qunsetenv("TQ310_FAKE_DD_EXIT");
        spdlog_deinit();
        m_root.reset();
    }

    void kernelImageRules_data()
    {
        QTest::addColumn<QByteArray>("uname");
        QTest::addColumn<QByteArray>("unameExit");
        QTest::addColumn<qint64>("imageSize"); // -1: no image
        QTest::addColumn<QByteArray>("ddExit");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("rebooted");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("logLine");

        const QByteArray b16 = "#16 SMP PREEMPT Mon Mar 6 10:12:01 CST 2023";
        const QByteArray b17 = "#17 SMP PREEMPT Tue Aug 1 09:30:44 CST 2023";
        QTest::newRow("build 17 keeps its kernel")
            << b17 << QByteArray("0") << qint64(12582912) << QByteArray("0") << false << false << "17"
            << "kVersion >= 17";
        // The limit is 12 * 1024 * 1024 = 12582912 bytes and is inclusive: this row sits one byte
        // below it, the next one exactly on it.
        QTest::newRow("build 16, image one byte short of 12 MiB")
            << b16 << QByteArray("0") << qint64(12582911) << QByteArray("0") << false << false << "16"
            << "kernel file size < 12M size:12582911";
        QTest::newRow("build 16, image of 12 MiB")
            << b16 << QByteArray("0") << qint64(12582912) << QByteArray("0") << true << true << "16"
            << "upgradeKernel";
        QTest::newRow("build 16, no image")
            << b16 << QByteArray("0") << qint64(-1) << QByteArray("0") << false << false << "16"
            << "kernel file not exists";
        QTest::newRow("dd fails: no reboot, image kept")
            << b16 << QByteArray("0") << qint64(12582912) << QByteArray("1") << false << false << "16"
            << "upgradeKernel";
        // The output alone would read as build 1, old enough for a write; the empty version
        // expected here shows that the exit code overrules the text.
        QTest::newRow("uname fails: build unknown")
            << QByteArray("#1 SMP") << QByteArray("1") << qint64(12582912) << QByteArray("0") << false << false
            << QString() << "kernel info:";
        QTest::newRow("no build number: build unknown")
            << QByteArray("SMP PREEMPT") << QByteArray("0") << qint64(12582912) << QByteArray("0") << false
            << false << QString() << "kernel info:SMP PREEMPT";
    }

    void kernelImageRules()
    {
        QFETCH(QByteArray, uname);
        QFETCH(QByteArray, unameExit);
        QFETCH(qint64, imageSize);
        QFETCH(QByteArray, ddExit);
        QFETCH(bool, written);
        QFETCH(bool, rebooted);
        QFETCH(QString, version);
        QFETCH(QString, logLine);

        qputenv("TQ310_FAKE_UNAME_STDOUT", uname);
        qputenv("TQ310_FAKE_UNAME_EXIT", unameExit);
        qputenv("TQ310_FAKE_DD_EXIT", ddExit);
        const QString image = m_root->path("kernel/boot.fex");
        // A size of -1 leaves the file out. Otherwise an empty file is created first, because
        // resize() does not create one.
        if (imageSize >= 0) {
            QVERIFY(tqtest::writeFile(image, QByteArray()));
            QFile f(image);
            QVERIFY(f.resize(imageSize));
        }
        // The version lives in a singleton that outlasts a row, so a marker is set first: an
        // expected empty version then proves that the check cleared it.
        DevVersion::getInstance()->m_kernelVersion = QStringLiteral("x");

        BootWidget boot;
        boot.setSleeper([](unsigned) {});
        // True means the boot goes on, false that a reboot was requested.
        QCOMPARE(boot.upgradeKernel(), !rebooted);
        QCOMPARE(DevVersion::getInstance()->m_kernelVersion, version);
        QVERIFY2(tqtest::logText("main").contains(logLine), qPrintable(tqtest::logText("main")));

        const QList<QStringList> dd = tqtest::ToolCalls::of("dd");
        const bool ddRan = !dd.isEmpty();
        // A failing dd was still started, so it counts as run although nothing was written.
        QCOMPARE(ddRan, written || ddExit != "0");
        if (ddRan) {
            QCOMPARE(dd.size(), 1);
            QCOMPARE(dd.first(), (QStringList{"if=" + image, "of=" + m_root->sysPath("/dev/mmcblk0p6"),
                                              "bs=512"}));
        }
        QCOMPARE(tqtest::ToolCalls::of("reboot").size(), rebooted ? 1 : 0);
        // The image is gone after a successful write and stays after a refused or failed one.
        QCOMPARE(QFile::exists(image), imageSize >= 0 && !written);

        // A written image is never written again, whatever the running build.
        tqtest::ToolCalls::clear();
        BootWidget again;
        again.setSleeper([](unsigned) {});
        QVERIFY(again.upgradeKernel());
        // After a failed dd the image is still there, so the second run tries once more and
        // dd.size() is 1; in the rows that never started dd it is 0.
        QCOMPARE(tqtest::ToolCalls::of("dd").size(), written ? 0 : dd.size());
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestBootKernel)
#include "tst_bootkernel.moc"
