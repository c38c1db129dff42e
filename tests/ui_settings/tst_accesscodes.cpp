// The access-code page and the level a code grants: the seven codes of the
// instrument through the real main window (settings menu -> page 18 -> the
// page the code opens), wrong and empty entries, entries holding control
// characters, the order in which the roles are compared, codes that are
// not set, the stored form of a code, the window's refusal of service pages without
// the level, the level dropped on leaving them, and the entry's side in the
// Arabic interface.

#include "TestSupport.h"
#include "fileworkfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AccessCodes.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/advancedmaintenancepasswordwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QDirIterator>
#include <QPasswordDigestor>
#include <QLineEdit>
#include <QScopeGuard>
#include <memory>

namespace {

// The instrument's example codes, in the page's order of comparison.
const char* const kCodes[] = {"Wemby4137", "pluvo", "tarnwick", "qmd274", "731846", "tuw463", "kob358"};

// Few rounds: the tests compare codes often; the rounds are part of each
// stored value.
constexpr int kTestRounds = 200;

void setCode(AccessCodes::Role role, const char* code)
{
    tqtest::writeIni(AccessCodes::group(), {AccessCodes::key(role)},
                         {QString::fromLatin1(AccessCodes::makeHash(QString::fromLatin1(code), QByteArray(), kTestRounds))},
                         AppPaths::settingsFile());
}

// In one write: each write syncs the file system, which a loaded machine
// feels at every test.
void setAllCodes()
{
    QStringList keys;
    QList<QVariant> values;
    for (int r = 0; r < AccessCodes::RoleCount; ++r) {
        keys << AccessCodes::key(AccessCodes::Role(r));
        values << QString::fromLatin1(AccessCodes::makeHash(QString::fromLatin1(kCodes[r]), QByteArray(), kTestRounds));
    }
    tqtest::writeIni(AccessCodes::group(), keys, values, AppPaths::settingsFile());
}

void unsetCode(AccessCodes::Role role)
{
    QSettings ini(AppPaths::settingsFile(), QSettings::IniFormat);
    ini.remove(AccessCodes::group() + QLatin1Char('/') + AccessCodes::key(role));
    ini.sync();
}

// A page that notes the parameter it is shown with.
class ProbePage : public BaseWidget
{
public:
    explicit ProbePage(QWidget* parent) : BaseWidget(parent) {}
    int shows = 0;
    QVariant paramAtShow;

protected:
    void showEvent(QShowEvent* event) override
    {
        ++shows;
        paramAtShow = pageParam;
        BaseWidget::showEvent(event);
    }
};

// The caption of a field label, wherever the label keeps it.
QString caption(WarningLabel* label)
{
    return label->text().isEmpty() ? label->textLabel()->text() : label->text();
}

QByteArray everyLogByte()
{
    QByteArray all;
    QDirIterator it(AppPaths::logRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

} // namespace

class TestAccessCodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void storedForm_data();
    void storedForm();
    void malformedStoredValueMatchesNothing_data();
    void malformedStoredValueMatchesNothing();
    void codeTable_data();
    void codeTable();
    void productionCodeKeepsEntryUntilHide();
    void controlCharacterIsNoCode_data();
    void controlCharacterIsNoCode();
    void firstMatchWins_data();
    void firstMatchWins();
    void wrongEntries_data();
    void wrongEntries();
    void emptyEntryShowsHint();
    void unsetCodeMatchesNothing();
    void backReturnsToMenuAndClears();
    void settingsAndLogNeverHoldCode();
    void gateRefusesWithoutLevel_data();
    void gateRefusesWithoutLevel();
    void extendedLevelOpensItsPages();
    void levelDroppedOnLeaving_data();
    void levelDroppedOnLeaving();
    void levelDroppedWhenPage18Shows();
    void form();
    void englishTexts();
    void entrySideFollowsLanguage();

private:
    // From the settings menu to page 18 the way the operator goes.
    bool openCodePage();
    // Types the entry and presses OK; the box text it raised, if any.
    QString enter(const QString& entry);
    AdvancedMaintenancePasswordWidget* codePage() const;

    std::unique_ptr<TQ310> m_window;
    QMap<int, ProbePage*> m_probes;
};

void TestAccessCodes::initTestCase()
{
    spdlog_init();
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    m_window.reset(new TQ310(nullptr));
    // Stand-ins for the service pages behind the codes.
    for (int n : {29, 51, 52, 53, 54, 55}) {
        m_probes[n] = new ProbePage(m_window.get());
        m_window->addStackWidget(n, m_probes[n]);
    }
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(codePage());
}

void TestAccessCodes::init()
{
    setAllCodes();
    m_window->slotSwithPage(BaseWidget::InsertCardPage, QVariant());
    QCOMPARE(m_window->getStackCurWidget(), 0);
    QCOMPARE(AccessLevel::current(), AccessLevel::None);
    for (ProbePage* p : qAsConst(m_probes)) {
        p->shows = 0;
        p->paramAtShow = QVariant();
    }
}

void TestAccessCodes::cleanup()
{
    DialogSingleton::getInstance()->hideDlg();
    AccessLevel::drop();
}

void TestAccessCodes::cleanupTestCase()
{
    m_window->hide();
    m_window.reset();
}

AdvancedMaintenancePasswordWidget* TestAccessCodes::codePage() const
{
    return qobject_cast<AdvancedMaintenancePasswordWidget*>(m_window->page(BaseWidget::AdvancedMaintenancePasswordPage));
}

bool TestAccessCodes::openCodePage()
{
    m_window->slotSwithPage(BaseWidget::SettingPage, QVariant());
    if (m_window->getStackCurWidget() != 4)
        return false;
    // The menu keeps the captions of the language it was built in.
    const QString caption = QCoreApplication::translate("SettingWidget", "高级维护");
    QAbstractButton* button = nullptr;
    for (QAbstractButton* b : m_window->page(4)->findChildren<QAbstractButton*>())
        if (b->text() == caption || b->text() == QStringLiteral("高级维护"))
            button = b;
    if (!button)
        return false;
    button->click();
    return m_window->getStackCurWidget() == 18 && codePage()->isVisible();
}

QString TestAccessCodes::enter(const QString& entry)
{
    samplepages::typeText(codePage()->form().lineEdit_pasword, entry);
    return samplepages::clickReadingOkBox(codePage()->form().pushButton_OK);
}

void TestAccessCodes::storedForm_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("rounds");
    QTest::newRow("letters and digits") << "Wemby4137" << 10000;
    QTest::newRow("digits") << "731846" << 1;
    QTest::newRow("not Latin") << QString::fromUtf8("كود٤٢") << 300;
}

