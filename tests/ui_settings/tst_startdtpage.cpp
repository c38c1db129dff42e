// The wizard's date and time page: the defaults of each language, the
// region's time synchronisation switch, the order in which OK writes the
// wizard's choices (settings, remembered network, clock), the cleared
// first-start mark and the restart after it, the failures that keep the
// wizard, and Back's question.
//
// The order of the writes is watched from outside: stand-ins for sync, date
// and hwclock placed before the recording ones copy the settings file at
// every call (and, when asked, the database at every sync) and stamp it with
// the wall clock, as every settings write ends with a sync.

#include "QueueMarks.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "FakeTools.h"
#include "TestSupport.h"
#include "fileworkfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/WirelessNetworkReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/timewidget.h"
#include "Widget/Setting/Start/startdtsettingwidget.h"
#include "Widget/Setting/Start/startsettingvar.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>

#include <memory>

namespace {

const QString kNone = QStringLiteral("<none>");

QString ini(const QString& group, const QString& key)
{
    return Config::readIniPara(group, key, kNone, AppPaths::settingsFile());
}

QString observedDir() { return AppPaths::appPath(QStringLiteral("observed")); }
QString restartMarker() { return AppPaths::appPath(QStringLiteral("restarted")); }

// Copies the settings file (and the database when TQ310_OBSERVE_DB names it)
// at each call, stamped, then hands over to the recording stand-in.
const char* const kObserver = R"(#!/usr/bin/env bash
n=${0##*/}
d="$TQ310_ROOT/observed"
i=0
[ -f "$d/count" ] && read -r i <"$d/count"
i=$((i + 1))
printf '%s\n' "$i" >"$d/count"
t=${EPOCHREALTIME/,/.}
printf '%s %s %s\n' "$n" "$t" "$*" >"$d/$i.call"
if [ -f "$TQ310_OBSERVE_INI" ]; then
  while IFS= read -r l || [ -n "$l" ]; do printf '%s\n' "$l"; done <"$TQ310_OBSERVE_INI" >"$d/$i.ini"
fi
# The database only at the syncs: a copy at date and hwclock would eat into
# the time the clock commands have.
if [ "$n" = sync ] && [ -n "${TQ310_OBSERVE_DB:-}" ] && [ -f "$TQ310_OBSERVE_DB" ]; then
  cp "$TQ310_OBSERVE_DB" "$d/$i.db"
fi
exec "$TQ310_FAKEBIN/$n" "$@"
)";

// One observed call: the tool, its wall-clock stamp in ms, its arguments,
// the settings (group/key -> value) and the database copy at that moment.
struct Observed
{
    QString tool;
    double atMs = 0;
    QString args;
    QMap<QString, QString> settings;
    QString db;
};

QMap<QString, QString> parseIni(const QByteArray& text)
{
    QMap<QString, QString> out;
    QString group;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
        } else if (line.contains(QLatin1Char('='))) {
            const int eq = line.indexOf(QLatin1Char('='));
            out.insert(group + QLatin1Char('/') + line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
        }
    }
    return out;
}

QList<Observed> observed()
{
    QList<Observed> calls;
    const int n = QString::fromLatin1(tqtest::readFile(observedDir() + "/count")).trimmed().toInt();
    for (int i = 1; i <= n; ++i) {
        const QString base = observedDir() + QStringLiteral("/%1").arg(i);
        const QString line = QString::fromUtf8(tqtest::readFile(base + ".call")).trimmed();
        Observed o;
        o.tool = line.section(QLatin1Char(' '), 0, 0);
        o.atMs = line.section(QLatin1Char(' '), 1, 1).toDouble() * 1000.0;
        o.args = line.section(QLatin1Char(' '), 2);
        o.settings = parseIni(tqtest::readFile(base + ".ini"));
        if (QFile::exists(base + ".db"))
            o.db = base + ".db";
        calls << o;
    }
    return calls;
}

// The first observed call at which the condition holds; -1 when none.
int firstWhere(const QList<Observed>& calls, const std::function<bool(const Observed&)>& holds)
{
    for (int i = 0; i < calls.size(); ++i)
        if (holds(calls.at(i)))
            return i;
    return -1;
}

// The table gone under the program's feet.
void dropNetworkTable()
{
    qx::QxSqlDatabase::closeAllDatabases();
    QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(), {QStringLiteral("DROP TABLE WirelessNetworkReport")}));
}

int rowsIn(const QString& dbFile)
{
    if (dbFile.isEmpty())
        return 0;
    return tqtest::selectSql(dbFile, QStringLiteral("SELECT id FROM WirelessNetworkReport")).size();
}

// The restart quits the application, which leaves every later event loop
// returning at once; a short run of the application's own loop clears that.
void clearQuit()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

struct Saved
{
    QString networkName;
    QString password; // clear
    QDateTime connectTime;
};

QList<Saved> savedNetworks()
{
    QList<QSharedPointer<WirelessNetworkReport>> rows;
    if (qx::dao::fetch_all(rows).isValid())
        return {};
    QList<Saved> out;
    for (const auto& r : rows) {
        Saved s;
        s.networkName = r->networkName;
        r->clearPassword(s.password);
        s.connectTime = r->connectTime;
        out << s;
    }
    return out;
}

} // namespace

class TestStartDtPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
        m_host.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_host);
        m_host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_host));
        m_path = qgetenv("PATH");
    }

    void init()
    {
        m_root = std::make_unique<tqtest::DatabaseTestRoot>();
        m_db = std::make_unique<tqtest::TestDatabase>();
        QVERIFY(tqtest::provisionTestKeys());
        QVERIFY(!qx::dao::create_table<WirelessNetworkReport>().isValid());
        // The table's zones, so that the page can point the system at them.
        for (const QString& id : MultiLanguage::zoneIds())
            QVERIFY(tqtest::writeFile(m_root->testRoot().sysPath("/usr/share/zoneinfo/" + id),
                                      tqtest::zoneFileData({})));
        QVERIFY(QDir().mkpath(m_root->testRoot().sysPath("/etc")));
        tqtest::writeIni("DeviceOption", {"Reset"}, {true}, AppPaths::settingsFile());
        // A start script that leaves a stamped mark, as the restart runs it.
        QVERIFY(tqtest::writeFile(AppPaths::appPath("AutoStart.sh"),
                                  "#!/usr/bin/env bash\nt=${EPOCHREALTIME/,/.}\nprintf '%s\\n' \"$t\" > \"$TQ310_ROOT/restarted\"\n"));
        QFile::setPermissions(AppPaths::appPath("AutoStart.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        *StartSettingVar::GetInstance() = StartSettingVar();
        MultiLanguage::getInstance()->switchLanguage(CHN);
        m_page = new StartDtSettingWidget(&m_host);
        m_page->setGeometry(0, 0, 800, 1280);
        m_page->hide();
    }

    void cleanup()
    {
        DialogSingleton::getInstance()->hideDlg();
        delete m_page;
        m_page = nullptr;
        qputenv("PATH", m_path);
        qunsetenv("TQ310_OBSERVE_DB");
        qunsetenv("TQ310_FAKE_HWCLOCK_EXIT");
        m_db.reset();
        m_root.reset();
    }

    void cleanupTestCase() { MultiLanguage::getInstance()->switchLanguage(CHN); }

    void form();
    void englishTexts();
    void defaultsOfTheLanguage_data();
    void defaultsOfTheLanguage();
    void defaultsOnlyOnFirstShowingOrNewLanguage();
    void regionTimeSync_data();
    void regionTimeSync();
    void okWritesInOrderThenClearsResetThenRestarts();
    void restartOnlyWhileTheStateHolds_data();
    void restartOnlyWhileTheStateHolds();
    void noNetworkJoinedNeedsNoDatabase();
    void rememberedNetworkUpdated();
    void databaseFailureKeepsTheWizard_data();
    void databaseFailureKeepsTheWizard();
    void failedClockWriteKeepsTheWizard_data();
    void failedClockWriteKeepsTheWizard();
    void zoneTheSystemRefusesKeepsTheWizard();
    void secondTapWhileSavingIsRefused();
    void clockBeyondLimitStillSaves();
    void backAsksOnlyAfterAChange_data();
    void backAsksOnlyAfterAChange();

private:
    void showPage()
    {
        m_page->show();
        QVERIFY(m_page->isVisible());
    }
    // The observing stand-ins before the recording ones on PATH.
    void observe(bool withDb)
    {
        const QString bin = AppPaths::appPath("observer-bin");
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(observedDir()));
        for (const char* tool : {"sync", "date", "hwclock"}) {
            const QString path = bin + "/" + tool;
            QVERIFY(tqtest::writeFile(path, kObserver));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("TQ310_FAKEBIN", tqtest::fakebinDir().toLocal8Bit());
        qputenv("TQ310_OBSERVE_INI", AppPaths::settingsFile().toLocal8Bit());
        if (withDb)
            qputenv("TQ310_OBSERVE_DB", m_db->file().toLocal8Bit());
        qputenv("PATH", bin.toLocal8Bit() + ":" + m_path);
    }
    // OK, the success box read as it shows; returns once the restart has
    // ended the box's loop.
    void pressOkToRestart(QString* text, QString* icon, bool* buttonShown, QString* resetAtBox)
    {
        samplepages::onOkBox([=] {
            *text = samplepages::okBoxText();
            *icon = filework::okBoxIcon();
            *buttonShown = filework::okBoxButtonShown();
            *resetAtBox = ini("DeviceOption", "Reset");
            // A box with a button is no success box: let it go, the
            // checks report it.
            if (*buttonShown)
                samplepages::pressOk();
        });
        m_page->form().pushButton_ok->click();
        clearQuit();
    }

    QWidget m_host;
    QByteArray m_path;
    std::unique_ptr<tqtest::DatabaseTestRoot> m_root;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    StartDtSettingWidget* m_page = nullptr;
};

void TestStartDtPage::form()
{
    const Ui_StartDtSettingWidget& f = m_page->form();
    QCOMPARE(m_page->size(), QSize(800, 1280));
    QCOMPARE(f.label->text(), QString("设置日期和时间"));
    QCOMPARE(f.label_10->text(), QString("时区"));
    QCOMPARE(f.label_11->text(), QString("格式"));
    QCOMPARE(f.label_9->text(), QString("时间"));
    QCOMPARE(f.checkBox_auto_sync->text(), QString("自动同步时间"));
    QCOMPARE(f.pushButton_ok->caption(), QString("完成"));
    QCOMPARE(f.pushButton_back->caption(), QString("返回"));
    QCOMPARE(f.pushButton_ok->geometry(), QRect(480, 1120, 224, 64));
    QCOMPARE(f.pushButton_back->geometry(), QRect(100, 1120, 224, 64));
    QCOMPARE(f.widget->geometry(), QRect(71, 162, 661, 631));
    QCOMPARE(f.widget_time->size(), QSize(530, 170));
    QCOMPARE(f.comboBox_fmt->count(), 2);
    QCOMPARE(f.comboBox_fmt->itemText(0), QString("yyyy/MM/dd"));
    QCOMPARE(f.comboBox_fmt->itemText(1), QString("dd/MM/yyyy"));
    // The zone list of the language service, in its order.
    QStringList zones;
    for (int i = 0; i < f.comboBox_time_zone->count(); ++i)
        zones << f.comboBox_time_zone->itemText(i);
    QCOMPARE(zones.size(), 32);
    QCOMPARE(zones, MultiLanguage::getInstance()->getAllTimeZone());
}

void TestStartDtPage::englishTexts()
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    const auto back = qScopeGuard([] { MultiLanguage::getInstance()->switchLanguage(CHN); });
    StartDtSettingWidget page(&m_host);
    const Ui_StartDtSettingWidget& f = page.form();
    QCOMPARE(QStringList({f.label->text(), f.checkBox_auto_sync->text(), f.label_10->text(), f.label_11->text(),
                          f.label_9->text(), f.pushButton_ok->caption(), f.pushButton_back->caption()}),
             QStringList({"Set date and time", "Automatically synchronize time", "Time zone", "Format", "Time",
                          "Completed", "Back"}));
    page.setGeometry(0, 0, 800, 1280);
    page.show();
    page.form().checkBox_auto_sync->click();
    QCOMPARE(samplepages::clickAnsweringQuestion(page.form().pushButton_back, false), QString("Do not save?"));
    // A network that cannot be remembered.
    StartSettingVar::GetInstance()->ssid = QStringLiteral("lab");
    dropNetworkTable();
    QCOMPARE(samplepages::clickReadingOkBox(page.form().pushButton_ok), QString("Failed to save"));
}

