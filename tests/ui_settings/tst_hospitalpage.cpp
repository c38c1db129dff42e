// The clinic information page: a form that keeps nothing and acts on
// nothing but Back; its texts in English (most stay Chinese); the table's
// borders mirrored right-to-left; and the main window's registration of
// this page and of the regional configuration page.

#include "TestSupport.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/areaconfigwidget.h"
#include "Widget/Setting/hospitalinformationwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QComboBox>
#include <QDirIterator>
#include <QGridLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using samplepages::PageHost;

namespace {

// Every file below the application folder but the logs, with its content.
QMap<QString, QByteArray> filesBelowRoot()
{
    QMap<QString, QByteArray> files;
    QDirIterator it(AppPaths::root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Logs are left out because a log line written between two snapshots would make them
        // differ.
        if (!path.startsWith(AppPaths::logRoot()))
            files.insert(path, tqtest::readFile(path));
    }
    // Two of these maps compare equal only if the same paths hold the same bytes, so one
    // comparison catches a file that was added, removed or rewritten.
    return files;
}

} // namespace

// All tests share one host and one page object, both built in initTestCase(). Qt Test runs the
// slots in the order they are declared, and that order matters: form() expects empty fields, so it
// has to run before typedTextNotKept(), whose typed text stays in the shared page. The main window
// test comes last because it hides the host and does not show it again.
class TestHospitalPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void typedTextNotKept();
    void onlyBackActs_data();
    void onlyBackActs();
    void backToSettings();
    void englishTexts();
    void tableMirroredRightToLeft();
    void mainWindowRegistersThePages();

private:
    std::unique_ptr<PageHost> m_host;
    // Built with the host as its parent; this class never deletes it.
    HospitalInformationWidget* m_page = nullptr;
};

