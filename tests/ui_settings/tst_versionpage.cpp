// The version page on the real main window, reached as the operator does
// (daily maintenance, Upgrade): which package on the stick is taken, every
// refusal with its message and the return to the daily maintenance page,
// the versions and serial number shown, the search's time limit, a stick
// pulled during the copy, the operator leaving during the search, and the
// Upgrade button with the staging dialog and the reboot question, and the
// line on an install the start script can no longer finish.

#include "FakeStick.h"
#include "InstrumentFreeSpace.h"
#include "QuietStatusSources.h"
#include "TestSupport.h"
#include "UpgradePackages.h"
#include "fileworkfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "Util/Language/multilanguage.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/Dialog/upgradingdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/dailymaintenancewidget.h"
#include "Widget/Setting/versioninformationwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

using tqtest::FakeStick;
using tqtest::ZipEntries;

namespace {

const char* const kRegion = "未发现适用本机区域的升级文件";
const char* const kUnfinishedInstall = "上次升级未能完成，后续升级无法安装，请联系客服";
const char* const kNotFinishedYet = "上次升级尚未完成，请重启仪器后再升级";

// The start script's mark of renames under way, and the tag of the staged
// tree its walk belongs to.
QString renamingMark()
{
    return AppPaths::appPath(QStringLiteral("AutoStart.renaming"));
}
QString walkTag()
{
    return AppPaths::appPath(QStringLiteral("Upgrade/rootfs/.tq310walk"));
}
// The script's record of a put-back it refused.
QString refusalRecord()
{
    return AppPaths::appPath(QStringLiteral("AutoStart.refused"));
}

// An upgrade staged earlier whose tree the script's walk belongs to.
bool plantStagedTree()
{
    const QString up = AppPaths::appPath(QStringLiteral("Upgrade/"));
    return tqtest::writeFile(up + "TQ310", "earlier program") && tqtest::writeFile(up + "TQ310_MCU.bin", "earlier")
           && tqtest::writeFile(up + "MD5", "TQ310_MD5=" + QByteArray(32, '1') + "\n")
           && tqtest::writeFile(up + "rootfs/usr/lib/libold.so", "new lib") && tqtest::writeFile(walkTag(), QByteArray());
}

// The entries of a package for this instrument's region whose program and
// firmware files carry the given names.
ZipEntries package(const QString& fileName, const QString& app = QStringLiteral("TQ310_APP_V3.0.15.1"),
                   const QString& mcu = QStringLiteral("TQ310_MCU_V1.2.3.bin"),
                   const QString& area = QStringLiteral("AreaConfig_001-6000-00_1.zip"))
{
    ZipEntries entries = tqtest::upgradeEntries(fileName, fileName.toLatin1(), area);
    for (auto& e : entries) {
        const QString folder = e.first.section(QLatin1Char('/'), 0, 0);
        if (e.first.contains(QLatin1String("/TQ310_APP")))
            e.first = folder + QLatin1Char('/') + app;
        else if (e.first.contains(QLatin1String("/TQ310_MCU")))
            e.first = folder + QLatin1Char('/') + mcu;
    }
    return entries;
}

// The unpacking calls of unzip (the listings aside).
QList<QStringList> unpackCalls()
{
    QList<QStringList> calls;
    for (const QStringList& c : tqtest::ToolCalls::of(QStringLiteral("unzip")))
        if (c.value(0) == QLatin1String("-o"))
            calls.append(c);
    return calls;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QString work(const QString& relative = QString())
{
    return AppPaths::appPath(QStringLiteral("DiskUpgrade/") + relative);
}

ProcessBarDialog* searchBar()
{
    return qobject_cast<ProcessBarDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg));
}

InformationDialog* questionBox()
{
    return qobject_cast<InformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg));
}

// Runs the event loop until every task of the pool has ended and a marker
// posted after that has come through.
bool settle()
{
    if (!QThreadPool::globalInstance()->waitForDone(60000))
        return false;
    bool marked = false;
    QMetaObject::invokeMethod(qApp, [&marked] { marked = true; }, Qt::QueuedConnection);
    // Not an event loop: after the reboot has quit them, none would run.
    QElapsedTimer t;
    t.start();
    while (!marked && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return marked;
}

// Holds the search's first look for the stick, on the pool thread, until
// opened; the GUI thread's and the status band's looks pass.
class LookGate
{
public:
    LookGate()
    {
        TQFileInterface::setUdiskLookObserver([this] {
            if (QThread::currentThread() == qApp->thread()
                || QThread::currentThread() == static_cast<QThread*>(StatusBarThread::getInstance()))
                return;
            if (m_looks.fetch_add(1) == 0)
                m_gate.tryAcquire(1, 60000);
        });
    }
    ~LookGate()
    {
        open();
        QThreadPool::globalInstance()->waitForDone(60000);
        TQFileInterface::setUdiskLookObserver({});
    }
    bool held() const { return m_looks.load() > 0; }
    void open()
    {
        if (!m_opened.exchange(true))
            m_gate.release();
    }

private:
    QSemaphore m_gate;
    std::atomic<int> m_looks{0};
    std::atomic<bool> m_opened{false};
};

// Counts the showings of a widget.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~ShowCounter() override { m_widget->removeEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }

private:
    QWidget* m_widget;
};

} // namespace

class TestVersionPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void noFittingPackage_data();
    void noFittingPackage();
    void versionRefused_data();
    void versionRefused();
    void newestPackageTaken_data();
    void newestPackageTaken();
    void versionsShown_data();
    void versionsShown();
    void unpackingFails();
    void inflatingPackageRefused_data();
    void inflatingPackageRefused();
    void packageLacksFile_data();
    void packageLacksFile();
    void searchTimesOut();
    void stickPulledDuringCopy();
    void showingStartsAfresh();
    void leftDuringSearch();
    void shownAgainDuringSearch();
    void rightToLeft();
    void englishTexts();
    void backReturns();
    void stagingFailsStays();
    void upgradeCancelStays();
    void unfinishedInstallSaid_data();
    void unfinishedInstallSaid();
    void stagingOverAnOwedInstallRefused_data();
    void stagingOverAnOwedInstallRefused();
    // Last: the reboot quits the application's event loops, so no function
    // after it could wait in one.
    void upgradeOkReboots();

private:
    // What one opening of the page met.
    struct Run
    {
        QStringList messages; // the message boxes, in order
        QStringList icons;
        QStringList titles;   // the search dialog's titles, as they changed
        QStringList questions;
        bool ended = false;
    };
    // Opens the page from the daily maintenance page and waits for the
    // search to end; during() is called on every look meanwhile.
    Run open(const std::function<void()>& during = {});
    // Presses Upgrade on the page; the question is answered with answer.
    Run pressUpgrade(bool answer, const std::function<void()>& during = {});
    // Answers what shows while the caller waits: message boxes (OK) and
    // the question.
    void watch(QTimer& poll, Run& run, bool answer, const std::function<void()>& during);

    VersionInformationWidget* page() const
    {
        return qobject_cast<VersionInformationWidget*>(m_window->page(BaseWidget::VersionInformationPage));
    }
    int current() const { return m_window->getStackCurWidget(); }
    // A package that the staging dialog takes: full-sized program and
    // firmware with their sums.
    void writeFullPackage(const QString& fileName);

    std::unique_ptr<TQ310> m_window;
    std::unique_ptr<FakeStick> m_stick;
};

void TestVersionPage::initTestCase()
{
    spdlog_init();
    const QString settings = AppPaths::settingsFile();
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, settings);
    tqtest::writeIni("AreaConfig", {"ConfigType"}, {QStringLiteral("001-6000-00")}, settings);
    tqtest::writeIni("DeviceOption", {"SNcode"}, {QStringLiteral("600001234567")}, settings);
    m_window.reset(new TQ310(nullptr));
    // The status band only follows the stick, on request.
    StatusBarThread::getInstance()->stopThread();
    StatusBarThread::getInstance()->setSources(
        std::unique_ptr<StatusBarThread::Sources>(new tqtest::QuietStatusSources));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(page());
    UpgradingDialog::Timings pace;
    pace.startMs = 10;
    pace.framePauseMs = 0;
    pace.endMs = 10;
    UpgradingDialog::setTimings(pace);
}

void TestVersionPage::init()
{
    VersionInformationWidget::Timings t;
    t.afterSearchMs = 10;
    t.hideMs = 10;
    t.pollMs = 10;
    VersionInformationWidget::setTimings(t);
    TestVarSingleton::getInstance()->showVer = false;
    m_window->slotSwithPage(BaseWidget::DailyMaintenancePage, QVariant());
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
    QDir(work()).removeRecursively();
    QDir(AppPaths::appPath("Upgrade")).removeRecursively();
    QDir().mkpath(AppPaths::appPath("Upgrade"));
    QFile::remove(renamingMark());
    QFile::remove(refusalRecord());
    m_stick.reset(new FakeStick);
    tqtest::ToolCalls::clear();
}

void TestVersionPage::cleanup()
{
    qunsetenv("TQ310_FAKE_CP_SLEEP");
    QVERIFY(settle());
    DialogSingleton::getInstance()->hideDlg();
    m_stick.reset();
}

void TestVersionPage::watch(QTimer& poll, Run& run, bool answer, const std::function<void()>& during)
{
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [this, &run, answer, during] {
        ProcessBarDialog* bar = searchBar();
        if (bar->isVisible() && current() == BaseWidget::VersionInformationPage
            && (run.titles.isEmpty() || run.titles.last() != bar->title()))
            run.titles << bar->title();
        if (during)
            during();
        const QString text = samplepages::okBoxText();
        if (!text.isEmpty()) {
            run.messages << text;
            run.icons << filework::okBoxIcon();
            samplepages::pressOk();
        }
        InformationDialog* question = questionBox();
        if (question && question->isVisible()) {
            run.questions << question->message();
            question->findChild<QAbstractButton*>(answer ? "pushButton_OK" : "pushButton_Cancel")->click();
        }
    });
    poll.start();
}

TestVersionPage::Run TestVersionPage::open(const std::function<void()>& during)
{
    Run run;
    QTimer poll;
    watch(poll, run, false, during);
    auto* daily = qobject_cast<DailyMaintenanceWidget*>(m_window->page(BaseWidget::DailyMaintenancePage));
    daily->form().pushButton_upgrade->click();
    if (current() != BaseWidget::VersionInformationPage)
        return run; // not ended
    // The search begins 10 ms after the page shows, with its dialog, and
    // ends with a message and the way back, or with the package unpacked
    // and the dialog gone.
    ShowCounter dialogShows(searchBar());
    run.ended = tqtest::waitUntil(
        [&] {
            if (dialogShows.shows == 0 || page()->searching())
                return false;
            if (current() == BaseWidget::DailyMaintenancePage)
                return !run.messages.isEmpty();
            return !page()->diskUpgradePath().isEmpty() && searchBar()->isHidden();
        },
        60000);
    return run;
}

TestVersionPage::Run TestVersionPage::pressUpgrade(bool answer, const std::function<void()>& during)
{
    Run run;
    QTimer poll;
    watch(poll, run, answer, during);
    page()->form().pushButton_upgrade->click();
    run.ended = true;
    return run;
}