// A stored code tells its rounds and salt, holds no trace of the code, and
// two hashes of one code differ by their salt.
void TestAccessCodes::storedForm()
{
    QFETCH(QString, code);
    QFETCH(int, rounds);
    const QByteArray a = AccessCodes::makeHash(code, QByteArray(), rounds);
    const QByteArray b = AccessCodes::makeHash(code, QByteArray(), rounds);
    const QList<QByteArray> parts = a.split('$');
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QByteArray("pbkdf2-sha256"));
    QCOMPARE(parts.at(1).toInt(), rounds);
    QCOMPARE(QByteArray::fromHex(parts.at(2)).size(), 16);
    QCOMPARE(QByteArray::fromHex(parts.at(3)).size(), 32);
    QVERIFY(!a.contains(code.toUtf8()));
    QVERIFY(a != b);
    QVERIFY(AccessCodes::matches(code, a));
    QVERIFY(AccessCodes::matches(code, b));
    // The hash is PBKDF2-HMAC-SHA256 of the code's UTF-8 bytes (the
    // published vector: "passwd", salt "salt", one round).
    QCOMPARE(AccessCodes::makeHash(QStringLiteral("passwd"), QByteArray("salt"), 1),
             QByteArray("pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));
}

void TestAccessCodes::malformedStoredValueMatchesNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("stored");
    const QByteArray good = AccessCodes::makeHash(QStringLiteral("kob358"), QByteArray(), 5);
    const QList<QByteArray> p = good.split('$');
    QTest::newRow("unset") << "kob358" << QByteArray();
    QTest::newRow("the code in clear") << "kob358" << QByteArray("kob358");
    QTest::newRow("other scheme") << "kob358" << QByteArray("pbkdf2-sha1$" + p[1] + '$' + p[2] + '$' + p[3]);
    QTest::newRow("no rounds") << "kob358" << QByteArray(p[0] + "$0$" + p[2] + '$' + p[3]);
    QTest::newRow("rounds not a number") << "kob358" << QByteArray(p[0] + "$many$" + p[2] + '$' + p[3]);
    QTest::newRow("hash cut short") << "kob358" << QByteArray(p[0] + '$' + p[1] + '$' + p[2] + '$' + p[3].left(62));
    QTest::newRow("hash not hex") << "kob358" << QByteArray(p[0] + '$' + p[1] + '$' + p[2] + '$' + QByteArray(64, 'z'));
    QTest::newRow("no salt") << "kob358" << QByteArray(p[0] + '$' + p[1] + "$$" + p[3]);
    QTest::newRow("a part missing") << "kob358" << QByteArray(p[0] + '$' + p[1] + '$' + p[3]);
    QTest::newRow("empty entry, unset") << "" << QByteArray();
    QTest::newRow("empty entry, a code") << "" << good;
    QTest::newRow("empty entry, hash of nothing")
        << "" << QByteArray(p[0] + '$' + p[1] + '$' + p[2] + '$'
                            + QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray(),
                                                                 QByteArray::fromHex(p[2]), 5, 32)
                                  .toHex());
}

