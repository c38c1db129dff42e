// The preferences page: the numbering, reminder and unit controls as the
// settings file gives them, the numbering rules on Save and the sample ID it
// proposes next, the question on Back; and the reference-range table: its
// order and pages, the FIB unit, the checks of an edited bound, the input
// patterns, what Save stores and a write that fails. The road 4 -> 33 -> 4
// on the real main window.

#include "DesktopIni.h"
#include "FileSizeLimit.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "fileworkfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Util/Language/multilanguage.h"
#include "Util/file/csvfile.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Setting/personalisewidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <memory>

using samplepages::PageHost;

namespace {

// Group of the keys that stored() and setStored() address. Tests that need another group, such as
// "AreaConfig", "Lis" or "Plexa", pass its name themselves.
const QString kGroup = QStringLiteral("Personalise");

// Reads one key back from the settings file, so a test compares what was written and not what the
// page holds. A missing key gives an invalid QVariant. Its toInt() is 0 as well, so a test that
// must tell "not written" from a stored 0 asks isValid(), as back() does.
QVariant stored(const QString& key)
{
    return Config::readIniPara(kGroup, key, QVariant(), AppPaths::settingsFile());
}

// Keys and values pair up by position, so both lists need the same length. Tests call this before
// showPage(), because the page takes its controls from the file when it is shown.
void setStored(const QStringList& keys, const QList<QVariant>& values)
{
    tqtest::writeIni(kGroup, keys, values, AppPaths::settingsFile());
}

// Returns a reference into the singleton, so the tests both set the pending sample ID through it
// and compare it later. init() puts "untouched" there, which makes a Save that wrongly replaces
// the ID visible.
QString& pendingPid()
{
    return TestVarSingleton::getInstance()->sampleVar.pid;
}

// An empty page that stands in for the settings page, so that the host has a page to switch to
// when Back leaves the preferences or a test shows them afresh.
class ProbePage : public BaseWidget
{
public:
    explicit ProbePage(QWidget* parent) : BaseWidget(parent) {}
};

// One range row to store: item, species, bounds, limits, decimals.
struct Range
{
    QString item;
    QString species;
    // The rows are brace-initialised by position: the two reference bounds come first, then the
    // two limits they must stay within. {"FIB", "Dog", 1.0f, 3.2f, 0.5f, 6.0f, 2} is a range of
    // 1.0 to 3.2 that may be edited between 0.5 and 6.0 and has two decimals.
    float low, up, lowLimit, upLimit;
    int decimals;
};

// Stores one row and returns its id, or 0 when the insert fails, so a caller can wrap the call in
// QVERIFY. The item name goes into both the main and the sub item name. The order of the calls
// matters to rangeOrder() and the paging tests, which expect rows of one species in the order they
// were stored.
long addRange(const Range& r)
{
    auto row = QSharedPointer<ReferenceRangeTable>::create();
    row->mainItemName = r.item;
    row->subItemName = r.item;
    row->animalType = r.species;
    row->lowwerReference = r.low;
    row->upperReference = r.up;
    row->lowwerLimit = r.lowLimit;
    row->upperLimit = r.upLimit;
    row->decPrecision = Decimals(r.decimals);
    row->uint = QStringLiteral("s");
    // The insert also fills in the row's id, which the return below hands on and readRange() later
    // needs.
    if (qx::dao::insert(row).type() != QSqlError::NoError)
        return 0;
    return row->id;
}

// Fetches the row afresh by its id, so the checks see what reached the database and not what the
// editors show.
ReferenceRangeTable readRange(long id)
{
    ReferenceRangeTable r;
    r.id = id;
    qx::dao::fetch_by_id(r);
    return r;
}

} // namespace

// The page and its host live through the whole run, while init() gives each test an empty range
// table and no settings file. A test therefore states its starting point with addRange() and
// setStored(), then calls showPage(), which makes the page load both. What an earlier test left in
// the controls must not matter.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. It calls initTestCase() once, and
    // init() and cleanup() around each test and around each row of a test that has a _data
    // function, so rows do not share a database or a settings file.
    void initTestCase();
    void init();
    void cleanup();

    void defaultsWithoutSettings();
    void storedUnitShown_data();
    void storedUnitShown();
    void storedStartUpShown_data();
    void storedStartUpShown();
    void frequencyFollowsReminder();
    void prefixCut_data();
    void prefixCut();
    void manualEntryClearsPrefix();
    void saveWithoutNumberingChange_data();
    void saveWithoutNumberingChange();
    void saveNumberingChange_data();
    void saveNumberingChange();
    void back_data();
    void back();

    void rangeOrder();
    void paging_data();
    void paging();
    void noRowsSaveStoresNothing();
    void customerEditionHidesAct_data();
    void customerEditionHidesAct();
    void fibInUnits_data();
    void fibInUnits();
    void unitChangeRefills();
    void limitChecks_data();
    void limitChecks();
    void limitsAtShownDecimals_data();
    void limitsAtShownDecimals();
    void unitJustChosenStored_data();
    void unitJustChosenStored();
    void failedSettingsWriteStoresNothing();
    void valueTheSettingsCannotKeepDoesNotBlockSave();
    void fullStorageStoresNothing_data();
    void fullStorageStoresNothing();
    void refusedKeyStoresNoKey_data();
    void refusedKeyStoresNoKey();
    void pagingDropsEdits();
    void inputPatterns_data();
    void inputPatterns();
    void saveStoresShownLines();
    void rangeDecimalsShownSavedAndUsed_data();
    void rangeDecimalsShownSavedAndUsed();
    void failedWriteReported();

    void form();
    void englishTexts();
    void mainWindowRoad();

private:
    void showPage();
    // Waits for the deferred fill of the table.
    bool refilledBy(const std::function<void()>& action);
    QLineEdit* editor(int line, int col);
    QString cellText(int line, int col);
    // Ends an edit of the editor as a tap elsewhere does.
    void leave(QLineEdit* edit);
    QString pressSave(QString* icon = nullptr);
    // The page with a dog's FIB range (1.0 to 3.2 g/L) shown in mg/dL and
    // its lower bound edited to 250 mg/dL; the range's id, 0 when the page
    // did not get there.
    long showFibLowerEditedInMgdL();

    std::unique_ptr<PageHost> m_host;
    // Created with the host as parent and not deleted by the tests, hence a plain pointer beside
    // the owned host.
    PersonaliseWidget* m_page = nullptr;
    // Replaced in init() for each test. rangeDecimalsShownSavedAndUsed() and failedWriteReported()
    // also take its file name to run SQL on it directly.
    std::unique_ptr<tqtest::TestDatabase> m_db;
    int m_fills = 0;
};

// The window has to be exposed before the first test, since the tests check visibility and send
// key and focus input to the page.
void TestPreferences::initTestCase()
{
    spdlog_init();
    m_host.reset(new PageHost);
    m_page = new PersonaliseWidget(m_host.get());
    m_host->add(BaseWidget::PersonalisePage, m_page);
    m_host->add(BaseWidget::SettingPage, new ProbePage(m_host.get()));
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

// The order matters. The page is hidden before its database goes away, and the old database object
// is destroyed before its file is removed.
void TestPreferences::init()
{
    m_host->hideAll();
    // A reset(new ...) alone would construct the new database before destroying the old one, so
    // the old one is released here first, ahead of the file's removal.
    m_db.reset();
    QFile::remove(tqtest::mainDatabaseFile());
    m_db.reset(new tqtest::TestDatabase);
    QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
    QFile::remove(AppPaths::settingsFile());
    // A marker that no numbering rule produces: a later "untouched" proves that Save left the
    // pending ID alone.
    pendingPid() = QStringLiteral("untouched");
}

// Some tests end with a message box still open, such as a refused bound in limitChecks(), which
// reads the warning without pressing OK. It is closed here, or the next test would read it as its
// own.
void TestPreferences::cleanup()
{
    DialogSingleton::getInstance()->hideDlg();
    m_host->hideAll();
}

// Shows the page and returns once its table is filled, so that editor() and cellText() see the
// current rows. A QVERIFY that fails in here ends this helper and not the calling test;
// showFibLowerEditedInMgdL() therefore asks for the page's visibility itself.
void TestPreferences::showPage()
{
    // The count is taken before the switch, so the fill that the show triggers is recognised as
    // new however soon it comes.
    const int before = m_page->fills();
    m_host->switchTo(BaseWidget::PersonalisePage);
    QVERIFY(m_page->isVisible());
    // The table is filled a moment after the show.
    QVERIFY(tqtest::waitUntil([&] { return m_page->fills() > before; }, 5000));
}

// Runs the action and waits up to five seconds for a fill that came after it; false when none did.
// The count is read before the action, so a fill that happens inside the action counts too.
bool TestPreferences::refilledBy(const std::function<void()>& action)
{
    const int before = m_page->fills();
    action();
    return tqtest::waitUntil([&] { return m_page->fills() > before; }, 5000);
}

QLineEdit* TestPreferences::editor(int line, int col)
{
    QLabel* cell = m_page->form().table_range->getTableCell(line, col);
    return cell ? cell->findChild<QLineEdit*>() : nullptr;
}

QString TestPreferences::cellText(int line, int col)
{
    QLabel* cell = m_page->form().table_range->getTableCell(line, col);
    return cell ? cell->text() : QStringLiteral("<none>");
}

// The event is delivered directly, so the page has handled the end of the edit when this returns:
// the editors already hold the accepted or restored texts. A warning box comes a little later, so
// tests wait for that one.
void TestPreferences::leave(QLineEdit* edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

// Clicks Save, confirms the box it raises and returns the box's text, empty when none was seen;
// the icon name goes to the optional argument. No other box may be open at the call, since the
// first text found is taken as the answer of Save.
QString TestPreferences::pressSave(QString* icon)
{
    QString seen;
    QString seenIcon;
    // The timer must run before the click. The box holds up click() in its own event loop, and it
    // is this timer, ticking there, that reads the box and presses OK so that click() can return.
    // The lambda captures locals by reference, which holds because the timer ends with this
    // function.
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
        if (samplepages::okBoxText().isEmpty())
            return;
        // Stopped before the box is touched, so no further tick can replace the text. Text and
        // icon are read before OK closes the box.
        poll.stop();
        seen = samplepages::okBoxText();
        seenIcon = filework::okBoxIcon();
        samplepages::pressOk();
    });
    poll.start();
    m_page->form().pushButton_OK->click();
    if (icon)
        *icon = seenIcon;
    return seen;
}