void TestHospitalPage::initTestCase()
{
    spdlog_init();
    m_host.reset(new PageHost);
    m_page = new HospitalInformationWidget(m_host.get());
    m_host->add(BaseWidget::HospitalInformationPage, m_page);
    m_host->show();
    // The later tests click with the mouse and check visibility, which needs a window that is
    // really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestHospitalPage::init()
{
    m_host->hideAll();
}

// Runs after each test, failed ones included, so a dialog left open by one test cannot cover the
// page in the next.
void TestHospitalPage::cleanup()
{
    DialogSingleton::getInstance()->hideDlg();
}

void TestHospitalPage::form()
{
    const Ui_HospitalInformationWidget& ui = m_page->form();
    QCOMPARE(m_page->objectName(), QStringLiteral("HospitalInformationWidget"));
    QCOMPARE(m_page->size(), QSize(800, 1064));
    // Each row names a widget, its geometry relative to its parent, and its text. An empty string
    // demands an empty text, while null skips the text check: pushButton_back, for example, has
    // null here and is checked through caption() further down.
    const struct
    {
        QWidget* widget;
        QRect geometry;
        const char* text; // null: not a text widget
    } rows[] = {
        {ui.label, {52, 31, 701, 40}, "医院信息"},
        {ui.layoutWidget, {40, 101, 701, 251}, nullptr},
        {ui.label_5, {40, 389, 111, 91}, "医院标志"},
        {ui.pushButton_logo, {166, 390, 100, 100}, ""},
        {ui.label_6, {280, 389, 100, 100}, ""},
        {ui.pushButton_laboratoryDoctor, {40, 506, 151, 61}, "检验医师"},
        {ui.pushButton_attendingDoctor, {210, 506, 161, 61}, "主治医师"},
        {ui.label_left, {90, 580, 40, 6}, ""},
        {ui.label_right, {270, 580, 40, 6}, ""},
        {ui.pushButton_add, {552, 529, 48, 48}, ""},
        {ui.pushButton_edit, {632, 529, 48, 48}, ""},
        {ui.pushButton_delete, {712, 529, 48, 48}, ""},
        {ui.frame_2, {40, 602, 663, 312}, nullptr},
        {ui.pushButton_Up, {700, 602, 56, 100}, nullptr},
        {ui.pushButton_Down, {700, 814, 56, 100}, nullptr},
        {ui.label_Page, {701, 701, 55, 114}, ""},
        {ui.pushButton_back, {144, 960, 240, 64}, nullptr},
        {ui.pushButton_OK, {416, 960, 240, 64}, nullptr},
    };
    for (const auto& r : rows) {
        QCOMPARE(r.widget->geometry(), r.geometry);
        if (!r.text)
            continue;
        // A row with a text must be a QLabel or a QPushButton. Whatever is not a label is cast to
        // a button and used without a null check, so a new row of another type needs null as its
        // text.
        if (auto* l = qobject_cast<QLabel*>(r.widget))
            QCOMPARE(l->text(), QString::fromUtf8(r.text));
        else
            QCOMPARE(qobject_cast<QPushButton*>(r.widget)->text(), QString::fromUtf8(r.text));
    }
    QCOMPARE(ui.label->alignment(), Qt::AlignCenter);
    QVERIFY(ui.label_5->wordWrap());
    // The two tabs start in different colours. onlyBackActs() later checks that clicking them does
    // not change either style sheet.
    QVERIFY(ui.pushButton_laboratoryDoctor->styleSheet().contains("#BE3731"));
    QVERIFY(ui.pushButton_attendingDoctor->styleSheet().contains("#4D4D4D"));
    // The three fields under their captions, empty.
    const QList<QPair<QLabel*, QLineEdit*>> fields = {{ui.label_2, ui.lineEdit_hospitalName},
                                                     {ui.label_3, ui.lineEdit_address},
                                                     {ui.label_4, ui.lineEdit_telephoneNumber}};
    const QStringList captions = {"医院名称", "地    址", "联系电话"};
    // Grid row i holds a caption in column 0 and its field in column 1. For i = 1 that is label_3
    // at (1, 0) and lineEdit_address at (1, 1). getItemPosition() also demands the two spans,
    // which are not checked.
    for (int i = 0; i < fields.size(); ++i) {
        int row, column, rs, cs;
        ui.gridLayout->getItemPosition(ui.gridLayout->indexOf(fields[i].first), &row, &column, &rs, &cs);
        QCOMPARE(QPoint(row, column), QPoint(i, 0));
        ui.gridLayout->getItemPosition(ui.gridLayout->indexOf(fields[i].second), &row, &column, &rs, &cs);
        QCOMPARE(QPoint(row, column), QPoint(i, 1));
        QCOMPARE(fields[i].first->text(), captions.at(i));
        QVERIFY(fields[i].second->text().isEmpty());
        QVERIFY(fields[i].second->minimumHeight() >= 56);
        // The fields accept input although nothing saves it; typedTextNotKept() types into them.
        QVERIFY(fields[i].second->isEnabled() && !fields[i].second->isReadOnly());
    }
    QVERIFY(ui.label_2->minimumWidth() >= 200);
    // The table: a header and four empty rows, paging off.
    QCOMPARE(ui.label_7->text(), QStringLiteral("医师名称"));
    QCOMPARE(ui.label_8->text(), QStringLiteral("默认用户"));
    for (QWidget* row : {ui.Row1, ui.Row2, ui.Row3, ui.Row4})
        QCOMPARE(row->size(), QSize(660, 64));
    // mid(2) skips the first two labels of the list, the header cells, whose fixed texts were
    // checked just above. All remaining cells have to be empty.
    for (QLabel* cell : ui.tableLabels().mid(2))
        QVERIFY2(cell->text().isEmpty(), qPrintable(cell->objectName()));
    QVERIFY(ui.label_Page->text().isEmpty());
    QVERIFY(!ui.pushButton_Up->isEnabled());
    QVERIFY(!ui.pushButton_Down->isEnabled());
    QCOMPARE(ui.pushButton_back->caption(), QStringLiteral("返回"));
    QCOMPARE(ui.pushButton_OK->caption(), QStringLiteral("保存"));
}

// Typed text stays only as long as the page object: nothing is written, and
// the page a restart builds starts empty.
void TestHospitalPage::typedTextNotKept()
{
    m_host->switchTo(BaseWidget::HospitalInformationPage);
    // Taken after the page is shown, so the comparison below covers just the typing and the click
    // on OK.
    const QMap<QString, QByteArray> before = filesBelowRoot();
    const Ui_HospitalInformationWidget& ui = m_page->form();
    samplepages::typeText(ui.lineEdit_hospitalName, "Happy Paws");
    samplepages::typeText(ui.lineEdit_address, "1 Main St");
    samplepages::typeText(ui.lineEdit_telephoneNumber, "0123456789");
    // The helper returns the text of the message box the click raised. An empty string means that
    // no box came up, neither for success nor for failure.
    QCOMPARE(samplepages::clickReadingOkBox(ui.pushButton_OK), QString());
    QVERIFY(m_host->requests.isEmpty());
    QCOMPARE(filesBelowRoot(), before);
    // The equal snapshots alone would also fit a file that had been there from the start, so its
    // absence is checked separately.
    QVERIFY(!QFileInfo::exists(AppPaths::hospitalInfoFile()));
    // Leaving and coming back loads nothing either.
    m_host->switchTo(BaseWidget::SettingPage);
    m_host->switchTo(BaseWidget::HospitalInformationPage);
    // The text is still there because the same page object was hidden and shown again; showing it
    // neither clears nor reloads the fields.
    QCOMPARE(ui.lineEdit_address->text(), QStringLiteral("1 Main St"));
    // A second page object stands for the one a restart would build. The loop goes through every
    // line edit it contains, not just the three typed into above.
    HospitalInformationWidget restarted(m_host.get());
    for (QLineEdit* e : restarted.findChildren<QLineEdit*>())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
}

// The rows are object names, looked up on the page by onlyBackActs(). pushButton_back is missing
// on purpose, as backToSettings() covers it.
void TestHospitalPage::onlyBackActs_data()
{
    QTest::addColumn<QString>("button");
    for (const char* b : {"pushButton_OK", "pushButton_logo", "pushButton_laboratoryDoctor", "pushButton_attendingDoctor",
                          "pushButton_add", "pushButton_edit", "pushButton_delete", "pushButton_Up", "pushButton_Down"})
        QTest::newRow(b) << b;
}

void TestHospitalPage::onlyBackActs()
{
    QFETCH(QString, button);
    m_host->switchTo(BaseWidget::HospitalInformationPage);
    // Looked up through the common base class, because the list mixes plain push buttons with
    // buttons that have a caption() instead. A misspelt name gives null and stops the row at the
    // next line.
    auto* b = m_page->findChild<QAbstractButton*>(button);
    QVERIFY(b);
    const Ui_HospitalInformationWidget& ui = m_page->form();
    const QStringList tabs = {ui.pushButton_laboratoryDoctor->styleSheet(), ui.pushButton_attendingDoctor->styleSheet()};
    // Disabled buttons take the click as the screen would deliver it.
    QTest::mouseClick(b, Qt::LeftButton);
    // This clicks the button again, now watching for a message box, so the checks below describe
    // the page after both clicks.
    QCOMPARE(samplepages::clickReadingOkBox(b), QString());
    QVERIFY(m_host->requests.isEmpty());
    QCOMPARE(m_host->current, int(BaseWidget::HospitalInformationPage));
    QVERIFY(m_page->isVisible());
    for (QLabel* cell : ui.tableLabels().mid(2))
        QVERIFY(cell->text().isEmpty());
    QCOMPARE(QStringList({ui.pushButton_laboratoryDoctor->styleSheet(), ui.pushButton_attendingDoctor->styleSheet()}),
             tabs);
    QVERIFY(!ui.pushButton_Up->isEnabled() && !ui.pushButton_Down->isEnabled());
}

void TestHospitalPage::backToSettings()
{
    m_host->switchTo(BaseWidget::HospitalInformationPage);
    QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
    m_page->form().pushButton_back->click();
    QCOMPARE(spy.size(), 1);
    // The signal's first argument is the page asked for, compared as a bare number so that a
    // renumbered page would show up here. The second argument would carry data for that page; an
    // invalid QVariant means Back passes none.
    QCOMPARE(spy.at(0).at(0).toInt(), 4);
    QVERIFY(!spy.at(0).at(1).isValid());
    // The host has acted on the signal and really changed pages.
    QCOMPARE(m_host->current, 4);
}

void TestHospitalPage::englishTexts()
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    // Delivers the waiting language events to all objects at once. Without this the labels could
    // still hold their Chinese texts when they are compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // A failing QCOMPARE returns from the function at once. The guard switches back to Chinese on
    // that path too, so later tests do not run in English.
    const auto back = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    const Ui_HospitalInformationWidget& h = m_page->form();
    QCOMPARE(QStringList({h.label_3->text(), h.pushButton_back->caption(), h.pushButton_OK->caption()}),
             QStringList({"Address", "Back", "Save"}));
    // The rest stays Chinese in every language.
    QCOMPARE(QStringList({h.label->text(), h.label_2->text(), h.label_4->text(), h.label_5->text(),
                          h.pushButton_laboratoryDoctor->text(), h.pushButton_attendingDoctor->text(),
                          h.label_7->text(), h.label_8->text()}),
             QStringList({"医院信息", "医院名称", "联系电话", "医院标志", "检验医师", "主治医师", "医师名称", "默认用户"}));

    // Built after the switch, so this page has to come up in English by itself, whereas the shared
    // page above had to change its texts while alive.
    AreaConfigWidget area(m_host.get());
    const Ui_AreaConfigWidget& a = area.form();
    QCOMPARE(QStringList({a.label->text(), a.label_2->text(), a.label_3->text(), a.comboBox_area->itemText(0),
                          a.comboBox_area->itemText(1), a.label_4->text(), a.label_5->text(), a.label_10->text(),
                          a.label_11->text(), a.label_6->text(), a.label_7->text(), a.label_8->text(),
                          a.label_9->text(), a.label_12->text(), a.pushButton_back->caption(),
                          a.pushButton_import->caption()}),
             QStringList({"Regional Settings", "Config no.", "Server", "Mainland China", "Abroad", "Auto. Time Sync",
                          "Wi-Fi Function", "Plexa", "LIS", "Cloud Services", "Remote upgrade", "Timing update",
                          "Upload of detection data", "Varnel Customization", "Back", "Import"}));
    // These messages are looked up directly in the translation, without raising them. translate()
    // returns the source text when it finds no entry, so a missing translation fails the
    // comparison by giving Chinese.
    QCOMPARE(QCoreApplication::translate("QObject", "配置文件导入成功,仪器将自动重启"),
             QStringLiteral("Configuration imported. The device will restart."));
    QCOMPARE(QCoreApplication::translate("QObject", "找不到U盘,请检查U盘!"),
             QStringLiteral("USB drive not found. Insert and try again."));
}