void TestAccessCodes::malformedStoredValueMatchesNothing()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, stored);
    QVERIFY(!AccessCodes::matches(entry, stored));
    // An empty code cannot be stored at all.
    QVERIFY(AccessCodes::makeHash(QString()).isEmpty());
}

void TestAccessCodes::codeTable_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("page");     // asked for
    QTest::addColumn<QVariant>("param");
    QTest::addColumn<int>("shown");    // current afterwards
    QTest::addColumn<int>("level");
    QTest::newRow("basic") << "Wemby4137" << 29 << QVariant(0) << 29 << int(AccessLevel::Basic);
    QTest::newRow("page number 42") << "pluvo" << 42 << QVariant() << 18 << int(AccessLevel::None);
    QTest::newRow("page number 46") << "tarnwick" << 46 << QVariant() << 18 << int(AccessLevel::None);
    QTest::newRow("first production") << "qmd274" << 55 << QVariant() << 55 << int(AccessLevel::Production);
    QTest::newRow("second production") << "731846" << 55 << QVariant() << 55 << int(AccessLevel::Production);
    QTest::newRow("third production") << "tuw463" << 55 << QVariant() << 55 << int(AccessLevel::Production);
    QTest::newRow("extended") << "kob358" << 29 << QVariant(1) << 29 << int(AccessLevel::Extended);
}

void TestAccessCodes::codeTable()
{
    QFETCH(QString, code);
    QFETCH(int, page);
    QFETCH(QVariant, param);
    QFETCH(int, shown);
    QFETCH(int, level);
    QVERIFY(openCodePage());
    QSignalSpy spy(codePage(), &BaseWidget::sigSwithPage);
    QCOMPARE(enter(code), QString());
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), page);
    const QVariant sent = spy.at(0).at(1).value<QVariant>();
    QCOMPARE(sent.isValid(), param.isValid());
    if (param.isValid()) {
        QCOMPARE(sent.userType(), int(QMetaType::Int));
        QCOMPARE(sent.toInt(), param.toInt());
    }
    QCOMPARE(m_window->getStackCurWidget(), shown);
    QCOMPARE(int(AccessLevel::current()), level);
    if (ProbePage* probe = m_probes.value(shown)) {
        QCOMPARE(probe->shows, 1);
        QCOMPARE(probe->paramAtShow.isValid(), param.isValid());
        if (param.isValid())
            QCOMPARE(probe->paramAtShow.toInt(), param.toInt());
    }
    QVERIFY(codePage()->form().lineEdit_pasword->text().isEmpty());
}

// OK does not clear a production code; the hide that follows the switch to
// the production page does. Shown on its own, nothing switches.
void TestAccessCodes::productionCodeKeepsEntryUntilHide()
{
    m_window->hide();
    const auto back = qScopeGuard([this] {
        m_window->show();
        DialogSingleton::getInstance()->init(m_window.get());
    });
    AdvancedMaintenancePasswordWidget page(nullptr);
    DialogSingleton::getInstance()->init(&page);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (const char* code : {"qmd274", "731846", "tuw463", "Wemby4137", "kob358"}) {
        QSignalSpy spy(&page, &BaseWidget::sigSwithPage);
        samplepages::typeText(page.form().lineEdit_pasword, QString::fromLatin1(code));
        page.form().pushButton_OK->click();
        QCOMPARE(spy.size(), 1);
        const bool production = spy.at(0).at(0).toInt() == 55;
        QCOMPARE(page.form().lineEdit_pasword->text(), production ? QString::fromLatin1(code) : QString());
        page.hide();
        QVERIFY(page.form().lineEdit_pasword->text().isEmpty());
        page.show();
    }
}