// --- Numbering, reminder and unit ---------------------------------------------

long TestPreferences::showFibLowerEditedInMgdL()
{
    // In g/L the row allows 0.5 to 6.0, which is 50 to 600 in mg/dL. The 250 entered below lies
    // between the lower limit and the upper bound of 320, so it passes the check and stands for
    // 2.5 g/L at the next Save.
    const long id = addRange({"FIB", "Dog", 1.0f, 3.2f, 0.5f, 6.0f, 2});
    showPage();
    // Evaluated from left to right: without a stored row or a visible page the unit is not clicked
    // at all, and without a new fill there are no mg/dL editors to type into. In each case the
    // caller gets 0 and fails on it.
    if (!id || !m_page->isVisible() || !refilledBy([this] { m_page->form().radioButton_mgdL->click(); }))
        return 0;
    editor(0, 2)->setText("250");
    leave(editor(0, 2));
    return id;
}

// With no settings file the page falls back to automatic numbering, an empty prefix, "next" as the
// start-up choice, the reminder on at 2.5 minutes, and g/L. Filling in these defaults must not
// count as an edit, or Back would ask its question at once.
void TestPreferences::defaultsWithoutSettings()
{
    showPage();
    const Ui_PersonaliseWidget& ui = m_page->form();
    QCOMPARE(ui.comboBox->currentIndex(), 0);
    QCOMPARE(ui.comboBox->currentText(), QStringLiteral("自动递增"));
    QCOMPARE(ui.lineEdit_prefixLength->text(), QString());
    QVERIFY(ui.lineEdit_prefixLength->isEnabled());
    QVERIFY(ui.radioButton_Next->isChecked());
    QCOMPARE(ui.radioButton_Next->text(), QStringLiteral("开机后下一个样本编号"));
    QVERIFY(ui.checkBox_remind->isChecked());
    QCOMPARE(ui.comboBox_add->currentText(), QStringLiteral("2.5分钟"));
    QVERIFY(ui.comboBox_add->isEnabled());
    QVERIFY(ui.radioButton_gL->isChecked());
    QVERIFY(!m_page->changed());
    QVERIFY(!m_page->pidChanged());
}

// Just the exact text "g/L" selects g/L; other text shows mg/dL. Save then writes the unit shown
// together with its coefficient, so "mmol" in the file becomes "mg/dL" with 100.
void TestPreferences::storedUnitShown_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("mgdL");
    QTest::addColumn<QString>("savedUnit");
    QTest::addColumn<double>("savedCoef");
    QTest::newRow("g/L") << "g/L" << false << "g/L" << 1.0;
    QTest::newRow("mg/dL") << "mg/dL" << true << "mg/dL" << 100.0;
    QTest::newRow("letter case counts") << "G/L" << true << "mg/dL" << 100.0;
    QTest::newRow("other text") << "mmol" << true << "mg/dL" << 100.0;
}

void TestPreferences::storedUnitShown()
{
    QFETCH(QString, unit);
    QFETCH(bool, mgdL);
    QFETCH(QString, savedUnit);
    QFETCH(double, savedCoef);
    setStored({"FibUnit"}, {unit});
    showPage();
    QCOMPARE(m_page->form().radioButton_mgdL->isChecked(), mgdL);
    QCOMPARE(m_page->form().radioButton_gL->isChecked(), !mgdL);
    // Showing mg/dL for an unknown text is no edit, even though the file is rewritten by the Save
    // that follows.
    QVERIFY(!m_page->changed());
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    QCOMPARE(stored("FibUnit").toString(), savedUnit);
    QCOMPARE(stored("FibUnitCoef").toDouble(), savedCoef);
}

// Type 1 alone means "previous"; values outside 0 and 1, such as 2 or -1, are shown as "next".
void TestPreferences::storedStartUpShown_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("next");
    QTest::newRow("0 next") << 0 << true;
    QTest::newRow("1 previous") << 1 << false;
    QTest::newRow("2 next") << 2 << true;
    QTest::newRow("-1 next") << -1 << true;
}

void TestPreferences::storedStartUpShown()
{
    QFETCH(int, type);
    QFETCH(bool, next);
    // The page shown last with the other choice.
    setStored({"PidStartUpType"}, {next ? 1 : 0});
    showPage();
    // Leaving the page makes the second showPage() a real show with a new load. The opposite
    // choice shown before proves that the load sets the buttons and does not just leave them as
    // they were.
    m_host->switchTo(BaseWidget::SettingPage);
    setStored({"PidStartUpType"}, {type});
    showPage();
    QCOMPARE(m_page->form().radioButton_Next->isChecked(), next);
    QCOMPARE(m_page->form().radioButton_Previous->isChecked(), !next);
    // In the page's own button group id 0 is "next" and id 1 "previous", the same numbers that
    // PidStartUpType stores.
    QCOMPARE(m_page->startUpGroup()->checkedId(), next ? 0 : 1);
    QVERIFY(!m_page->changed());
}

void TestPreferences::frequencyFollowsReminder()
{
    // Index 2 is the third frequency, 10 minutes. It is loaded and shown although the reminder is
    // off; the switch just enables or disables the box.
    setStored({"SampleReminder", "ReminderFrequency"}, {false, 2});
    showPage();
    const Ui_PersonaliseWidget& ui = m_page->form();
    QVERIFY(!ui.checkBox_remind->isChecked());
    QVERIFY(!ui.comboBox_add->isEnabled());
    QCOMPARE(ui.comboBox_add->currentText(), QStringLiteral("10分钟"));
    ui.checkBox_remind->click();
    QVERIFY(ui.comboBox_add->isEnabled());
    QVERIFY(m_page->changed());
    // changed() covers every kind of edit here, pidChanged() the numbering edits alone. The
    // difference decides whether Save replaces the pending sample ID.
    QVERIFY(!m_page->pidChanged());
    ui.checkBox_remind->click();
    QVERIFY(!ui.comboBox_add->isEnabled());
}

// The prefix holds at most 21 characters. "A" to "V" is 22 letters and loses the "V", the pasted
// 31 digits keep their first 21, and "A" to "U" stays whole.
void TestPreferences::prefixCut_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("22nd character typed") << true << "ABCDEFGHIJKLMNOPQRSTUV";
    QTest::newRow("long text pasted") << false << "0123456789012345678901234567890";
    QTest::newRow("21 characters stay") << true << "ABCDEFGHIJKLMNOPQRSTU";
}

void TestPreferences::prefixCut()
{
    QFETCH(bool, typed);
    QFETCH(QString, text);
    showPage();
    // Typing brings the text character by character, while insert() delivers it in one change as a
    // paste does. The cut must work for both, also when the text overshoots the limit by more than
    // one character.
    QLineEdit* prefix = m_page->form().lineEdit_prefixLength;
    if (typed)
        samplepages::typeText(prefix, text);
    else
        prefix->insert(text);
    QCOMPARE(prefix->text(), text.left(21));
    QVERIFY(m_page->pidChanged());
}

// Manual entry has no use for a prefix, so the field is emptied and locked. Going back to
// automatic brings the prefix from the file again: "ABXY" was typed but not saved, so "AB"
// returns.
void TestPreferences::manualEntryClearsPrefix()
{
    setStored({"PidPrefix"}, {"AB"});
    showPage();
    const Ui_PersonaliseWidget& ui = m_page->form();
    QCOMPARE(ui.lineEdit_prefixLength->text(), QStringLiteral("AB"));
    samplepages::typeText(ui.lineEdit_prefixLength, "XY");
    QCOMPARE(ui.lineEdit_prefixLength->text(), QStringLiteral("ABXY"));
    ui.comboBox->setCurrentIndex(1);
    QCOMPARE(ui.lineEdit_prefixLength->text(), QString());
    QVERIFY(!ui.lineEdit_prefixLength->isEnabled());
    QVERIFY(!ui.radioButton_Next->isEnabled());
    QVERIFY(!ui.radioButton_Previous->isEnabled());
    ui.comboBox->setCurrentIndex(0);
    QCOMPARE(ui.lineEdit_prefixLength->text(), QStringLiteral("AB"));
    QVERIFY(ui.lineEdit_prefixLength->isEnabled());
    QVERIFY(ui.radioButton_Next->isEnabled());
    // Stored as manual: the page shows no prefix and no start-up choice.
    setStored({"PidNumberType"}, {1});
    // The page has to be left and shown again, since a changed file has no effect on a page
    // already shown.
    m_host->switchTo(BaseWidget::SettingPage);
    showPage();
    QCOMPARE(ui.comboBox->currentIndex(), 1);
    QCOMPARE(ui.lineEdit_prefixLength->text(), QString());
    QVERIFY(!ui.lineEdit_prefixLength->isEnabled());
    QVERIFY(!ui.radioButton_Previous->isEnabled());
}

