// The language grid (layout of the offered languages, ticks set and read)
// and the regional configuration page: the stored configuration shown on
// every show, a record shown field by field, the import from a USB stick
// with each failure refused and nothing stored, the start-up picture rule,
// the busy guard, Back, and last the import that reboots the instrument.

#include "AreaConfigFixture.h"
#include "FakeStick.h"
#include "TestKeys.h"
#include "TestSupport.h"
#include "ZipWriter.h"
#include "fileworkfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"
#include "Config/aes.h"
#include "Util/file/FileReplace.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/areaconfigwidget.h"
#include "Widget/Setting/selectlanwidget.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

using samplepages::PageHost;
using tqtest::FakeStick;

namespace {

// Number and package name belong together: the settings store kType and the import looks for the
// package made from it. A stick holding only AreaConfig_001-6000-01 is refused as not found in the
// "other number" row, so change both constants at once.
const char* const kType = "001-6000-00";
const char* const kPackage = "AreaConfig_001-6000-00";

// Asked for on each call, not kept in a constant, as init() sets up a new TestRoot for every row.
QString ini() { return AppPaths::settingsFile(); }

// Call this before a SelectLanWidget is constructed: a grid already built does not follow later
// changes of the list. Codes are separated by semicolons.
void setLanguages(const QString& list)
{
    tqtest::writeIni("AreaConfig", {"Languages"}, {list}, ini());
}

// The grid row by row as "CODE" or "CODE(span)" in column order, "_" for an
// empty cell before an occupied one, rows joined by " / ".
QString gridText(const SelectLanWidget& w)
{
    QGridLayout* g = w.form().gridLayout_lan;
    // The layout hands out its items in the order they were added. The nested maps sort them by
    // row and then by column, so the text depends on the cells alone. Two items in one cell would
    // leave just the later one.
    QMap<int, QMap<int, QString>> cells;
    for (int i = 0; i < g->count(); ++i) {
        int row, column, rowSpan, columnSpan;
        g->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // Cuts the prefix off the object name, so "checkBox_PTBR" gives "PTBR". Each layout item
        // must be a widget; a spacer would give a null pointer here.
        const QString code = g->itemAt(i)->widget()->objectName().mid(int(std::strlen("checkBox_")));
        cells[row][column] = columnSpan > 1 ? QStringLiteral("%1(%2)").arg(code).arg(columnSpan) : code;
    }
    QStringList rows;
    for (auto r = cells.constBegin(); r != cells.constEnd(); ++r) {
        QStringList parts;
        // First column not yet covered in this row. Gaps are written as "_" up to the next
        // occupied cell; empty cells at the end of a row leave no trace, which is why "CHN EN DE /
        // PTBR(2)" shows nothing for column 3.
        int next = 0;
        for (auto c = r->constBegin(); c != r->constEnd(); ++c) {
            for (; next < c.key(); ++next)
                parts << QStringLiteral("_");
            parts << c.value();
            // A double-width box covers its own column and the next. With PTBR(2) at column 1 next
            // becomes 3, so CHT at column 3 follows without a "_". Spans other than 2 count as one
            // column here.
            next = c.key() + (c.value().endsWith(QLatin1String("(2)")) ? 2 : 1);
        }
        rows << parts.join(QLatin1Char(' '));
    }
    return rows.join(QStringLiteral(" / "));
}

// The result follows the order of codes, not that of the grid. A code without a box is skipped, so
// the full list can be asked of a grid that offers just a few languages.
QStringList ticked(const SelectLanWidget& w, const QStringList& codes)
{
    QStringList on;
    for (const QString& c : codes)
        if (w.box(c) && w.box(c)->isChecked())
            on << c;
    return on;
}

// The order matters: gridBoxes() pairs it with the captions by index, and shown() lists the ticked
// codes in it. It is not the grid's order, where FRCA goes last.
const QStringList kAll = {"CHN", "EN", "DE", "ES", "FRCA", "FRFR", "IT", "TR", "TH", "RU", "PTBR", "CHT", "AR"};

// What the page shows, compact: the number, the server index, the eight
// switches and the edition as 0/1, and the ticked language codes.
QString shown(const Ui_AreaConfigWidget& ui)
{
    // One character per switch in the order of ui.switches(), which the expected strings rely on.
    // Position 1 is Wi-Fi and position 6 the timing update, so "10111101" has those two off.
    QString switches;
    for (QCheckBox* b : ui.switches())
        switches += b->isChecked() ? '1' : '0';
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(ui.lineEdit_id->text())
        .arg(ui.comboBox_area->currentIndex())
        .arg(switches)
        .arg(ui.checkBox_varnel_en->isChecked() ? 1 : 0)
        .arg(ticked(*ui.widget_lan, kAll).join(QLatin1Char(',')));
}

// What pressImport() saw: the first box's contents and how many boxes came. Left at its defaults
// it means that no box appeared, which leftDuringSearchImportsNothing() tests through the empty
// text.
struct Box
{
    QString text;
    QString icon;
    bool button = false;
    // Reboot calls already recorded when the first box was read. 0 proves that the box came before
    // the reboot; -1 means that no box was read, so the two cases cannot be confused.
    int rebootsWhileShown = -1;
    int count = 0;
};

} // namespace