void TestVersionPage::writeFullPackage(const QString& fileName)
{
    ZipEntries entries = package(fileName);
    const QByteArray app(59 * 524288 + 1, 'a');
    const QByteArray mcu(60417, 'm');
    tqtest::setEntry(entries, QStringLiteral("TQ310_APP_V3.0.15.1"), app);
    tqtest::setEntry(entries, QStringLiteral("TQ310_MCU_V1.2.3.bin"), mcu);
    tqtest::setEntry(entries, QStringLiteral("/MD5"),
                     "TQ310_MD5=" + tqtest::md5Hex(app) + "\nTQ310_MCU_MD5=" + tqtest::md5Hex(mcu) + "\n");
    QVERIFY(tqtest::writeZip(m_stick->file(fileName), entries));
}

void TestVersionPage::form()
{
    const Ui_VersionInformationWidget& ui = page()->form();
    QCOMPARE(page()->objectName(), QStringLiteral("VersionInformationWidget"));
    QCOMPARE(page()->size(), QSize(800, 1064));
    const struct
    {
        QWidget* widget;
        const char* name;
        QRect geometry;
    } placed[] = {
        {ui.label, "label", {112, 20, 581, 56}},
        {ui.pushButton_back, "pushButton_back", {138, 960, 244, 64}},
        {ui.pushButton_upgrade, "pushButton_upgrade", {410, 960, 244, 64}},
        {ui.layoutWidget, "layoutWidget", {160, 260, 501, 181}},
    };
    for (const auto& p : placed) {
        QCOMPARE(p.widget->objectName(), QString::fromLatin1(p.name));
        QCOMPARE(p.widget->geometry(), p.geometry);
    }
    QCOMPARE(ui.label->text(), QStringLiteral("版本信息"));
    QCOMPARE(ui.label->alignment(), Qt::AlignCenter);
    QVERIFY(ui.label->styleSheet().contains(QLatin1String("font-size: 32px")));
    QCOMPARE(ui.pushButton_back->caption(), QStringLiteral("返回"));
    QCOMPARE(ui.pushButton_upgrade->caption(), QStringLiteral("升级"));
    for (IconButton* b : {ui.pushButton_back, ui.pushButton_upgrade}) {
        QVERIFY(b->styleSheet().contains(QLatin1String("border:1px solid #666666")));
        QVERIFY(b->styleSheet().contains(QLatin1String("border-radius:10px")));
        QVERIFY(b->styleSheet().contains(QLatin1String("font-size:28px")));
    }
    QCOMPARE(ui.gridLayout->objectName(), QStringLiteral("gridLayout"));
    QCOMPARE(ui.gridLayout->contentsMargins(), QMargins());
    const struct
    {
        QLabel* label;
        const char* name;
        int row;
        int column;
        const char* text;
    } rows[] = {
        {ui.label_appV, "label_appV", 0, 0, "软件版本"},    {ui.label_version, "label_version", 0, 1, ""},
        {ui.label_mcuV, "label_mcuV", 1, 0, "底层版本"},    {ui.label_MCUversion, "label_MCUversion", 1, 1, ""},
        {ui.label_dsn, "label_dsn", 2, 0, "SN"},           {ui.label_SN, "label_SN", 2, 1, ""},
    };
    for (const auto& r : rows) {
        QCOMPARE(r.label->objectName(), QString::fromLatin1(r.name));
        QCOMPARE(ui.gridLayout->itemAtPosition(r.row, r.column)->widget(), static_cast<QWidget*>(r.label));
        QVERIFY(r.label->styleSheet().contains(QLatin1String("font-size: 24px")));
        QVERIFY(r.label->styleSheet().contains(QLatin1String("#4D4D4D")));
        if (*r.text)
            QCOMPARE(r.label->text(), QString::fromUtf8(r.text));
    }
    QCOMPARE(ui.label_appV->maximumWidth(), 180);
}

// Nothing on the stick that is a package for this instrument: nothing is
// copied, and the page goes back.
void TestVersionPage::noFittingPackage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("area");
    QTest::newRow("empty stick") << "" << "";
    QTest::newRow("lower-case prefix") << "kelvra_V3.1.zip" << "AreaConfig_001-6000-00_1.zip";
    QTest::newRow("other prefix") << "Kelvra-V3.1.zip" << "AreaConfig_001-6000-00_1.zip";
    QTest::newRow("not a zip") << "Kelvra_V3.1.tar" << "AreaConfig_001-6000-00_1.zip";
    QTest::newRow("in a subfolder") << "upgrade/Kelvra_V3.1.zip" << "AreaConfig_001-6000-00_1.zip";
    QTest::newRow("another region") << "Kelvra_V3.1.zip" << "AreaConfig_001-6000-02_1.zip";
}

void TestVersionPage::noFittingPackage()
{
    QFETCH(QString, file);
    QFETCH(QString, area);
    // Each a sound package inside, as it unpacks.
    if (!file.isEmpty())
        QVERIFY(tqtest::writeZip(m_stick->file(file),
                                 package(QFileInfo(file).completeBaseName() + QStringLiteral(".zip"),
                                         QStringLiteral("TQ310_APP_V3"),
                                         QStringLiteral("TQ310_MCU_V1.bin"), area)));
    const Run run = open();
    QVERIFY(run.ended);
    QCOMPARE(run.messages, QStringList{QString::fromUtf8(kRegion)});
    QCOMPARE(run.icons, QStringList{"warning"});
    QCOMPARE(run.titles.value(0), QStringLiteral("正在查找升级包,请稍候..."));
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
    QVERIFY(tqtest::ToolCalls::of("cp").isEmpty());
    QVERIFY(entriesOf(work()).isEmpty());
    QVERIFY(page()->diskUpgradePath().isEmpty());
    QVERIFY(searchBar()->isHidden());
}