// Each row makes one edit outside the numbering rules and lists what the three other settings hold
// after Save. The controls not touched are stored with their defaults: reminder on, frequency 0,
// g/L.
void TestPreferences::saveWithoutNumberingChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("unit");
    QTest::newRow("reminder") << "reminder" << false << 0 << "g/L";
    QTest::newRow("frequency") << "frequency" << true << 1 << "g/L";
    QTest::newRow("unit") << "unit" << true << 0 << "mg/dL";
}

// A Save without a numbering edit must not restart the count. The last ID is KV0041 and KV0042 is
// pending; both have to survive, or the next sample would get a number used before.
void TestPreferences::saveWithoutNumberingChange()
{
    QFETCH(QString, change);
    QFETCH(bool, reminder);
    QFETCH(int, frequency);
    QFETCH(QString, unit);
    setStored({"PidNumberType", "PidPrefix", "PidStartUpType", "PreviousPid"}, {0, "KV", 1, "KV0041"});
    pendingPid() = QStringLiteral("KV0042");
    showPage();
    const Ui_PersonaliseWidget& ui = m_page->form();
    if (change == QLatin1String("reminder"))
        ui.checkBox_remind->click();
    else if (change == QLatin1String("frequency"))
        ui.comboBox_add->setCurrentIndex(1);
    else
        ui.radioButton_mgdL->click();
    QVERIFY(m_page->changed());
    // This is what keeps Save away from the pending ID, checked before the click because a
    // successful Save clears the flags.
    QVERIFY(!m_page->pidChanged());
    QString icon;
    QCOMPARE(pressSave(&icon), QStringLiteral("保存成功"));
    QCOMPARE(icon, QStringLiteral("ok"));
    QCOMPARE(stored("SampleReminder").toBool(), reminder);
    QCOMPARE(stored("ReminderFrequency").toInt(), frequency);
    QCOMPARE(stored("FibUnit").toString(), unit);
    QCOMPARE(stored("PidNumberType").toInt(), 0);
    QCOMPARE(stored("PidPrefix").toString(), QStringLiteral("KV"));
    QCOMPARE(stored("PidStartUpType").toInt(), 1);
    QCOMPARE(stored("PreviousPid").toString(), QStringLiteral("KV0041"));
    QCOMPARE(pendingPid(), QStringLiteral("KV0042"));
    QVERIFY(!m_page->changed());
}

// A numbering edit restarts the count at 0001 behind the prefix, so "KV" with a typed "Q" gives
// KVQ0001. Selecting the other start-up choice and going back counts as an edit too: the stored
// type is still 1, yet KV0042 gives way to KV0001. Manual entry proposes no ID.
void TestPreferences::saveNumberingChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("numberType");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("startUp");
    QTest::addColumn<QString>("pending");
    QTest::newRow("prefix typed") << "prefix" << 0 << "KVQ" << 1 << "KVQ0001";
    QTest::newRow("start-up next") << "next" << 0 << "KV" << 0 << "KV0001";
    QTest::newRow("start-up toggled back") << "toggle" << 0 << "KV" << 1 << "KV0001";
    QTest::newRow("manual entry") << "manual" << 1 << "KV" << 1 << "";
}

void TestPreferences::saveNumberingChange()
{
    QFETCH(QString, change);
    QFETCH(int, numberType);
    QFETCH(QString, prefix);
    QFETCH(int, startUp);
    QFETCH(QString, pending);
    setStored({"PidNumberType", "PidPrefix", "PidStartUpType", "PreviousPid"}, {0, "KV", 1, "KV0041"});
    pendingPid() = QStringLiteral("KV0042");
    showPage();
    const Ui_PersonaliseWidget& ui = m_page->form();
    if (change == QLatin1String("prefix")) {
        // The typed letter is appended to the loaded "KV".
        samplepages::typeText(ui.lineEdit_prefixLength, "Q");
    } else if (change == QLatin1String("next")) {
        ui.radioButton_Next->click();
    } else if (change == QLatin1String("toggle")) {
        ui.radioButton_Next->click();
        ui.radioButton_Previous->click();
    } else {
        // The prefix field is emptied by this change, but the file keeps "KV", so a later return
        // to automatic numbering finds it again.
        ui.comboBox->setCurrentIndex(1);
    }
    QVERIFY(m_page->pidChanged());
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    QCOMPARE(stored("PidNumberType").toInt(), numberType);
    QCOMPARE(stored("PidPrefix").toString(), prefix);
    QCOMPARE(stored("PidStartUpType").toInt(), startUp);
    // KV0001 in place of KV0042 shows the restart. Where the start-up choice is "next", the number
    // Config gives at the next start must be the same, which the last check compares.
    QCOMPARE(pendingPid(), pending);
    QVERIFY(!m_page->pidChanged());
    QVERIFY(!m_page->changed());
    // The next start proposes the same restart in automatic numbering.
    if (numberType == 0 && startUp == 0)
        QCOMPARE(Config::pidAutoNumber(QString(), 0), pending);
}

// The page column holds the page the host shows afterwards: 4 is the settings page, 33 the
// preferences page itself.
void TestPreferences::back_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("page");
    QTest::newRow("nothing changed") << false << false << "" << 4;
    QTest::newRow("changed, cancel") << true << false << "确认不保存？" << 33;
    QTest::newRow("changed, OK") << true << true << "确认不保存？" << 4;
}

void TestPreferences::back()
{
    QFETCH(bool, change);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(int, page);
    showPage();
    // The spy is created after the show, so it records just the signals that Back causes.
    QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
    if (change)
        m_page->form().comboBox_add->setCurrentIndex(2);
    QCOMPARE(samplepages::clickAnsweringQuestion(m_page->form().pushButton_back, answer), question);
    QCOMPARE(m_host->current, page);
    if (page == 4) {
        QCOMPARE(spy.size(), 1);
        // The second argument of the signal carries data for the target page. Back has none to
        // give, so an invalid QVariant is expected.
        QVERIFY(!spy.at(0).at(1).isValid());
    } else {
        // A cancelled question leaves everything as it was: no switch, the chosen frequency still
        // selected and the edit still marked.
        QCOMPARE(spy.size(), 0);
        QCOMPARE(m_page->form().comboBox_add->currentIndex(), 2);
        QVERIFY(m_page->changed());
    }
    // Nothing was written.
    QVERIFY(!stored("ReminderFrequency").isValid());
}

// --- The range table ------------------------------------------------------------

void TestPreferences::rangeOrder()
{
    // The rows are stored in mixed order on purpose. The table groups them as horse, cat, dog,
    // other, rabbit, and within one species keeps the order they were stored in: H1 before H2, D1
    // before D2.
    QVERIFY(addRange({"D1", "Dog", 1, 2, 0, 9, 1}));
    QVERIFY(addRange({"R1", "Rabbit", 1, 2, 0, 9, 1}));
    QVERIFY(addRange({"O1", "Other", 1, 2, 0, 9, 1}));
    QVERIFY(addRange({"C1", "Cat", 1, 2, 0, 9, 1}));
    QVERIFY(addRange({"H1", "Horse", 1, 2, 0, 9, 1}));
    QVERIFY(addRange({"D2", "Dog", 1, 2, 0, 9, 1}));
    QVERIFY(addRange({"H2", "Horse", 1, 2, 0, 9, 1}));
    showPage();
    QStringList items, species;
    // Seven rows take two pages of four lines, so the eighth text collected is that of an empty
    // line.
    for (int page = 0; page < 2; ++page) {
        for (int line = 0; line < 4; ++line) {
            items << cellText(line, 1);
            species << cellText(line, 0);
        }
        if (page == 0)
            m_page->form().pushButton_Down->click();
    }
    QCOMPARE(items, QStringList({"H1", "H2", "C1", "D1", "D2", "O1", "R1", ""}));
    QCOMPARE(species.mid(0, 6), QStringList({"马", "马", "猫", "狗", "狗", "其它"}));
}

// The page count is the number of rows divided by four, rounded up: 20 rows give 5 full pages, 21
// give 6 with a single line on the last. An empty table has no pages and an empty label, not
// "1/1".
void TestPreferences::paging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastLines");
    QTest::newRow("none") << 0 << "" << 0 << 0;
    QTest::newRow("one") << 1 << "1/1" << 1 << 1;
    QTest::newRow("four") << 4 << "1/1" << 1 << 4;
    QTest::newRow("20") << 20 << "1/5" << 5 << 4;
    QTest::newRow("21") << 21 << "1/6" << 6 << 1;
}

