// The advanced maintenance menu and the screen calibration page: the tiles
// each mode shows and the level they need, the production tab's full menu,
// the page requests, the factory reset and the touch-calibration discard
// with their reboots (a reset that fails, a file it cannot remove among the
// causes, says so and does not reboot), the import's stick search,
// choice, question and dialog, and the roads on the real main window: the
// basic and extended menu, the cloud page and back, a data import from a
// stick that ends in the reboot, page 54 and back, and the service codes
// that open page 29 and the production page again after a factory reset.

#include "FakeStick.h"
#include "FileCalls.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "fileworkfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AccessCodes.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Database/qx/QxSqlDatabase.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/Language/multilanguage.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/importingdialog.h"
#include "Widget/Dialog/importselectdialog.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/advancedmaintenancepasswordwidget.h"
#include "Widget/Setting/advancedmaintenancewidget.h"
#include "Widget/Setting/screencaliwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"
#include "main/startup.h"
#include "Widget/Dialog/okinformationdialog.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <memory>

using samplepages::PageHost;
using tqtest::FakeStick;
using tqtest::ToolCalls;

namespace {

// The road an engineer takes to a service page: the settings menu, the
// access-code page and a code; false when the code was refused (its box
// answered).
bool enterCode(TQ310& window, const QString& code)
{
    window.slotSwithPage(BaseWidget::SettingPage, QVariant());
    window.slotSwithPage(BaseWidget::AdvancedMaintenancePasswordPage, QVariant());
    auto* page = qobject_cast<AdvancedMaintenancePasswordWidget*>(window.page(BaseWidget::AdvancedMaintenancePasswordPage));
    if (!page || window.getStackCurWidget() != BaseWidget::AdvancedMaintenancePasswordPage)
        return false;
    samplepages::typeText(page->form().lineEdit_pasword, code);
    return samplepages::clickReadingOkBox(page->form().pushButton_OK).isEmpty();
}

// The same with the code of the role stored first, as the tool stores it.
bool enterServiceCode(TQ310& window, AccessCodes::Role role, const QString& code)
{
    return AccessCodes::store(role, code, AppPaths::settingsFile(), 1) && enterCode(window, code);
}

const QStringList kBasicTiles = {"pushButton_cloudServerTest", "pushButton_resetFactorySetting",
                                 "pushButton_screen_cali", "pushButton_import"};
const QStringList kAllTiles = kBasicTiles
                              + QStringList{"pushButton_mcu_param", "pushButton_heat_test",
                                            "pushButton_personal_config"};

QStringList shownTiles(QWidget* page)
{
    QStringList out;
    for (const QString& name : kAllTiles) {
        auto* b = page->findChild<QPushButton*>(name);
        if (b && b->isVisible())
            out << name;
    }
    return out;
}

QString calibrationFile() { return AppPaths::sysPath(QStringLiteral("/etc/pointercal")); }

int reboots() { return ToolCalls::of(QStringLiteral("reboot")).size(); }

// A reboot quits the application, which leaves every later event loop
// returning at once; a short run of the application's own loop clears that.
void clearQuit()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

InformationDialog* questionBox()
{
    return qobject_cast<InformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg));
}

ProcessBarDialog* progressBox()
{
    return qobject_cast<ProcessBarDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg));
}

// Each title the progress box shows while this lives, once, in order.
class ProgressTitles
{
public:
    ProgressTitles()
    {
        m_poll.setInterval(1);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (progressBox()->isVisible() && !m_titles.contains(progressBox()->title()))
                m_titles << progressBox()->title();
        });
        m_poll.start();
    }
    QStringList stop()
    {
        m_poll.stop();
        return m_titles;
    }

private:
    QTimer m_poll;
    QStringList m_titles;
};

// Confirms the factory reset and reads (and closes) the message box that
// follows it, if one comes; its text. The question's text goes to question.
QString confirmResetReadingBox(QAbstractButton* button, QString* question = nullptr)
{
    QString seen;
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!answered) {
            if (questionBox()->isVisible()) {
                answered = true;
                if (question)
                    *question = questionBox()->message();
                questionBox()->findChild<QAbstractButton*>("pushButton_OK")->click();
            }
            return;
        }
        if (samplepages::okBoxText().isEmpty())
            return;
        poll.stop();
        seen = samplepages::okBoxText();
        samplepages::pressOk();
    });
    poll.start();
    button->click();
    QCoreApplication::processEvents();
    return seen;
}

// Data in three of the folders a reset empties.
const QStringList kDataFiles = {"csvFile/old.csv", "qcCsvFile/old.csv", "IMG/card.png"};

// Answers whatever the import road raises, from inside its modal loops, and
// notes what it met.
class ImportAnswers : public QObject
{
public:
    ImportAnswers(AdvancedMaintenanceWidget* page) : m_page(page)
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] { step(); });
        m_page->importingDialog()->installEventFilter(this);
        m_poll.start();
    }

    // What to do at the choice: -1 cancel, 0 data, 1 calibration codes.
    int choice = 0;
    bool confirm = true;
    std::function<void()> atChoice; // runs before the choice is answered

    int choices = 0;
    QStringList questions;
    QStringList okBoxes;
    int importShows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_page->importingDialog() && event->type() == QEvent::Show)
            ++importShows;
        return false;
    }

private:
    void step()
    {
        ImportSelectDialog* select = m_page->importSelectDialog();
        if (select->isVisible()) {
            ++choices;
            if (atChoice)
                atChoice();
            const Ui_ImportSelectDialog& f = select->form();
            if (choice >= 0)
                (choice == 1 ? f.radioButton_code : f.radioButton_data)->click();
            (choice >= 0 ? static_cast<QAbstractButton*>(f.pushButton_OK) : f.pushButton_Cancel)->click();
            return;
        }
        InformationDialog* q = questionBox();
        if (q && q->isVisible()) {
            questions << q->message();
            q->findChild<QAbstractButton*>(confirm ? "pushButton_OK" : "pushButton_Cancel")->click();
            return;
        }
        const QString text = samplepages::okBoxText();
        if (!text.isEmpty() && filework::okBoxButtonShown()) {
            okBoxes << text;
            samplepages::pressOk();
        }
    }

    AdvancedMaintenanceWidget* m_page;
    QTimer m_poll;
};

// A database file as the program writes it, holding one report per pid.
QByteArray programDatabase(const QStringList& reportPids)
{
    const QString name = QStringLiteral("maker.db");
    QByteArray bytes;
    {
        tqtest::TestDatabase maker(name);
        sqlInit(name);
        for (const QString& pid : reportPids) {
            TestReport r;
            r.pid = pid;
            r.visible = true;
            if (qx::dao::insert(r).type() != QSqlError::NoError)
                qWarning() << "insert failed";
        }
        qx::QxSqlDatabase::closeAllDatabases();
        bytes = tqtest::readFile(maker.file());
        QFile::remove(maker.file());
    }
    return bytes;
}

} // namespace

class TestAdvancedMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void tilesOfEachMode_data();
    void tilesOfEachMode();
    void productionTabShowsEveryTile_data();
    void productionTabShowsEveryTile();
    void pageRequests_data();
    void pageRequests();
    void resetCancelledChangesNothing();
    void resetRefusedWhileAnotherBoxIsOpen();
    void resetFormatsAndReboots_data();
    void resetFormatsAndReboots();
    void resetThatFailsSaysSoAndDoesNotReboot_data();
    void resetThatFailsSaysSoAndDoesNotReboot();
    void resetThatLeavesAFileSaysSoAndDoesNotReboot_data();
    void resetThatLeavesAFileSaysSoAndDoesNotReboot();
    void resetOverRenewalsAndAReader_data();
    void resetOverRenewalsAndAReader();
    void calibrationDiscard_data();
    void calibrationDiscard();
    void importWithoutStick();
    void importLeftDuringSearchAbortsSilently();
    void importSecondPressDuringSearchIgnored();
    void importChoiceAndQuestion_data();
    void importChoiceAndQuestion();
    void importFailureIsLogged();
    void caliPageForm();
    void caliPage_data();
    void caliPage();
    void caliPageBack();
    void englishTexts();
    void mainWindowModesAndCloudRoad();
    void mainWindowDataImportReboots();
    void mainWindowCaliPage();
    void mainWindowResetKeepsTheServiceCodes_data();
    void mainWindowResetKeepsTheServiceCodes();
    void mainWindowResetPutsACardAside_data();
    void mainWindowResetPutsACardAside();

private:
    void showMain(const QVariant& param);
    void confirmResetThatFails();
    AdvancedMaintenanceWidget* freshPage();

    std::unique_ptr<PageHost> m_host;
    AdvancedMaintenanceWidget* m_page = nullptr;
    AdvancedMaintenanceWidget* m_tab = nullptr;
    ScreenCaliWidget* m_cali = nullptr;
    int m_freshId = 100;
};

void TestAdvancedMaintenance::initTestCase()
{
    spdlog_init();
    setDbPauseMs(0);
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    m_host.reset(new PageHost);
    m_page = new AdvancedMaintenanceWidget(m_host.get());
    m_tab = new AdvancedMaintenanceWidget(m_host.get(), AdvancedMaintenanceWidget::ProductionTab);
    m_cali = new ScreenCaliWidget(m_host.get());
    m_host->add(BaseWidget::AdvancedMaintenancePage, m_page);
    m_host->add(BaseWidget::ScreenCaliPage, m_cali);
    m_host->add(99, m_tab);
    for (int n : {4, 30, 51, 52, 53})
        m_host->add(n, new BaseWidget(m_host.get()));
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestAdvancedMaintenance::init()
{
    m_host->hideAll();
    AccessLevel::grant(AccessLevel::Basic);
    ToolCalls::clear();
    QFile::remove(calibrationFile());
}

void TestAdvancedMaintenance::cleanup()
{
    if (reboots() > 0)
        clearQuit();
    // The reboot a whole reset asked for, as far as this process goes.
    TQFileInterface::endRebootHold();
    TQFileInterface::setUdiskLookObserver({});
    tqtest::FileCalls::clear();
    DialogSingleton::getInstance()->hideDlg();
    AccessLevel::drop();
}

void TestAdvancedMaintenance::showMain(const QVariant& param)
{
    m_host->switchTo(4);
    m_page->pageParam = param;
    m_host->switchTo(BaseWidget::AdvancedMaintenancePage);
    QVERIFY(m_page->isVisible());
}

AdvancedMaintenanceWidget* TestAdvancedMaintenance::freshPage()
{
    auto* page = new AdvancedMaintenanceWidget(m_host.get());
    m_host->add(m_freshId++, page);
    return page;
}

void TestAdvancedMaintenance::form()
{
    const Ui_AdvancedMaintenanceWidget& ui = m_page->form();
    QCOMPARE(m_page->objectName(), QStringLiteral("AdvancedMaintenanceWidget"));
    QCOMPARE(m_page->size(), QSize(800, 1064));
    QCOMPARE(ui.label->text(), QStringLiteral("高级维护"));
    QCOMPARE(ui.label->geometry(), QRect(44, 31, 701, 40));
    QVERIFY(ui.label->alignment() & Qt::AlignHCenter);
    QCOMPARE(ui.gridLayoutWidget->geometry(), QRect(20, 90, 761, 818));
    QCOMPARE(ui.gridLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    const struct
    {
        QPushButton* button;
        const char* caption;
        const char* icon;
        int row, column;
    } tiles[] = {
        {ui.pushButton_cloudServerTest, "云服务测试", "Setting_advancedMaintenance_cloudServerSetting.png", 0, 0},
        {ui.pushButton_resetFactorySetting, "恢复出厂设置", "Setting_advancedMaintenance_factoryDataReset.png", 0, 1},
        {ui.pushButton_screen_cali, "屏幕校准", "screen_cali.png", 0, 2},
        {ui.pushButton_import, "导入数据", "import.png", 1, 0},
        {ui.pushButton_mcu_param, "底层参数", "mcu_param.png", 1, 1},
        {ui.pushButton_heat_test, "加热测试", "heat_test.png", 1, 2},
        {ui.pushButton_personal_config, "国际化配置", "personal_config.png", 2, 0},
    };
    for (const auto& t : tiles) {
        QCOMPARE(t.button->text(), QString::fromUtf8(t.caption));
        QVERIFY(t.button->minimumWidth() >= 220 && t.button->minimumHeight() >= 234);
        QCOMPARE(t.button->iconSize(), QSize(136, 136));
        QCOMPARE(ui.gridLayout->itemAtPosition(t.row, t.column)->widget(), static_cast<QWidget*>(t.button));
        const QString sheet = t.button->styleSheet();
        QVERIFY2(sheet.contains(QStringLiteral(":/Icon/Setting/") + QLatin1String(t.icon)), qPrintable(sheet));
        QVERIFY(QFile::exists(QStringLiteral(":/Icon/Setting/") + QLatin1String(t.icon)));
        for (const char* rule : {"background:#F5F5F5", "border-radius:20px", "outline:0px", "padding-top:25px",
                                 "padding-bottom:25px", "background-position:top", "background-repeat:no-repeat",
                                 "text-align:bottom", "font-size:28px", "color:#4D4D4D"})
            QVERIFY2(sheet.contains(QLatin1String(rule)), rule);
    }
    QCOMPARE(ui.pushButton_back->geometry(), QRect(280, 940, 240, 64));
    QCOMPARE(ui.pushButton_back->caption(), QStringLiteral("返回"));
}

void TestAdvancedMaintenance::tilesOfEachMode_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QVariantList>("params"); // shown in turn; an invalid entry is an empty parameter
    QTest::addColumn<int>("levelAtLast");     // the level at the last show
    QTest::addColumn<QStringList>("tiles");
    const int basic = AccessLevel::Basic, extended = AccessLevel::Extended, production = AccessLevel::Production;
    QTest::newRow("first show with no parameter") << extended << QVariantList{QVariant()} << extended << kBasicTiles;
    QTest::newRow("basic code") << basic << QVariantList{0} << basic << kBasicTiles;
    QTest::newRow("extended code") << extended << QVariantList{1} << extended << kAllTiles;
    QTest::newRow("production level") << production << QVariantList{1} << production << kAllTiles;
    QTest::newRow("another non-zero value") << extended << QVariantList{2} << extended << kAllTiles;
    QTest::newRow("parameter 0 at the extended level") << extended << QVariantList{0} << extended << kBasicTiles;
    QTest::newRow("parameter 1 at the basic level") << basic << QVariantList{1} << basic << kBasicTiles;
    QTest::newRow("parameter 1 with no level") << int(AccessLevel::None) << QVariantList{1}
                                               << int(AccessLevel::None) << kBasicTiles;
    QTest::newRow("empty keeps extended") << extended << QVariantList{1, QVariant()} << extended << kAllTiles;
    QTest::newRow("empty keeps basic") << extended << QVariantList{1, 0, QVariant()} << extended << kBasicTiles;
    QTest::newRow("basic after extended") << extended << QVariantList{1, 0} << extended << kBasicTiles;
    QTest::newRow("level dropped to basic") << extended << QVariantList{1, QVariant()} << basic << kBasicTiles;
}

void TestAdvancedMaintenance::tilesOfEachMode()
{
    QFETCH(int, level);
    QFETCH(QVariantList, params);
    QFETCH(int, levelAtLast);
    QFETCH(QStringList, tiles);
    AccessLevel::grant(AccessLevel::Level(level));
    AdvancedMaintenanceWidget* page = freshPage();
    for (int i = 0; i < params.size(); ++i) {
        if (i == params.size() - 1)
            AccessLevel::grant(AccessLevel::Level(levelAtLast));
        m_host->switchTo(4);
        page->pageParam = params.at(i);
        m_host->switchTo(m_freshId - 1);
        QVERIFY(page->isVisible());
    }
    QCOMPARE(shownTiles(page), tiles);
}

void TestAdvancedMaintenance::productionTabShowsEveryTile_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QVariant>("param");
    QTest::newRow("never a parameter") << int(AccessLevel::Production) << QVariant();
    QTest::newRow("no level") << int(AccessLevel::None) << QVariant();
    QTest::newRow("a stray 0") << int(AccessLevel::Basic) << QVariant(0);
}