// A package whose version may not be installed is copied but never
// unpacked.
void TestVersionPage::versionRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("V2.9.9") << "Kelvra_V2.9.9.zip";
    QTest::newRow("V10.0.0") << "Kelvra_V10.0.0.zip";
    QTest::newRow("no letter") << "Kelvra_3.0.1.zip";
}

void TestVersionPage::versionRefused()
{
    QFETCH(QString, file);
    QVERIFY(tqtest::writeZip(m_stick->file(file), package(file)));
    const Run run = open();
    QVERIFY(run.ended);
    QCOMPARE(run.messages, QStringList{QStringLiteral("升级包版本过低！")});
    QCOMPARE(run.icons, QStringList{"warning"});
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
    QCOMPARE(entriesOf(work()), QStringList{file});
    QVERIFY(unpackCalls().isEmpty());
    QVERIFY(page()->diskUpgradePath().isEmpty());
}

// Of several fitting packages the newest version is taken, compared field
// by field as numbers; of equal versions the path first in case-sensitive
// order. A newer package of another region is passed over.
void TestVersionPage::newestPackageTaken_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("taken");
    QTest::newRow("V3.0.10 over V3.0.9") << QStringList{"Kelvra_V3.0.9.zip", "Kelvra_V3.0.10.zip"}
                                         << "Kelvra_V3.0.10.zip";
    QTest::newRow("V3.10 over V3.2 and V3.1")
        << QStringList{"Kelvra_V3.2.zip", "Kelvra_V3.10.zip", "Kelvra_V3.1.zip"} << "Kelvra_V3.10.zip";
    QTest::newRow("older V3.0.0 with more fields")
        << QStringList{"Kelvra_A_V3.0.14.13.zip", "Kelvra_B_V3.0.0.zip"} << "Kelvra_A_V3.0.14.13.zip";
    QTest::newRow("equal: upper case sorts first")
        << QStringList{"Kelvra_a_V3.1.zip", "Kelvra_B_V3.1.zip"} << "Kelvra_B_V3.1.zip";
    QTest::newRow("equal: four of them")
        << QStringList{"Kelvra_D_V3.1.zip", "Kelvra_C_V3.1.zip", "Kelvra_A_V3.1.zip", "Kelvra_B_V3.1.zip"}
        << "Kelvra_A_V3.1.zip";
    QTest::newRow("equal after a newer one")
        << QStringList{"Kelvra_Z_V3.1.zip", "Kelvra_Y_V3.2.zip", "Kelvra_X_V3.2.zip"} << "Kelvra_X_V3.2.zip";
    QTest::newRow("newer of another region passed over")
        << QStringList{"Kelvra_V3.5.zip:AreaConfig_001-6000-03_1.zip", "Kelvra_V3.1.zip"} << "Kelvra_V3.1.zip";
}

void TestVersionPage::newestPackageTaken()
{
    QFETCH(QStringList, files);
    QFETCH(QString, taken);
    for (const QString& f : files) {
        const QString name = f.section(QLatin1Char(':'), 0, 0);
        const QString area = f.contains(QLatin1Char(':')) ? f.section(QLatin1Char(':'), 1)
                                                           : QStringLiteral("AreaConfig_001-6000-00_1.zip");
        // Each package's program names the package it comes from.
        QString version = name;
        version.remove(QStringLiteral(".zip"));
        QVERIFY(tqtest::writeZip(m_stick->file(name),
                                 package(name, QStringLiteral("TQ310_APP_") + version + QStringLiteral(".1"),
                                         QStringLiteral("TQ310_MCU_V1.bin"), area)));
    }
    const Run run = open();
    QVERIFY(run.ended);
    QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages.join(';')));
    QCOMPARE(current(), int(BaseWidget::VersionInformationPage));
    const QList<QStringList> cp = tqtest::ToolCalls::of("cp");
    QCOMPARE(cp.size(), 1);
    QCOMPARE(cp.first(), (QStringList{"--", m_stick->file(taken), work(taken)}));
    QString top = taken;
    top.remove(QStringLiteral(".zip"));
    QCOMPARE(page()->diskUpgradePath(), work(top));
    QCOMPARE(page()->form().label_version->text(), top);
}

// The versions come from the unpacked files' names; the last dotted part
// is cut off unless the full versions are asked for.
void TestVersionPage::versionsShown_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<QString>("appShown");
    QTest::addColumn<QString>("mcuShown");
    QTest::newRow("cut") << false << "TQ310_APP_V3.0.15.1" << "TQ310_MCU_V1.2.3.bin" << "V3.0.15" << "V1.2";
    QTest::newRow("full") << true << "TQ310_APP_V3.0.15.1" << "TQ310_MCU_V1.2.3.bin" << "V3.0.15.1" << "V1.2.3";
    QTest::newRow("no dot stays whole") << false << "TQ310_APP_V3" << "TQ310_MCU_V7.bin" << "V3" << "V7";
    QTest::newRow("prefixes inside the name go too")
        << false << "TQ310_APP_V3.1TQ310_APP_.9" << "TQ310_MCU_V2.bin.5.bin" << "V3.1" << "V2";
}