void TestStartDtPage::defaultsOfTheLanguage_data()
{
    QTest::addColumn<int>("lan");
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<QString>("zone");
    const QString cn = QStringLiteral("yyyy/MM/dd");
    const QString other = QStringLiteral("dd/MM/yyyy");
    QTest::newRow("CHN") << 0 << cn << "Asia/Shanghai";
    QTest::newRow("EN") << 1 << other << "Europe/London";
    QTest::newRow("DE") << 2 << other << "Europe/London";
    QTest::newRow("ES") << 3 << other << "Europe/London";
    QTest::newRow("FRCA") << 4 << other << "Europe/London";
    QTest::newRow("FRFR") << 5 << other << "Europe/London";
    QTest::newRow("IT") << 6 << other << "Europe/London";
    QTest::newRow("TR") << 7 << other << "Europe/London";
    QTest::newRow("TH") << 8 << other << "Europe/London";
    QTest::newRow("RU") << 9 << other << "Europe/London";
    QTest::newRow("PTBR") << 10 << other << "Europe/London";
    QTest::newRow("CHT") << 11 << cn << "Asia/Shanghai";
    QTest::newRow("AR") << 12 << other << "Europe/London";
}

void TestStartDtPage::defaultsOfTheLanguage()
{
    QFETCH(int, lan);
    QFETCH(QString, fmt);
    QFETCH(QString, zone);
    StartSettingVar::GetInstance()->curLan = lan;
    showPage();
    const Ui_StartDtSettingWidget& f = m_page->form();
    QCOMPARE(f.comboBox_fmt->currentText(), fmt);
    QCOMPARE(MultiLanguage::getInstance()->getTimeZoneId(f.comboBox_time_zone->currentText()), zone);
    // The system follows the zone as the page shows, the editor the format.
    QCOMPARE(QString::fromUtf8(tqtest::linkText(m_root->testRoot().sysPath("/etc/localtime"))),
             "/usr/share/zoneinfo/" + zone);
    const Ui_TimeWidget& t = f.widget_time->form();
    QCOMPARE(t.frame_date->layout()->indexOf(t.frame_year) == 0, fmt == "yyyy/MM/dd");
    QCOMPARE(t.frame_date->layout()->indexOf(t.frame_day) == 0, fmt == "dd/MM/yyyy");
    // The defaults are no change of the operator's.
    QVERIFY(!m_page->isChanged());
}