// The tab lies inside the production menu, which only the production code
// opens; the first show, with no parameter, already has every tile.
void TestAdvancedMaintenance::productionTabShowsEveryTile()
{
    QFETCH(int, level);
    QFETCH(QVariant, param);
    AccessLevel::grant(AccessLevel::Level(level));
    m_tab->pageParam = param;
    m_host->switchTo(99);
    QCOMPARE(shownTiles(m_tab), kAllTiles);
}

void TestAdvancedMaintenance::pageRequests_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("target");
    QTest::newRow("cloud test") << "pushButton_cloudServerTest" << 30;
    QTest::newRow("board parameters") << "pushButton_mcu_param" << 52;
    QTest::newRow("heating test") << "pushButton_heat_test" << 53;
    QTest::newRow("regional configuration") << "pushButton_personal_config" << 51;
    QTest::newRow("back") << "pushButton_back" << 4;
}

void TestAdvancedMaintenance::pageRequests()
{
    QFETCH(QString, button);
    QFETCH(int, target);
    AccessLevel::grant(AccessLevel::Extended);
    showMain(1);
    QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
    m_page->findChild<QAbstractButton*>(button)->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), target);
    QVERIFY(!spy.at(0).at(1).isValid());
}

void TestAdvancedMaintenance::resetCancelledChangesNothing()
{
    showMain(0);
    const QString ini = AppPaths::settingsFile();
    tqtest::writeIni("SystemSetting", {"Volume"}, {7}, ini);
    QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/kept.csv"), "kept"));
    const QString seen = samplepages::clickAnsweringQuestion(m_page->form().pushButton_resetFactorySetting, false);
    QCOMPARE(seen, QStringLiteral("仪器所有数据将被清除，是否继续？"));
    QCOMPARE(questionBox()->findChild<IconButton*>("pushButton_OK")->caption(), QStringLiteral("确定"));
    QCOMPARE(questionBox()->findChild<IconButton*>("pushButton_Cancel")->caption(), QStringLiteral("取消"));
    QCOMPARE(Config::readIniPara("SystemSetting", "Volume", 0, ini), 7);
    QVERIFY(QFile::exists(AppPaths::appPath("csvFile/kept.csv")));
    QCOMPARE(reboots(), 0);
    QVERIFY(progressBox()->isHidden());
}

void TestAdvancedMaintenance::resetRefusedWhileAnotherBoxIsOpen()
{
    showMain(0);
    QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/kept.csv"), "kept"));
    DialogSingleton::getInstance()->showOkDlg(QStringLiteral("busy"), BaseDialog::WarningType, false, false);
    m_page->form().pushButton_resetFactorySetting->click();
    m_page->form().pushButton_screen_cali->click();
    QVERIFY(QFile::exists(AppPaths::appPath("csvFile/kept.csv")));
    QVERIFY(ToolCalls::all().isEmpty());
}

void TestAdvancedMaintenance::resetFormatsAndReboots_data()
{
    QTest::addColumn<bool>("clinicFile");
    QTest::newRow("every file there") << true;
    // Nothing to remove is no failure.
    QTest::newRow("no clinic file") << false;
}

void TestAdvancedMaintenance::resetFormatsAndReboots()
{
    QFETCH(bool, clinicFile);
    showMain(0);
    const QString ini = AppPaths::settingsFile();
    tqtest::writeIni("DeviceOption", {"Reset", "SNcode"}, {false, "60000123"}, ini);
    tqtest::writeIni("SystemSetting", {"Volume"}, {7}, ini);
    QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/old.csv"), "old"));
    QVERIFY(tqtest::writeFile(AppPaths::appPath("qcCsvFile/old.csv"), "old"));
    const QString clinic = AppPaths::appPath("initFile/hospitalInformation.ini");
    QFile::remove(clinic);
    if (clinicFile)
        QVERIFY(tqtest::writeFile(clinic, "[Hospital]\nName=x\n"));

    ProgressTitles shown;
    // A failure box is closed, so a reset that fails fails the row.
    QString seen;
    const QString box = confirmResetReadingBox(m_page->form().pushButton_resetFactorySetting, &seen);
    const QStringList titles = shown.stop();
    QCOMPARE(seen, QStringLiteral("仪器所有数据将被清除，是否继续？"));
    QCOMPARE(box, QString());

    QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, ini), true);
    QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", QString(), ini), QStringLiteral("60000123"));
    QCOMPARE(Config::readIniPara("SystemSetting", "Volume", 0, ini), 0);
    QVERIFY(!QFile::exists(AppPaths::appPath("csvFile/old.csv")));
    QVERIFY(!QFile::exists(AppPaths::appPath("qcCsvFile/old.csv")));
    QVERIFY(!QFileInfo::exists(clinic));
    QVERIFY(!TQFileInterface::resetPending());
    QCOMPARE(ToolCalls::of(QStringLiteral("reboot")), QList<QStringList>{QStringList()});
    // The reboot's pause lets the bar paint its last title at full progress.
    QVERIFY(titles.contains(QStringLiteral("仪器重启中，请稍侯...")));
    QCOMPARE(progressBox()->title(), QStringLiteral("仪器重启中，请稍侯..."));
    QCOMPARE(progressBox()->stepIndex(), progressBox()->stepRange());
    QCOMPARE(progressBox()->stepRange(), 60);
}