void TestVersionPage::versionsShown()
{
    QFETCH(bool, full);
    QFETCH(QString, app);
    QFETCH(QString, mcu);
    QFETCH(QString, appShown);
    QFETCH(QString, mcuShown);
    TestVarSingleton::getInstance()->showVer = full;
    QVERIFY(tqtest::writeZip(m_stick->file("Kelvra_V3.1.zip"), package("Kelvra_V3.1.zip", app, mcu)));
    const Run run = open();
    QVERIFY(run.ended);
    QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages.join(';')));
    QCOMPARE(current(), int(BaseWidget::VersionInformationPage));
    QCOMPARE(run.titles, (QStringList{"正在查找升级包,请稍候...", "正在解压升级包,请稍候..."}));
    const Ui_VersionInformationWidget& ui = page()->form();
    QCOMPARE(ui.label_version->text(), appShown);
    QCOMPARE(ui.label_MCUversion->text(), mcuShown);
    QCOMPARE(ui.label_SN->text(), QStringLiteral("600001234567"));
    for (QLabel* caption : {ui.label_appV, ui.label_mcuV, ui.label_dsn})
        QVERIFY2(caption->isVisible(), qPrintable(caption->objectName()));
    QCOMPARE(page()->diskUpgradePath(), work("Kelvra_V3.1"));
    QVERIFY(QFile::exists(work("Kelvra_V3.1/") + app));
    // The tools' arguments, each path one argument.
    QCOMPARE(unpackCalls(),
             (QList<QStringList>{{"-o", "-qq", work("Kelvra_V3.1.zip"), "-d", work(".TQ310-unzip")}}));
    QVERIFY(!QFileInfo::exists(work(".TQ310-unzip")));
}

void TestVersionPage::unpackingFails()
{
    QByteArray zip = tqtest::makeZip(package("Kelvra_V3.1.zip"));
    // The program's bytes no longer match their checksum inside the zip:
    // listed as before, but not unpacked.
    const int at = zip.indexOf("program Kelvra_V3.1.zip");
    QVERIFY(at > 0);
    zip[at] = 'P';
    QVERIFY(tqtest::writeFile(m_stick->file("Kelvra_V3.1.zip"), zip));
    const Run run = open();
    QVERIFY(run.ended);
    QCOMPARE(run.messages, QStringList{QStringLiteral("压缩包解析异常!")});
    QCOMPARE(run.icons, QStringList{"warning"});
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
    QVERIFY(page()->diskUpgradePath().isEmpty());
}

// An upgrade unpacks to 256 MiB at most, and to no more than half the room
// left above the 64 MiB kept free (its files are copied once more into the
// staging folder); the package itself is copied only when it fits.
void TestVersionPage::inflatingPackageRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("free"); // of the instrument's storage; 0: the real one
    QTest::addColumn<QString>("message");
    QTest::newRow("inflating entry, declared") << "declared" << qint64(0) << QStringLiteral("压缩包解析异常!");
    QTest::newRow("inflating entry, understated") << "understated" << (qint64(96) << 20)
                                                  << QStringLiteral("压缩包解析异常!");
    QTest::newRow("no room for the package") << "noroom" << (qint64(64) << 20) << QString::fromUtf8(kRegion);
}

void TestVersionPage::inflatingPackageRefused()
{
    QFETCH(QString, kind);
    QFETCH(qint64, free);
    QFETCH(QString, message);
    // 1 GiB of zeros in the root file system, packed into about 1 MB.
    const qint64 size = qint64(1) << 30;
    QVERIFY(tqtest::writeInflatingZip(m_stick->file("Kelvra_V3.1.zip"), package("Kelvra_V3.1.zip"),
                                      {{QStringLiteral("Kelvra_V3.1/rootfs/usr/lib/big.so"), size,
                                        kind == QLatin1String("understated") ? 90 : size}}));
    std::unique_ptr<tqtest::InstrumentFreeSpace> room;
    if (free > 0)
        room = std::make_unique<tqtest::InstrumentFreeSpace>(free);
    const Run run = open();
    QVERIFY(run.ended);
    QCOMPARE(run.messages, QStringList{message});
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
    QVERIFY(page()->diskUpgradePath().isEmpty());
    // Nothing unpacked stays: at most the copy of the package waits.
    QCOMPARE(entriesOf(work()), kind == QLatin1String("noroom") ? QStringList() : QStringList{"Kelvra_V3.1.zip"});
    QCOMPARE(unpackCalls().size(), kind == QLatin1String("understated") ? 1 : 0);
    if (kind == QLatin1String("noroom"))
        QVERIFY(tqtest::ToolCalls::of("cp").isEmpty());
    QVERIFY(entriesOf(AppPaths::appPath("Upgrade")).isEmpty());
}

void TestVersionPage::packageLacksFile_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("program") << "TQ310_APP_V3.0.15.1";
    QTest::newRow("firmware") << "TQ310_MCU_V1.2.3.bin";
    QTest::newRow("checksums") << "/MD5";
}

void TestVersionPage::packageLacksFile()
{
    QFETCH(QString, missing);
    ZipEntries entries = package("Kelvra_V3.1.zip");
    tqtest::setEntry(entries, missing, QByteArray());
    QVERIFY(tqtest::writeZip(m_stick->file("Kelvra_V3.1.zip"), entries));
    const Run run = open();
    QVERIFY(run.ended);
    QCOMPARE(run.messages, QStringList{QStringLiteral("升级包错误")});
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
    QVERIFY(page()->diskUpgradePath().isEmpty());
    QVERIFY(page()->form().label_version->text().isEmpty());
}

// A search that outlasts its time: the message and the way back; what it
// finds afterwards is dropped.
void TestVersionPage::searchTimesOut()
{
    VersionInformationWidget::Timings t = VersionInformationWidget::timings();
    t.searchMs = 300;
    VersionInformationWidget::setTimings(t);
    QVERIFY(tqtest::writeZip(m_stick->file("Kelvra_V3.1.zip"), package("Kelvra_V3.1.zip")));
    LookGate gate;
    const Run run = open();
    QVERIFY(run.ended);
    QVERIFY(gate.held());
    QCOMPARE(run.messages, QStringList{QStringLiteral("未发现升级文件")});
    QCOMPARE(run.icons, QStringList{"warning"});
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
    gate.open();
    QVERIFY(settle());
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
    QVERIFY(samplepages::okBoxText().isEmpty());
    QVERIFY(tqtest::ToolCalls::of("cp").isEmpty());
    QVERIFY(entriesOf(work()).isEmpty());
    QVERIFY(page()->diskUpgradePath().isEmpty());
}