void TestAccessCodes::controlCharacterIsNoCode_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("stored"); // the code the stored hash is derived from
    const QString nul(QChar(0));
    QTest::newRow("NUL after the code") << "kob358" + nul << "kob358";
    QTest::newRow("NULs after the code") << "Wemby4137" + nul + nul + nul << "Wemby4137";
    QTest::newRow("NUL after, stored alike") << "pluvo" + nul << "pluvo" + nul;
    QTest::newRow("NUL inside, stored alike") << "tarn" + nul + "wick" << "tarn" + nul + "wick";
    QTest::newRow("line feed after, stored alike") << "tarnwick\n" << "tarnwick\n";
    QTest::newRow("carriage return after, stored alike") << "731846\r" << "731846\r";
    QTest::newRow("tab inside, stored alike") << "qmd\t274" << "qmd\t274";
    QTest::newRow("escape before, stored alike") << "\x1btuw463" << "\x1btuw463";
    QTest::newRow("delete after, stored alike") << "kob358\x7f" << "kob358\x7f";
    const QString c1(QChar(0x85));
    QTest::newRow("C1 control after, stored alike") << "kob358" + c1 << "kob358" + c1;
}

// The whole entry, exactly: HMAC pads a short key with zeros, so a code
// followed by NUL characters derives the code's own hash, and a stored value
// may hold any bytes. An entry with a control character matches no stored
// value, roleOf finds no role for it, and no such code is made.
void TestAccessCodes::controlCharacterIsNoCode()
{
    QFETCH(QString, entry);
    QFETCH(QString, stored);
    const QByteArray salt(16, 's');
    const QByteArray derived =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, stored.toUtf8(), salt, 5, 32);
    const QByteArray hash = "pbkdf2-sha256$5$" + salt.toHex() + '$' + derived.toHex();
    QVERIFY(!AccessCodes::matches(entry, hash));
    tqtest::writeIni(AccessCodes::group(), {AccessCodes::key(AccessCodes::Extended)},
                         {QString::fromLatin1(hash)}, AppPaths::settingsFile());
    QCOMPARE(AccessCodes::roleOf(entry), -1);
    QCOMPARE(AccessCodes::makeHash(entry, QByteArray(), 5), QByteArray());
    QVERIFY(!AccessCodes::store(AccessCodes::Extended, entry, AppPaths::settingsFile(), 5));
    // The code itself still opens its role.
    if (!AccessCodes::holdsControl(stored))
        QVERIFY(AccessCodes::matches(stored, hash));
}

void TestAccessCodes::firstMatchWins_data()
{
    QTest::addColumn<QList<int>>("sharing"); // roles given one code
    // Neighbours in the order pin all of it.
    for (int a = 0; a + 1 < AccessCodes::RoleCount; ++a)
        QTest::newRow(qPrintable(AccessCodes::key(AccessCodes::Role(a)) + QStringLiteral(" before ")
                                 + AccessCodes::key(AccessCodes::Role(a + 1))))
            << QList<int>{a, a + 1};
    QTest::newRow("every role") << QList<int>{0, 1, 2, 3, 4, 5, 6};
}

// Roles with one code: the role earliest in the page's order of comparison
// wins, and the page asks for its page.
void TestAccessCodes::firstMatchWins()
{
    QFETCH(QList<int>, sharing);
    // The pages of the roles in the order of comparison; -1 no parameter.
    const int pages[AccessCodes::RoleCount] = {29, 42, 46, 55, 55, 55, 29};
    const int params[AccessCodes::RoleCount] = {0, -1, -1, -1, -1, -1, 1};
    QStringList keys;
    QList<QVariant> values;
    for (int r : sharing) {
        keys << AccessCodes::key(AccessCodes::Role(r));
        values << QString::fromLatin1(AccessCodes::makeHash(QStringLiteral("Same4242"), QByteArray(), kTestRounds));
    }
    tqtest::writeIni(AccessCodes::group(), keys, values, AppPaths::settingsFile());
    const int first = sharing.first();
    QCOMPARE(AccessCodes::roleOf(QStringLiteral("Same4242")), first);
    QVERIFY(openCodePage());
    QSignalSpy spy(codePage(), &BaseWidget::sigSwithPage);
    QCOMPARE(enter(QStringLiteral("Same4242")), QString());
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), pages[first]);
    const QVariant param = spy.at(0).at(1).value<QVariant>();
    QCOMPARE(param.isValid() ? param.toInt() : -1, params[first]);
}