void TestStartDtPage::defaultsOnlyOnFirstShowingOrNewLanguage()
{
    const Ui_StartDtSettingWidget& f = m_page->form();
    auto zoneId = [&] { return MultiLanguage::getInstance()->getTimeZoneId(f.comboBox_time_zone->currentText()); };
    StartSettingVar::GetInstance()->curLan = DE;
    showPage();
    QCOMPARE(zoneId(), QString("Europe/London"));
    const QString athens = MultiLanguage::getInstance()->getTimeZoneDesc("Europe/Athens");
    QVERIFY(!athens.isEmpty());
    f.comboBox_time_zone->setCurrentText(athens);
    f.comboBox_fmt->setCurrentIndex(0);
    f.checkBox_auto_sync->setChecked(false);
    QVERIFY(m_page->isChanged());
    QCOMPARE(QString::fromUtf8(tqtest::linkText(m_root->testRoot().sysPath("/etc/localtime"))),
             QString("/usr/share/zoneinfo/Europe/Athens"));

    // Back to the Wi-Fi page and Next again: the operator's choices stay.
    m_page->hide();
    showPage();
    QCOMPARE(zoneId(), QString("Europe/Athens"));
    QCOMPARE(f.comboBox_fmt->currentText(), QString("yyyy/MM/dd"));
    QVERIFY(!f.checkBox_auto_sync->isChecked());
    QCOMPARE(f.widget_time->form().frame_date->layout()->indexOf(f.widget_time->form().frame_year), 0);
    QVERIFY(!m_page->isChanged());

    // Another language chosen meanwhile: its defaults.
    m_page->hide();
    StartSettingVar::GetInstance()->curLan = CHT;
    showPage();
    QCOMPARE(zoneId(), QString("Asia/Shanghai"));
    QCOMPARE(f.comboBox_fmt->currentText(), QString("yyyy/MM/dd"));
    QVERIFY(f.checkBox_auto_sync->isChecked());

    // A page built anew shows the defaults again.
    delete m_page;
    m_page = new StartDtSettingWidget(&m_host);
    m_page->setGeometry(0, 0, 800, 1280);
    StartSettingVar::GetInstance()->curLan = DE;
    showPage();
    QCOMPARE(MultiLanguage::getInstance()->getTimeZoneId(m_page->form().comboBox_time_zone->currentText()),
             QString("Europe/London"));
    QCOMPARE(m_page->form().comboBox_fmt->currentText(), QString("dd/MM/yyyy"));
}

void TestStartDtPage::regionTimeSync_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("operatorOff"); // the operator turns a shown switch off
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("written");
    QTest::newRow("no key") << kNone << false << true << "true";
    QTest::newRow("on") << "true" << false << true << "true";
    QTest::newRow("on, turned off") << "true" << true << true << "false";
    QTest::newRow("off") << "false" << false << false << "false";
}

void TestStartDtPage::regionTimeSync()
{
    QFETCH(QString, stored);
    QFETCH(bool, operatorOff);
    QFETCH(bool, visible);
    QFETCH(QString, written);
    if (stored != kNone)
        tqtest::writeIni("AreaConfig", {"TimeSync"}, {stored}, AppPaths::settingsFile());
    StartSettingVar::GetInstance()->curLan = EN;
    showPage();
    QCheckBox* box = m_page->form().checkBox_auto_sync;
    QCOMPARE(box->isVisible(), visible);
    QCOMPARE(box->isChecked(), visible);
    if (operatorOff)
        box->click();
    m_page->setTimeSetting();
    QVERIFY(m_page->saveStartSetting());
    QCOMPARE(ini("AreaConfig", "TimeSync"), written);
}

