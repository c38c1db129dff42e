// The settings menu: its grid with and without the two link buttons, the
// page each button asks for, and the shut-down question.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/settingwidget.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Stores one setting in the file at AppPaths::settingsFile(). tqtest::writeIni takes a list of
// keys and a list of values, so the single pair is wrapped in two one-element lists. The tests
// choose for themselves whether this runs before the menu is built or after, as the menu reads
// some settings once and others at the touch.
void setIni(const QString& group, const QString& key, const QVariant& value)
{
    tqtest::writeIni(group, QStringList{key}, QList<QVariant>{value}, AppPaths::settingsFile());
}

// The result of remove() is ignored because the file may well be absent already. With no file the
// menu falls back on its defaults, which several rows and tests rely on.
void clearIni()
{
    QFile::remove(AppPaths::settingsFile());
}

// The captions of the grid, row by row, with each one's cell.
QStringList gridOf(SettingWidget& menu)
{
    // Relies on the menu's own layout being a QGridLayout whose items are push buttons; both casts
    // here are used directly.
    auto* grid = qobject_cast<QGridLayout*>(menu.layout());
    QStringList cells;
    // itemAtPosition() gives null for an empty cell and that cell is skipped, so the list shows
    // holes by their missing coordinates. With seven buttons the third row yields "2,0:…" and
    // nothing for 2,1 and 2,2.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QLayoutItem* item = grid->itemAtPosition(r, c))
                cells << QStringLiteral("%1,%2:%3").arg(r).arg(c).arg(qobject_cast<QPushButton*>(item->widget())->text());
    return cells;
}

// Looks a button up by its shown caption, so the tests depend on the menu being built with its
// Chinese texts. The first match wins, and null comes back when the caption is not there, as for a
// link button that is switched off.
QPushButton* button(SettingWidget& menu, const QString& caption)
{
    for (QPushButton* b : menu.findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace

class TestSettingMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row, so settings
    // written by one row do not reach the next.
    void init() { clearIni(); }
    void gridFollowsLinkSwitches_data();
    void gridFollowsLinkSwitches();
    void buttonsAskForTheirPages();
    void networkButtonTarget_data();
    void networkButtonTarget();
    void shutDownAsksFirst();
};

void TestSettingMenu::gridFollowsLinkSwitches_data()
{
    // The switches are QVariant and not bool to give three cases: true, false and invalid, where
    // invalid means the key is not written at all and the default is tested.
    QTest::addColumn<QVariant>("plexa");
    QTest::addColumn<QVariant>("lis");
    QTest::addColumn<QStringList>("cells");
    const QStringList tail2 = {"日常维护", "高级维护", "系统设置", "个性化", "关于信息", "关机"};
    // Buttons fill three columns row by row, so the button at index i sits at row i / 3, column i
    // % 3: 关于信息 has index 7 and lands on 2,1.
    QTest::newRow("both links (defaults)") << QVariant() << QVariant()
        << QStringList{"0,0:网络设置", "0,1:Plexa设置", "0,2:LIS设置", "1,0:日常维护", "1,1:高级维护",
                       "1,2:系统设置", "2,0:个性化", "2,1:关于信息", "2,2:关机"};
    // A missing button leaves no hole. The later ones move up by one, LIS from 0,2 to 0,1 and 日常维护
    // from 1,0 to 0,2.
    QTest::newRow("no Plexa") << QVariant(false) << QVariant(true)
        << QStringList{"0,0:网络设置", "0,1:LIS设置", "0,2:日常维护", "1,0:高级维护", "1,1:系统设置",
                       "1,2:个性化", "2,0:关于信息", "2,1:关机"};
    QTest::newRow("no LIS") << QVariant(true) << QVariant(false)
        << QStringList{"0,0:网络设置", "0,1:Plexa设置", "0,2:日常维护", "1,0:高级维护", "1,1:系统设置",
                       "1,2:个性化", "2,0:关于信息", "2,1:关机"};
    QTest::newRow("neither") << QVariant(false) << QVariant(false)
        << QStringList{"0,0:网络设置", "0,1:日常维护", "0,2:高级维护", "1,0:系统设置", "1,1:个性化",
                       "1,2:关于信息", "2,0:关机"};
}

void TestSettingMenu::gridFollowsLinkSwitches()
{
    QFETCH(QVariant, plexa);
    QFETCH(QVariant, lis);
    QFETCH(QStringList, cells);
    // The switches have to be in the file before the menu is constructed below, since it reads
    // them while building the grid.
    if (plexa.isValid())
        setIni(QStringLiteral("AreaConfig"), QStringLiteral("PlexaEn"), plexa);
    if (lis.isValid())
        setIni(QStringLiteral("AreaConfig"), QStringLiteral("LisEn"), lis);
    SettingWidget menu;
    QCOMPARE(gridOf(menu), cells);
    QCOMPARE(menu.objectName(), QStringLiteral("SettingWidget"));
    auto* grid = qobject_cast<QGridLayout*>(menu.layout());
    QCOMPARE(grid->contentsMargins(), QMargins(10, 10, 10, 10));
    QCOMPARE(grid->horizontalSpacing(), 10);
    QCOMPARE(grid->verticalSpacing(), 10);
    for (QPushButton* b : menu.findChildren<QPushButton*>()) {
        QCOMPARE(b->size(), QSize(234, 312));
        QVERIFY(b->styleSheet().contains(QLatin1String("background-image:url(:/Icon/")));
    }
    // Read once: a later change shows only on a new menu.
    setIni(QStringLiteral("AreaConfig"), QStringLiteral("PlexaEn"), !plexa.toBool());
    // In the row "no Plexa" the file now says true, which on a new menu would put Plexa设置 at 0,1
    // and shift the rest; this menu must keep its cells.
    QCOMPARE(gridOf(menu), cells);
}

void TestSettingMenu::buttonsAskForTheirPages()
{
    // Built without a settings file, so both link buttons exist and the network button leads to
    // 16, its default target.
    SettingWidget menu;
    QSignalSpy spy(&menu, &BaseWidget::sigSwithPage);
    // The page numbers are the first argument of the signal. 关机 is left out because it opens a
    // question; shutDownAsksFirst() covers it.
    const QList<QPair<QString, int>> targets = {
        {QStringLiteral("网络设置"), 16}, {QStringLiteral("Plexa设置"), 17}, {QStringLiteral("LIS设置"), 59},
        {QStringLiteral("日常维护"), 19}, {QStringLiteral("高级维护"), 18}, {QStringLiteral("系统设置"), 32},
        {QStringLiteral("个性化"), 33}, {QStringLiteral("关于信息"), 34},
    };
    for (const auto& t : targets) {
        QPushButton* b = button(menu, t.first);
        QVERIFY2(b, qPrintable(t.first));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), t.second);
        // The second argument must be an invalid QVariant, so no page is asked for with data
        // attached. value<QVariant>() gives the right answer whether or not the spy has wrapped
        // the argument in another QVariant.
        QVERIFY(!spy.at(0).at(1).value<QVariant>().isValid());
        // Cleared so that count() and at(0) speak of the next button's click alone.
        spy.clear();
    }
}