// One host and one page serve the whole run, while settings, log and picture get a new root for
// each row. A row can therefore inherit what the page displayed before, and must bring the page up
// itself. Qt Test runs the slots in the order of their declaration and pairs each _data function
// with its test by name.
class TestAreaConfigPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridLayout_data();
    void gridLayout();
    void gridBoxes();
    void gridTicks_data();
    void gridTicks();

    void pageForm();
    void storedConfigShown_data();
    void storedConfigShown();
    void storedConfigReadOnEveryShow();
    void recordShown_data();
    void recordShown();
    void importRefused_data();
    void importRefused();
    void secondPressWhileSearchingDoesNothing();
    void leftDuringSearchImportsNothing();
    void backReturnsToMaintenance();
    // Last: the reboot quits the application's event loops, so no function
    // after it could wait in one.
    void importFromStickReboots();

private:
    Box pressImport();
    QString stickPackage(FakeStick& stick, const AreaConfig& record, const QByteArray& logo);

    std::unique_ptr<PageHost> m_host;
    // Not owned here: the page is built with the host as its parent.
    AreaConfigWidget* m_page = nullptr;
    // Renewed by init() and dropped by cleanup(), so it is null between rows.
    std::unique_ptr<tqtest::TestRoot> m_root;
};

void TestAreaConfigPage::initTestCase()
{
    m_host.reset(new PageHost);
    m_page = new AreaConfigWidget(m_host.get());
    // Registered under its page id, which is how switchTo() in the tests reaches it.
    m_host->add(BaseWidget::AreaConfigPage, m_page);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestAreaConfigPage::init()
{
    // The page reads the settings when it is shown. Hidden first, it gets a real show at the row's
    // first switchTo() and does not keep the values of the row before.
    m_host->hideAll();
    // Must come before the keys, the log and any write to the settings, which belong to this row's
    // root.
    m_root = std::make_unique<tqtest::TestRoot>();
    QVERIFY(tqtest::provisionTestKeys());
    spdlog_init();
    AccessLevel::grant(AccessLevel::Extended);
}

// Qt Test calls this after a failed row too. A failing check returns from the test function at
// once, so whatever could reach the next row is undone here and not at the end of each test.
void TestAreaConfigPage::cleanup()
{
    // The observers set by the tests capture locals by reference, which are gone by now; a later
    // search would call into them.
    TQFileInterface::setUdiskLookObserver({});
    DialogSingleton::getInstance()->hideDlg();
    // The log is closed before the root goes.
    spdlog_deinit();
    m_root.reset();
}

// The offered list of the settings file, as the grid lays it out.
void TestAreaConfigPage::gridLayout_data()
{
    // The rows rest on three rules: four columns, PTBR and FRCA two columns wide, and FRCA placed
    // after all other codes. A box that does not fit in the rest of its row opens the next one.
    QTest::addColumn<QString>("languages");
    QTest::addColumn<QString>("grid");
    QTest::newRow("none stored: all 13") << "" << "CHN EN DE ES / FRFR IT TR TH / RU PTBR(2) CHT / AR FRCA(2)";
    // Separators alone name no code, so the list counts as empty and all languages are offered.
    QTest::newRow(";; is none") << ";;" << "CHN EN DE ES / FRFR IT TR TH / RU PTBR(2) CHT / AR FRCA(2)";
    QTest::newRow("FRCA moved last, fits the row") << "EN;FRCA;DE" << "EN DE FRCA(2)";
    // DE ends at column 2, and PTBR would need columns 3 and 4 of a grid that stops at 3. Column 3
    // stays empty.
    QTest::newRow("PTBR opens the next row") << "CHN;EN;DE;PTBR" << "CHN EN DE / PTBR(2)";
    // Both mentions of FRCA leave their places and a single box is appended after EN.
    QTest::newRow("two FRCA, one box") << "FRCA;EN;FRCA" << "EN FRCA(2)";
    QTest::newRow("a code named twice, one box") << "EN;DE;EN;ES" << "EN DE ES";
    QTest::newRow("full row wraps") << "EN;DE;ES;IT;TR" << "EN DE ES IT / TR";
    // EN and DE take columns 0 and 1, PTBR fills 2 and 3 exactly, and AR wraps. Together with the
    // row where PTBR starts at column 3 this fixes the border of the fitting test.
    QTest::newRow("PTBR at column 2 fits") << "EN;DE;PTBR;AR" << "EN DE PTBR(2) / AR";
    QTest::newRow("stored order kept") << "AR;TH;CHN" << "AR TH CHN";
}

void TestAreaConfigPage::gridLayout()
{
    QFETCH(QString, languages);
    QFETCH(QString, grid);
    // Written before the widget exists, as its constructor builds the grid. The first row stores
    // an empty text, not a missing key.
    setLanguages(languages);
    SelectLanWidget w;
    QCOMPARE(gridText(w), grid);
    // A later change of the list shows only in a grid built anew.
    setLanguages("EN");
    // Building again on the same widget must give the same cells, although the file now names EN
    // alone.
    w.buildLanCheckBoxes();
    QCOMPARE(gridText(w), grid);
}

void TestAreaConfigPage::gridBoxes()
{
    // The new root has no stored list, so all 13 boxes are offered.
    SelectLanWidget w;
    QCOMPARE(w.objectName(), QStringLiteral("SelectLanWidget"));
    QCOMPARE(w.size(), QSize(600, 200));
    QCOMPARE(w.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(w.layoutDirection(), Qt::LeftToRight);
    QGridLayout* g = w.form().gridLayout_lan;
    QCOMPARE(g->horizontalSpacing(), 24);
    QCOMPARE(g->verticalSpacing(), 16);
    QCOMPARE(g->contentsMargins(), QMargins(0, 0, 0, 0));
    for (int c = 0; c < 4; ++c)
        QCOMPARE(g->columnStretch(c), 1);
    // In the order of kAll, compared by index: entry 4, "Canadian French", belongs to FRCA.
    const QStringList names = {"简体中文", "English", "Deutsch", "Español", "Canadian French", "Français", "Italiano",
                               "Türkçe", "ภาษาไทย", "Русский", "Português (Brasil)", "繁體中文", "العربية"};
    // Compared as a whole string, so even a changed space in the widget's style sheet fails the
    // test.
    const QString sheet = QStringLiteral(
        "QCheckBox{outline: 0px;  font-size: 24px;font-weight: 400;color: #4D4D4D;line-height: 33px;}"
        "QCheckBox::indicator {outline: 0px;  width: 32px;height: 32px;}"
        "QCheckBox::indicator:enabled:unchecked{border-image: url(:/Icon/Common/Control/checkBox_false.png);}"
        "QCheckBox::indicator:enabled:checked{border-image: url(:/Icon/Common/Control/checkBox_true.png);}"
        "QCheckBox::indicator:disabled:unchecked{border-image: url(:/Icon/Common/Control/checkBox_false_disabled.png);}"
        "QCheckBox::indicator:disabled:checked{border-image: url(:/Icon/Common/Control/checkBox_true_disabled.png);}");
    // Counting the children finds a surplus box, which the lookup by name below would miss because
    // it stops at the first match.
    QCOMPARE(w.findChildren<QCheckBox*>().size(), 13);
    for (int i = 0; i < kAll.size(); ++i) {
        QCheckBox* b = w.findChild<QCheckBox*>("checkBox_" + kAll.at(i));
        QVERIFY2(b, qPrintable(kAll.at(i)));
        QCOMPARE(b, w.box(kAll.at(i)));
        // The name table marks the Brazilian caption for right-to-left lists.
        QCOMPARE(b->text().remove(QChar(0x200E)), names.at(i));
        QCOMPARE(b->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(b->styleSheet(), sheet);
    }
}

void TestAreaConfigPage::gridTicks_data()
{
    // The boxes are first set to "before", so each row also shows whether setSelectLans() replaces
    // the old ticks or merely adds to them.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QStringList>("got");
    QTest::newRow("offered order, not the grid's") << QStringList() << QStringList {"AR", "FRCA", "CHN"}
                                                 << QStringList {"CHN", "FRCA", "AR"};
    QTest::newRow("all") << QStringList() << kAll << kAll;
    // "ENG" and "E" resemble EN from both sides: a comparison by prefix or by part of the code
    // would tick it.
    QTest::newRow("unknown codes tick nothing") << kAll << QStringList {"XX", "ENG", "E"} << QStringList();
    QTest::newRow("case-sensitive") << kAll << QStringList {"en", "Fr", "ar"} << QStringList();
    QTest::newRow("empty unticks all") << kAll << QStringList() << QStringList();
    QTest::newRow("only the named stay") << kAll << QStringList {"TH", "XX", "EN"} << QStringList {"EN", "TH"};
}

void TestAreaConfigPage::gridTicks()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, set);
    QFETCH(QStringList, got);
    SelectLanWidget w;
    w.setSelectLans(before);
    // Holds because "before" is either empty or kAll, which is already in the offered order. A new
    // row with a shuffled "before" would fail here, ahead of its real check.
    QCOMPARE(w.getSelectLans(), before);
    w.setSelectLans(set);
    QCOMPARE(w.getSelectLans(), got);
    // Counts the ticks on the boxes themselves, so a getSelectLans() that just echoed the list it
    // was given would not pass.
    QCOMPARE(ticked(w, kAll).size(), got.size());
    // A ticked box reads back whatever way it was ticked.
    if (QCheckBox* b = w.box("RU")) {
        b->setChecked(true);
        QVERIFY(w.getSelectLans().contains("RU"));
    }
}

void TestAreaConfigPage::pageForm()
{
    const Ui_AreaConfigWidget& ui = m_page->form();
    QCOMPARE(m_page->objectName(), QStringLiteral("AreaConfigWidget"));
    QCOMPARE(m_page->size(), QSize(800, 1064));
    QCOMPARE(m_page->windowTitle(), QStringLiteral("Form"));
    QVERIFY(m_page->styleSheet().contains("QLabel:disabled\n{\n\tfont-size: 25px;\n\tfont-weight: 400;\n\tcolor: #CCCCCC;\n}"));
    QCOMPARE(ui.label->text(), QStringLiteral("国际化配置"));
    QCOMPARE(ui.label->geometry(), QRect(10, 10, 781, 61));
    QCOMPARE(ui.label->alignment(), Qt::AlignCenter);
    QCOMPARE(ui.layoutWidget->geometry(), QRect(80, 102, 611, 800));
    // The index in this table is the row's position in the vertical layout. A new setting has to
    // be entered at its place, and the counts 11 and 12 below must grow with it.
    const struct
    {
        QLabel* caption;
        const char* text;
        QWidget* value;
        const char* valueName;
    } rows[] = {
        {ui.label_2, "配置编号", ui.lineEdit_id, "lineEdit_id"},
        {ui.label_3, "服务器", ui.comboBox_area, "comboBox_area"},
        {ui.label_4, "时间同步", ui.checkBox_sync_time_en, "checkBox_sync_time_en"},
        {ui.label_5, "Wi-Fi功能", ui.checkBox_wifi_en, "checkBox_wifi_en"},
        {ui.label_10, "Plexa功能", ui.checkBox_plexa_en, "checkBox_plexa_en"},
        {ui.label_11, "Lis功能", ui.checkBox_lis_en, "checkBox_lis_en"},
        {ui.label_6, "云平台业务", ui.checkBox_cloud_en, "checkBox_cloud_en"},
        {ui.label_7, "远程升级", ui.checkBox_ota_en, "checkBox_ota_en"},
        {ui.label_8, "时序更新", ui.checkBox_timing_udate_en, "checkBox_timing_udate_en"},
        {ui.label_9, "检测数据上报", ui.checkBox_upload_result_en, "checkBox_upload_result_en"},
        {ui.label_12, "Varnel定制", ui.checkBox_varnel_en, "checkBox_varnel_en"},
    };
    // Eleven rows of caption and value, then the language grid as item 11.
    QCOMPARE(ui.verticalLayout->count(), 12);
    for (int i = 0; i < 11; ++i) {
        QLayout* row = ui.verticalLayout->itemAt(i)->layout();
        // layout() is null for an item that is no layout. The check returns from the test then,
        // before the row is used.
        QVERIFY(row && row->count() == 3);
        QCOMPARE(row->itemAt(0)->widget(), static_cast<QWidget*>(rows[i].caption));
        QVERIFY(row->itemAt(1)->spacerItem());
        QCOMPARE(row->itemAt(2)->widget(), rows[i].value);
        QCOMPARE(rows[i].caption->text(), QString::fromUtf8(rows[i].text));
        QCOMPARE(rows[i].value->objectName(), QString::fromLatin1(rows[i].valueName));
        // Caption and value are both disabled: the page displays a configuration and offers no way
        // to edit it. Changes come in through the import.
        QVERIFY(!rows[i].caption->isEnabled());
        QVERIFY(!rows[i].value->isEnabled());
        // The cast gives null for the number field and the server list, so just the switches are
        // checked; their text stands in the caption beside them.
        if (auto* box = qobject_cast<QCheckBox*>(rows[i].value))
            QVERIFY(box->text().isEmpty());
    }
    QCOMPARE(ui.verticalLayout->itemAt(11)->widget(), static_cast<QWidget*>(ui.widget_lan));
    QVERIFY(!ui.widget_lan->isEnabled());
    QCOMPARE(ui.widget_lan->minimumHeight(), 180);
    QCOMPARE(ui.lineEdit_id->minimumSize(), QSize(400, 56));
    QCOMPARE(ui.comboBox_area->minimumSize(), QSize(300, 56));
    QCOMPARE(ui.comboBox_area->count(), 2);
    QCOMPARE(ui.comboBox_area->itemText(0), QStringLiteral("中国大陆"));
    QCOMPARE(ui.comboBox_area->itemText(1), QStringLiteral("国外"));
    // The page's switches, and the language boxes with their tick look back.
    QVERIFY(ui.checkBox_lis_en->styleSheet().contains("switch-on"));
    QVERIFY(ui.widget_lan->box("EN")->styleSheet().contains("checkBox_true_disabled.png"));
    QCOMPARE(ui.pushButton_back->geometry(), QRect(120, 940, 240, 64));
    QCOMPARE(ui.pushButton_import->geometry(), QRect(392, 940, 240, 64));
    QCOMPARE(ui.pushButton_back->caption(), QStringLiteral("返回"));
    QCOMPARE(ui.pushButton_import->caption(), QStringLiteral("导入配置"));
    QVERIFY(ui.pushButton_back->isEnabled() && ui.pushButton_import->isEnabled());
}

// Settings file -> page: number | server | eight switches | edition | languages.
void TestAreaConfigPage::storedConfigShown_data()
{
    // Keys and values are parallel lists written to the AreaConfig group. Whatever a row leaves
    // out must appear with its default.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("page");
    const QString all = kAll.join(',');
    // The defaults: no number, server index 0, all eight switches on, the edition off and every
    // language ticked.
    QTest::newRow("no group") << QStringList() << QVariantList() << "|0|11111111|0|" + all;
    QTest::newRow("languages ;;") << QStringList {"Languages"} << QVariantList {";;"} << "|0|11111111|0|" + all;
    QTest::newRow("number, abroad, languages")
        << QStringList {"ConfigType", "ServerType", "Languages"} << QVariantList {"001-6000-01", 1, "EN;;DE"}
        << "001-6000-01|1|11111111|0|EN,DE";
    // Key i must match switch i of ui.switches(). LisEn at index 3, for example, clears the fourth
    // character and gives "11101111".
    const char* keys[] = {"TimeSync", "WifiEnable", "PlexaEn", "LisEn",
                          "CloudBussEnable", "OtaEnable", "UpdateTiming", "UploadResult"};
    for (int i = 0; i < 8; ++i) {
        QString switches(8, '1');
        switches[i] = '0';
        QTest::newRow(keys[i]) << QStringList {keys[i]} << QVariantList {false} << "|0|" + switches + "|0|" + all;
    }
    QTest::newRow("customer edition") << QStringList {"VarnelEdition"} << QVariantList {true} << "|0|11111111|1|" + all;
}

void TestAreaConfigPage::storedConfigShown()
{
    QFETCH(QStringList, keys);
    QFETCH(QVariantList, values);
    QFETCH(QString, page);
    // Without keys nothing is written, so that row tests a settings file with no such group at
    // all.
    if (!keys.isEmpty())
        tqtest::writeIni("AreaConfig", keys, values, ini());
    // The show does the reading, so the file has to be complete before it.
    m_host->switchTo(BaseWidget::AreaConfigPage);
    QCOMPARE(shown(m_page->form()), page);
}

void TestAreaConfigPage::storedConfigReadOnEveryShow()
{
    m_host->switchTo(BaseWidget::AreaConfigPage);
    QCOMPARE(shown(m_page->form()), "|0|11111111|0|" + kAll.join(','));
    // The page must be left first; switching to it while it is visible would not be a new show.
    m_host->switchTo(BaseWidget::AdvancedMaintenancePage);
    tqtest::writeIni("AreaConfig", {"ConfigType", "LisEn", "Languages"}, {"001-6000-03", false, "AR"}, ini());
    m_host->switchTo(BaseWidget::AreaConfigPage);
    QCOMPARE(shown(m_page->form()), QStringLiteral("001-6000-03|0|11101111|0|AR"));
}

// Record -> page.
void TestAreaConfigPage::recordShown_data()
{
    QTest::addColumn<int>("field"); // 0..7 the switch set to 0; -1 none
    QTest::addColumn<uint>("tag");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("languages");
    QTest::addColumn<QString>("page");
    // The edition needs both the tag 0x564E0001 and the flag 1. The three rows below break one of
    // the two each.
    QTest::newRow("customer edition") << -1 << 0x564E0001u << 1 << "EN;DE" << "001-6000-00|1|11111111|1|EN,DE";
    QTest::newRow("flag 0") << -1 << 0x564E0001u << 0 << "EN" << "001-6000-00|1|11111111|0|EN";
    // Just the value 1 turns the edition on, unlike the switches, where recordShown() uses 7 for
    // on.
    QTest::newRow("flag 2") << -1 << 0x564E0001u << 2 << "EN" << "001-6000-00|1|11111111|0|EN";
    QTest::newRow("other tag") << -1 << 0x564E0002u << 1 << "EN" << "001-6000-00|1|11111111|0|EN";
    // TR comes before CHT because shown() lists codes in the order of kAll, not in that of the
    // record.
    QTest::newRow("empty parts kept, ignored") << -1 << 0u << 0 << ";CHT;;TR;" << "001-6000-00|1|11111111|0|TR,CHT";
    // A record without languages ticks none, whereas an empty list in the settings file stands for
    // all of them.
    QTest::newRow("no languages") << -1 << 0u << 0 << "" << "001-6000-00|1|11111111|0|";
    // The index i is also the position in the pointer array of recordShown(), which must keep the
    // order of the page's switches.
    for (int i = 0; i < 8; ++i) {
        QString switches(8, '1');
        switches[i] = '0';
        QTest::newRow(qPrintable(QStringLiteral("switch %1 off").arg(i))) << i << 0u << 0 << "AR"
                                                                            << "001-6000-00|1|" + switches + "|0|AR";
    }
}

void TestAreaConfigPage::recordShown()
{
    QFETCH(int, field);
    QFETCH(uint, tag);
    QFETCH(int, flag);
    QFETCH(QString, languages);
    QFETCH(QString, page);
    // Shown before the record is passed in, as a show puts the stored configuration on the page
    // and would overwrite it.
    m_host->switchTo(BaseWidget::AreaConfigPage);
    AreaConfig c = tqtest::makeAreaConfig(kType, languages);
    uint16_t* switches[] = {&c.timeSync,        &c.wifiEnable, &c.plexaEn,      &c.lisEn,
                            &c.cloudBussEnable, &c.otaEnable,  &c.updateTiming, &c.uploadResult};
    for (uint16_t* s : switches)
        *s = 7; // any non-zero value is on
    if (field >= 0)
        *switches[field] = 0;
    c.editionTag = tag;
    c.editionFlag = uint16_t(flag);
    // The record goes straight to the page. Its fields were changed without sealAreaConfig(),
    // which a record needs before it is enciphered for an import.
    m_page->showConfig(c);
    QCOMPARE(shown(m_page->form()), page);
    // A number of the whole 50 bytes, no terminating zero.
    std::memset(c.configType, 'N', sizeof c.configType);
    m_page->showConfig(c);
    // The text must end with the field, at 50 characters, and not run on into the bytes that
    // follow it.
    QCOMPARE(m_page->form().lineEdit_id->text(), QString(50, 'N'));
}

// Presses the import button and answers the boxes that follow. The click does not return while a
// box is open, so the reading is left to a timer that runs inside the box's own event loop.
Box TestAreaConfigPage::pressImport()
{
    Box box;
    QTimer poll;
    poll.setInterval(5);
    // Every box that comes is answered, so a second one cannot hold the
    // test; the first is the one read.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (samplepages::okBoxText().isEmpty())
            return;
        // Each box with a button is closed in the same tick that counts it, so a second message
        // raises the count to 2 and the callers' check for 1 fails.
        if (++box.count == 1) {
            box.text = samplepages::okBoxText();
            box.icon = filework::okBoxIcon();
            box.button = filework::okBoxButtonShown();
            box.rebootsWhileShown = tqtest::ToolCalls::of("reboot").size();
        }
        // The box of a successful import has no button and stays until the reboot. Stopping the
        // timer keeps that one box from being counted every 5 ms.
        if (filework::okBoxButtonShown())
            samplepages::pressOk();
        else
            poll.stop();
    });
    // Started before the click, since nothing after the click runs until the box is gone.
    poll.start();
    m_page->form().pushButton_import->click();
    QCoreApplication::processEvents();
    return box;
}