void TestPreferences::paging()
{
    QFETCH(int, rows);
    QFETCH(QString, label);
    QFETCH(int, pages);
    QFETCH(int, lastLines);
    for (int i = 0; i < rows; ++i)
        QVERIFY(addRange({QStringLiteral("I%1").arg(i), "Dog", 1, 2, 0, 9, 1}));
    showPage();
    const Ui_PersonaliseWidget& ui = m_page->form();
    QCOMPARE(ui.label_Page->text(), label);
    QCOMPARE(m_page->pageCount(), pages);
    QVERIFY(!ui.pushButton_Up->isEnabled());
    QCOMPARE(ui.pushButton_Down->isEnabled(), pages > 1);
    // One press fewer than there are pages leads from the first to the last; with 0 or 1 pages
    // there is no press.
    for (int p = 1; p < pages; ++p) {
        ui.pushButton_Down->click();
        }
    if (pages > 0)
        QCOMPARE(ui.label_Page->text(), QStringLiteral("%1/%2").arg(pages).arg(pages));
    QCOMPARE(ui.pushButton_Up->isEnabled(), pages > 1);
    QVERIFY(!ui.pushButton_Down->isEnabled());
    for (int line = 0; line < 4; ++line) {
        const bool full = line < lastLines;
        // Lines beyond the last row must have neither editors nor an item name, otherwise texts of
        // the page before would remain on a short last page.
        QCOMPARE(editor(line, 2) != nullptr, full);
        QCOMPARE(editor(line, 3) != nullptr, full);
        QCOMPARE(cellText(line, 1).isEmpty(), !full);
    }
    if (pages > 0)
        QCOMPARE(cellText(lastLines - 1, 1), QStringLiteral("I%1").arg(rows - 1));
    // A further press past the last page changes nothing.
    ui.pushButton_Down->click();
    // curPage() counts from 0 while the label counts from 1. qMax covers the empty table, where
    // pages - 1 would be -1.
    QCOMPARE(m_page->curPage(), qMax(0, pages - 1));
}

// Save must also work with no range lines to go through: it reports success, and the four empty
// lines must not become rows.
void TestPreferences::noRowsSaveStoresNothing()
{
    showPage();
    QCOMPARE(m_page->form().label_Page->text(), QString());
    QVERIFY(!m_page->form().pushButton_Up->isEnabled());
    QVERIFY(!m_page->form().pushButton_Down->isEnabled());
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    QCOMPARE(qx::dao::count<ReferenceRangeTable>(), 0L);
}

// The edition flag removes the ACT rows before the table is split into pages. Of the six rows
// stored, two are ACT: with the flag four remain and fit one page, without it six need two.
void TestPreferences::customerEditionHidesAct_data()
{
    QTest::addColumn<bool>("customer");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("customer edition") << true << QStringList({"aPTT", "PT", "TT", "FIB"});
    QTest::newRow("other edition") << false << QStringList({"aPTT", "ACT", "PT", "TT"});
}

void TestPreferences::customerEditionHidesAct()
{
    QFETCH(bool, customer);
    QFETCH(QStringList, items);
    tqtest::writeIni("AreaConfig", {"VarnelEdition"}, {customer}, AppPaths::settingsFile());
    // The second ACT comes after FIB, so the test also catches a filter that stops at the first
    // match.
    for (const char* item : {"aPTT", "ACT", "PT", "TT", "FIB", "ACT"})
        QVERIFY(addRange({item, "Horse", 1, 2, 0, 9, 1}));
    showPage();
    QStringList shown;
    for (int line = 0; line < 4; ++line)
        shown << cellText(line, 1);
    QCOMPARE(shown, items);
    QCOMPARE(m_page->form().label_Page->text(), customer ? QStringLiteral("1/1") : QStringLiteral("1/2"));
}

void TestPreferences::fibInUnits_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("newLow");
    QTest::addColumn<float>("storedLow");
    QTest::newRow("FIB mg/dL") << "mg/dL" << "FIB" << "100" << "320" << "250" << 2.5f;
    QTest::newRow("Fib mg/dL") << "mg/dL" << "Fib" << "100" << "320" << "250" << 2.5f;
    QTest::newRow("FIB g/L") << "g/L" << "FIB" << "1.00" << "3.20" << "2.50" << 2.5f;
    QTest::newRow("other item in mg/dL") << "mg/dL" << "TT" << "1.00" << "3.20" << "2.50" << 2.5f;
}

void TestPreferences::fibInUnits()
{
    QFETCH(QString, unit);
    QFETCH(QString, item);
    QFETCH(QString, low);
    QFETCH(QString, up);
    QFETCH(QString, newLow);
    QFETCH(float, storedLow);
    setStored({"FibUnit", "FibUnitCoef"}, {unit, unit == "g/L" ? 1.0 : 100.0});
    const long id = addRange({item, "Horse", 1.0f, 3.2f, 0.5f, 6.0f, 2});
    QVERIFY(id);
    showPage();
    QCOMPARE(editor(0, 2)->text(), low);
    QCOMPARE(editor(0, 3)->text(), up);
    editor(0, 2)->setText(newLow);
    leave(editor(0, 2));
    QCOMPARE(editor(0, 2)->text(), newLow);
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    const ReferenceRangeTable r = readRange(id);
    // 250 typed in mg/dL is divided by 100 before it is stored. The upper bound was not edited but
    // makes the same way from 3.2 to "320" and back, and must end as exactly the same float.
    QCOMPARE(r.lowwerReference, storedLow);
    QCOMPARE(r.upperReference, 3.2f);
    QCOMPARE(r.lowwerLimit, 0.5f);
    QCOMPARE(r.upperLimit, 6.0f);
}

// Five FIB rows make a second page, and the page is on it when the unit changes. The refill starts
// at the first page again, with bounds converted to the new unit, and changing back shows the two
// decimals again.
void TestPreferences::unitChangeRefills()
{
    for (int i = 0; i < 5; ++i)
        QVERIFY(addRange({"FIB", "Horse", 1.0f, 3.2f, 0.5f, 6.0f, 2}));
    showPage();
    m_page->form().pushButton_Down->click();
    QCOMPARE(m_page->curPage(), 1);
    // An edit that ends between the unit change and the new fill is not
    // checked against the new unit's limits (1.00 g/L is no bound under 50).
    QVERIFY(refilledBy([this] {
        m_page->form().radioButton_mgdL->click();
        leave(editor(0, 2));
    }));
    QCOMPARE(m_page->curPage(), 0);
    QCOMPARE(m_page->form().label_Page->text(), QStringLiteral("1/2"));
    QCOMPARE(editor(0, 2)->text(), QStringLiteral("100"));
    QCOMPARE(editor(0, 3)->text(), QStringLiteral("320"));
    QVERIFY(m_page->changed());
    QVERIFY(refilledBy([this] { m_page->form().radioButton_gL->click(); }));
    QCOMPARE(editor(0, 3)->text(), QStringLiteral("3.20"));
    // Any warning would show 100 ms after its check; a later marker comes after it.
    bool marker = false;
    QTimer::singleShot(300, m_page, [&marker] { marker = true; });
    QVERIFY(tqtest::waitUntil([&marker] { return marker; }, 5000));
    QCOMPARE(samplepages::okBoxText(), QString());
}

// A refused edit puts both bounds back, also the one that was valid: with 31.0 and an empty upper
// bound the line shows 30.0 and 40.0 again. The limits themselves are allowed. An accepted text is
// rewritten with the row's decimals, so "10" becomes "10.0".
void TestPreferences::limitChecks_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shownLow");
    QTest::addColumn<QString>("shownUp");
    // aPTT stored 30.0-40.0 within 10.0-150.0; FIB 1.00-3.20 within 0.50-6.00.
    QTest::newRow("lower empty") << "g/L" << "aPTT" << 1 << "" << "45.0" << "下限或上限输入不能为空" << "30.0" << "40.0";
    QTest::newRow("upper empty") << "g/L" << "aPTT" << 1 << "31.0" << "" << "下限或上限输入不能为空" << "30.0" << "40.0";
    // Equal bounds are refused like reversed ones: the lower must be strictly below the upper.
    QTest::newRow("equal") << "g/L" << "aPTT" << 1 << "35.0" << "35.0" << "下限不能大于或等于上限" << "30.0" << "40.0";
    QTest::newRow("lower above upper") << "g/L" << "aPTT" << 1 << "45.0" << "40.0" << "下限不能大于或等于上限" << "30.0" << "40.0";
    QTest::newRow("under the lower limit") << "g/L" << "aPTT" << 1 << "9.9" << "40.0" << "下限不能小于10.0" << "30.0" << "40.0";
    QTest::newRow("over the upper limit") << "g/L" << "aPTT" << 1 << "30.0" << "150.1" << "上限不能大于150.0" << "30.0" << "40.0";
    QTest::newRow("at the limits") << "g/L" << "aPTT" << 1 << "10" << "150" << "" << "10.0" << "150.0";
    // The message names the limit with the row's own decimals, so three decimals give 10.000.
    QTest::newRow("lower limit, three decimals") << "g/L" << "aPTT" << 3 << "5" << "40" << "下限不能小于10.000" << "30.000" << "40.000";
    // In mg/dL the limits 0.5 and 6.0 g/L are compared and named as 50 and 600, without decimals
    // even though the row has two.
    QTest::newRow("FIB mg/dL under 50") << "mg/dL" << "FIB" << 2 << "49" << "320" << "下限不能小于50" << "100" << "320";
    QTest::newRow("FIB mg/dL over 600") << "mg/dL" << "FIB" << 2 << "100" << "601" << "上限不能大于600" << "100" << "320";
    QTest::newRow("FIB mg/dL at 50") << "mg/dL" << "FIB" << 2 << "50" << "600" << "" << "50" << "600";
    QTest::newRow("FIB g/L under 0.50") << "g/L" << "FIB" << 2 << "0.49" << "3.2" << "下限不能小于0.50" << "1.00" << "3.20";
    QTest::newRow("FIB g/L kept") << "g/L" << "FIB" << 2 << "1.5" << "3" << "" << "1.50" << "3.00";
}