void TestAccessCodes::wrongEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("lower case") << "wemby4137";
    QTest::newRow("upper case") << "WEMBY4137";
    QTest::newRow("upper-case letter of another code") << "Kob358";
    QTest::newRow("leading space") << " kob358";
    QTest::newRow("trailing space") << "pluvo ";
    QTest::newRow("longer, begins with a code") << "Wemby41370";
    QTest::newRow("two codes") << "pluvotarnwick";
    QTest::newRow("longer digits") << "7318469";
    QTest::newRow("first characters of a code") << "tarnwic";
    QTest::newRow("one character") << "x";
}

void TestAccessCodes::wrongEntries()
{
    QFETCH(QString, entry);
    QVERIFY(openCodePage());
    QSignalSpy spy(codePage(), &BaseWidget::sigSwithPage);
    QString icon;
    samplepages::onOkBox([&icon] { icon = filework::okBoxIcon(); });
    QCOMPARE(enter(entry), QStringLiteral("输入密码错误"));
    QCOMPARE(icon, QStringLiteral("warning"));
    QCOMPARE(spy.size(), 0);
    QCOMPARE(m_window->getStackCurWidget(), 18);
    QVERIFY(codePage()->form().lineEdit_pasword->text().isEmpty());
    QCOMPARE(AccessLevel::current(), AccessLevel::None);
}

void TestAccessCodes::emptyEntryShowsHint()
{
    QVERIFY(openCodePage());
    const Ui_AdvancedMaintenancePasswordWidget& ui = codePage()->form();
    QVERIFY(ui.label_warning->isHidden());
    QSignalSpy spy(codePage(), &BaseWidget::sigSwithPage);
    QCOMPARE(samplepages::clickReadingOkBox(ui.pushButton_OK), QString());
    QCOMPARE(spy.size(), 0);
    QVERIFY(ui.label_warning->isVisible());
    QCOMPARE(ui.label_warning->text(), QStringLiteral("请输入高级维护密码"));
    QCOMPARE(ui.label_warning->styleSheet().contains(QLatin1String("#BE3731")), true);
    samplepages::typeText(ui.lineEdit_pasword, QStringLiteral("k"));
    QVERIFY(ui.label_warning->isHidden());
    // Shown again, the page starts without the hint.
    ui.lineEdit_pasword->clear();
    ui.pushButton_OK->click();
    QVERIFY(ui.label_warning->isVisible());
    m_window->slotSwithPage(BaseWidget::SettingPage, QVariant());
    QVERIFY(openCodePage());
    QVERIFY(ui.label_warning->isHidden());
    QCOMPARE(spy.size(), 0);
}

// A role without a code opens nothing: its example is a wrong entry, the
// other codes still work, and with no code at all an empty entry only
// shows the hint.
void TestAccessCodes::unsetCodeMatchesNothing()
{
    unsetCode(AccessCodes::Basic);
    unsetCode(AccessCodes::Production2);
    QCOMPARE(AccessCodes::roleOf(QStringLiteral("Wemby4137")), -1);
    QCOMPARE(AccessCodes::roleOf(QStringLiteral("731846")), -1);
    QCOMPARE(AccessCodes::roleOf(QStringLiteral("kob358")), int(AccessCodes::Extended));
    QVERIFY(openCodePage());
    QCOMPARE(enter(QStringLiteral("Wemby4137")), QStringLiteral("输入密码错误"));
    QCOMPARE(m_window->getStackCurWidget(), 18);
    QCOMPARE(enter(QStringLiteral("731846")), QStringLiteral("输入密码错误"));
    QCOMPARE(m_window->getStackCurWidget(), 18);

    for (int r = 0; r < AccessCodes::RoleCount; ++r)
        unsetCode(AccessCodes::Role(r));
    QCOMPARE(AccessCodes::roleOf(QString()), -1);
    for (const char* code : kCodes)
        QCOMPARE(AccessCodes::roleOf(QString::fromLatin1(code)), -1);
    // A code set to nothing is unset too.
    tqtest::writeIni(AccessCodes::group(), {AccessCodes::key(AccessCodes::Basic)}, {QString()},
                         AppPaths::settingsFile());
    QSignalSpy spy(codePage(), &BaseWidget::sigSwithPage);
    QCOMPARE(enter(QString()), QString());
    QVERIFY(codePage()->form().label_warning->isVisible());
    QCOMPARE(enter(QStringLiteral("kob358")), QStringLiteral("输入密码错误"));
    QCOMPARE(spy.size(), 0);
}