// Writes a valid package for the record and returns the path of its zip, or an empty string if the
// writing failed. The callers check for that.
QString TestAreaConfigPage::stickPackage(FakeStick& stick, const AreaConfig& record, const QByteArray& logo)
{
    // path() ends with a slash. Without it the joined path has a single one and can be compared
    // with the arguments of the unzip call.
    const QString folder = stick.path().chopped(1);
    if (!tqtest::writeAreaConfigPackage(folder, kPackage, tqtest::encipherAreaConfig(record), logo))
        return QString();
    return folder + "/" + kPackage + ".zip";
}

// Each way an import fails: its message with the warning icon and the
// button, its log line, and nothing stored, installed or rebooted.
void TestAreaConfigPage::importRefused_data()
{
    // The text in "setup" selects the branches of importRefused(). A text that no branch knows
    // leaves a valid package on the stick, and the import would then succeed.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("log");
    QTest::addColumn<bool>("newLogo"); // the start-up picture was installed before the failure
    const QString notFound = QString::fromUtf8("未找到区域配置文件");
    const QString copy = QString::fromUtf8("复制logo文件失败");
    QTest::newRow("no stick") << "no stick" << QString::fromUtf8("找不到U盘,请检查U盘!") << "uPath.isEmpty()" << false;
    QTest::newRow("no package") << "no package" << notFound << "findConfigFile failed" << false;
    QTest::newRow("package of another number") << "other number" << notFound << "findConfigFile failed" << false;
    // Shares its log line with the two rows above, so the message is what tells an empty number
    // from a missing package.
    QTest::newRow("number empty") << "number empty" << QString::fromUtf8("仪器配置编号为空") << "findConfigFile failed"
                                  << false;
    QTest::newRow("not a zip") << "not a zip" << QString::fromUtf8("解压区域配置文件失败") << "unzipFile failed" << false;
    QTest::newRow("damaged record") << "damaged" << QString::fromUtf8("配置文件CRC校验失败") << "parseConfig failed"
                                    << false;
    QTest::newRow("short record") << "short" << QString::fromUtf8("读取配置文件失败") << "parseConfig failed" << false;
    QTest::newRow("wrong key") << "wrong key" << QString::fromUtf8("配置文件CRC校验失败") << "parseConfig failed"
                               << false;
    QTest::newRow("logo not a BMP") << "logo png" << copy << "importSwLogo failed" << false;
    // One pixel over the limit, as is the 1281 below. importFromStickReboots() installs a picture
    // of exactly 800x1280.
    QTest::newRow("logo wider than the screen") << "logo 801x600" << copy << "importSwLogo failed" << false;
    QTest::newRow("logo taller than the screen") << "logo 800x1281" << copy << "importSwLogo failed" << false;
    QTest::newRow("logo copy fails") << "logo copy fails" << copy << "importSwLogo failed" << false;
    // The picture is replaced first, then copied to the boot partition, and the settings are saved
    // last. A failure in either later step therefore leaves the new picture in place.
    QTest::newRow("boot partition not mounted") << "mount fails" << copy << "importKlLogo failed" << true;
    // The settings file cannot take the new group: none of its keys change.
    QTest::newRow("settings not writable") << "settings refused" << QString::fromUtf8("保存失败")
                                           << "saveConfigToIni failed" << true;
    // The settings file would drop the character: refused before a picture is installed.
    QTest::newRow("a character beyond U+FFFF") << "beyond 16 bits" << QString::fromUtf8("区域配置包含无法保存的字符")
                                               << "record texts cannot be stored" << false;
    // A regional package unpacks to 8 MiB at most.
    const QString unzip = QString::fromUtf8("解压区域配置文件失败");
    QTest::newRow("logo inflating, declared") << "inflating" << unzip << "unzipFile failed" << false;
    QTest::newRow("logo inflating, understated") << "understated" << unzip << "unzipFile failed" << false;
}

