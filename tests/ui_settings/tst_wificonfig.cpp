// The Wi-Fi function page: it shows the stored choice, a save stores it,
// sends the network settings back to the wired page and restarts the
// program through the start script, and Back asks before an unsaved choice
// is dropped.

#include "QueueMarks.h"
#include "TestSupport.h"

#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/WifiConfig/wificonfigwigdet.h"
#include "log/Log.h"

#include <QElapsedTimer>
#include <QRadioButton>

using namespace samplepages;

namespace {

const QString kNone = QStringLiteral("<none>");

QString ini(const QString& group, const QString& key)
{
    return Config::readIniPara(group, key, kNone, AppPaths::settingsFile());
}

void storeWifiEnable(const QString& value)
{
    if (value != kNone)
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("WifiEnable")}, {value},
                             AppPaths::settingsFile());
}

QString startMarker() { return AppPaths::appPath(QStringLiteral("started")); }

// A start script that leaves a mark, as the restart runs it.
void installStartScript()
{
    QVERIFY(tqtest::writeFile(AppPaths::appPath(QStringLiteral("AutoStart.sh")),
                              "#!/bin/sh\necho run > \"$TQ310_ROOT/started\"\n"));
    QFile::setPermissions(AppPaths::appPath(QStringLiteral("AutoStart.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The restart quits the application, which leaves every later event loop
// returning at once; a short run of the application's own loop clears that.
void clearQuit()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace

class TestWifiConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        m_page = new WifiConfigWigdet(&m_host);
        m_page->setGeometry(0, 0, 800, 1064);
        m_host.add(BaseWidget::WifiConfigPage, m_page);
        m_host.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        m_host.hideAll();
        QFile::remove(AppPaths::settingsFile());
        QFile::remove(startMarker());
    }

    void showingSelectsTheStoredChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("earlier"); // selected on an earlier visit
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no key") << kNone << "disable" << true;
        QTest::newRow("true") << "true" << "disable" << true;
        QTest::newRow("false") << "false" << "disable" << false;
        QTest::newRow("false, enable left selected") << "false" << "enable" << false;
        QTest::newRow("true, hide left selected") << "true" << "disable" << true;
    }
    void showingSelectsTheStoredChoice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, earlier);
        QFETCH(bool, enabled);
        const auto& f = m_page->form();
        QCOMPARE(f.label->text(), QString("启用/隐藏Wi-Fi功能"));
        QCOMPARE(f.radioButton_enable->text(), QString("启用"));
        QCOMPARE(f.radioButton_disable->text(), QString("隐藏"));
        QCOMPARE(f.pushButton_OK->caption(), QString("保存"));
        QCOMPARE(f.pushButton_back->caption(), QString("返回"));
        // An earlier visit left a choice unsaved (the page left without Back).
        (earlier == "enable" ? f.radioButton_enable : f.radioButton_disable)->click();
        storeWifiEnable(stored);
        m_host.switchTo(BaseWidget::WifiConfigPage);
        QCOMPARE(f.radioButton_enable->isChecked(), enabled);
        QCOMPARE(f.radioButton_disable->isChecked(), !enabled);
        // Showing the stored choice is no change of the operator's.
        QVERIFY(!m_page->isChanged());
        QCOMPARE(clickAnsweringQuestion(f.pushButton_back, true), QString());
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::AdvancedMaintenancePage});
    }

    void okStoresAndRestarts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("wifiEnable");
        QTest::newRow("hide") << "true" << "disable" << "false";
        QTest::newRow("enable") << "false" << "enable" << "true";
        QTest::newRow("unchanged") << "true" << "none" << "true";
    }
    void okStoresAndRestarts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, choice);
        QFETCH(QString, wifiEnable);
        installStartScript();
        m_page->setRestartDelay(300);
        storeWifiEnable(stored);
        tqtest::writeIni("Network", {"NetworkPage"}, {1}, AppPaths::settingsFile());
        m_host.switchTo(BaseWidget::WifiConfigPage);
        const auto& f = m_page->form();
        if (choice == "disable")
            f.radioButton_disable->click();
        if (choice == "enable")
            f.radioButton_enable->click();

        // The box has no button and holds the page until the restart.
        QString seen;
        bool buttonShown = true;
        bool restartedEarly = true;
        onOkBox([&] {
            seen = okBoxText();
            buttonShown = false;
            for (QAbstractButton* b : okBox()->findChildren<QAbstractButton*>())
                buttonShown = buttonShown || b->isVisible();
            restartedEarly = QFile::exists(startMarker());
        });
        f.pushButton_OK->click();
        clearQuit();
        QCOMPARE(seen, QString("保存成功,仪器将自动重启"));
        QVERIFY(!buttonShown);
        QVERIFY(!restartedEarly);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(startMarker()), 5000);
        DialogSingleton::getInstance()->hideDlg();

        QCOMPARE(ini("AreaConfig", "WifiEnable"), wifiEnable);
        QCOMPARE(ini("Network", "NetworkPage"), QString("0"));
        QVERIFY(!m_page->isChanged());
        QVERIFY(m_host.requests.isEmpty());
    }

    // The restart waits two seconds after the save.
    void restartFollowsAfterTwoSeconds()
    {
        installStartScript();
        WifiConfigWigdet fresh(&m_host); // the page's own delay
        fresh.setGeometry(0, 0, 800, 1064);
        fresh.show();
        QElapsedTimer clock;
        clock.start();
        fresh.form().pushButton_OK->click(); // the modal box returns with the restart
        const qint64 held = clock.elapsed();
        clearQuit();
        DialogSingleton::getInstance()->hideDlg();
        QVERIFY2(held >= 2000, QByteArray::number(held).constData());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(startMarker()), 5000);
    }

    // A save that does not reach the file restarts nothing.
    void failedSaveRestartsNothing()
    {
        installStartScript();
        m_page->setRestartDelay(100);
        m_host.switchTo(BaseWidget::WifiConfigPage);
        m_page->form().radioButton_disable->click();
        QFile::remove(AppPaths::settingsFile());
        QVERIFY(QDir().mkpath(AppPaths::settingsFile())); // a folder where the file should be
        QCOMPARE(clickReadingOkBox(m_page->form().pushButton_OK), QString("保存失败"));
        // Past the 100 ms restart a save starts. The restart syncs first; the
        // refused save has done its writing (and syncing) by its log line.
        QVERIFY(tqtest::passTimers(m_page, 300));
        QDir().rmdir(AppPaths::settingsFile());
        const QString log = tqtest::logText("main");
        QVERIFY(log.contains("WifiEnable not saved"));
        QVERIFY(!log.mid(log.lastIndexOf("WifiEnable not saved")).contains("sync start"));
        QVERIFY(!QFile::exists(startMarker()));
        QVERIFY(m_page->isChanged());
    }

    void backAsksAfterAChange_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("OK drops the choice") << true;
        QTest::newRow("Cancel keeps it") << false;
    }
    void backAsksAfterAChange()
    {
        QFETCH(bool, answer);
        storeWifiEnable("true");
        m_host.switchTo(BaseWidget::WifiConfigPage);
        const auto& f = m_page->form();
        f.radioButton_disable->click();
        QVERIFY(m_page->isChanged());
        QCOMPARE(clickAnsweringQuestion(f.pushButton_back, answer), QString("确认不保存？"));
        if (answer) {
            QCOMPARE(m_host.requests, QList<int>{BaseWidget::AdvancedMaintenancePage});
            QVERIFY(f.radioButton_enable->isChecked());
        } else {
            QVERIFY(m_host.requests.isEmpty());
            QVERIFY(f.radioButton_disable->isChecked());
            // The choice is still unsaved: the next Back asks again.
            QCOMPARE(clickAnsweringQuestion(f.pushButton_back, true), QString("确认不保存？"));
            QCOMPARE(m_host.requests, QList<int>{BaseWidget::AdvancedMaintenancePage});
        }
        QCOMPARE(ini("AreaConfig", "WifiEnable"), QString("true"));
        QCOMPARE(ini("Network", "NetworkPage"), kNone);
        QVERIFY(!QFile::exists(startMarker()));
    }

private:
    PageHost m_host;
    WifiConfigWigdet* m_page = nullptr;
};

TQ_TEST_MAIN(TestWifiConfig)
#include "tst_wificonfig.moc"