void TestAccessCodes::backReturnsToMenuAndClears()
{
    QVERIFY(openCodePage());
    samplepages::typeText(codePage()->form().lineEdit_pasword, QStringLiteral("Wemby41"));
    QSignalSpy spy(codePage(), &BaseWidget::sigSwithPage);
    codePage()->form().pushButton_back->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 4);
    QVERIFY(!spy.at(0).at(1).value<QVariant>().isValid());
    QCOMPARE(m_window->getStackCurWidget(), 4);
    QVERIFY(codePage()->form().lineEdit_pasword->text().isEmpty());
}

// Neither the settings file nor the log holds a code in clear, after the
// codes were set and every one of them typed.
void TestAccessCodes::settingsAndLogNeverHoldCode()
{
    for (const char* code : kCodes) {
        QVERIFY(openCodePage());
        QCOMPARE(enter(QString::fromLatin1(code)), QString());
    }
    QVERIFY(openCodePage());
    QCOMPARE(enter(QStringLiteral("kob3589")), QStringLiteral("输入密码错误"));
    QFile f(AppPaths::settingsFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray settings = f.readAll();
    QVERIFY(settings.contains("[AccessCode]"));
    const QByteArray log = everyLogByte();
    QVERIFY(log.contains("Current page 18"));
    for (const char* code : kCodes) {
        QVERIFY2(!settings.contains(code), code);
        QVERIFY2(!log.contains(code), code);
    }
    QVERIFY(!log.contains("kob3589"));
}

void TestAccessCodes::gateRefusesWithoutLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("page");
    QTest::addColumn<QVariant>("param");
    const int none = AccessLevel::None, basic = AccessLevel::Basic, extended = AccessLevel::Extended;
    QTest::newRow("29 extended from the menu") << none << 4 << 29 << QVariant(1);
    QTest::newRow("29 extended from the test page") << none << 0 << 29 << QVariant(1);
    QTest::newRow("29 basic from the menu") << none << 4 << 29 << QVariant(0);
    QTest::newRow("29 without parameter") << none << 4 << 29 << QVariant();
    QTest::newRow("regional configuration") << none << 4 << 51 << QVariant();
    QTest::newRow("board parameters") << none << 4 << 52 << QVariant();
    QTest::newRow("heating test") << none << 4 << 53 << QVariant();
    QTest::newRow("production") << none << 4 << 55 << QVariant();
    QTest::newRow("basic: regional configuration") << basic << 29 << 51 << QVariant();
    QTest::newRow("basic: board parameters") << basic << 29 << 52 << QVariant();
    QTest::newRow("basic: heating test") << basic << 29 << 53 << QVariant();
    QTest::newRow("basic: production") << basic << 29 << 55 << QVariant();
    QTest::newRow("extended: production") << extended << 29 << 55 << QVariant();
    // The main window's own R&D and instrument-parameter pages, as they are.
    QTest::newRow("R&D page") << none << 4 << 48 << QVariant();
    QTest::newRow("instrument parameters") << none << 4 << 49 << QVariant();
    QTest::newRow("basic: R&D page") << basic << 29 << 48 << QVariant();
    QTest::newRow("extended: R&D page") << extended << 29 << 48 << QVariant();
    QTest::newRow("extended: instrument parameters") << extended << 29 << 49 << QVariant();
}

void TestAccessCodes::gateRefusesWithoutLevel()
{
    QFETCH(int, level);
    QFETCH(int, from);
    QFETCH(int, page);
    QFETCH(QVariant, param);
    if (level == AccessLevel::Basic) {
        QVERIFY(openCodePage());
        QCOMPARE(enter(QStringLiteral("Wemby4137")), QString());
    } else if (level == AccessLevel::Extended) {
        QVERIFY(openCodePage());
        QCOMPARE(enter(QStringLiteral("kob358")), QString());
    } else {
        m_window->slotSwithPage(from, QVariant());
    }
    QCOMPARE(m_window->getStackCurWidget(), from);
    QCOMPARE(int(AccessLevel::current()), level);
    ProbePage* probe = m_probes.value(page);
    const int shows = probe ? probe->shows : 0;
    m_window->slotSwithPage(page, param);
    QCOMPARE(m_window->getStackCurWidget(), from);
    QVERIFY(!m_window->page(page)->isVisible());
    if (probe)
        QCOMPARE(probe->shows, shows);
    QCOMPARE(int(AccessLevel::current()), level);
    QVERIFY(everyLogByte().contains(QStringLiteral("page %1 refused: no access").arg(page).toUtf8()));
}