void TestAreaConfigPage::importRefused()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(QString, log);
    QFETCH(bool, newLogo);
    // LisEn off and EN;DE differ both from the defaults and from the record's AR, so a value that
    // slipped through from either would be seen.
    tqtest::writeIni("AreaConfig", {"ConfigType", "LisEn", "Languages"},
                         {setup == "number empty" ? QString() : QString(kType), false, "EN;DE"}, ini());
    const QByteArray settings = tqtest::readFile(ini());
    const QString oldLogo = m_root->path("logo/bootlogo.bmp");
    // 4x4 against the 8x8 of the package, so the bytes tell later which picture is in place.
    QVERIFY(tqtest::writeFile(oldLogo, tqtest::makeBmp(4, 4, 0x111111)));

    std::unique_ptr<FakeStick> stick;
    if (setup != "no stick")
        stick = std::make_unique<FakeStick>();
    AreaConfig record = tqtest::makeAreaConfig(kType, "AR");
    QByteArray logo = tqtest::makeBmp(8, 8);
    QByteArray dat;
    if (setup == "damaged") {
        // One flipped bit in a reserved field: the shown values stay plausible and the check value
        // alone gives the damage away.
        record.reserved[3] ^= 1; // the check value left as it was
        dat = tqtest::encipherAreaConfig(record);
    } else if (setup == "short") {
        // 320 bytes are 20 whole AES blocks of 16, so the missing length is what gets refused and
        // not a broken last block.
        dat = tqtest::encipherAreaConfig(record).left(320);
    } else if (setup == "wrong key") {
        // The same intact record, enciphered in place with a different key. Deciphering it yields
        // noise, which the check value refuses.
        dat = QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
        const QByteArray key = tqtest::testDataKey();
        QVERIFY(encrypt_data_ecb(dat, reinterpret_cast<const unsigned char*>(key.constData())));
    } else if (setup == "beyond 16 bits") {
        // U+1F600 needs two UTF-16 units. The record is otherwise valid, so this character is the
        // sole reason for the refusal.
        dat = tqtest::encipherAreaConfig(tqtest::makeAreaConfig(kType, QString::fromUcs4(U"AR;\U0001F600")));
    } else {
        dat = tqtest::encipherAreaConfig(record);
    }
    if (setup == "logo png")
        logo = "\x89PNG\r\n\x1a\n" + QByteArray(64, 'x');
    else if (setup == "logo 801x600")
        logo = tqtest::makeBmp(801, 600);
    else if (setup == "logo 800x1281")
        logo = tqtest::makeBmp(800, 1281);
    if (stick && setup != "no package") {
        const QString base = setup == "other number" ? QStringLiteral("AreaConfig_001-6000-01") : QString(kPackage);
        // Also run for the damaged zips, which then replace the one written here.
        QVERIFY(tqtest::writeAreaConfigPackage(stick->path().chopped(1), base, dat, logo));
        if (setup == "not a zip")
            QVERIFY(tqtest::writeFile(stick->file(base + ".zip"), "PK not really"));
        if (setup == "inflating" || setup == "understated") {
            // A logo of 64 MiB, packed into 64 kB.
            const qint64 size = qint64(64) << 20;
            // Each inflating entry carries its real size and the size the zip declares. 64 MiB is
            // eight times the limit. The declared case can be refused from the listing; with 90
            // declared, the listing looks harmless and the limit has to hold during unpacking.
            QVERIFY(tqtest::writeInflatingZip(stick->file(base + ".zip"),
                                              {{base + "/", {}}, {base + "/AreaConfig.dat", dat}},
                                              {{base + "/bootlogo.bmp", size, setup == "understated" ? 90 : size}}));
        }
    }
    // The picture's copy ends before it takes the old one's place.
    if (setup == "logo copy fails")
        FileReplace::setCutPoint([oldLogo](const QString& target, FileReplace::Step step) {
            // Limited to the picture's path, so other files replaced during the import are written
            // as usual.
            return target == QFileInfo(oldLogo).absoluteFilePath() && step == FileReplace::Step::Written;
        });
    if (setup == "mount fails")
        qputenv("TQ310_FAKE_MOUNT_EXIT", "32");
    // A storage that takes no more: the group's write ends unfinished.
    if (setup == "settings refused")
        Config::setIniWriteDiePoint([](const Config::IniWrite& w) {
            // Ends the write after the group's keys, before it is complete. The comparison of the
            // whole file further down proves that none of them took effect.
            return w.group == "AreaConfig" && w.part == Config::IniWritePart::KeysWritten;
        });
    // A failing check leaves the function early, so the hooks are cleared by a scope guard.
    // Otherwise one failed row would make the following imports fail as well.
    const auto unsetMount = qScopeGuard([] {
        qunsetenv("TQ310_FAKE_MOUNT_EXIT");
        Config::setIniWriteDiePoint({});
        FileReplace::setCutPoint({});
    });

    m_host->switchTo(BaseWidget::AreaConfigPage);
    // Taken after the show and before the press, as the state a refused import must leave on the
    // page.
    const QString before = shown(m_page->form());
    QElapsedTimer took;
    took.start();
    const Box box = pressImport();
    QCOMPARE(box.text, message);
    QCOMPARE(box.count, 1);
    QCOMPARE(box.icon, QStringLiteral("warning"));
    QVERIFY(box.button);
    QVERIFY(tqtest::logText("main").contains(log));
    if (setup == "no stick")
        QVERIFY2(took.elapsed() >= 800, qPrintable(QString::number(took.elapsed())));
    // Nothing stored, the page as it was, no reboot.
    QCOMPARE(tqtest::readFile(ini()), settings);
    QCOMPARE(shown(m_page->form()), before);
    QVERIFY(tqtest::ToolCalls::of("reboot").isEmpty());
    QCOMPARE(tqtest::readFile(oldLogo), newLogo ? logo : tqtest::makeBmp(4, 4, 0x111111));
    // Nothing left beside the picture, but by the cut.
    if (setup != "logo copy fails")
        QCOMPARE(QDir(QFileInfo(oldLogo).path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(oldLogo).fileName()});
    // Nothing unpacked stays on the stick.
    if (setup == "inflating" || setup == "understated")
        QCOMPARE(QDir(stick->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QString(kPackage) + ".zip"});
    // A refused import can be tried again.
    QVERIFY(pressImport().text == message);
}