void TestSettingMenu::networkButtonTarget_data()
{
    QTest::addColumn<QVariant>("networkPage");
    QTest::addColumn<QVariant>("wifiEnable");
    QTest::addColumn<int>("target");
    // Page 16 is asked for when NetworkPage is 1 or absent and WifiEnable is not false. Any other
    // NetworkPage gives 15, and WifiEnable false gives 15 even when NetworkPage is 1.
    QTest::newRow("nothing set") << QVariant() << QVariant() << 16;
    QTest::newRow("wireless chosen") << QVariant(1) << QVariant(true) << 16;
    QTest::newRow("wired chosen") << QVariant(0) << QVariant(true) << 15;
    QTest::newRow("other value") << QVariant(2) << QVariant() << 15;
    QTest::newRow("no Wi-Fi in region") << QVariant() << QVariant(false) << 15;
    QTest::newRow("no Wi-Fi, wireless chosen") << QVariant(1) << QVariant(false) << 15;
}

void TestSettingMenu::networkButtonTarget()
{
    QFETCH(QVariant, networkPage);
    QFETCH(QVariant, wifiEnable);
    QFETCH(int, target);
    SettingWidget menu;
    // Read at every touch: set after the menu is built.
    if (networkPage.isValid())
        setIni(QStringLiteral("Network"), QStringLiteral("NetworkPage"), networkPage);
    if (wifiEnable.isValid())
        setIni(QStringLiteral("AreaConfig"), QStringLiteral("WifiEnable"), wifiEnable);
    QSignalSpy spy(&menu, &BaseWidget::sigSwithPage);
    QTest::mouseClick(button(menu, QStringLiteral("网络设置")), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), target);
}

void TestSettingMenu::shutDownAsksFirst()
{
    QWidget window;
    window.resize(800, 1280);
    DialogSingleton::getInstance()->init(&window);
    // Declared after its parent window and so destroyed before it; the window then no longer has
    // the menu as a child to delete.
    SettingWidget menu(&window);
    window.show();
    Config::setShutDownRetryPause(1);
    QSignalSpy spy(&menu, &BaseWidget::sigSwithPage);

    // Has to be called before the click: the click returns once the question is answered, so the
    // answer must already be waiting as a timer that the box's event loop fires. A failed QVERIFY
    // inside leaves just the lambda, not the test.
    auto answer = [](const char* buttonName) {
        QTimer::singleShot(50, [buttonName] {
            BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg);
            QVERIFY(box && box->isVisible());
            auto* b = box->findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
            QVERIFY(b);
            b->click();
        });
    };
    // Empties the record of tool calls, so that what is found below was caused by the click under
    // test.
    tqtest::ToolCalls::clear();
    answer("pushButton_Cancel");
    QTest::mouseClick(button(menu, QStringLiteral("关机")), Qt::LeftButton);
    QVERIFY(tqtest::ToolCalls::of(QStringLiteral("poweroff")).isEmpty());
    // init() removed the file and nothing in this test writes one, so its absence shows that
    // building the menu and cancelling saved no setting.
    QVERIFY(!QFile::exists(AppPaths::settingsFile()));
    QCOMPARE(spy.count(), 0);

    answer("pushButton_OK");
    QTest::mouseClick(button(menu, QStringLiteral("关机")), Qt::LeftButton);
    // Asks for at least one power-off call, not for an exact number.
    QVERIFY(!tqtest::ToolCalls::of(QStringLiteral("poweroff")).isEmpty());

    // With another shared box open the question is not shown: no power-off.
    tqtest::ToolCalls::clear();
    // No answer() is queued for this click, so it must return by itself.
    DialogSingleton::getInstance()->showOkDlg(QStringLiteral("busy"), BaseDialog::OkType, true, false);
    QTest::mouseClick(button(menu, QStringLiteral("关机")), Qt::LeftButton);
    QVERIFY(tqtest::ToolCalls::of(QStringLiteral("poweroff")).isEmpty());
    // The dialog object is shared, so the box is put away before the window it was given goes out
    // of scope.
    DialogSingleton::getInstance()->hideDlg();
}

TQ_TEST_MAIN(TestSettingMenu)
#include "tst_settingmenu.moc"