void TestStartDtPage::okWritesInOrderThenClearsResetThenRestarts()
{
    StartSettingVar* var = StartSettingVar::GetInstance();
    var->curLan = DE;
    var->bWifiSw = true;
    var->bWifiAuto = false;
    var->ssid = QStringLiteral("lab-net");
    var->password = QStringLiteral("Phrase-7f3a-never-logged");
    showPage();
    const Ui_StartDtSettingWidget& f = m_page->form();
    const QString paris = MultiLanguage::getInstance()->getTimeZoneDesc("Europe/Paris");
    f.comboBox_time_zone->setCurrentText(paris);
    f.widget_time->setTime(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
    f.widget_time->form().pushButton_minute_up->click();
    observe(true);

    QString text, icon, resetAtBox;
    bool buttonShown = true;
    const double pressedAt = double(QDateTime::currentMSecsSinceEpoch());
    pressOkToRestart(&text, &icon, &buttonShown, &resetAtBox);
    QCOMPARE(text, QString("保存成功,仪器将自动重启"));
    QCOMPARE(icon, QString("ok"));
    QVERIFY(!buttonShown);
    QCOMPARE(resetAtBox, QString("true"));
    QTRY_VERIFY_WITH_TIMEOUT(!tqtest::readFile(restartMarker()).isEmpty(), 10000);
    const double restartedAt = QString::fromLatin1(tqtest::readFile(restartMarker())).trimmed().toDouble() * 1000.0;

    QCOMPARE(ini("DeviceOption", "CurLan"), QString("2"));
    QCOMPARE(ini("WIFI", "wifi_sw"), QString("1"));
    QCOMPARE(ini("WIFI", "wifi_auto"), QString("0"));
    QCOMPARE(ini("AreaConfig", "TimeSync"), QString("true"));
    QCOMPARE(ini("AreaConfig", "TimeZone"), QString("Europe/Paris"));
    QCOMPARE(ini("DeviceOption", "DateFmt"), QString("dd/MM/yyyy"));
    QCOMPARE(ini("DeviceOption", "Reset"), QString("false"));
    QCOMPARE(QString::fromUtf8(tqtest::linkText(m_root->testRoot().sysPath("/etc/localtime"))),
             QString("/usr/share/zoneinfo/Europe/Paris"));
    const QList<Saved> nets = savedNetworks();
    QCOMPARE(nets.size(), 1);
    QCOMPARE(nets.at(0).networkName, QString("lab-net"));
    QCOMPARE(nets.at(0).password, QString("Phrase-7f3a-never-logged"));

    const QList<Observed> calls = observed();
    auto has = [](const char* key) {
        return [key](const Observed& o) { return o.settings.contains(QString::fromLatin1(key)); };
    };
    const int curLan = firstWhere(calls, has("DeviceOption/CurLan"));
    const int wifiSw = firstWhere(calls, has("WIFI/wifi_sw"));
    const int wifiAuto = firstWhere(calls, has("WIFI/wifi_auto"));
    const int row = firstWhere(calls, [](const Observed& o) { return rowsIn(o.db) == 1; });
    const int timeSync = firstWhere(calls, has("AreaConfig/TimeSync"));
    const int timeZone = firstWhere(calls, has("AreaConfig/TimeZone"));
    const int dateFmt = firstWhere(calls, has("DeviceOption/DateFmt"));
    const int date = firstWhere(calls, [](const Observed& o) { return o.tool == "date"; });
    const int hwclock = firstWhere(calls, [](const Observed& o) { return o.tool == "hwclock"; });
    const int reset = firstWhere(calls, [](const Observed& o) { return o.settings.value("DeviceOption/Reset") == "false"; });
    const QList<int> order{curLan, wifiSw, wifiAuto, row, timeSync, timeZone, dateFmt, date, hwclock, reset};
    QVERIFY2(curLan >= 0, qPrintable(QString::number(calls.size())));
    for (int i = 1; i < order.size(); ++i)
        QVERIFY2(order.at(i) > order.at(i - 1) || (i == 4 && order.at(i) == order.at(i - 1)),
                 qPrintable(QStringLiteral("write %1 of %2 out of order").arg(i).arg(QString::number(order.at(i)))));
    // The row went in after wifi_auto's write had been synced.
    QCOMPARE(rowsIn(calls.at(wifiAuto).db), 0);
    // The clock got the edited time, a minute on and counted on since.
    const QDateTime clock = QDateTime::fromString(calls.at(date).args.mid(3), "yyyy-MM-dd hh:mm:ss");
    QVERIFY2(calls.at(date).args.startsWith("-s "), qPrintable(calls.at(date).args));
    QVERIFY2(clock >= QDateTime(QDate(2031, 5, 6), QTime(7, 9, 9)) && clock < QDateTime(QDate(2031, 5, 6), QTime(7, 11)),
             qPrintable(calls.at(date).args));
    QCOMPARE(calls.at(hwclock).args, QString("--utc --systohc"));

    // Reset clears a second after OK, the restart a second after that.
    QVERIFY2(calls.at(reset).atMs - pressedAt >= 999, qPrintable(QString::number(calls.at(reset).atMs - pressedAt)));
    QVERIFY2(restartedAt - calls.at(reset).atMs >= 999,
             qPrintable(QString::number(restartedAt - calls.at(reset).atMs)));

    const QString logs = tqtest::logText("main") + tqtest::logText("sql");
    QVERIFY(logs.contains("wifi ssid:lab-net"));
    QVERIFY(!logs.contains("Phrase-7f3a-never-logged"));
    QVERIFY(!tqtest::readFile(m_db->file()).contains("Phrase-7f3a-never-logged"));
}

void TestStartDtPage::restartOnlyWhileTheStateHolds_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("page gone") << "page gone";
    QTest::newRow("mark set again") << "mark set again";
}