// The cells' one-sided borders and rounded corners change sides.
void TestHospitalPage::tableMirroredRightToLeft()
{
    // The direction belongs to the whole application, so it is put back even when a check below
    // returns early.
    const auto ltr = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Created while the application is already right-to-left, so the first checks cover a page
    // that starts mirrored. The switch back to left-to-right further down covers a page that is
    // open when the direction changes.
    HospitalInformationWidget page(m_host.get());
    page.show();
    const Ui_HospitalInformationWidget& ui = page.form();
    // Polled, since the restyling may come only with the event loop. label_7 is the header's first
    // cell: left-to-right it has its rounded corner on the left and no border on the right, and
    // mirrored it is the other way round.
    QTRY_VERIFY(ui.label_7->styleSheet().contains("border-left: none"));
    QVERIFY(ui.label_7->styleSheet().contains("border-top-right-radius: 10px"));
    QVERIFY(ui.label_8->styleSheet().contains("border-top-left-radius: 10px"));
    // label_41 and label_42 are the bottom corners of the table and follow the same rule as the
    // header cells above them.
    QVERIFY(ui.label_41->styleSheet().contains("border-bottom-right-radius: 10px"));
    QVERIFY(ui.label_42->styleSheet().contains("border-bottom-left-radius: 10px"));
    // The header's first cell stands on the right.
    QVERIFY(ui.label_7->mapTo(&page, QPoint()).x() > ui.label_8->mapTo(&page, QPoint()).x());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QTRY_VERIFY(ui.label_7->styleSheet().contains("border-right: none"));
    QVERIFY(ui.label_7->styleSheet().contains("border-top-left-radius: 10px"));
}