// The stick goes while its package is being copied: the region message,
// nothing unpacked or staged.
void TestVersionPage::stickPulledDuringCopy()
{
    QVERIFY(tqtest::writeZip(m_stick->file("Kelvra_V3.1.zip"), package("Kelvra_V3.1.zip")));
    qputenv("TQ310_FAKE_CP_SLEEP", "3");
    bool pulled = false;
    const Run run = open([&] {
        if (!pulled && !tqtest::ToolCalls::of("cp").isEmpty()) {
            m_stick->pull();
            pulled = true;
        }
    });
    QVERIFY(run.ended);
    QVERIFY(pulled);
    QCOMPARE(run.messages, QStringList{QString::fromUtf8(kRegion)});
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
    QVERIFY(!QFile::exists(work("Kelvra_V3.1.zip")));
    QVERIFY(!QFile::exists(work("Kelvra_V3.1")));
    QVERIFY(entriesOf(AppPaths::appPath("Upgrade")).isEmpty());
    QVERIFY(page()->diskUpgradePath().isEmpty());
}

// Each showing searches anew: the last package's versions go at once, and
// a search that finds nothing leaves nothing to stage.
void TestVersionPage::showingStartsAfresh()
{
    QVERIFY(tqtest::writeZip(m_stick->file("Kelvra_V3.1.zip"), package("Kelvra_V3.1.zip")));
    Run run = open();
    QVERIFY(run.ended && run.messages.isEmpty());
    QCOMPARE(page()->form().label_version->text(), QStringLiteral("V3.0.15"));
    m_window->slotSwithPage(BaseWidget::DailyMaintenancePage, QVariant());
    QVERIFY(QFile::remove(m_stick->file("Kelvra_V3.1.zip")));

    const Ui_VersionInformationWidget& ui = page()->form();
    bool clearedAtMessage = false;
    run = open([&] {
        if (!samplepages::okBoxText().isEmpty())
            clearedAtMessage = ui.label_version->text().isEmpty() && ui.label_MCUversion->text().isEmpty()
                               && ui.label_SN->text().isEmpty() && ui.label_appV->isHidden()
                               && ui.label_mcuV->isHidden() && ui.label_dsn->isHidden();
    });
    QVERIFY(run.ended);
    QCOMPARE(run.messages, QStringList{QString::fromUtf8(kRegion)});
    QVERIFY(clearedAtMessage);
    QVERIFY(page()->diskUpgradePath().isEmpty());
    // The unpacked folder of the first search waits in DiskUpgrade/ until
    // a search finds a package; Upgrade has nothing to stage all the same.
    run = pressUpgrade(true);
    QCOMPARE(run.messages, QStringList{QStringLiteral("升级包异常,无法升级")});
    QCOMPARE(run.icons, QStringList{"warning"});
    QVERIFY(run.questions.isEmpty());
    QVERIFY(entriesOf(AppPaths::appPath("Upgrade")).isEmpty());
}

// The operator leaves while the search runs: the page stops without a
// message and does not switch pages.
void TestVersionPage::leftDuringSearch()
{
    QVERIFY(tqtest::writeZip(m_stick->file("Kelvra_V3.1.zip"), package("Kelvra_V3.1.zip")));
    LookGate gate;
    bool left = false;
    Run run;
    QTimer poll;
    watch(poll, run, false, [&] {
        if (!left && gate.held()) {
            m_window->slotSwithPage(BaseWidget::SettingPage, QVariant());
            left = true;
            gate.open();
        }
    });
    auto* daily = qobject_cast<DailyMaintenanceWidget*>(m_window->page(BaseWidget::DailyMaintenancePage));
    daily->form().pushButton_upgrade->click();
    QVERIFY(tqtest::waitUntil([&] { return left && !page()->searching(); }, 60000));
    QVERIFY(settle());
    poll.stop();
    QCOMPARE(current(), int(BaseWidget::SettingPage));
    QVERIFY(run.messages.isEmpty());
    QVERIFY(tqtest::ToolCalls::of("cp").isEmpty());
    QVERIFY(page()->diskUpgradePath().isEmpty());
}

// Shown anew while a search runs: one search goes on, for the new showing.
void TestVersionPage::shownAgainDuringSearch()
{
    QVERIFY(tqtest::writeZip(m_stick->file("Kelvra_V3.1.zip"), package("Kelvra_V3.1.zip")));
    LookGate gate;
    bool again = false;
    const Run run = open([&] {
        if (!again && gate.held()) {
            again = true;
            m_window->slotSwithPage(BaseWidget::DailyMaintenancePage, QVariant());
            m_window->slotSwithPage(BaseWidget::VersionInformationPage, QVariant());
            gate.open();
        }
    });
    QVERIFY(run.ended);
    QVERIFY(again);
    QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages.join(';')));
    QCOMPARE(current(), int(BaseWidget::VersionInformationPage));
    QCOMPARE(tqtest::ToolCalls::of("cp").size(), 1);
    QCOMPARE(page()->form().label_version->text(), QStringLiteral("V3.0.15"));
    QCOMPARE(page()->diskUpgradePath(), work("Kelvra_V3.1"));
}