void TestPreferences::limitChecks()
{
    QFETCH(QString, unit);
    QFETCH(QString, item);
    QFETCH(int, decimals);
    QFETCH(QString, low);
    QFETCH(QString, up);
    QFETCH(QString, message);
    QFETCH(QString, shownLow);
    QFETCH(QString, shownUp);
    setStored({"FibUnit", "FibUnitCoef"}, {unit, unit == "g/L" ? 1.0 : 100.0});
    const bool fib = item == "FIB";
    const long id = fib ? addRange({item, "Horse", 1.0f, 3.2f, 0.5f, 6.0f, decimals})
                        : addRange({item, "Horse", 30.0f, 40.0f, 10.0f, 150.0f, decimals});
    QVERIFY(id);
    showPage();
    QLineEdit* lowEdit = editor(0, 2);
    QLineEdit* upEdit = editor(0, 3);
    lowEdit->setText(low);
    upEdit->setText(up);
    // Leaving the upper editor alone checks the whole line, including the lower bound. Both texts
    // are set first, so no check sees a half-finished pair.
    leave(upEdit);
    QCOMPARE(lowEdit->text(), shownLow);
    QCOMPARE(upEdit->text(), shownUp);
    if (message.isEmpty()) {
        // The check shows any message 100 ms later: a later marker on the
        // same queue comes after it.
        bool marker = false;
        QTimer::singleShot(300, m_page, [&marker] { marker = true; });
        QVERIFY(tqtest::waitUntil([&marker] { return marker; }, 5000));
        QCOMPARE(samplepages::okBoxText(), QString());
    } else {
        // The box appears some time after the check, hence the wait. It is left open here and
        // closed by cleanup().
        QTRY_COMPARE_WITH_TIMEOUT(samplepages::okBoxText(), message, 5000);
        QCOMPARE(filework::okBoxIcon(), QStringLiteral("warning"));
    }
    // Nothing is stored by the check.
    const ReferenceRangeTable r = readRange(id);
    QCOMPARE(r.lowwerReference, fib ? 1.0f : 30.0f);
}

// The check compares at the decimals shown, not with the raw float. Otherwise 210 would be refused
// against 209.999985 and 15 against 15.000001, although the message would name those very numbers
// as the limit. One step beyond, 14 or 211, is still refused.
void TestPreferences::limitsAtShownDecimals_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QList<float>>("row"); // stored lower, upper bound; lower, upper limit
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<float>>("stored"); // lower, upper bound after Save
    using F = QList<float>;
    // A limit typed as it is shown is the limit, whatever its single-precision
    // value: 0.15 g/L is 15.000001 in mg/dL, 2.10 g/L is 209.999985.
    QTest::newRow("lower 0.15 g/L, 15 mg/dL") << "mg/dL" << "FIB" << 2 << F{1.0f, 2.0f, 0.15f, 6.0f} << "15" << "200"
                                              << "" << F{0.15f, 2.0f};
    QTest::newRow("lower 1.07 g/L, 107 mg/dL") << "mg/dL" << "FIB" << 2 << F{1.5f, 2.0f, 1.07f, 6.0f} << "107" << "200"
                                               << "" << F{1.07f, 2.0f};
    QTest::newRow("upper 2.10 g/L, 210 mg/dL") << "mg/dL" << "FIB" << 2 << F{1.0f, 2.0f, 0.5f, 2.1f} << "100" << "210"
                                               << "" << F{1.0f, 2.1f};
    QTest::newRow("upper 0.59 g/L, 59 mg/dL") << "mg/dL" << "FIB" << 2 << F{0.2f, 0.4f, 0.1f, 0.59f} << "20" << "59"
                                              << "" << F{0.2f, 0.59f};
    QTest::newRow("lower 0.15 g/L, 14 mg/dL refused") << "mg/dL" << "FIB" << 2 << F{1.0f, 2.0f, 0.15f, 6.0f} << "14"
                                                      << "200" << "下限不能小于15" << F{1.0f, 2.0f};
    QTest::newRow("upper 2.10 g/L, 211 mg/dL refused") << "mg/dL" << "FIB" << 2 << F{1.0f, 2.0f, 0.5f, 2.1f} << "100"
                                                       << "211" << "上限不能大于210" << F{1.0f, 2.0f};
    // Shown with one decimal, 9.96 is the limit 10.0 and is stored so.
    QTest::newRow("aPTT 9.96 shown as 10.0") << "g/L" << "aPTT" << 1 << F{30.0f, 40.0f, 10.0f, 150.0f} << "9.96"
                                             << "40" << "" << F{10.0f, 40.0f};
}

// Runs the check as limitChecks() does, then saves, to show that an accepted limit is stored as
// the same float as the row's limit and that a refused text leaves the old bounds in the row.
void TestPreferences::limitsAtShownDecimals()
{
    QFETCH(QString, unit);
    QFETCH(QString, item);
    QFETCH(int, decimals);
    QFETCH(QList<float>, row);
    QFETCH(QString, low);
    QFETCH(QString, up);
    QFETCH(QString, message);
    QFETCH(QList<float>, stored);
    setStored({"FibUnit", "FibUnitCoef"}, {unit, unit == "g/L" ? 1.0 : 100.0});
    const long id = addRange({item, "Horse", row.at(0), row.at(1), row.at(2), row.at(3), decimals});
    QVERIFY(id);
    showPage();
    editor(0, 2)->setText(low);
    editor(0, 3)->setText(up);
    leave(editor(0, 3));
    if (message.isEmpty()) {
        // The check shows any message 100 ms later: a later marker on the
        // same queue comes after it.
        bool marker = false;
        QTimer::singleShot(300, m_page, [&marker] { marker = true; });
        QVERIFY(tqtest::waitUntil([&marker] { return marker; }, 5000));
        QCOMPARE(samplepages::okBoxText(), QString());
    } else {
        // The warning has to be closed before the Save below, because pressSave() would take its
        // text for the answer of Save.
        QTRY_COMPARE_WITH_TIMEOUT(samplepages::okBoxText(), message, 5000);
        samplepages::pressOk();
    }
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    const ReferenceRangeTable r = readRange(id);
    // After a refusal the editors hold the old bounds again, so Save succeeds and writes these.
    QCOMPARE(r.lowwerReference, stored.at(0));
    QCOMPARE(r.upperReference, stored.at(1));
}

// The conversion at Save must follow the unit chosen on the page, not the one read from the file.
// In the last row the file says g/L again right after the write; taking that unit would store 250
// instead of 2.5.
void TestPreferences::unitJustChosenStored_data()
{
    QTest::addColumn<QString>("fileUnit");
    QTest::addColumn<bool>("chooseMgdL");
    QTest::addColumn<bool>("fileSaysGramLater");
    QTest::addColumn<QString>("newLow");
    QTest::addColumn<QString>("shownUp");
    QTest::newRow("g/L in the file, mg/dL chosen") << "g/L" << true << false << "250" << "320";
    QTest::newRow("mg/dL in the file, g/L chosen") << "mg/dL" << false << false << "2.50" << "3.20";
    // The file reads back another unit than the one just written.
    QTest::newRow("mg/dL chosen, the file reads g/L") << "g/L" << true << true << "250" << "320";
}