// With the extended code the service pages open and page 29 takes them
// back without a parameter; the cloud page is one of the road's pages.
void TestAccessCodes::extendedLevelOpensItsPages()
{
    QVERIFY(openCodePage());
    QCOMPARE(enter(QStringLiteral("kob358")), QString());
    for (int page : {51, 29, 52, 29, 53, 29, 54, 29, 30, 29}) {
        m_window->slotSwithPage(page, QVariant());
        QCOMPARE(m_window->getStackCurWidget(), page);
        QCOMPARE(AccessLevel::current(), AccessLevel::Extended);
    }
    QCOMPARE(m_probes[29]->shows, 6);
    QVERIFY(!m_probes[29]->paramAtShow.isValid());
    // The production code reaches the extended pages too (its menu has them).
    m_window->slotSwithPage(4, QVariant());
    QVERIFY(openCodePage());
    QCOMPARE(enter(QStringLiteral("tuw463")), QString());
    QCOMPARE(m_window->getStackCurWidget(), 55);
    m_window->slotSwithPage(51, QVariant());
    QCOMPARE(m_window->getStackCurWidget(), 51);
}

void TestAccessCodes::levelDroppedOnLeaving_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<int>>("road"); // pages after the code's own
    QTest::addColumn<bool>("held");
    QTest::newRow("basic, back to the menu") << "Wemby4137" << QList<int>{4} << false;
    QTest::newRow("basic, cloud page and back") << "Wemby4137" << QList<int>{30, 29} << true;
    QTest::newRow("extended, to the test page") << "kob358" << QList<int>{0} << false;
    QTest::newRow("extended, through the service pages") << "kob358" << QList<int>{51, 29, 53, 29, 54} << true;
    QTest::newRow("extended, service page to the review") << "kob358" << QList<int>{52, 5} << false;
    QTest::newRow("extended, cloud page to the menu") << "kob358" << QList<int>{30, 4} << false;
    QTest::newRow("production, to the daily maintenance") << "qmd274" << QList<int>{19} << false;
    QTest::newRow("production, R&D and parameter pages") << "731846" << QList<int>{48, 55, 49, 48, 55} << true;
    QTest::newRow("production, parameter page to the menu") << "tuw463" << QList<int>{49, 4} << false;
}

void TestAccessCodes::levelDroppedOnLeaving()
{
    QFETCH(QString, code);
    QFETCH(QList<int>, road);
    QFETCH(bool, held);
    QVERIFY(openCodePage());
    QCOMPARE(enter(code), QString());
    QVERIFY(AccessLevel::current() != AccessLevel::None);
    for (int page : road) {
        m_window->slotSwithPage(page, QVariant());
        QCOMPARE(m_window->getStackCurWidget(), page);
    }
    QCOMPARE(AccessLevel::current() != AccessLevel::None, held);
    if (!held) {
        // Nothing but a code opens the service pages again.
        for (int page : {29, 51, 48, 49, 55})
            m_window->slotSwithPage(page, QVariant());
        m_window->slotSwithPage(29, QVariant(1));
        QCOMPARE(m_window->getStackCurWidget(), road.last());
    }
}

// The level is not held while a code is asked for, nor on the cloud page
// reached from anywhere but the service pages; the navigation bar leaves.
void TestAccessCodes::levelDroppedWhenPage18Shows()
{
    m_window->slotSwithPage(4, QVariant());
    AccessLevel::grant(AccessLevel::Extended);
    QVERIFY(openCodePage());
    QCOMPARE(AccessLevel::current(), AccessLevel::None);

    m_window->slotSwithPage(4, QVariant());
    AccessLevel::grant(AccessLevel::Extended);
    m_window->slotSwithPage(30, QVariant());
    QCOMPARE(m_window->getStackCurWidget(), 30);
    QCOMPARE(AccessLevel::current(), AccessLevel::None);

    QVERIFY(openCodePage());
    QCOMPARE(enter(QStringLiteral("kob358")), QString());
    m_window->slotSwithPage(53, QVariant());
    auto* settings = m_window->findChild<QAbstractButton*>(QStringLiteral("radioButton_Setting"));
    QVERIFY(settings);
    settings->click();
    QCOMPARE(m_window->getStackCurWidget(), 4);
    QCOMPARE(AccessLevel::current(), AccessLevel::None);
}