void TestHospitalPage::mainWindowRegistersThePages()
{
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    AccessLevel::grant(AccessLevel::Extended);
    // Leaves the main window as the one window on show while it is tested.
    m_host->hide();
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // inherits() compares the class name through the meta-object, so it tells the real type of the
    // page registered under this number.
    QVERIFY(window.page(BaseWidget::HospitalInformationPage)->inherits("HospitalInformationWidget"));
    QVERIFY(window.page(BaseWidget::AreaConfigPage)->inherits("AreaConfigWidget"));
    window.slotSwithPage(BaseWidget::HospitalInformationPage, QVariant());
    QCOMPARE(window.getStackCurWidget(), 31);
    window.page(31)->findChild<QAbstractButton*>("pushButton_back")->click();
    QCOMPARE(window.getStackCurWidget(), 4);
    // The settings menu is no service page: the level went on the way.
    window.slotSwithPage(BaseWidget::AreaConfigPage, QVariant());
    // The request is refused without the access level, and the window stays on the settings menu,
    // page 4.
    QCOMPARE(window.getStackCurWidget(), 4);
    // With the level granted again, the same request goes through. The pair of calls shows that
    // the level alone decides.
    AccessLevel::grant(AccessLevel::Extended);
    window.slotSwithPage(BaseWidget::AreaConfigPage, QVariant());
    QCOMPARE(window.getStackCurWidget(), 51);
    QVERIFY(window.page(51)->isVisible());
    window.hide();
    // The main window is a local object and is gone when this function returns. The dialog
    // singleton is tied to the host again, because cleanup() still uses it afterwards.
    DialogSingleton::getInstance()->init(m_host.get());
    // Takes back the level granted above, so it does not outlast the test.
    AccessLevel::drop();
}

TQ_TEST_MAIN(TestHospitalPage)
#include "tst_hospitalpage.moc"