void TestAreaConfigPage::secondPressWhileSearchingDoesNothing()
{
    m_host->switchTo(BaseWidget::AreaConfigPage);
    // Counts the looks for a stick. No FakeStick is made in this test, so the search runs to its
    // end.
    int looks = 0;
    TQFileInterface::setUdiskLookObserver([&] {
        if (++looks == 2)
            m_page->form().pushButton_import->click();
    });
    const Box box = pressImport();
    QCOMPARE(box.text, QString::fromUtf8("找不到U盘,请检查U盘!"));
    // One search of five looks and one box; the press inside it started none.
    QCOMPARE(box.count, 1);
    // A second search would add its own looks to the five, even if it showed no box.
    QCOMPARE(looks, 5);
    QCOMPARE(tqtest::logText("main").count("uPath.isEmpty()"), 1);
}

void TestAreaConfigPage::leftDuringSearchImportsNothing()
{
    tqtest::writeIni("AreaConfig", {"ConfigType"}, {kType}, ini());
    const QByteArray settings = tqtest::readFile(ini());
    FakeStick stick;
    // A complete, valid package: leaving the page must be the one reason why nothing is imported.
    QVERIFY(!stickPackage(stick, tqtest::makeAreaConfig(kType, "AR"), QByteArray()).isEmpty());
    m_host->switchTo(BaseWidget::AreaConfigPage);
    // Leaves the page at the first look, while the search started by the press is still running.
    TQFileInterface::setUdiskLookObserver([&] { m_host->switchTo(BaseWidget::AdvancedMaintenancePage); });
    const Box box = pressImport();
    QVERIFY(box.text.isEmpty());
    // Not even the listing of the zip was asked for, so the import stopped before it touched the
    // package.
    QVERIFY(tqtest::ToolCalls::of("unzip").isEmpty());
    QCOMPARE(tqtest::readFile(ini()), settings);
}