namespace {

// A root and database of the test's own; the tool log is the root's, so a
// reboot (a failing check) is cleared before it goes.
struct FailedResetRoot
{
    tqtest::DatabaseTestRoot env;
    tqtest::TestDatabase db;
    FailedResetRoot() { sqlInit(QStringLiteral("TQ310.db")); }
    ~FailedResetRoot()
    {
        if (reboots() > 0)
            clearQuit();
    }
};

// What a failed reset must leave or take: an identity, an operator's
// setting, the data files and a test report (the database must be open).
void plantResetData()
{
    const QString ini = AppPaths::settingsFile();
    tqtest::writeIni("DeviceOption", {"Reset", "SNcode"}, {false, "60000123"}, ini);
    tqtest::writeIni("SystemSetting", {"Volume"}, {7}, ini);
    for (const QString& f : kDataFiles)
        QVERIFY(tqtest::writeFile(AppPaths::appPath(f), "old"));
    TestReport report;
    report.pid = "p1";
    QCOMPARE(qx::dao::insert(report).type(), QSqlError::NoError);
}

} // namespace

void TestAdvancedMaintenance::resetThatFailsSaysSoAndDoesNotReboot_data()
{
    // The settings write refused (as a full storage refuses it): its group
    // (empty for the removal of the other groups), a key of it and which
    // such write of the reset.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("nth");
    QTest::addColumn<bool>("removesNothing");
    QTest::addColumn<bool>("pending"); // else recorded with the settings file left
    QTest::newRow("pending mark") << "DeviceOption" << "ResetPending" << 1 << true << false;
    QTest::newRow("other groups removed") << "" << "" << 1 << false << false;
    QTest::newRow("cloud service type") << "CloudService" << "ServiceType" << 1 << false << false;
    QTest::newRow("first-start mark") << "DeviceOption" << "Reset" << 1 << false << false;
    QTest::newRow("pending mark cleared") << "DeviceOption" << "ResetPending" << 2 << false << true;
}

// A reset that cannot be marked, or whose settings are not all written,
// says so and does not reboot into an ordinary start over the old data. An
// unmarked reset removes nothing. A marked one that ran to its end records
// the settings file as the path left, and no start does it again by
// itself; one whose record cannot go in stays pending for the next start.
void TestAdvancedMaintenance::resetThatFailsSaysSoAndDoesNotReboot()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(int, nth);
    QFETCH(bool, removesNothing);
    QFETCH(bool, pending);
    FailedResetRoot root;
    showMain(0);
    const QString ini = AppPaths::settingsFile();
    plantResetData();
    if (QTest::currentTestFailed())
        return;

    int seen = 0;
    Config::setIniWriteDiePoint([&](const Config::IniWrite& w) {
        return w.part == Config::IniWritePart::KeysWritten && w.group == group
               && (key.isEmpty() || w.keys.contains(key)) && ++seen == nth;
    });
    const auto noRefusal = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
    confirmResetThatFails();
    Config::setIniWriteDiePoint({});
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(seen, nth);
    QCOMPARE(TQFileInterface::resetPending(), pending);
    QCOMPARE(TQFileInterface::resetLeft(), removesNothing || pending ? 0 : 1);
    QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", QString(), ini), QStringLiteral("60000123"));
    if (removesNothing) {
        for (const QString& f : kDataFiles)
            QVERIFY2(QFileInfo::exists(AppPaths::appPath(f)), qPrintable(f));
        QCOMPARE(Config::readIniPara("SystemSetting", "Volume", 0, ini), 7);
        QCOMPARE(tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT COUNT(*) FROM TestReport").first().first().toInt(),
                 1);
    }
}

void TestAdvancedMaintenance::resetThatLeavesAFileSaysSoAndDoesNotReboot_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("folder"); // a folder in place of a file, else the file's removal refused
    QTest::newRow("patient file") << "csvFile/patient-42.csv" << false;
    QTest::newRow("folder in place of the clinic file") << "initFile/hospitalInformation.ini" << true;
}

// A file the reset cannot remove: it goes on with the rest, but the page
// says it failed and the instrument does not reboot as if wiped; the reset
// is recorded with the one path left, not pending (no start redoes it).
// Run again from the page once the file can go, it runs whole, reboots and
// clears the record.
void TestAdvancedMaintenance::resetThatLeavesAFileSaysSoAndDoesNotReboot()
{
    QFETCH(QString, left);
    QFETCH(bool, folder);
    FailedResetRoot root;
    showMain(0);
    const QString ini = AppPaths::settingsFile();
    plantResetData();
    if (QTest::currentTestFailed())
        return;
    left = AppPaths::appPath(left);
    if (folder) {
        QVERIFY(tqtest::writeFile(left + "/stuck", "x"));
    } else {
        QVERIFY(tqtest::writeFile(left, "patient"));
        tqtest::FileCalls::refuse(tqtest::FileCalls::Call::Unlink, left);
    }

    confirmResetThatFails();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!TQFileInterface::resetPending());
    QCOMPARE(TQFileInterface::resetLeft(), 1);
    QCOMPARE(Config::readIniPara("DeviceOption", "Reset", true, ini), false);
    QVERIFY(QFileInfo::exists(left));
    for (const QString& f : kDataFiles)
        QVERIFY2(!QFileInfo::exists(AppPaths::appPath(f)), qPrintable(f));
    QCOMPARE(Config::readIniPara("SystemSetting", "Volume", 0, ini), 0);
    QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", QString(), ini), QStringLiteral("60000123"));
    QCOMPARE(tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT COUNT(*) FROM TestReport").first().first().toInt(),
             0);

    // The operator runs it again once the path can go.
    tqtest::FileCalls::clear();
    if (folder)
        QVERIFY(QDir(left).removeRecursively());
    const QString box = confirmResetReadingBox(m_page->form().pushButton_resetFactorySetting);
    QCOMPARE(box, QString());
    QCOMPARE(reboots(), 1);
    QVERIFY(!QFileInfo::exists(left));
    QCOMPARE(TQFileInterface::resetLeft(), 0);
    QVERIFY(!TQFileInterface::resetPending());
    QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, ini), true);
}