// Right to left: the captions follow the language, the versions and the
// number stay left to right; all six sit on the reading side.
void TestVersionPage::rightToLeft()
{
    const Ui_VersionInformationWidget& ui = page()->form();
    const auto back = qScopeGuard([] {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QCoreApplication::processEvents();
    });
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    const QList<QLabel*> all = {ui.label_appV, ui.label_mcuV, ui.label_dsn,
                                ui.label_version, ui.label_MCUversion, ui.label_SN};
    for (QLabel* l : {ui.label_appV, ui.label_mcuV})
        QCOMPARE(l->layoutDirection(), Qt::RightToLeft);
    for (QLabel* l : {ui.label_dsn, ui.label_version, ui.label_MCUversion, ui.label_SN})
        QCOMPARE(l->layoutDirection(), Qt::LeftToRight);
    for (QLabel* l : all)
        QCOMPARE(l->alignment(), Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(ui.gridLayout->columnMinimumWidth(0), 180);
    QCOMPARE(ui.gridLayout->columnStretch(0), 0);
    QCOMPARE(ui.gridLayout->columnStretch(1), 1);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::processEvents();
    for (QLabel* l : all)
        QCOMPARE(l->alignment(), Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(ui.label_appV->layoutDirection(), Qt::LeftToRight);
}

void TestVersionPage::englishTexts()
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const auto back = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    const Ui_VersionInformationWidget& ui = page()->form();
    QCOMPARE(QStringList({ui.label->text(), ui.label_appV->text(), ui.label_mcuV->text(), ui.label_dsn->text(),
                          ui.pushButton_back->caption(), ui.pushButton_upgrade->caption()}),
             QStringList({"Version Information", "Software Ver", "Device Ver", "SN", "Back", "Upgrade"}));
    // A search as the operator meets it in English.
    const Run run = open();
    QVERIFY(run.ended);
    QCOMPARE(run.titles.value(0), QStringLiteral("Searching for upgrade package…"));
    QCOMPARE(run.messages, QStringList{"No upgrade file applicable to this instrument's region was found."});
    const struct
    {
        const char* context;
        const char* source;
        const char* english;
    } texts[] = {
        {"VersionInformationWidget", "正在解压升级包,请稍候...", "Extracting upgrade package..."},
        {"QObject", "未发现升级文件", "Upgrade file not found."},
        {"QObject", "升级包版本过低！", "Upgrade file version too low."},
        {"QObject", "压缩包解析异常!", "Upgrade file error."},
        {"QObject", "升级包错误", "Upgrade file error."},
        {"QObject", "升级包异常,无法升级", "Upgrade file error. Unable to upgrade."},
        {"QObject", "升级成功，请点击确定按钮重启仪器", "Upgrade successful. Click OK to restart device."},
        {"QObject", "确定", "OK"},
        {"QObject", "取消", "Cancel"},
        {"QObject", kNotFinishedYet, "The last upgrade is not finished yet. Restart the device before upgrading again."},
        {"QObject", kUnfinishedInstall,
         "The last upgrade could not be finished. No further upgrade can be installed. Please contact customer "
         "service."},
    };
    for (const auto& t : texts)
        QCOMPARE(QCoreApplication::translate(t.context, t.source), QString::fromUtf8(t.english));
}

void TestVersionPage::backReturns()
{
    QVERIFY(tqtest::writeZip(m_stick->file("Kelvra_V3.1.zip"), package("Kelvra_V3.1.zip")));
    const Run run = open();
    QVERIFY(run.ended && run.messages.isEmpty());
    QSignalSpy spy(page(), &BaseWidget::sigSwithPage);
    page()->form().pushButton_back->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), int(BaseWidget::DailyMaintenancePage));
    QVERIFY(!spy.at(0).at(1).isValid());
    QCOMPARE(current(), int(BaseWidget::DailyMaintenancePage));
}

// A package the staging dialog refuses: its own message, no question, and
// Upgrade can be pressed again.
void TestVersionPage::stagingFailsStays()
{
    ZipEntries entries = package("Kelvra_V3.1.zip");
    tqtest::setEntry(entries, QStringLiteral("/MD5"), "TQ310_MD5=" + QByteArray(32, '0') + "\nTQ310_MCU_MD5=" + QByteArray(32, '0') + "\n");
    QVERIFY(tqtest::writeZip(m_stick->file("Kelvra_V3.1.zip"), entries));
    Run run = open();
    QVERIFY(run.ended && run.messages.isEmpty());
    run = pressUpgrade(true);
    QVERIFY(tqtest::waitUntil([&] { return !run.messages.isEmpty(); }, 20000));
    QCOMPARE(run.messages.size(), 1);
    QVERIFY(run.questions.isEmpty());
    QCOMPARE(current(), int(BaseWidget::VersionInformationPage));
    QCOMPARE(page()->diskUpgradePath(), work("Kelvra_V3.1"));
    QVERIFY(entriesOf(AppPaths::appPath("Upgrade")).isEmpty());
    QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
}

void TestVersionPage::upgradeCancelStays()
{
    writeFullPackage("Kelvra_V3.1.zip");
    Run run = open();
    QVERIFY(run.ended && run.messages.isEmpty());
    run = pressUpgrade(false);
    QCOMPARE(run.questions, QStringList{QStringLiteral("升级成功，请点击确定按钮重启仪器")});
    QCOMPARE(current(), int(BaseWidget::VersionInformationPage));
    const QStringList staged = entriesOf(AppPaths::appPath("Upgrade"));
    for (const char* f : {"TQ310", "TQ310_MCU.bin", "MD5"})
        QVERIFY2(staged.contains(QString::fromLatin1(f)), qPrintable(staged.join(',')));
    QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
}