void TestAccessCodes::form()
{
    AdvancedMaintenancePasswordWidget* page = codePage();
    const Ui_AdvancedMaintenancePasswordWidget& ui = page->form();
    QCOMPARE(page->objectName(), QStringLiteral("AdvancedMaintenancePasswordWidget"));
    QCOMPARE(page->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(page->size(), QSize(800, 1064));
    QStringList order;
    for (QObject* o : page->children())
        if (o->isWidgetType() && !o->objectName().isEmpty())
            order << o->objectName();
    QCOMPARE(order, QStringList({"pushButton_back", "label", "lineEdit_pasword", "pushButton_OK", "label_warning",
                                 "label_imput_pw"}));
    QCOMPARE(ui.label->geometry(), QRect(78, 31, 631, 40));
    QCOMPARE(ui.label->text(), QStringLiteral("高级维护"));
    QVERIFY(ui.label->alignment() & Qt::AlignHCenter);
    QCOMPARE(ui.label_imput_pw->geometry(), QRect(80, 260, 631, 40));
    QCOMPARE(ui.label_imput_pw->maximumHeight(), 40);
    QCOMPARE(caption(ui.label_imput_pw), QStringLiteral("请输入高级维护密码"));
    QCOMPARE(ui.lineEdit_pasword->geometry(), QRect(80, 324, 640, 56));
    QCOMPARE(ui.lineEdit_pasword->echoMode(), QLineEdit::Password);
    QCOMPARE(ui.label_warning->geometry(), QRect(80, 380, 631, 24));
    QCOMPARE(ui.pushButton_back->geometry(), QRect(144, 940, 240, 64));
    QCOMPARE(ui.pushButton_OK->geometry(), QRect(416, 940, 240, 64));
    QCOMPARE(ui.pushButton_back->caption(), QStringLiteral("返回"));
    QCOMPARE(ui.pushButton_OK->caption(), QStringLiteral("确定"));
    // The entry opens the on-screen keyboard: the page filters its presses.
    QVERIFY(ui.lineEdit_pasword->styleSheet() == BaseWidget::lineEditStyle());
}

void TestAccessCodes::englishTexts()
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const auto back = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    const Ui_AdvancedMaintenancePasswordWidget& ui = codePage()->form();
    QCOMPARE(QStringList({ui.label->text(), caption(ui.label_imput_pw), ui.label_warning->text(),
                          ui.pushButton_back->caption(), ui.pushButton_OK->caption()}),
             QStringList({"Advanced", "Enter advanced maintenance password.", "Enter advanced maintenance password.",
                          "Back", "OK"}));
    QVERIFY(openCodePage());
    QCOMPARE(enter(QStringLiteral("nope")), QStringLiteral("Incorrect password"));
}

// Arabic: the entry is right to left, its text at the right edge with the
// 24-px margin on the right; every other language at the left edge. A
// change of language while the page shows moves it too.
void TestAccessCodes::entrySideFollowsLanguage()
{
    const auto back = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    QLineEdit* edit = codePage()->form().lineEdit_pasword;
    auto check = [this, edit](bool rtl) {
        QCOMPARE(edit->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        const Qt::Alignment side = rtl ? Qt::AlignRight : Qt::AlignLeft;
        QCOMPARE(edit->alignment() & (Qt::AlignHorizontal_Mask), side | Qt::AlignAbsolute);
        QVERIFY(edit->alignment() & Qt::AlignVCenter);
        QCOMPARE(edit->textMargins(), rtl ? QMargins(0, 0, 24, 0) : QMargins(24, 0, 0, 0));
        // The red hint under it on the same side.
        QCOMPARE(codePage()->form().label_warning->alignment() & Qt::AlignHorizontal_Mask,
                 (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    };
    MultiLanguage::getInstance()->switchLanguage(AR);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QVERIFY(openCodePage());
    check(true);
    MultiLanguage::getInstance()->switchLanguage(EN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QTRY_VERIFY_WITH_TIMEOUT(edit->layoutDirection() == Qt::LeftToRight, 5000);
    check(false);
    MultiLanguage::getInstance()->switchLanguage(AR);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QTRY_VERIFY_WITH_TIMEOUT(edit->layoutDirection() == Qt::RightToLeft, 5000);
    check(true);
    m_window->slotSwithPage(4, QVariant());
    MultiLanguage::getInstance()->switchLanguage(CHN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QVERIFY(openCodePage());
    check(false);
}

TQ_TEST_MAIN(TestAccessCodes)
#include "tst_accesscodes.moc"