void TestAdvancedMaintenance::resetOverRenewalsAndAReader_data()
{
    QTest::addColumn<bool>("renew"); // the connections renewed in every pause of the reset
    QTest::addColumn<bool>("reader"); // a reader holds its snapshot of the database all along
    QTest::newRow("connections renewed") << true << false;
    QTest::newRow("a reader holding the log") << false << true;
}

// The reset from the page while the program's connections are renewed in its
// pauses: it runs whole and reboots. A reader that holds its snapshot keeps
// the old records in the log: the page says the reset failed, no reboot,
// and the start-up box names the database's old records, no file or folder.
// Once the reader is gone, the operator's second reset runs whole.
void TestAdvancedMaintenance::resetOverRenewalsAndAReader()
{
    QFETCH(bool, renew);
    QFETCH(bool, reader);
    FailedResetRoot root;
    showMain(0);
    const QString ini = AppPaths::settingsFile();
    plantResetData();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(waitForDbWriter(30000));
    std::unique_ptr<tqtest::HeldReader> held;
    if (reader) {
        held = std::make_unique<tqtest::HeldReader>(tqtest::mainDatabaseFile());
        QVERIFY(held->holds());
    }
    if (renew)
        setDbPauseMs(20);
    const auto noPauses = qScopeGuard([] { setDbPauseMs(0); });
    int renewals = 0;
    QTimer renewing;
    renewing.setInterval(5);
    connect(&renewing, &QTimer::timeout, this, [&] {
        qx::QxSqlDatabase::closeAllDatabases();
        ++renewals;
    });
    if (renew)
        renewing.start();

    if (reader) {
        confirmResetThatFails();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!TQFileInterface::resetPending());
        QCOMPARE(TQFileInterface::resetLeft(), 0);
        QVERIFY(TQFileInterface::resetLeftRecords());
        QCOMPARE(Config::readIniPara("DeviceOption", "Reset", true, ini), false);
        const std::unique_ptr<OKInformationDialog> box(
            unfinishedResetBox(TQFileInterface::resetLeft(), TQFileInterface::resetLeftRecords(), nullptr));
        QCOMPARE(box->message(),
                 QStringLiteral("恢复出厂设置未完成，数据库中的旧记录未能清除"));
        held.reset();
    }
    const QString box = confirmResetReadingBox(m_page->form().pushButton_resetFactorySetting);
    renewing.stop();
    QCOMPARE(box, QString());
    QCOMPARE(reboots(), 1);
    QVERIFY(!renew || renewals > 0);
    QVERIFY(!TQFileInterface::resetPending());
    QCOMPARE(TQFileInterface::resetLeft(), 0);
    QVERIFY(!TQFileInterface::resetLeftRecords());
    QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, ini), true);
    QCOMPARE(tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT COUNT(*) FROM TestReport").first().first().toInt(),
             0);
    QCOMPARE(QFileInfo(tqtest::mainDatabaseFile() + "-wal").size(), 0);
}

// Confirms the factory reset, which is to fail: the box says so, the bar
// goes, no reboot, the page stays.
void TestAdvancedMaintenance::confirmResetThatFails()
{
    ProgressTitles shown;
    const QString box = confirmResetReadingBox(m_page->form().pushButton_resetFactorySetting);
    const QStringList titles = shown.stop();
    QCOMPARE(box, QStringLiteral("恢复出厂设置失败"));
    QCOMPARE(reboots(), 0);
    QVERIFY(!titles.contains(QStringLiteral("仪器重启中，请稍侯...")));
    QVERIFY(progressBox()->isHidden());
    QVERIFY(m_page->isVisible());
}

void TestAdvancedMaintenance::calibrationDiscard_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("filePresent");
    QTest::newRow("cancelled") << false << true;
    QTest::newRow("confirmed") << true << true;
    QTest::newRow("confirmed with no file") << true << false;
}

void TestAdvancedMaintenance::calibrationDiscard()
{
    QFETCH(bool, confirm);
    QFETCH(bool, filePresent);
    showMain(0);
    if (filePresent)
        QVERIFY(tqtest::writeFile(calibrationFile(), "1 0 0 0 1 0 65536\n"));
    const QString seen = samplepages::clickAnsweringQuestion(m_page->form().pushButton_screen_cali, confirm);
    QCOMPARE(seen, QStringLiteral("确定需要屏幕校准"));
    if (!confirm) {
        QVERIFY(QFile::exists(calibrationFile()));
        QVERIFY(ToolCalls::all().isEmpty());
        return;
    }
    QCOMPARE(ToolCalls::of(QStringLiteral("rm")), QList<QStringList>{QStringList{calibrationFile()}});
    QVERIFY(!QFile::exists(calibrationFile()));
    QCOMPARE(reboots(), 1);
    // rm before reboot.
    const QList<QStringList> all = ToolCalls::all();
    QCOMPARE(all.first().first(), QStringLiteral("rm"));
    QCOMPARE(all.last().first(), QStringLiteral("reboot"));
}

void TestAdvancedMaintenance::importWithoutStick()
{
    showMain(0);
    ImportAnswers answers(m_page);
    m_page->form().pushButton_import->click();
    QCOMPARE(answers.okBoxes, QStringList{QStringLiteral("找不到U盘,请检查U盘!")});
    QCOMPARE(answers.choices, 0);
    QVERIFY(!m_page->importing());
    QVERIFY(m_page->form().pushButton_import->isEnabled());
}

void TestAdvancedMaintenance::importLeftDuringSearchAbortsSilently()
{
    showMain(0);
    ImportAnswers answers(m_page);
    int looks = 0;
    bool disabledDuringSearch = false;
    // The stick is found, but only after the operator left.
    std::unique_ptr<FakeStick> late;
    TQFileInterface::setUdiskLookObserver([&] {
        if (++looks == 1) {
            disabledDuringSearch = !m_page->form().pushButton_import->isEnabled();
            m_host->switchTo(4);
            late.reset(new FakeStick(QStringLiteral("sdc1")));
        }
    });
    m_page->form().pushButton_import->click();
    QVERIFY(disabledDuringSearch);
    QVERIFY(looks >= 1);
    QVERIFY(answers.okBoxes.isEmpty());
    QCOMPARE(answers.choices, 0);
    QCOMPARE(answers.importShows, 0);
    QVERIFY(!m_page->importing());
    QVERIFY(m_page->form().pushButton_import->isEnabled());
}

void TestAdvancedMaintenance::importSecondPressDuringSearchIgnored()
{
    showMain(0);
    ImportAnswers answers(m_page);
    int looks = 0;
    TQFileInterface::setUdiskLookObserver([&] {
        if (++looks == 1) {
            QVERIFY(m_page->importing());
            // A tap that came through all the same.
            QMetaObject::invokeMethod(m_page, "on_pushButton_import_clicked", Qt::DirectConnection);
        }
    });
    m_page->form().pushButton_import->click();
    QCOMPARE(looks, 5); // one search of one second
    QCOMPARE(answers.okBoxes, QStringList{QStringLiteral("找不到U盘,请检查U盘!")});
    QVERIFY(!m_page->importing());
}