// Between the cleared mark and the restart other handlers run: one that
// deletes the page or sets the mark again stops the restart.
void TestStartDtPage::restartOnlyWhileTheStateHolds()
{
    QFETCH(QString, meanwhile);
    StartSettingVar::GetInstance()->curLan = EN;
    showPage();
    int syncsAtBox = -1;
    QString failure;
    QTimer act;
    act.setSingleShot(true);
    connect(&act, &QTimer::timeout, [&] {
        // Inside the wait after the cleared mark.
        QCOMPARE(ini("DeviceOption", "Reset"), QString("false"));
        if (meanwhile == "page gone") {
            delete m_page;
            m_page = nullptr;
            DialogSingleton::getInstance()->hideDlg();
        } else {
            tqtest::writeIni("DeviceOption", {"Reset"}, {true}, AppPaths::settingsFile());
            ++syncsAtBox;
            // The failure box that follows; without one the success box is
            // let go after a while, so a fault cannot hold the run.
            auto* poll = new QTimer(&m_host);
            auto* since = new QElapsedTimer;
            since->start();
            connect(poll, &QTimer::timeout, [&, poll, since] {
                const QString text = samplepages::okBoxText();
                if (text != QString("保存失败") && since->elapsed() < 10000)
                    return;
                poll->deleteLater();
                delete since;
                failure = text;
                if (filework::okBoxButtonShown())
                    samplepages::pressOk();
                else
                    DialogSingleton::getInstance()->hideDlg();
            });
            poll->start(5);
        }
    });
    samplepages::onOkBox([&] {
        syncsAtBox = tqtest::ToolCalls::of("sync").size();
        act.start(1500); // the mark clears at 1000 ms, the restart comes at 2000 ms
    });
    QPointer<StartDtSettingWidget> page = m_page;
    page->form().pushButton_ok->click();
    // Past the moment of the restart.
    QVERIFY(tqtest::passTimers(&m_host, 1500));
    // The mark's own write synced once; no restart (which syncs first).
    QCOMPARE(tqtest::ToolCalls::of("sync").size(), syncsAtBox + 1);
    QVERIFY(!QFile::exists(restartMarker()));
    if (meanwhile == "page gone") {
        QVERIFY(!page);
        QCOMPARE(ini("DeviceOption", "Reset"), QString("false"));
    } else {
        QCOMPARE(failure, QString("保存失败"));
        QCOMPARE(ini("DeviceOption", "Reset"), QString("true"));
        QVERIFY(page && page->isVisible());
    }
}

void TestStartDtPage::noNetworkJoinedNeedsNoDatabase()
{
    // A database that cannot even be opened: not asked.
    qx::QxSqlDatabase::closeAllDatabases();
    qx::QxSqlDatabase::getSingleton()->setDatabaseName(AppPaths::appPath("no/such/folder/x.db"));
    StartSettingVar::GetInstance()->curLan = CHN;
    showPage();
    QString text, icon, resetAtBox;
    bool buttonShown = true;
    pressOkToRestart(&text, &icon, &buttonShown, &resetAtBox);
    QCOMPARE(text, QString("保存成功,仪器将自动重启"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(restartMarker()), 10000);
    QCOMPARE(ini("WIFI", "wifi_sw"), QString("0"));
    QCOMPARE(ini("WIFI", "wifi_auto"), QString("0"));
    QCOMPARE(ini("AreaConfig", "TimeZone"), QString("Asia/Shanghai"));
    QCOMPARE(ini("DeviceOption", "DateFmt"), QString("yyyy/MM/dd"));
    QCOMPARE(ini("DeviceOption", "Reset"), QString("false"));
    QVERIFY(!tqtest::logText("main").contains("saveWifiInfo"));
}

void TestStartDtPage::rememberedNetworkUpdated()
{
    WirelessNetworkReport old;
    old.networkName = QStringLiteral("lab-net");
    QVERIFY(old.setClearPassword(QStringLiteral("old-phrase")));
    old.connectTime = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    QVERIFY(!qx::dao::save(old).isValid());
    WirelessNetworkReport other;
    other.networkName = QStringLiteral("lab-net-2");
    QVERIFY(!qx::dao::save(other).isValid());

    StartSettingVar* var = StartSettingVar::GetInstance();
    var->curLan = EN;
    var->ssid = QStringLiteral("lab-net");
    var->password = QStringLiteral("new-phrase");
    showPage();
    m_page->setTimeSetting();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(m_page->saveStartSetting());
    const QList<Saved> nets = savedNetworks();
    QCOMPARE(nets.size(), 2);
    QCOMPARE(nets.at(0).networkName, QString("lab-net"));
    QCOMPARE(nets.at(0).password, QString("new-phrase"));
    QVERIFY(nets.at(0).connectTime >= before);
    QCOMPARE(nets.at(1).networkName, QString("lab-net-2"));
}

void TestStartDtPage::databaseFailureKeepsTheWizard_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("lookup") << "no table";
    QTest::newRow("store") << "read-only table";
}

void TestStartDtPage::databaseFailureKeepsTheWizard()
{
    QFETCH(QString, failure);
    if (failure == "no table") {
        dropNetworkTable();
    } else {
        qx::QxSqlDatabase::closeAllDatabases();
        QVERIFY(tqtest::execSql(m_db->file(), {"CREATE TRIGGER refuse BEFORE INSERT ON WirelessNetworkReport "
                                               "BEGIN SELECT RAISE(FAIL, 'refused'); END"}));
    }
    StartSettingVar* var = StartSettingVar::GetInstance();
    var->curLan = EN;
    var->bWifiSw = true;
    var->bWifiAuto = true;
    var->ssid = QStringLiteral("lab-net");
    var->password = QStringLiteral("Phrase-91c2-never-logged");
    showPage();
    QString icon;
    bool buttonShown = false;
    samplepages::onOkBox([&] {
        icon = filework::okBoxIcon();
        buttonShown = filework::okBoxButtonShown();
    });
    QCOMPARE(samplepages::clickReadingOkBox(m_page->form().pushButton_ok), QString("保存失败"));
    QCOMPARE(icon, QString("warning"));
    QVERIFY(buttonShown);
    // Past the 1000 ms a restart would have taken to clear the mark.
    QVERIFY(tqtest::passTimers(m_page, 1500));
    QVERIFY(m_page->isVisible());
    QCOMPARE(ini("DeviceOption", "Reset"), QString("true"));
    QCOMPARE(ini("DeviceOption", "CurLan"), QString("1"));
    QCOMPARE(ini("WIFI", "wifi_sw"), QString("1"));
    QCOMPARE(ini("WIFI", "wifi_auto"), QString("1"));
    for (const char* key : {"AreaConfig/TimeSync", "AreaConfig/TimeZone", "DeviceOption/DateFmt"}) {
        const QString k = QString::fromLatin1(key);
        QCOMPARE(ini(k.section('/', 0, 0), k.section('/', 1)), kNone);
    }
    QVERIFY(tqtest::ToolCalls::of("date").isEmpty());
    QVERIFY(tqtest::ToolCalls::of("hwclock").isEmpty());
    QVERIFY(!QFile::exists(restartMarker()));
    const QString main = tqtest::logText("main");
    QVERIFY(main.contains("saveWifiInfo false"));
    QVERIFY(!tqtest::logText("sql").isEmpty());
    QVERIFY(!(main + tqtest::logText("sql")).contains("Phrase-91c2-never-logged"));
}