// FIB bounds typed in the unit the page shows are stored in g/L from that
// unit: 250 mg/dL is 2.5 g/L, and the bound left as shown stays 3.2 g/L.
void TestPreferences::unitJustChosenStored()
{
    QFETCH(QString, fileUnit);
    QFETCH(bool, chooseMgdL);
    QFETCH(bool, fileSaysGramLater);
    QFETCH(QString, newLow);
    QFETCH(QString, shownUp);
    setStored({"FibUnit", "FibUnitCoef"}, {fileUnit, fileUnit == "g/L" ? 1.0 : 100.0});
    const long id = addRange({"FIB", "Dog", 1.0f, 3.2f, 0.5f, 6.0f, 2});
    QVERIFY(id);
    const QByteArray path = qgetenv("PATH");
    // Runs on every way out of the test, a failed check included, so later tests find the usual
    // sync command again.
    const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });
    if (fileSaysGramLater) {
        // A sync that leaves the file saying g/L after every write.
        const QString bin = AppPaths::appPath("rewriting-bin");
        QVERIFY(QDir().mkpath(bin));
        // This script stands in for the sync command. It replaces FibUnit=mg/dL by FibUnit=g/L in
        // the settings file and then runs the fake sync of the test tools with the same arguments.
        // The row depends on the settings write calling sync through PATH once the file is
        // written.
        QVERIFY(tqtest::writeFile(bin + "/sync", "#!/usr/bin/env bash\n"
                                                 "f=\"$TQ310_REWRITE_INI\"\n"
                                                 "if [ -f \"$f\" ]; then\n"
                                                 "  c=$(<\"$f\")\n"
                                                 "  printf '%s\\n' \"${c//FibUnit=mg\\/dL/FibUnit=g\\/L}\" >\"$f\"\n"
                                                 "fi\n"
                                                 "exec \"$TQ310_FAKEBIN/sync\" \"$@\"\n"));
        // Without the execute permission the search through PATH would pass over the script.
        QFile::setPermissions(bin + "/sync", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("TQ310_FAKEBIN", tqtest::fakebinDir().toLocal8Bit());
        qputenv("TQ310_REWRITE_INI", AppPaths::settingsFile().toLocal8Bit());
        // Put in front, so this folder is searched before the former entries of PATH.
        qputenv("PATH", bin.toLocal8Bit() + ":" + path);
    }
    showPage();
    QRadioButton* unit = chooseMgdL ? m_page->form().radioButton_mgdL : m_page->form().radioButton_gL;
    QVERIFY(refilledBy([unit] { unit->click(); }));
    QCOMPARE(editor(0, 3)->text(), shownUp);
    editor(0, 2)->setText(newLow);
    leave(editor(0, 2));
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    // Confirms that the script really changed the file; without it the last row would test the
    // same as the first.
    if (fileSaysGramLater)
        QCOMPARE(stored("FibUnit").toString(), QStringLiteral("g/L"));
    else
        QCOMPARE(stored("FibUnit").toString(), chooseMgdL ? QStringLiteral("mg/dL") : QStringLiteral("g/L"));
    const ReferenceRangeTable r = readRange(id);
    QCOMPARE(r.lowwerReference, 2.5f);
    // The upper bound was left as the refill showed it, "320" or "3.20", and has to come back as
    // 3.2 g/L from either unit.
    QCOMPARE(r.upperReference, 3.2f);
}

// A settings write that fails is "保存失败" and stores nothing: no range,
// no numbering, no pending sample ID; the edits stay, and once the file
// can be written Save stores them.
void TestPreferences::failedSettingsWriteStoresNothing()
{
    // The unit, the prefix and a range bound are all edited before the write fails, so the test
    // sees whether any one of them is kept without the others.
    setStored({"FibUnit", "FibUnitCoef", "PidPrefix"}, {"g/L", 1.0, "AB"});
    const long id = showFibLowerEditedInMgdL();
    QVERIFY(id);
    samplepages::typeText(m_page->form().lineEdit_prefixLength, "C");

    // The content is kept to put the same file back after the failure, for the second Save.
    const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
    QVERIFY(QFile::remove(AppPaths::settingsFile()));
    QVERIFY(QDir().mkpath(AppPaths::settingsFile())); // a folder where the file should be
    QString icon;
    // The text is kept and compared only after the file is back: a failing QCOMPARE returns at
    // once and would leave the folder in place for the tests that follow.
    const QString shown = pressSave(&icon);
    // rmdir removes empty folders only, so its success also shows that the write left no temporary
    // file inside.
    QVERIFY(QDir().rmdir(AppPaths::settingsFile())); // nothing was put into it
    QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), before));
    QCOMPARE(shown, QStringLiteral("保存失败"));
    QCOMPARE(icon, QStringLiteral("warning"));
    ReferenceRangeTable r = readRange(id);
    QCOMPARE(r.lowwerReference, 1.0f);
    QCOMPARE(r.upperReference, 3.2f);
    // Save changes the pending ID after the settings are written; a failure before that must leave
    // the marker.
    QCOMPARE(pendingPid(), QStringLiteral("untouched"));
    QVERIFY(m_page->changed());
    QVERIFY(m_page->pidChanged());

    // Pressed again without a new edit: the unit, the prefix "ABC" and the bound all come from
    // what the page kept after the failure.
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    r = readRange(id);
    QCOMPARE(r.lowwerReference, 2.5f);
    QCOMPARE(r.upperReference, 3.2f);
    QCOMPARE(stored("FibUnit").toString(), QStringLiteral("mg/dL"));
    QCOMPARE(stored("PidPrefix").toString(), QStringLiteral("ABC"));
    QCOMPARE(pendingPid(), QStringLiteral("ABC0001"));
}

// A value elsewhere in the file with a character beyond U+FFFF (an outside
// edit) does not refuse the save: it is stored without that character and
// every other key stays.
void TestPreferences::valueTheSettingsCannotKeepDoesNotBlockSave()
{
    setStored({"FibUnit", "FibUnitCoef", "PidPrefix"}, {"g/L", 1.0, "AB"});
    QByteArray file = tqtest::readFile(AppPaths::settingsFile());
    // The four bytes F0 A0 80 80 are the UTF-8 form of U+20000, placed between "a" and "z". The
    // last escape ends at the "z" because that is no hex digit.
    file += "\n[Lis]\nName=a\xf0\xa0\x80\x80z\nServerIP=10.0.0.7\n";
    QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), file));
    const long id = showFibLowerEditedInMgdL();
    QVERIFY(id);
    samplepages::typeText(m_page->form().lineEdit_prefixLength, "C");

    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    QCOMPARE(readRange(id).lowwerReference, 2.5f);
    QCOMPARE(stored("FibUnit").toString(), QStringLiteral("mg/dL"));
    QCOMPARE(stored("PidPrefix").toString(), QStringLiteral("ABC"));
    // "az" shows that just the one character is lost, and the next key of the same group shows
    // that the rest of the file survives the rewrite.
    QCOMPARE(Config::readIniPara("Lis", "Name", QString(), AppPaths::settingsFile()), QStringLiteral("az"));
    QCOMPARE(Config::readIniPara("Lis", "ServerIP", QString(), AppPaths::settingsFile()), QStringLiteral("10.0.0.7"));
}

// A storage with room for the settings file and at most a few bytes more
// (or none at all): the new FIB unit does not fit, so "保存失败", the file
// byte for byte as it was and no range stored; with room, Save stores it.
void TestPreferences::fullStorageStoresNothing_data()
{
    // The new unit text alone needs two bytes more than the old one, "mg/dL" for "g/L", so even
    // small amounts of room are tried: a writer that cuts the file or overwrites it in place would
    // show up here.
    QTest::addColumn<int>("room"); // bytes beyond the file's size; -1: none at all
    QTest::newRow("no room at all") << -1;
    QTest::newRow("the file's own size") << 0;
    QTest::newRow("one byte more") << 1;
    QTest::newRow("three bytes more") << 3;
}

void TestPreferences::fullStorageStoresNothing()
{
    QFETCH(int, room);
    QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), tqtest::desktopIni()));
    const long id = showFibLowerEditedInMgdL();
    QVERIFY(id);

    const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
    QString shown;
    {
        // The log files are larger than the limit: they wait meanwhile.
        spdlog_deinit();
        // The limit ends with this block, before the log opens its files again and before the
        // checks. The result of Save is therefore kept in a variable and compared outside.
        const tqtest::FileSizeLimit full(room < 0 ? 0 : before.size() + room);
        shown = pressSave();
    }
    spdlog_init();
    QCOMPARE(shown, QStringLiteral("保存失败"));
    // Compared as raw bytes, so a rewrite that merely reorders keys or cuts the end fails as well.
    QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), before);
    QCOMPARE(stored("FibUnit").toString(), QStringLiteral("g/L"));
    QCOMPARE(readRange(id).lowwerReference, 1.0f);
    QVERIFY(m_page->changed());

    // With the limit gone, the edits the page kept are stored without typing them again.
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    QCOMPARE(stored("FibUnit").toString(), QStringLiteral("mg/dL"));
    QCOMPARE(stored("FibUnitCoef").toInt(), 100);
    QCOMPARE(readRange(id).lowwerReference, 2.5f);
}