void TestAdvancedMaintenance::importChoiceAndQuestion_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::newRow("choice cancelled") << -1 << QString();
    QTest::newRow("data, question cancelled") << 0 << QStringLiteral("导入成功后会覆盖原有数据，是否继续?");
    QTest::newRow("calibration, question cancelled") << 1 << QStringLiteral("导入成功后会覆盖原有定标，是否继续?");
}

void TestAdvancedMaintenance::importChoiceAndQuestion()
{
    QFETCH(int, choice);
    QFETCH(QString, question);
    FakeStick stick;
    showMain(0);
    ImportAnswers answers(m_page);
    answers.choice = choice;
    answers.confirm = false;
    m_page->form().pushButton_import->click();
    QCOMPARE(answers.choices, 1);
    QCOMPARE(answers.questions, question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(answers.importShows, 0);
    QVERIFY(answers.okBoxes.isEmpty());
    QVERIFY(!m_page->importing());
    QCOMPARE(reboots(), 0);
}

// An export folder missing from the stick: the import dialog shows the
// thread's message, the log has the failure, the instrument keeps running.
void TestAdvancedMaintenance::importFailureIsLogged()
{
    // Loggers of their own: a factory reset before emptied the log folder.
    tqtest::DatabaseTestRoot env;
    FakeStick stick;
    filework::refreshStickFolder();
    showMain(0);
    ImportAnswers answers(m_page);
    answers.choice = 0;
    m_page->form().pushButton_import->click();
    QCOMPARE(answers.importShows, 1);
    QTRY_COMPARE_WITH_TIMEOUT(answers.okBoxes, QStringList{QStringLiteral("导入数据不存在")}, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(tqtest::logText("main").contains(QStringLiteral("import failed: 导入数据不存在")), 10000);
    QCOMPARE(reboots(), 0);
    StatusBarThread::getInstance()->stopThread();
}

void TestAdvancedMaintenance::caliPageForm()
{
    QCOMPARE(m_cali->objectName(), QStringLiteral("ScreenCaliWidget"));
    QCOMPARE(m_cali->size(), QSize(800, 1064));
    const ScreenCaliWidget::Form& f = m_cali->form();
    QCOMPARE(f.pushButton_screen_cali->geometry(), QRect(270, 290, 224, 64));
    QCOMPARE(f.pushButton_back->geometry(), QRect(270, 940, 224, 64));
    QCOMPARE(f.pushButton_screen_cali->caption(), QStringLiteral("屏幕校准"));
    QCOMPARE(f.pushButton_back->caption(), QStringLiteral("返回"));
    for (const char* rule : {"border: 1px solid #666666", "border-radius: 10px", "font-size: 28px"})
        QVERIFY2(f.pushButton_screen_cali->styleSheet().contains(QLatin1String(rule)), rule);
    QCOMPARE(f.pushButton_screen_cali->text(), QStringLiteral("屏幕校准"));
}

void TestAdvancedMaintenance::caliPage_data()
{
    QTest::addColumn<int>("answer"); // 1 OK, 0 Cancel, -1 refused (another box open)
    QTest::addColumn<bool>("filePresent");
    QTest::newRow("cancelled") << 0 << true;
    QTest::newRow("refused") << -1 << true;
    QTest::newRow("confirmed") << 1 << true;
    QTest::newRow("confirmed with no file") << 1 << false;
}

void TestAdvancedMaintenance::caliPage()
{
    QFETCH(int, answer);
    QFETCH(bool, filePresent);
    m_host->switchTo(BaseWidget::ScreenCaliPage);
    if (filePresent)
        QVERIFY(tqtest::writeFile(calibrationFile(), "1 0 0 0 1 0 65536\n"));
    QString seen;
    if (answer < 0) {
        DialogSingleton::getInstance()->showOkDlg(QStringLiteral("busy"), BaseDialog::WarningType, false, false);
        m_cali->form().pushButton_screen_cali->click();
    } else {
        seen = samplepages::clickAnsweringQuestion(m_cali->form().pushButton_screen_cali, answer == 1);
        QCOMPARE(seen, QStringLiteral("确定需要屏幕校准？"));
        QCOMPARE(questionBox()->findChild<IconButton*>("pushButton_OK")->caption(), QStringLiteral("确定"));
        QCOMPARE(questionBox()->findChild<IconButton*>("pushButton_Cancel")->caption(), QStringLiteral("取消"));
    }
    if (answer != 1) {
        QVERIFY(QFile::exists(calibrationFile()));
        QVERIFY(ToolCalls::all().isEmpty());
        return;
    }
    QCOMPARE(ToolCalls::of(QStringLiteral("rm")), QList<QStringList>{QStringList{calibrationFile()}});
    QVERIFY(!QFile::exists(calibrationFile()));
    QCOMPARE(reboots(), 1);
    QCOMPARE(ToolCalls::all().last().first(), QStringLiteral("reboot"));
}

void TestAdvancedMaintenance::caliPageBack()
{
    m_host->switchTo(BaseWidget::ScreenCaliPage);
    QSignalSpy spy(m_cali, &BaseWidget::sigSwithPage);
    m_cali->form().pushButton_back->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 29);
    QVERIFY(!spy.at(0).at(1).isValid());
}

void TestAdvancedMaintenance::englishTexts()
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const auto back = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    const Ui_AdvancedMaintenanceWidget& ui = m_page->form();
    QCOMPARE(QStringList({ui.label->text(), ui.pushButton_cloudServerTest->text(),
                          ui.pushButton_resetFactorySetting->text(), ui.pushButton_screen_cali->text(),
                          ui.pushButton_import->text(), ui.pushButton_mcu_param->text(),
                          ui.pushButton_heat_test->text(), ui.pushButton_personal_config->text(),
                          ui.pushButton_back->caption()}),
             QStringList({"Advanced", "Cloud Test", "Restore Settings", "Screen Cal.", "Import Data",
                          "Base parameters", "Heating Test", "Regional Settings", "Back"}));
    QCOMPARE(QStringList({m_cali->form().pushButton_screen_cali->caption(), m_cali->form().pushButton_back->caption()}),
             QStringList({"Screen Cal.", "Back"}));
    const struct
    {
        const char* source;
        const char* english;
    } messages[] = {
        {"仪器所有数据将被清除，是否继续？", "All data on the device will be erased. Continue?"},
        {"仪器正在恢复出厂设备，请稍侯...", "Restoring default settings…"},
        {"仪器重启中，请稍侯...", "Restarting…"},
        {"确定需要屏幕校准", "Calibrate the screen?"},
        {"确定需要屏幕校准？", "Calibrate the screen?"},
        {"导入成功后会覆盖原有定标，是否继续?", "Importing will overwrite existing calibration. Continue?"},
        {"导入成功后会覆盖原有数据，是否继续?", "Importing will overwrite existing data. Continue?"},
        {"找不到U盘,请检查U盘!", "USB drive not found. Insert and try again."},
        {"确定", "OK"},
        {"取消", "Cancel"},
    };
    for (const auto& m : messages)
        QCOMPARE(QCoreApplication::translate("QObject", m.source), QString::fromUtf8(m.english));
}