void TestStartDtPage::failedClockWriteKeepsTheWizard_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("date fails") << QByteArray("TQ310_FAKE_DATE_EXIT") << QByteArray("1");
    QTest::newRow("hwclock fails") << QByteArray("TQ310_FAKE_HWCLOCK_EXIT") << QByteArray("1");
    // Past the 1000 ms the two commands have.
    QTest::newRow("hwclock too slow") << QByteArray("TQ310_FAKE_HWCLOCK_SLEEP") << QByteArray("1.5");
}

// A clock that is not written is no save: "保存失败", the wizard stays with
// its first-start mark and nothing restarts; once the clock can be written
// OK saves again.
void TestStartDtPage::failedClockWriteKeepsTheWizard()
{
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, value);
    StartSettingVar::GetInstance()->curLan = EN;
    showPage();
    {
        tqtest::FakeToolEnv tools;
        tools.set(setting, value);
        QString icon;
        bool buttonShown = false;
        samplepages::onOkBox([&] {
            icon = filework::okBoxIcon();
            buttonShown = filework::okBoxButtonShown();
        });
        QCOMPARE(samplepages::clickReadingOkBox(m_page->form().pushButton_ok), QString("保存失败"));
        QCOMPARE(icon, QString("warning"));
        QVERIFY(buttonShown);
        // Past the 1000 ms a restart would have taken to clear the mark.
        QVERIFY(tqtest::passTimers(m_page, 1100));
        QVERIFY(m_page->isVisible());
        QCOMPARE(ini("DeviceOption", "Reset"), QString("true"));
        QVERIFY(!QFile::exists(restartMarker()));
        QCOMPARE(tqtest::ToolCalls::of("date").size(), 1);
        QVERIFY(tqtest::logText("main").contains("saveTime false"));
    }
    // The success box is enough: the page goes before its restart comes.
    samplepages::onOkBox([] { DialogSingleton::getInstance()->hideDlg(); });
    m_page->form().pushButton_ok->click();
    QCOMPARE(tqtest::ToolCalls::of("date").size(), 2);
    QVERIFY(tqtest::logText("main").contains("saveTime ok"));
}

// A zone the system does not take (its zone link a folder) is no save, as
// a clock that cannot be set: "保存失败", the wizard stays with its
// first-start mark, the zone is not stored and no clock is set in the old
// zone; once the zone can be linked OK saves it.
void TestStartDtPage::zoneTheSystemRefusesKeepsTheWizard()
{
    StartSettingVar::GetInstance()->curLan = EN;
    const QString link = m_root->testRoot().sysPath("/etc/localtime");
    QVERIFY(QDir().mkpath(link + "/held"));
    showPage();
    m_page->form().comboBox_time_zone->setCurrentText(MultiLanguage::getInstance()->getTimeZoneDesc("Europe/Paris"));
    QString icon;
    bool buttonShown = false;
    samplepages::onOkBox([&] {
        icon = filework::okBoxIcon();
        buttonShown = filework::okBoxButtonShown();
    });
    QCOMPARE(samplepages::clickReadingOkBox(m_page->form().pushButton_ok), QString("保存失败"));
    QCOMPARE(icon, QString("warning"));
    QVERIFY(buttonShown);
    // Past the 1000 ms a restart would have taken to clear the mark.
    QVERIFY(tqtest::passTimers(m_page, 1100));
    QVERIFY(m_page->isVisible());
    QCOMPARE(ini("DeviceOption", "Reset"), QString("true"));
    QCOMPARE(ini("AreaConfig", "TimeZone"), kNone);
    QVERIFY(QFileInfo(link).isDir());
    QVERIFY(tqtest::ToolCalls::of("date").isEmpty());
    QVERIFY(tqtest::ToolCalls::of("hwclock").isEmpty());
    QVERIFY(!QFile::exists(restartMarker()));

    QVERIFY(QDir(link).removeRecursively());
    samplepages::onOkBox([] { DialogSingleton::getInstance()->hideDlg(); });
    m_page->form().pushButton_ok->click();
    QCOMPARE(ini("AreaConfig", "TimeZone"), QString("Europe/Paris"));
    QCOMPARE(QString::fromUtf8(tqtest::linkText(link)), QString("/usr/share/zoneinfo/Europe/Paris"));
    QCOMPARE(tqtest::ToolCalls::of("date").size(), 1);
}