// One row for each key that Save writes, and one with an empty name in which the write goes
// through. A failure at the last key must be undone as fully as one at the first.
void TestPreferences::refusedKeyStoresNoKey_data()
{
    QTest::addColumn<QString>("refused"); // empty: the write goes through
    QTest::newRow("none refused") << QString();
    for (const char* key : {"PidNumberType", "PidPrefix", "PidStartUpType", "SampleReminder", "ReminderFrequency",
                            "FibUnit", "FibUnitCoef"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

// One Save of every control: the settings write refused at any one of its
// keys is "保存失败" and leaves the file byte for byte as it was, with no
// range and no pending sample ID; otherwise every key is stored.
void TestPreferences::refusedKeyStoresNoKey()
{
    QFETCH(QString, refused);
    // Each of the seven keys starts with a value, and the edits below change every one but
    // PidNumberType, so a key stored in spite of the refusal would show in the comparison.
    setStored({"PidNumberType", "PidPrefix", "PidStartUpType", "PreviousPid", "SampleReminder", "ReminderFrequency",
               "FibUnit", "FibUnitCoef"},
              {0, "KV", 1, "KV0041", true, 0, "g/L", 1.0});
    const long id = addRange({"FIB", "Dog", 1.0f, 3.2f, 0.5f, 6.0f, 2});
    QVERIFY(id);
    showPage();
    const Ui_PersonaliseWidget& ui = m_page->form();
    QVERIFY(refilledBy([&ui] { ui.radioButton_mgdL->click(); }));
    editor(0, 2)->setText("250");
    leave(editor(0, 2));
    samplepages::typeText(ui.lineEdit_prefixLength, "Q");
    ui.radioButton_Next->click();
    ui.checkBox_remind->click();
    ui.comboBox_add->setCurrentIndex(2);

    const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
    // The hook is asked during the settings write; returning true at the step where the keys are
    // written makes the write fail there. For the row with the empty name it returns false
    // throughout, so it runs the same path without a failure.
    Config::setIniWriteDiePoint([refused](const Config::IniWrite& w) {
        return !refused.isEmpty() && w.part == Config::IniWritePart::KeysWritten && w.keys.contains(refused);
    });
    // The hook is global to Config. The guard removes it if a check ends the test early; it is
    // also removed right after Save, so nothing later in the test meets it.
    const auto reset = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
    QString icon;
    const QString shown = pressSave(&icon);
    Config::setIniWriteDiePoint({});

    const QStringList keys = {"PidNumberType", "PidPrefix",  "PidStartUpType", "SampleReminder",
                              "ReminderFrequency", "FibUnit", "FibUnitCoef"};
    // Read as text so that one list comparison covers all the types. The coefficient 1.0 reads
    // back as "1" and the new one as "100".
    QStringList values;
    for (const QString& key : keys)
        values << stored(key).toString();
    const ReferenceRangeTable r = readRange(id);
    if (refused.isEmpty()) {
        QCOMPARE(shown, QStringLiteral("保存成功"));
        QCOMPARE(values, QStringList({"0", "KVQ", "0", "false", "2", "mg/dL", "100"}));
        QCOMPARE(r.lowwerReference, 2.5f);
        QCOMPARE(pendingPid(), QStringLiteral("KVQ0001"));
        QVERIFY(!m_page->changed());
        return;
    }
    QCOMPARE(shown, QStringLiteral("保存失败"));
    QCOMPARE(icon, QStringLiteral("warning"));
    QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), before);
    QCOMPARE(values, QStringList({"0", "KV", "1", "true", "0", "g/L", "1"}));
    QCOMPARE(stored("PreviousPid").toString(), QStringLiteral("KV0041"));
    QCOMPARE(r.lowwerReference, 1.0f);
    QCOMPARE(pendingPid(), QStringLiteral("untouched"));
    // The edits stay for another try.
    QVERIFY(m_page->changed());
    QVERIFY(m_page->pidChanged());
    QCOMPARE(ui.lineEdit_prefixLength->text(), QStringLiteral("KVQ"));
}

// Edits on a page of the table are dropped by paging: I0 shows 30.0 again and not 33.0. The page
// still counts as changed afterwards, so Back asks even though no edited text is left.
void TestPreferences::pagingDropsEdits()
{
    for (int i = 0; i < 5; ++i)
        QVERIFY(addRange({QStringLiteral("I%1").arg(i), "Dog", 30.0f, 40.0f, 10.0f, 150.0f, 1}));
    showPage();
    QVERIFY(!m_page->changed());
    editor(0, 2)->setText("33.0");
    QVERIFY(m_page->changed());
    m_page->form().pushButton_Down->click();
    QCOMPARE(cellText(0, 1), QStringLiteral("I4"));
    m_page->form().pushButton_Up->click();
    QCOMPARE(cellText(0, 1), QStringLiteral("I0"));
    QCOMPARE(editor(0, 2)->text(), QStringLiteral("30.0"));
    QVERIFY(m_page->changed());
    QCOMPARE(samplepages::clickAnsweringQuestion(m_page->form().pushButton_back, false), QStringLiteral("确认不保存？"));
    QCOMPARE(m_host->current, int(BaseWidget::PersonalisePage));
}

// A key that does not fit the pattern is ignored and the following keys still count, which is why
// "1.2.3" becomes 1.23 and "25.5" in mg/dL becomes 255. FIB in g/L takes two decimals, the other
// item three, and FIB in mg/dL takes digits alone.
void TestPreferences::inputPatterns_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("aPTT three decimals") << "g/L" << "aPTT" << "12.345" << "12.345";
    QTest::newRow("aPTT fourth decimal refused") << "g/L" << "aPTT" << "12.3456" << "12.345";
    QTest::newRow("aPTT letters refused") << "g/L" << "aPTT" << "1a2" << "12";
    QTest::newRow("aPTT second point refused") << "g/L" << "aPTT" << "1.2.3" << "1.23";
    QTest::newRow("FIB g/L two decimals") << "g/L" << "FIB" << "2.55" << "2.55";
    QTest::newRow("FIB g/L third decimal refused") << "g/L" << "FIB" << "2.555" << "2.55";
    QTest::newRow("FIB mg/dL digits") << "mg/dL" << "FIB" << "250" << "250";
    QTest::newRow("FIB mg/dL point refused") << "mg/dL" << "FIB" << "25.5" << "255";
    QTest::newRow("Fib mg/dL point refused") << "mg/dL" << "Fib" << "2.5" << "25";
}

void TestPreferences::inputPatterns()
{
    QFETCH(QString, unit);
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    setStored({"FibUnit", "FibUnitCoef"}, {unit, unit == "g/L" ? 1.0 : 100.0});
    QVERIFY(addRange({item, "Cat", 1.0f, 3.2f, 0.5f, 60.0f, 2}));
    showPage();
    QLineEdit* edit = editor(0, 2);
    // Emptied first, because the typed keys would otherwise be added to the bound already shown.
    // The editor is not left, so no limit check interferes with the text.
    edit->clear();
    samplepages::typeText(edit, typed);
    QCOMPARE(edit->text(), kept);
}

// The fifth row stands alone on the second page. Saving from there must write the bounds to that
// row and not to the one that held the same line on the first page, so the ids of all five are
// checked.
void TestPreferences::saveStoresShownLines()
{
    QList<long> ids;
    for (int i = 0; i < 5; ++i)
        ids << addRange({QStringLiteral("I%1").arg(i), "Dog", 30.0f, 40.0f, 10.0f, 150.0f, 1});
    showPage();
    m_page->form().pushButton_Down->click();
    editor(0, 2)->setText("31.5");
    editor(0, 3)->setText("41.5");
    leave(editor(0, 3));
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    QCOMPARE(readRange(ids.last()).lowwerReference, 31.5f);
    QCOMPARE(readRange(ids.last()).upperReference, 41.5f);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(readRange(ids.at(i)).lowwerReference, 30.0f);
    QVERIFY(!m_page->changed());
}

// A range row whose decimals no result can show (from an import, a legacy
// file) is shown, edited and saved with none, and the saved row gives the
// next result its texts; 0 to 3 are kept.
void TestPreferences::rangeDecimalsShownSavedAndUsed_data()
{
    // The first three values lie outside 0 to 3 and are treated as no decimals, in the editor, in
    // the saved row and in the result text: "35s" with the range "31~40". Three decimals are kept
    // and give "35.000s".
    QTest::addColumn<QString>("stored"); // an SQL literal
    QTest::addColumn<QString>("shown");  // the lower bound's editor
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("range");
    QTest::newRow("largest int") << "2147483647" << "30" << "31" << 0 << "35s" << "31~40";
    QTest::newRow("1e8") << "100000000" << "30" << "31" << 0 << "35s" << "31~40";
    QTest::newRow("negative") << "-1" << "30" << "31" << 0 << "35s" << "31~40";
    QTest::newRow("three") << "3" << "30.000" << "31.000" << 3 << "35.000s" << "31.000~40.000";
}

void TestPreferences::rangeDecimalsShownSavedAndUsed()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(int, kept);
    QFETCH(QString, result);
    QFETCH(QString, range);
    QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
    const long id = addRange({"aPTT", "Dog", 30.0f, 40.0f, 10.0f, 150.0f, 1});
    QVERIFY(id);
    // Written with SQL, past the Decimals type that addRange() goes through, so that the raw
    // number really stands in the table when the page reads it.
    QVERIFY(tqtest::execSql(m_db->file(), {QStringLiteral("UPDATE ReferenceRangeTable SET decPrecision = %1").arg(stored)}));
    showPage();
    QCOMPARE(editor(0, 2)->text(), shown);
    editor(0, 2)->setText(typed);
    leave(editor(0, 2));
    QCOMPARE(pressSave(), QStringLiteral("保存成功"));
    const ReferenceRangeTable saved = readRange(id);
    QCOMPARE(saved.lowwerReference, 31.0f);
    QCOMPARE(saved.decPrecision.count(), kept);

    // The run stored below needs more than the range row: the report table created above, a folder
    // and path for the CSV files, and fresh sample variables.
    QDir().mkpath(AppPaths::appPath("csvFile"));
    CsvFile::getInstance()->initCsvPath();
    TestVarSingleton::getInstance()->sampleVar.init();
    // Four equal values of 35 make the expected result independent of how they are combined. The
    // unit "s" in the text is the one addRange() put into the range row.
    const QSharedPointer<TestReport> report
        = tqtest::storeCoagulationRun("P0009", ANIMAL_DOG, "aPTT", "aPTT", {35.0, 35.0, 35.0, 35.0});
    QVERIFY(report);
    // Fetched again from the database, so the texts compared are those stored with the report.
    TestReport back;
    back.id = report->id;
    QCOMPARE(qx::dao::fetch_by_id(back).type(), QSqlError::NoError);
    QCOMPARE(back.testResult, result);
    QCOMPARE(back.referenceRange, range);
}