void TestAreaConfigPage::backReturnsToMaintenance()
{
    m_host->switchTo(BaseWidget::AreaConfigPage);
    QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
    m_page->form().pushButton_back->click();
    QCOMPARE(spy.size(), 1);
    // Compared as a plain number and not by the enum's name, so a renumbering of the pages is
    // noticed here.
    QCOMPARE(spy.at(0).at(0).toInt(), 29);
    QVERIFY(!spy.at(0).at(1).isValid());
    // The host has followed the signal, not just received it.
    QCOMPARE(m_host->current, 29);
}

void TestAreaConfigPage::importFromStickReboots()
{
    tqtest::writeIni("AreaConfig", {"ConfigType", "Languages"}, {kType, ""}, ini());
    const QString logoPath = m_root->path("logo/bootlogo.bmp");
    QVERIFY(tqtest::writeFile(logoPath, tqtest::makeBmp(4, 4, 0x111111)));
    AreaConfig c = tqtest::makeAreaConfig(kType, "EN;DE");
    c.serverType = 1;
    c.wifiEnable = 0;
    c.updateTiming = 0;
    c.editionTag = 0x564E0001u;
    c.editionFlag = 1;
    // Must follow the last change to the record; a check value from before would get the import
    // refused like the damaged record.
    tqtest::sealAreaConfig(c);
    FakeStick stick;
    // The largest picture accepted: one pixel more either way is refused in importRefused().
    const QByteArray logo = tqtest::makeBmp(800, 1280);
    const QString zip = stickPackage(stick, c, logo);
    QVERIFY(!zip.isEmpty());

    m_host->switchTo(BaseWidget::AreaConfigPage);
    QCOMPARE(shown(m_page->form()), "001-6000-00|0|11111111|0|" + kAll.join(','));
    QString whileShown;
    QString storedWhileShown;
    // Runs while the box is open. It just collects texts, because a failing QCOMPARE in here would
    // leave the callback and not the test.
    samplepages::onOkBox([&] {
        whileShown = shown(m_page->form());
        storedWhileShown = Config::readIniPara("AreaConfig", "Languages", QString(), ini()) + "|"
                           + Config::readIniPara("AreaConfig", "ServerType", QString(), ini()) + "|"
                           + (IsVarnelEdition() ? "varnel" : "standard");
    });
    QElapsedTimer sincePress;
    sincePress.start();
    const Box box = pressImport();
    // The reboot has ended the box's loop.
    const qint64 rebootAfter = sincePress.elapsed();
    QCOMPARE(box.text, QString::fromUtf8("配置文件导入成功,仪器将自动重启"));
    QCOMPARE(box.icon, QStringLiteral("ok"));
    // Without a button the box cannot be dismissed, so it stands until the reboot.
    QVERIFY(!box.button);
    QCOMPARE(box.rebootsWhileShown, 0);
    // Shown and stored before the reboot; the grid ticks the new list only.
    QCOMPARE(whileShown, QStringLiteral("001-6000-00|1|10111101|1|EN,DE"));
    QCOMPARE(storedWhileShown, QStringLiteral("EN;DE|1|varnel"));
    // The reboot 2 s after.
    QCOMPARE(tqtest::ToolCalls::of("reboot").size(), 1);
    // Timed from the press, which is earlier than the box, so this is a lower bound that a slow
    // import can only lengthen.
    QVERIFY2(rebootAfter >= 2000, qPrintable(QString::number(rebootAfter)));
    QVERIFY(tqtest::logText("main").contains("reboot"));
    // Unpacked into the stick, where it stays; the picture in place, the
    // boot partition mounted for the second copy and let go.
    const QString stickDir = stick.path();
    // The first call lists the zip, the second unpacks it, overwriting without a question, into a
    // hidden folder on the stick. That folder must be gone afterwards, with its contents under the
    // package's own name.
    QCOMPARE(tqtest::ToolCalls::of("unzip"),
             QList<QStringList>({{"-l", zip}, {"-o", "-qq", zip, "-d", QDir(stickDir).filePath(".TQ310-unzip")}}));
    QVERIFY(!QFileInfo::exists(QDir(stickDir).filePath(".TQ310-unzip")));
    QVERIFY(QFileInfo::exists(stickDir + "/" + kPackage + "/AreaConfig.dat"));
    QCOMPARE(tqtest::readFile(logoPath), logo);
    QCOMPARE(tqtest::ToolCalls::of("mount"),
             QList<QStringList>({{"-t", "vfat", m_root->sysPath("/dev/mmcblk0p2"), m_root->path("logo/")}}));
    // One umount for the one mount, so the partition does not stay mounted over the picture's
    // folder.
    QCOMPARE(tqtest::ToolCalls::of("umount"), QList<QStringList>({{m_root->path("logo/")}}));
}

// The moc file is included below because the Q_OBJECT class is declared in this source and not in
// a header.
TQ_TEST_MAIN(TestAreaConfigPage)
#include "tst_areaconfigpage.moc"