// A second tap on "完成" while the clock is being written (the date
// stand-in answers slowly) saves nothing again: one date, one hwclock, one
// success box, one restart; a tap on Back meanwhile does not leave.
void TestStartDtPage::secondTapWhileSavingIsRefused()
{
    tqtest::FakeToolEnv tools;
    tools.set("TQ310_FAKE_DATE_SLEEP", "0.1");
    // A start script that counts its runs.
    QVERIFY(tqtest::writeFile(AppPaths::appPath("AutoStart.sh"),
                              "#!/usr/bin/env bash\necho run >> \"$TQ310_ROOT/restarted\"\n"));
    StartSettingVar::GetInstance()->curLan = EN;
    showPage();
    IconButton* ok = m_page->form().pushButton_ok;

    // The second tap comes with the first events the save lets run: those
    // of the wait for the clock commands.
    // Back then takes the page away no more than OK saves again.
    QSignalSpy pageSwitches(m_page, &StartDtSettingWidget::sigPageSw);
    int hwclocksAtTap = -1;
    QTimer::singleShot(0, &m_host, [&] {
        hwclocksAtTap = tqtest::ToolCalls::of("hwclock").size();
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(m_page->form().pushButton_back, Qt::LeftButton);
    });
    // Every box as it shows; one with a button is answered.
    QStringList boxes;
    bool boxUp = false;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, [&] {
        const QString text = samplepages::okBoxText();
        if (text.isEmpty() || boxUp) {
            boxUp = !text.isEmpty();
            return;
        }
        boxUp = true;
        boxes << text;
        if (filework::okBoxButtonShown()) {
            samplepages::pressOk();
            boxUp = false;
        }
    });
    watch.start();
    ok->click();
    clearQuit();
    // Past the moment a second save's restart would come: armed once the
    // first restart has ended the clock wait it ran in.
    QVERIFY(tqtest::passTimers(&m_host, 2500));
    clearQuit();
    watch.stop();

    // The second tap came while the first save's clock was written.
    QCOMPARE(hwclocksAtTap, 0);
    QCOMPARE(tqtest::ToolCalls::of("date").size(), 1);
    QCOMPARE(tqtest::ToolCalls::of("hwclock").size(), 1);
    QCOMPARE(boxes, QStringList{"保存成功,仪器将自动重启"});
    QCOMPARE(pageSwitches.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(tqtest::readFile(restartMarker()), QByteArray("run\n"), 10000);
    QCOMPARE(ini("DeviceOption", "Reset"), QString("false"));
}

void TestStartDtPage::clockBeyondLimitStillSaves()
{
    StartSettingVar::GetInstance()->curLan = EN;
    showPage();
    TimeWidget* editor = m_page->form().widget_time;
    editor->setTime(QDateTime(QDate(2038, 1, 1), QTime(0, 0, 0)));
    editor->form().pushButton_second_up->click();
    m_page->setTimeSetting();
    QVERIFY(m_page->saveStartSetting());
    QVERIFY(tqtest::ToolCalls::of("date").isEmpty());
    QCOMPARE(ini("DeviceOption", "DateFmt"), QString("dd/MM/yyyy"));
    QVERIFY(!editor->bEdited);
}

void TestStartDtPage::backAsksOnlyAfterAChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing") << "none" << false;
    QTest::newRow("switch") << "switch" << true;
    QTest::newRow("zone") << "zone" << true;
    QTest::newRow("format") << "format" << true;
    QTest::newRow("editor") << "editor" << true;
}

void TestStartDtPage::backAsksOnlyAfterAChange()
{
    QFETCH(QString, change);
    QFETCH(bool, asks);
    StartSettingVar::GetInstance()->curLan = EN;
    showPage();
    const Ui_StartDtSettingWidget& f = m_page->form();
    if (change == "switch")
        f.checkBox_auto_sync->click();
    if (change == "zone")
        f.comboBox_time_zone->setCurrentIndex((f.comboBox_time_zone->currentIndex() + 1) % 32);
    if (change == "format")
        f.comboBox_fmt->setCurrentIndex(0);
    if (change == "editor")
        f.widget_time->form().pushButton_hour_down->click();
    QSignalSpy spy(m_page, &StartDtSettingWidget::sigPageSw);
    if (asks) {
        QCOMPARE(samplepages::clickAnsweringQuestion(f.pushButton_back, false), QString("确认不保存？"));
        QCOMPARE(spy.size(), 0);
    }
    QCOMPARE(samplepages::clickAnsweringQuestion(f.pushButton_back, true), asks ? QString("确认不保存？") : QString());
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    // Nothing saved.
    QCOMPARE(ini("DeviceOption", "DateFmt"), kNone);
    QCOMPARE(ini("DeviceOption", "Reset"), QString("true"));
}

TQ_TEST_MAIN(TestStartDtPage)
#include "tst_startdtpage.moc"