// Here the settings can be written and the range update fails. The trigger refuses every UPDATE on
// the table but no read, so the page fills as usual and the failure comes at Save.
void TestPreferences::failedWriteReported()
{
    const long id = addRange({"aPTT", "Dog", 30.0f, 40.0f, 10.0f, 150.0f, 1});
    QVERIFY(id);
    QVERIFY(tqtest::execSql(m_db->file(), {"CREATE TRIGGER refuse BEFORE UPDATE ON ReferenceRangeTable "
                                           "BEGIN SELECT RAISE(FAIL, 'refused'); END"}));
    showPage();
    editor(0, 2)->setText("31.0");
    leave(editor(0, 2));
    QString icon;
    QCOMPARE(pressSave(&icon), QStringLiteral("保存失败"));
    QCOMPARE(icon, QStringLiteral("warning"));
    QCOMPARE(readRange(id).lowwerReference, 30.0f);
    // The edit is still unsaved: Back asks.
    QVERIFY(m_page->changed());
    // Answered with OK this time, so the page is left with the edit dropped.
    QCOMPARE(samplepages::clickAnsweringQuestion(m_page->form().pushButton_back, true), QStringLiteral("确认不保存？"));
}

// --- Form, texts and the road ----------------------------------------------------

void TestPreferences::form()
{
    const Ui_PersonaliseWidget& ui = m_page->form();
    QCOMPARE(m_page->size(), QSize(800, 1064));
    QCOMPARE(ui.table_range->geometry(), QRect(44, 486, 660, 314));
    // Five grid rows are the header and the four data lines that paging counts with.
    QCOMPARE(ui.table_range->gridRowCount(), 5);
    QCOMPARE(ui.table_range->columnCount(), 4);
    QCOMPARE(ui.layoutWidget->geometry(), QRect(45, 130, 721, 221));
    QCOMPARE(ui.pushButton_back->geometry(), QRect(144, 960, 240, 64));
    QCOMPARE(ui.pushButton_OK->geometry(), QRect(416, 960, 240, 64));
    QCOMPARE(ui.pushButton_back->caption(), QStringLiteral("返回"));
    QCOMPARE(ui.pushButton_OK->caption(), QStringLiteral("保存"));
    QStringList header;
    // The header labels are found by object name, because getTableCell() starts at the first data
    // line.
    for (int col = 0; col < 4; ++col)
        header << ui.table_range->findChild<QLabel*>(QStringLiteral("label_Row0_Col%1").arg(col))->text();
    QCOMPARE(header, QStringList({"动物种类", "项目", "下限", "上限"}));
    // The start-up choices left the form's group for the page's own.
    QCOMPARE(ui.radioButton_Next->group(), m_page->startUpGroup());
    QCOMPARE(m_page->startUpGroup()->id(ui.radioButton_Previous), 1);
    // The unit buttons stay in a group of their own; sharing one with the start-up choices would
    // make a click on a unit clear the start-up choice.
    QCOMPARE(ui.radioButton_gL->group(), ui.buttonGroup_2);
}

void TestPreferences::englishTexts()
{
    QVERIFY(addRange({"aPTT", "Horse", 30.0f, 40.0f, 10.0f, 150.0f, 1}));
    MultiLanguage::getInstance()->switchLanguage(EN);
    // Delivers the queued language events now, so the texts are retranslated before they are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The language belongs to a singleton and would stay English for the tests that follow, which
    // compare Chinese texts. The guard also covers a check that fails half-way.
    const auto restore = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    showPage();
    const Ui_PersonaliseWidget& ui = m_page->form();
    QCOMPARE(QStringList({ui.label->text(), ui.label_2->text(), ui.label_3->text(), ui.comboBox->itemText(0),
                          ui.comboBox->itemText(1), ui.label_4->text(), ui.radioButton_Next->text(), ui.label_7->text(),
                          ui.label_6->text(), ui.checkBox_remind->text(), ui.label_5->text(),
                          ui.pushButton_back->caption(), ui.pushButton_OK->caption()}),
             QStringList({"Preferences", "Sample Numbering Rules", "Sample ID Entry Method", "Auto Increment",
                          "Manual Entry", "Prefix", "Next sample ID after startup", "FIB unit", "Ref. Range",
                          "Add sample reminder", "Reminder Frequency", "Back", "Save"}));
    // simplified() turns the line break into a space for the comparison; the next check makes sure
    // the break is there, as the text needs two lines.
    QCOMPARE(ui.radioButton_Previous->text().simplified(), QStringLiteral("Continue from last sample ID before shutdown"));
    QVERIFY(ui.radioButton_Previous->text().contains(QLatin1Char('\n')));
    // The number and its unit are joined by a no-break space, which looks like a normal one but
    // does not compare equal to it.
    const QString nbsp(QChar(0x00A0));
    QCOMPARE(QStringList({ui.comboBox_add->itemText(0), ui.comboBox_add->itemText(1), ui.comboBox_add->itemText(2)}),
             QStringList({"2.5" + nbsp + "minutes", "5" + nbsp + "minutes", "10" + nbsp + "minutes"}));
    QStringList header;
    for (int col = 0; col < 4; ++col)
        header << ui.table_range->findChild<QLabel*>(QStringLiteral("label_Row0_Col%1").arg(col))->text();
    QCOMPARE(header, QStringList({"Species", "Test", "Lower Limit", "Upper Limit"}));
    auto q = [](const char* s) { return QCoreApplication::translate("QObject", s); };
    QCOMPARE(QStringList({q("确认不保存？"), q("保存成功"), q("下限或上限输入不能为空"), q("下限不能大于或等于上限")}),
             QStringList({"Do not save?", "Save successful.", "Lower or upper limit cannot be empty.",
                          "The upper limit must be greater than the lower limit."}));
    // The page puts the limit in place of "XX", so a translation that lost these letters would
    // show a warning without its number.
    QVERIFY(q("下限不能小于XX").contains("XX"));
    QVERIFY(q("上限不能大于XX").contains("XX"));
    // The limit replaces the place-holder of the translation.
    QLineEdit* low = editor(0, 2);
    // 5.0 is under the lower limit of 10.0, so the warning must carry "10.0" in the place of "XX"
    // and no Chinese text.
    low->setText("5.0");
    leave(low);
    QTRY_COMPARE_WITH_TIMEOUT(samplepages::okBoxText(), QString(q("下限不能小于XX")).replace("XX", "10.0"), 5000);
    QVERIFY(samplepages::okBoxText().contains("10.0"));
    QVERIFY(!samplepages::okBoxText().contains(QStringLiteral("下限")));
}

void TestPreferences::mainWindowRoad()
{
    // Saved before the main window is built, so that a hub link started from these settings is in
    // manual mode and does not wait for discovery datagrams.
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    QVERIFY(addRange({"aPTT", "Cat", 30.0f, 40.0f, 10.0f, 150.0f, 1}));
    m_host->hide();
    // Declared before the window, so it runs after the window is destroyed. It shows the host
    // again and ties the shared dialog to it, since later boxes must not belong to a window that
    // is gone.
    const auto back = qScopeGuard([this] {
        m_host->show();
        DialogSingleton::getInstance()->init(m_host.get());
    });
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.page(BaseWidget::PersonalisePage));
    QVERIFY(window.page(BaseWidget::PersonalisePage)->inherits("PersonaliseWidget"));
    window.slotSwithPage(BaseWidget::SettingPage, QVariant());
    // The button is found by its caption among the settings page's buttons, so the road starts
    // with the click a user makes.
    QAbstractButton* open = nullptr;
    for (QPushButton* b : window.page(BaseWidget::SettingPage)->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("个性化"))
            open = b;
    QVERIFY(open);
    open->click();
    QCOMPARE(window.getStackCurWidget(), 33);
    // The cast relies on the inherits() check above, which ends the test if another page sits at
    // this place.
    auto* page = static_cast<PersonaliseWidget*>(window.page(BaseWidget::PersonalisePage));
    QVERIFY(page->isVisible());
    // The table is filled a moment after the page is shown, so the label is waited for; once it
    // reads "1/1" the cells can be read.
    QTRY_COMPARE_WITH_TIMEOUT(page->form().label_Page->text(), QStringLiteral("1/1"), 5000);
    QCOMPARE(page->form().table_range->getTableCell(0, 0)->text(), QStringLiteral("猫"));
    // Nothing was edited, so Back leaves without its question, which would otherwise hold up this
    // click.
    page->form().pushButton_back->click();
    QCOMPARE(window.getStackCurWidget(), 4);
    window.hide();
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the .moc output
// has to be included after it.
TQ_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