// The real window: page 29 in each mode, the cloud page and its Back.
void TestAdvancedMaintenance::mainWindowModesAndCloudRoad()
{
    m_host->hide();
    const auto restore = qScopeGuard([this] {
        DialogSingleton::getInstance()->init(m_host.get());
        m_host->show();
    });
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.page(BaseWidget::AdvancedMaintenancePage));
    QVERIFY(window.page(BaseWidget::AdvancedMaintenancePage)->inherits("AdvancedMaintenanceWidget"));
    QWidget* page29 = window.page(BaseWidget::AdvancedMaintenancePage);

    // The basic code.
    QVERIFY(enterServiceCode(window, AccessCodes::Basic, QStringLiteral("Wemby4137")));
    QCOMPARE(window.getStackCurWidget(), 29);
    QCOMPARE(shownTiles(page29), kBasicTiles);

    // The extended code, then the cloud page and back.
    QVERIFY(enterServiceCode(window, AccessCodes::Extended, QStringLiteral("kob358")));
    QCOMPARE(shownTiles(page29), kAllTiles);
    page29->findChild<QAbstractButton*>("pushButton_cloudServerTest")->click();
    QCOMPARE(window.getStackCurWidget(), 30);
    window.page(30)->findChild<QAbstractButton*>("pushButton_back")->click();
    QCOMPARE(window.getStackCurWidget(), 29);
    QCOMPARE(shownTiles(page29), kAllTiles);
    page29->findChild<QAbstractButton*>("pushButton_back")->click();
    QCOMPARE(window.getStackCurWidget(), 4);
    window.hide();
}

// The real window and the real import: the newest export on the stick
// replaces the instrument's data and the instrument reboots.
void TestAdvancedMaintenance::mainWindowDataImportReboots()
{
    m_host->hide();
    tqtest::DatabaseTestRoot env;
    const QByteArray newDb = programDatabase({QStringLiteral("new-1"), QStringLiteral("new-2")});
    QVERIFY(tqtest::writeFile(tqtest::mainDatabaseFile(), programDatabase({QStringLiteral("old-1")})));
    qx::QxSqlDatabase::getSingleton()->setDriverName(QStringLiteral("QSQLITE"));
    qx::QxSqlDatabase::getSingleton()->setDatabaseName(tqtest::mainDatabaseFile());
    QVERIFY(tqtest::writeFile(AppPaths::appPath("csvFile/a.csv"), "old a"));
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    FakeStick stick(QStringLiteral("sdb1"));
    const QString exp = stick.path() + "Kelvra_Data_SN1-A_20260315080000";
    QVERIFY(tqtest::writeFile(exp + "/csvFile/a.csv", "new a"));
    QVERIFY(tqtest::writeFile(exp + "/Database/TQ310.db", newDb));
    filework::refreshStickFolder();
    const auto restore = qScopeGuard([this] {
        StatusBarThread::getInstance()->stopThread();
        DialogSingleton::getInstance()->init(m_host.get());
        m_host->show();
    });

    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(enterServiceCode(window, AccessCodes::Basic, QStringLiteral("Wemby4137")));
    QCOMPARE(window.getStackCurWidget(), 29);
    auto* page = qobject_cast<AdvancedMaintenanceWidget*>(window.page(29));
    QVERIFY(page);
    QCOMPARE(page->importingDialog()->parentWidget(), static_cast<QWidget*>(&window));
    ImportAnswers answers(page);
    answers.choice = 0;
    page->form().pushButton_import->click();
    QCOMPARE(answers.choices, 1);
    QCOMPARE(answers.questions, QStringList{QStringLiteral("导入成功后会覆盖原有数据，是否继续?")});
    QCOMPARE(answers.importShows, 1);
    QTRY_COMPARE_WITH_TIMEOUT(reboots(), 1, 60000);
    // Here: cleanup reads the tool calls of the test's own root, not this one.
    clearQuit();
    QCOMPARE(tqtest::readFile(AppPaths::appPath("csvFile/a.csv")), QByteArray("new a"));
    QVERIFY(answers.okBoxes.isEmpty());
    window.hide();
}

// Page 54 is registered; its Back returns to page 29 in the mode it had.
void TestAdvancedMaintenance::mainWindowCaliPage()
{
    m_host->hide();
    const auto restore = qScopeGuard([this] {
        DialogSingleton::getInstance()->init(m_host.get());
        m_host->show();
    });
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.page(BaseWidget::ScreenCaliPage));
    QVERIFY(window.page(BaseWidget::ScreenCaliPage)->inherits("ScreenCaliWidget"));
    QVERIFY(enterServiceCode(window, AccessCodes::Extended, QStringLiteral("kob358")));
    window.slotSwithPage(BaseWidget::ScreenCaliPage, QVariant());
    QCOMPARE(window.getStackCurWidget(), 54);
    window.page(54)->findChild<QAbstractButton*>("pushButton_back")->click();
    QCOMPARE(window.getStackCurWidget(), 29);
    QCOMPARE(shownTiles(window.page(29)), kAllTiles);
    window.hide();
}

void TestAdvancedMaintenance::mainWindowResetKeepsTheServiceCodes_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("intact settings file") << false;
    // As a power cut during a write can leave it: the settings library
    // cannot parse the file.
    QTest::newRow("tail of 512 NUL bytes") << true;
}

// The codes are part of the instrument: after a factory reset from page 29
// the window built at the next start opens page 29 and the production page
// with the codes they had, and the data is gone. A settings file with a
// damaged tail does not stop the reset.
void TestAdvancedMaintenance::mainWindowResetKeepsTheServiceCodes()
{
    QFETCH(bool, damaged);
    m_host->hide();
    tqtest::DatabaseTestRoot env;
    tqtest::TestDatabase db;
    sqlInit(QStringLiteral("TQ310.db"));
    const QString ini = AppPaths::settingsFile();
    QVERIFY(AccessCodes::store(AccessCodes::Basic, QStringLiteral("Wemby4137"), ini, 1));
    QVERIFY(AccessCodes::store(AccessCodes::Production1, QStringLiteral("qmd274"), ini, 1));
    tqtest::writeIni("DeviceOption", {"SNcode", "Reset"}, {"60000123", false}, ini);
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, ini);
    for (const QString& f : kDataFiles)
        QVERIFY(tqtest::writeFile(AppPaths::appPath(f), "old"));
    TestReport report;
    report.pid = "p1";
    QCOMPARE(qx::dao::insert(report).type(), QSqlError::NoError);
    const auto restore = qScopeGuard([this] {
        DialogSingleton::getInstance()->init(m_host.get());
        m_host->show();
    });
    {
        TQ310 window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(enterCode(window, QStringLiteral("Wemby4137")));
        QCOMPARE(window.getStackCurWidget(), 29);
        auto* page = qobject_cast<AdvancedMaintenanceWidget*>(window.page(29));
        QVERIFY(page);
        if (damaged) {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write(QByteArray(512, '\0')), qint64(512));
            file.close();
        }
        // No failure box: a failed reset would show one and not reboot.
        QCOMPARE(confirmResetReadingBox(page->form().pushButton_resetFactorySetting), QString());
        QCOMPARE(reboots(), 1);
        clearQuit();
        ToolCalls::clear();
        window.hide();
        TQFileInterface::endRebootHold();
    }
    QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, ini), true);
    QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", QString(), ini), QStringLiteral("60000123"));
    QVERIFY(!TQFileInterface::resetPending());
    QVERIFY(!tqtest::readFile(ini).contains('\0'));
    for (const QString& f : kDataFiles)
        QVERIFY2(!QFileInfo::exists(AppPaths::appPath(f)), qPrintable(f));
    QCOMPARE(tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT COUNT(*) FROM TestReport").first().first().toInt(),
             0);

    // The next start (the wizard's settings aside, as the reset left them).
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, ini);
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(enterCode(window, QStringLiteral("Wemby4137")));
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::AdvancedMaintenancePage));
    QCOMPARE(shownTiles(window.page(29)), kBasicTiles);
    QVERIFY(enterCode(window, QStringLiteral("qmd274")));
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::ProductionMainPage));
    QVERIFY(window.page(BaseWidget::ProductionMainPage)->isVisible());
    window.hide();
}