// While the start script's mark of renames under way stands, the page
// says what it owes and Upgrade cannot be pressed: a mark with its staging
// is an install the next start puts back; without it, or with the script's
// record of a put-back it refused, no upgrade can be installed (what
// start-up says too). A record without its mark means nothing.
void TestVersionPage::unfinishedInstallSaid_data()
{
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("staging");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("said"); // empty: nothing
    QTest::newRow("neither") << false << false << false << "";
    QTest::newRow("staging, no mark") << false << true << false << "";
    QTest::newRow("refusal recorded, no mark") << false << true << true << "";
    QTest::newRow("mark with its staging") << true << true << false << kNotFinishedYet;
    QTest::newRow("mark with its staging, put-back refused") << true << true << true << kUnfinishedInstall;
    QTest::newRow("mark without its staging") << true << false << false << kUnfinishedInstall;
}

void TestVersionPage::unfinishedInstallSaid()
{
    QFETCH(bool, mark);
    QFETCH(bool, staging);
    QFETCH(bool, refused);
    QFETCH(QString, said);
    if (mark)
        QVERIFY(tqtest::writeFile(renamingMark(), QByteArray()));
    if (staging)
        QVERIFY(plantStagedTree());
    if (refused)
        QVERIFY(tqtest::writeFile(refusalRecord(), "put back refused\n"));
    const QMap<QString, QByteArray> staged = tqtest::filesBelow(AppPaths::appPath("Upgrade"));
    writeFullPackage("Kelvra_V3.1.zip");
    QLabel* line = page()->form().label_unfinishedInstall;
    IconButton* upgrade = page()->form().pushButton_upgrade;
    QStringList seen;
    const Run run = open([&] {
        if (current() == BaseWidget::VersionInformationPage && line->isVisible() && !seen.contains(line->text()))
            seen << line->text();
    });
    QVERIFY(run.ended && run.messages.isEmpty());
    QCOMPARE(line->isVisible(), !said.isEmpty());
    QCOMPARE(seen, said.isEmpty() ? QStringList() : QStringList{said});
    QCOMPARE(upgrade->isEnabled(), said.isEmpty());
    // The versions are still shown.
    QCOMPARE(page()->form().label_version->text(), QStringLiteral("V3.0.15"));
    if (said.isEmpty())
        return;

    // Pressed all the same: nothing is staged, nothing asked.
    const Run pressed = pressUpgrade(true);
    QVERIFY(pressed.messages.isEmpty() && pressed.questions.isEmpty());
    QCOMPARE(tqtest::filesBelow(AppPaths::appPath("Upgrade")), staged);
    QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());

    // The script has put the install back: the next showing says nothing.
    QVERIFY(QFile::remove(renamingMark()));
    QFile::remove(refusalRecord());
    m_window->slotSwithPage(BaseWidget::DailyMaintenancePage, QVariant());
    QVERIFY(open().ended);
    QVERIFY(!line->isVisible());
    QVERIFY(upgrade->isEnabled());
}

// The staging itself refuses while the mark stands, whenever it came (here
// after the page had looked): its own message, no "upgrade succeeded", and
// Upgrade/ as it was, the script's tree with it.
void TestVersionPage::stagingOverAnOwedInstallRefused_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("duringTheStaging");
    QTest::addColumn<QString>("said");
    QTest::newRow("mark with its staging") << false << false << kNotFinishedYet;
    QTest::newRow("put-back refused") << true << false << kUnfinishedInstall;
    QTest::newRow("mark with its staging, come during the staging") << false << true << kNotFinishedYet;
}

void TestVersionPage::stagingOverAnOwedInstallRefused()
{
    QFETCH(bool, refused);
    QFETCH(bool, duringTheStaging);
    QFETCH(QString, said);
    QVERIFY(plantStagedTree());
    writeFullPackage("Kelvra_V3.1.zip");
    Run run = open();
    QVERIFY(run.ended && run.messages.isEmpty());
    QLabel* line = page()->form().label_unfinishedInstall;
    QVERIFY(!line->isVisible());
    const QMap<QString, QByteArray> staged = tqtest::filesBelow(AppPaths::appPath("Upgrade"));
    const auto markIt = [refused] {
        QVERIFY(tqtest::writeFile(renamingMark(), QByteArray()));
        if (refused)
            QVERIFY(tqtest::writeFile(refusalRecord(), "put back refused\n"));
    };
    bool hooked = false;
    if (!duringTheStaging)
        markIt();
    run = pressUpgrade(true, [&] {
        // The mark comes with the first frame copied into the fresh folder.
        const auto dialogs = m_window->findChildren<UpgradingDialog*>();
        if (!duringTheStaging || hooked || dialogs.isEmpty())
            return;
        hooked = true;
        connect(dialogs.first(), &UpgradingDialog::barValueShown, dialogs.first(),
                [&] {
                    if (!QFileInfo::exists(renamingMark()))
                        markIt();
                },
                Qt::DirectConnection);
    });
    QVERIFY(tqtest::waitUntil([&] { return !run.messages.isEmpty(); }, 20000));
    QCOMPARE(run.messages, QStringList{said});
    QVERIFY(run.questions.isEmpty());
    QVERIFY(hooked == duringTheStaging);
    QCOMPARE(tqtest::filesBelow(AppPaths::appPath("Upgrade")), staged);
    QVERIFY(!QFileInfo::exists(AppPaths::appPath("Upgrade.new")));
    QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
    QCOMPARE(current(), int(BaseWidget::VersionInformationPage));
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), said);
    QVERIFY(!page()->form().pushButton_upgrade->isEnabled());
}

void TestVersionPage::upgradeOkReboots()
{
    writeFullPackage("Kelvra_V3.1.zip");
    Run run = open();
    QVERIFY(run.ended && run.messages.isEmpty());
    run = pressUpgrade(true);
    QCOMPARE(run.questions, QStringList{QStringLiteral("升级成功，请点击确定按钮重启仪器")});
    QCOMPARE(tqtest::ToolCalls::of("reboot").size(), 1);
}

TQ_TEST_MAIN(TestVersionPage)
#include "tst_versionpage.moc"