// A card inserted while the reset turns the event loop (its pauses) is put
// aside: the reset's page and its progress box stay, no card check opens
// (its box would hold the reset until the card is pulled), a tap on the
// navigation bar changes no page either, and the reset runs whole to its
// reboot.
void TestAdvancedMaintenance::mainWindowResetPutsACardAside_data()
{
    // 0: inserted as the reset runs, 1: in the reboot's pause after it,
    // 2: as a reset runs that fails (a file stays)
    QTest::addColumn<int>("when");
    QTest::newRow("during the reset") << 0;
    QTest::newRow("in the reboot's pause") << 1;
    QTest::newRow("during a reset that fails") << 2;
}

// A card inserted while the reset runs, or in the reboot's pause after it
// (both turn the event loop), gets no check: the page and the progress box
// stay, with the reboot's title, and the navigation bar leads nowhere. The
// card stays the slot's new card: when the reset fails, the Detect page
// checks it once the operator has taken in the failure.
void TestAdvancedMaintenance::mainWindowResetPutsACardAside()
{
    QFETCH(int, when);
    m_host->hide();
    tqtest::DatabaseTestRoot env;
    tqtest::TestDatabase db;
    sqlInit(QStringLiteral("TQ310.db"));
    const QString ini = AppPaths::settingsFile();
    tqtest::writeIni("DeviceOption", {"SNcode", "Reset"}, {"60000123", false}, ini);
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, ini);
    TestReport report;
    report.pid = "p1";
    QCOMPARE(qx::dao::insert(report).type(), QSqlError::NoError);
    const QString stuck = AppPaths::appPath("csvFile/patient-42.csv");
    if (when == 2) {
        QVERIFY(tqtest::writeFile(stuck, "patient"));
        tqtest::FileCalls::refuse(tqtest::FileCalls::Call::Unlink, stuck);
    }
    setDbPauseMs(20);
    const auto restore = qScopeGuard([this] {
        setDbPauseMs(0);
        TestVarSingleton::getInstance()->cardStatus = 0;
        DialogSingleton::getInstance()->init(m_host.get());
        m_host->show();
    });
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(enterServiceCode(window, AccessCodes::Basic, QStringLiteral("Wemby4137")));
    QCOMPARE(window.getStackCurWidget(), 29);
    auto* page = qobject_cast<AdvancedMaintenanceWidget*>(window.page(29));
    QVERIFY(page);

    const QString title = when == 1 ? QStringLiteral("仪器重启中，请稍侯...") : QStringLiteral("仪器正在恢复出厂设备，请稍侯...");
    int inserted = 0;
    int statusAfter = -1;
    QStringList seen; // what did not hold at a tick after the card went in
    QTimer during;
    during.setInterval(5);
    connect(&during, &QTimer::timeout, this, [&] {
        if (inserted == 0 && (!progressBox()->isVisible() || progressBox()->title() != title))
            return;
        // Until the reset has failed, or the program is to end.
        if (inserted > 0 && !TQFileInterface::resetRunning() && reboots() == 0)
            return;
        if (inserted == 0) {
            // As the board reports a card.
            TestVarSingleton::getInstance()->cardStatus = 1;
            emit ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.sigInsertCard();
            ++inserted;
            statusAfter = TestVarSingleton::getInstance()->cardStatus.load();
        } else if (inserted == 1) {
            // The navigation bar answers a tap meanwhile.
            window.findChild<QRadioButton*>(QStringLiteral("radioButton_Review"))->click();
            ++inserted;
        }
        if (window.getStackCurWidget() != 29)
            seen << QStringLiteral("page %1").arg(window.getStackCurWidget());
        if (!progressBox()->isVisible())
            seen << QStringLiteral("progress box hidden");
        // The reboot's title stays until the program ends.
        else if (when == 1 && progressBox()->title() != title)
            seen << QStringLiteral("progress ") + progressBox()->title();
        if (!samplepages::okBoxText().isEmpty())
            seen << QStringLiteral("box ") + samplepages::okBoxText();
        // A card check holds the reset until the card goes: pulled, so the
        // row ends with what it saw.
        if (!seen.isEmpty() && TestVarSingleton::getInstance()->cardStatus != 0) {
            TestVarSingleton::getInstance()->cardStatus = 0;
            emit ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.sigPullCard();
        }
    });
    during.start();
    const QString box = confirmResetReadingBox(page->form().pushButton_resetFactorySetting);
    during.stop();
    tqtest::FileCalls::clear();
    QCOMPARE(inserted, 2);
    seen.removeDuplicates();
    QCOMPARE(seen, QStringList());
    // Not taken up: still the slot's new card.
    QCOMPARE(statusAfter, 1);
    QCOMPARE(window.getStackCurWidget(), 29);
    if (when == 2) {
        QCOMPARE(box, QStringLiteral("恢复出厂设置失败"));
        QCOMPARE(reboots(), 0);
        QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 1);
        // The Detect page takes the card to its check, as one just inserted.
        window.findChild<QRadioButton*>(QStringLiteral("radioButton_Detect"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(window.getStackCurWidget(), int(BaseWidget::CardInfoCheckPage), 10000);
        TestVarSingleton::getInstance()->cardStatus = 0;
        emit ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.sigPullCard();
        window.hide();
        return;
    }
    QCOMPARE(box, QString());
    QCOMPARE(reboots(), 1);
    clearQuit();
    ToolCalls::clear();
    QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, ini), true);
    QCOMPARE(tqtest::selectSql(tqtest::mainDatabaseFile(), "SELECT COUNT(*) FROM TestReport").first().first().toInt(),
             0);
    window.hide();
}

TQ_TEST_MAIN(TestAdvancedMaintenance)
#include "tst_advancedmaintenance.moc"
