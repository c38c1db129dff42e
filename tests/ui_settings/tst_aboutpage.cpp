// The About page: the versions it shows (short or full by the version-detail
// flag, the library version always whole, its row gone for the run when the
// library has none), the serial number as a barcode that a scanner reads
// back, the alignment in both directions, the form, the English texts, the
// back button; and the road from the real settings menu.

#include "TestSupport.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/elecframe.h"
#include "ElecBox/electhreadctrl.h"
#include "ElecBox/serialportobj.h"
#include "Global/devversion.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledframe.h"
#include "LedBox/ledthreadctrl.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/barcode.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/aboutinformationwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

using samplepages::PageHost;

namespace {

// The four length-prefixed texts of a version reply; the version is the third.
QByteArray versionTexts(const QString& version)
{
    // Each text is one length byte followed by its UTF-8 bytes, so "V1.2.3" becomes the byte 6 and
    // six characters. An empty version still adds its zero length byte, which keeps the fourth
    // text in its place.
    QByteArray data;
    for (const QByteArray& t : {QByteArray("SN1"), QByteArray("HW1"), version.toUtf8(), QByteArray("PW1")}) {
        data.append(char(t.size()));
        data.append(t);
    }
    return data;
}

// The control board answers the version request with this firmware version.
void boardAnswersVersion(const QString& version)
{
    // The reply is built and handed straight to the frame object of the shared control thread, so
    // no serial port takes part.
    ElecFrame& f = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
    QByteArray frame = ElecFrame::pack(ELEC_VERSION, QByteArray(1, '\0') + versionTexts(version));
    // The checksum goes on last, since it is appended to the packed frame as a whole.
    SerialPortObj::appendCrc32(frame);
    Ack ack;
    // The version request is marked as the command in progress before the reply is parsed; the LED
    // helper below has no such step.
    f.m_curCmd = ELEC_VERSION;
    f.parseFrame(frame, ack);
    // A failed comparison here returns from this helper only; the calling case is marked failed
    // but runs on.
    QCOMPARE(f.mcuVersion(), version);
}

// The LED board's reply has the same layout as the control board's: a zero byte, then the four
// texts with the version third.
void ledBoardAnswersVersion(const QString& version)
{
    LedFrame& f = LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame;
    QByteArray frame = LedFrame::pack(LED_VERSION, QByteArray(1, '\0') + versionTexts(version));
    SerialPortObj::appendCrc32(frame);
    Ack ack;
    f.parseFrame(frame, ack);
    QCOMPARE(f.getLEDVersion(), version);
}

// Writes the serial number into the settings file, where it outlives the case; init() therefore
// writes an empty one before each case. An empty text leaves the key in place without a value.
void setSerialNumber(const QString& sn)
{
    tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode")}, {sn}, AppPaths::settingsFile());
}

// What a barcode scanner reads from the picture, on the white page around
// it: zbarimg's decoded texts, one a line.
QString scan(const QImage& picture, const QString& file)
{
    // The margin is 20 pixels on each side, so a 300 x 80 label gives a 340 x 120 page. A barcode
    // needs this blank zone beside its outer bars to be recognised.
    QImage page(picture.width() + 40, picture.height() + 40, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&page);
        p.drawImage(20, 20, picture);
    }
    // Failures come back as bracketed texts, so the caller's comparison with the serial number
    // fails and prints the reason.
    if (!page.save(file))
        return QStringLiteral("<not saved>");
    QProcess zbar;
    // With --raw the output holds the bare text without the symbology name in front, so it can be
    // compared with the serial number directly.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    // This is also false when the program could not be started, for example because it is not
    // installed.
    if (!zbar.waitForFinished(30000))
        return QStringLiteral("<zbarimg did not end>");
    // Trimming takes off the line end after the decoded text. A picture without a readable symbol
    // gives an empty string.
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// Renders the label as it appears on the screen, with alignment and scaling applied, which the
// label's pixmap alone would not show.
QImage grabLabel(QLabel* label)
{
    return label->grab().toImage();
}

// The first and last column holding a dark pixel; (-1, -1) for none.
QPair<int, int> darkColumns(const QImage& image)
{
    // Columns are visited from left to right: the first hit sets both ends, later hits move only
    // the second. Dark pixels in columns 5, 6 and 9 give (5, 9), whatever gaps lie between.
    QPair<int, int> span(-1, -1);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (span.first < 0)
                    span.first = x;
                span.second = x;
                // One dark pixel settles a column; the break leaves the inner loop only, and the
                // search goes on with the next column.
                break;
            }
    return span;
}

// The alignment names the physical side. Without AlignAbsolute Qt mirrors left and right in a
// right-to-left layout, so AlignRight would end up on the left.
Qt::Alignment aligned(bool rtl)
{
    return Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// The direction belongs to the whole application, so it reaches every widget. Events posted by the
// change are delivered here, before the caller goes on.
void setDirection(Qt::LayoutDirection d)
{
    QApplication::setLayoutDirection(d);
    QCoreApplication::sendPostedEvents();
}

} // namespace

class TestAboutPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void versions_data();
    void versions();
    void versionsReadAtEveryShow();
    void libraryRowGoneForTheRun();
    void barcode_data();
    void barcode();
    void barcodeReadsBack_data();
    void barcodeReadsBack();
    void alignment_data();
    void alignment();
    void directionChangeWhileShown();
    void form();
    void englishTexts();
    void backAsksForSettingsMenu();
    void settingsMenuRoad();

private:
    void showPage();

    std::unique_ptr<PageHost> m_host;
    // The page of the running case. init() replaces the pointer without deleting the old page,
    // which stays a child of the host.
    AboutInformationWidget* m_page = nullptr;
    // A plain page under the settings menu's number; switching to it hides the About page, so that
    // the next showPage() is a new show.
    BaseWidget* m_menu = nullptr;
    QString m_savedAppVersion;
};

void TestAboutPage::initTestCase()
{
    spdlog_init();
    // Kept before any case overwrites the global version; init() restores it from here.
    m_savedAppVersion = DevVersion::getInstance()->m_appVersion;
    m_host.reset(new PageHost);
    m_menu = new BaseWidget(m_host.get());
    m_host->add(BaseWidget::SettingPage, m_menu);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestAboutPage::init()
{
    // Each case starts from a page that has never been shown; the ones before
    // stay hidden.
    m_page = new AboutInformationWidget(m_host.get());
    m_page->setGeometry(0, 0, 800, 1064);
    m_host->add(BaseWidget::AboutInformationPage, m_page);
    m_host->hideAll();
    TestVarSingleton::getInstance()->showVer = false;
    DevVersion::getInstance()->m_appVersion = m_savedAppVersion;
    // A library version must be present by default, because a page shown without one hides that
    // row for good.
    DevVersion::getInstance()->m_cloudLibVersion = QStringLiteral("HC 1.0.2");
    setSerialNumber(QString());
}

// This also runs after a failed case, so a right-to-left direction cannot leak into the next one.
void TestAboutPage::cleanup()
{
    m_host->hideAll();
    setDirection(Qt::LeftToRight);
}

// The page reads versions and serial number when it is shown, so a case has to set them before
// calling this.
void TestAboutPage::showPage()
{
    m_host->switchTo(BaseWidget::AboutInformationPage);
    QVERIFY(m_page->isVisible());
}

void TestAboutPage::versions_data()
{
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<QString>("lib");
    QTest::addColumn<QString>("shownApp");
    QTest::addColumn<QString>("shownMcu");
    QTest::newRow("short") << false << "V3.0.14.13" << "V1.2.3" << "HC 2.1.0.7" << "V3.0.14" << "V1.2";
    QTest::newRow("full with the detail flag") << true << "V3.0.14.13" << "V1.2.3" << "HC 2.1.0.7" << "V3.0.14.13"
                                               << "V1.2.3";
    QTest::newRow("upgraded release") << false << "V3.0.15.1" << "V2.0" << "4G.1.0" << "V3.0.15" << "V2";
    QTest::newRow("no dot stays whole") << false << "V3" << "MCU7" << "lib.7.1" << "V3" << "MCU7";
    QTest::newRow("board has not answered") << false << "V3.0.14.13" << "" << "1.0" << "V3.0.14" << "";
}

void TestAboutPage::versions()
{
    QFETCH(bool, detail);
    QFETCH(QString, app);
    QFETCH(QString, mcu);
    QFETCH(QString, lib);
    QFETCH(QString, shownApp);
    QFETCH(QString, shownMcu);
    TestVarSingleton::getInstance()->showVer = detail;
    DevVersion::getInstance()->m_appVersion = app;
    DevVersion::getInstance()->m_cloudLibVersion = lib;
    boardAnswersVersion(mcu);
    ledBoardAnswersVersion(QStringLiteral("L4.5.6"));
    showPage();
    const Ui_AboutInformationWidget& f = m_page->form();
    QCOMPARE(f.label_version->text(), shownApp);
    QCOMPARE(f.label_MCUversion->text(), shownMcu);
    QCOMPARE(f.label_4G_version->text(), lib);
    // isHidden() asks whether the label itself was hidden, independent of the state of its
    // parents.
    QVERIFY(!f.label_4g->isHidden());
    QVERIFY(!f.label_4G_version->isHidden());
    // The LED board's version goes to the log only, whole.
    const QString log = tqtest::logText(QStringLiteral("main"));
    QVERIFY(log.contains(QStringLiteral("appVer:") + shownApp + QLatin1Char('\n')));
    QVERIFY(log.contains(QStringLiteral("mcuVer:") + shownMcu + QLatin1Char('\n')));
    QVERIFY(log.contains(QStringLiteral("ledVer:L4.5.6\n")));
    // The search stops at "L4.5", so it would find the LED version in its full form and in a
    // shortened one.
    for (QLabel* l : m_page->findChildren<QLabel*>())
        QVERIFY2(!l->text().contains(QStringLiteral("L4.5")), qPrintable(l->objectName()));
}

// The board answers after the first show: the next show has its version.
void TestAboutPage::versionsReadAtEveryShow()
{
    // An empty version stands for a board that has not answered yet.
    boardAnswersVersion(QString());
    showPage();
    QCOMPARE(m_page->form().label_MCUversion->text(), QString());
    m_host->switchTo(BaseWidget::SettingPage);
    boardAnswersVersion(QStringLiteral("V1.4.2"));
    // The flag is changed between the shows as well: with the value read at the first show the
    // label would say "V1.4" instead of "V1.4.2".
    TestVarSingleton::getInstance()->showVer = true;
    showPage();
    QCOMPARE(m_page->form().label_MCUversion->text(), QStringLiteral("V1.4.2"));
    QCOMPARE(m_page->form().label_version->text(), DevVersion::getInstance()->m_appVersion);
}

void TestAboutPage::libraryRowGoneForTheRun()
{
    // The version has to be empty before the first show, since that show decides about the row.
    DevVersion::getInstance()->m_cloudLibVersion.clear();
    showPage();
    const Ui_AboutInformationWidget& f = m_page->form();
    QVERIFY(f.label_4g->isHidden());
    QVERIFY(f.label_4G_version->isHidden());
    for (QLabel* l : {f.label_2, f.label_7, f.label_version, f.label_5, f.label_MCUversion, f.label_12})
        QVERIFY2(l->isVisible(), qPrintable(l->objectName()));
    // The library reports its version later: the row stays away.
    DevVersion::getInstance()->m_cloudLibVersion = QStringLiteral("HC 1.0.2");
    // Each round leaves the page and shows it again, now with a library version present, so a row
    // that came back at any later show would be noticed.
    for (int i = 0; i < 2; ++i) {
        m_host->switchTo(BaseWidget::SettingPage);
        showPage();
        QVERIFY(f.label_4g->isHidden());
        QVERIFY(f.label_4G_version->isHidden());
    }
}

// "before" is the serial number at a first show, "sn" the one at the second, whose picture is
// checked.
void TestAboutPage::barcode_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("sn");
    QTest::newRow("no serial number") << "" << "";
    QTest::newRow("serial number removed since the last show") << "60000123456" << "";
    QTest::newRow("serial number") << "" << "62012345";
    QTest::newRow("serial number changed") << "60000123456" << "63000000001";
}

void TestAboutPage::barcode()
{
    QFETCH(QString, before);
    QFETCH(QString, sn);
    setSerialNumber(before);
    // The first show leaves the picture of the earlier serial number on the label; the second show
    // has to replace it, or remove it when the number is gone.
    showPage();
    m_host->switchTo(BaseWidget::SettingPage);
    setSerialNumber(sn);
    showPage();
    const QPixmap shown = m_page->form().label_SN->pixmap(Qt::ReturnByValue);
    if (sn.isEmpty()) {
        QVERIFY(shown.isNull());
        // The cell is blank: nothing dark in it.
        QCOMPARE(darkColumns(grabLabel(m_page->form().label_SN)), qMakePair(-1, -1));
        return;
    }
    // Images of different formats do not compare as equal, so both pictures are converted to one
    // format first.
    QVERIFY(!shown.isNull());
    // The symbol drawn for 300 x 120 and cropped by the barcode service.
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32),
             BarCode::getInstance()->createBarcodeImg(sn, QSize(300, 120)).convertToFormat(QImage::Format_ARGB32));
}

// Both directions are scanned because the label draws differently in each: left to right it
// stretches the picture to its own size, right to left it shows the picture unscaled.
void TestAboutPage::barcodeReadsBack_data()
{
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<QString>("sn");
    QTest::newRow("left to right") << false << "60000123456";
    QTest::newRow("left to right, letters") << false << "TQ3102401001";
    QTest::newRow("right to left") << true << "63000000001";
}

void TestAboutPage::barcodeReadsBack()
{
    QFETCH(bool, rtl);
    QFETCH(QString, sn);
    setDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    setSerialNumber(sn);
    showPage();
    QCOMPARE(scan(grabLabel(m_page->form().label_SN), AppPaths::appPath(QStringLiteral("sn.png"))), sn);
}

void TestAboutPage::alignment_data()
{
    QTest::addColumn<bool>("rtl");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

void TestAboutPage::alignment()
{
    QFETCH(bool, rtl);
    // The direction is set before the first show, so this covers a page that opens in it;
    // directionChangeWhileShown() covers a change on the open page.
    setDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    setSerialNumber(QStringLiteral("60000123456"));
    showPage();
    const Ui_AboutInformationWidget& f = m_page->form();
    for (QLabel* l : f.gridLabels()) {
        QCOMPARE(l->alignment(), aligned(rtl));
        QCOMPARE(l->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
    // Captions stand on the reading side: left, or right in Arabic.
    QCOMPARE(f.label_2->x() > f.label_7->x(), rtl);
    const QPixmap picture = f.label_SN->pixmap(Qt::ReturnByValue);
    QVERIFY(!picture.isNull());
    if (rtl) {
        // No width limit; the picture keeps its size at the cell's right end.
        QVERIFY(f.label_SN->width() > 300);
        // Scaled contents would stretch the bars over the whole wide cell.
        QVERIFY(!f.label_SN->hasScaledContents());
        const QImage cell = grabLabel(f.label_SN);
        const QPair<int, int> bars = darkColumns(cell);
        // The last bar may stand at most 8 pixels before the cell's last column: in a cell 400
        // wide, at column 391 or later.
        QVERIFY(bars.second >= cell.width() - 1 - 8);
        // The first bar lies no further from the right end than the picture is wide: a picture of
        // 280 in a cell of 400 has its bars from column 120 on. A stretched or left-standing
        // picture would begin earlier.
        QVERIFY(bars.first >= cell.width() - picture.width());
    } else {
        QCOMPARE(f.label_SN->width(), 300);
        QVERIFY(f.label_SN->hasScaledContents());
    }
    QCOMPARE(f.label_SN->height(), 80);
}

void TestAboutPage::directionChangeWhileShown()
{
    showPage();
    const Ui_AboutInformationWidget& f = m_page->form();
    setDirection(Qt::RightToLeft);
    // The page may take up the new direction only while events are handled, so the first label is
    // polled; once it has changed, the others are checked without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(f.label_version->alignment(), aligned(true), 5000);
    for (QLabel* l : f.gridLabels())
        QCOMPARE(l->alignment(), aligned(true));
    // QWIDGETSIZE_MAX is Qt's value for no limit; the limit of 300 has to return with the
    // left-to-right direction below.
    QCOMPARE(f.label_SN->maximumWidth(), QWIDGETSIZE_MAX);
    setDirection(Qt::LeftToRight);
    QTRY_COMPARE_WITH_TIMEOUT(f.label_version->alignment(), aligned(false), 5000);
    for (QLabel* l : f.gridLabels())
        QCOMPARE(l->alignment(), aligned(false));
    QCOMPARE(f.label_SN->maximumWidth(), 300);
}

void TestAboutPage::form()
{
    showPage();
    const Ui_AboutInformationWidget& f = m_page->form();
    QCOMPARE(m_page->size(), QSize(800, 1064));
    QCOMPARE(f.label->objectName(), QStringLiteral("label"));
    QCOMPARE(f.label->geometry(), QRect(62, 31, 691, 56));
    QCOMPARE(f.label->alignment(), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(f.label->styleSheet().contains(QStringLiteral("32px")));
    QVERIFY(f.label->styleSheet().contains(QStringLiteral("#4D4D4D")));
    QCOMPARE(f.pushButton_back->objectName(), QStringLiteral("pushButton_back"));
    QCOMPARE(f.pushButton_back->geometry(), QRect(288, 960, 244, 64));
    QCOMPARE(f.pushButton_back->caption(), QStringLiteral("返回"));
    QCOMPARE(f.layoutWidget->geometry(), QRect(90, 151, 661, 391));

    const QGridLayout* grid = m_page->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    QVERIFY(grid);
    QCOMPARE(grid->parentWidget(), f.layoutWidget);
    QCOMPARE(grid->contentsMargins(), QMargins());
    QCOMPARE(grid->columnMinimumWidth(0), 180);
    QCOMPARE(QList<int>({grid->columnStretch(0), grid->columnStretch(1), grid->columnStretch(2)}), QList<int>({0, 1, 1}));

    const QList<QPair<QString, QString>> rows = {{"label_2", "label_7"},   {"label_3", "label_deviceType"},
                                                 {"label_4", "label_version"}, {"label_4g", "label_4G_version"},
                                                 {"label_5", "label_MCUversion"}, {"label_12", "label_SN"}};
    // The index in the list is also the expected grid row. A caption takes column 0, its value
    // columns 1 and 2, so a label moved to another row or span fails here.
    for (int r = 0; r < rows.size(); ++r) {
        auto* caption = m_page->findChild<QLabel*>(rows.at(r).first);
        auto* value = m_page->findChild<QLabel*>(rows.at(r).second);
        QVERIFY2(caption && value, qPrintable(rows.at(r).first));
        int row, col, rowSpan, colSpan;
        grid->getItemPosition(grid->indexOf(caption), &row, &col, &rowSpan, &colSpan);
        QCOMPARE(QList<int>({row, col, rowSpan, colSpan}), QList<int>({r, 0, 1, 1}));
        grid->getItemPosition(grid->indexOf(value), &row, &col, &rowSpan, &colSpan);
        QCOMPARE(QList<int>({row, col, rowSpan, colSpan}), QList<int>({r, 1, 1, 2}));
        for (QLabel* l : {caption, value}) {
            QVERIFY2(l->styleSheet().contains(QStringLiteral("24px")), qPrintable(l->objectName()));
            QVERIFY2(l->styleSheet().contains(QStringLiteral("#4D4D4D")), qPrintable(l->objectName()));
        }
    }
    QCOMPARE(f.label_2->minimumWidth(), 160);
    QCOMPARE(f.label_2->maximumWidth(), 180);
    // This limit holds for left to right, the direction each case starts with.
    QCOMPARE(f.label_SN->maximumWidth(), 300);

    // The expected instrument name ends in a space; the comparison is exact, so the space counts.
    QCOMPARE(QStringList({f.label->text(), f.label_2->text(), f.label_7->text(), f.label_3->text(),
                          f.label_deviceType->text(), f.label_4->text(), f.label_4g->text(), f.label_5->text(),
                          f.label_12->text()}),
             QStringList({"关于信息", "仪器名称", "四通道全自动凝血分析仪 ", "仪器类型", "Kelvra", "软件版本",
                          "4G库版本", "底层版本", "SN"}));
}

void TestAboutPage::englishTexts()
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    // A null receiver delivers the pending language events of all objects, so the texts are
    // changed before the page is shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The guard brings Chinese back even when a comparison ends the case early; other cases look
    // for Chinese captions.
    const auto back = qScopeGuard([] {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    });
    showPage();
    const Ui_AboutInformationWidget& f = m_page->form();
    QCOMPARE(QStringList({f.label->text(), f.label_2->text(), f.label_7->text(), f.label_3->text(),
                          f.label_deviceType->text(), f.label_4->text(), f.label_4g->text(), f.label_5->text(),
                          f.label_12->text(), f.pushButton_back->caption()}),
             QStringList({"About", "Name", "Automated Coagulation Analyser", "Model", "Kelvra", "Software Ver",
                          "4G lib ver", "Device Ver", "SN", "Back"}));
}

void TestAboutPage::backAsksForSettingsMenu()
{
    showPage();
    // The spy starts after the page is shown, so only the click is counted.
    QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
    m_page->form().pushButton_back->click();
    QCOMPARE(spy.size(), 1);
    // 4 is the number of the settings menu page. The request carries no data, so its second
    // argument is an invalid QVariant, and the host's current page shows that the request was
    // followed.
    QCOMPARE(spy.at(0).at(0).toInt(), 4);
    QVERIFY(!spy.at(0).at(1).isValid());
    QCOMPARE(m_host->current, 4);
}

// The real window: settings menu -> About, which reads the board's version
// and shows a serial number a scanner reads back; Back returns to the menu.
void TestAboutPage::settingsMenuRoad()
{
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    setSerialNumber(QStringLiteral("60010987654"));
    DevVersion::getInstance()->m_appVersion = QStringLiteral("V3.0.14.13");
    boardAnswersVersion(QStringLiteral("V1.7.9"));
    m_host->hide();
    // Declared before the window, the guard runs after the window is destroyed, also on an early
    // return. The shared dialogs are then tied to the test host again instead of to a window that
    // no longer exists.
    const auto restore = qScopeGuard([this] {
        m_host->show();
        DialogSingleton::getInstance()->init(m_host.get());
    });
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.slotSwithPage(BaseWidget::SettingPage, QVariant());
    // The button is found by its Chinese caption, so this road depends on the language being
    // Chinese; without a match the pointer stays null and the check below ends the case.
    QAbstractButton* about = nullptr;
    for (QPushButton* b : window.page(BaseWidget::SettingPage)->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("关于信息"))
            about = b;
    QVERIFY(about);
    about->click();
    // 34 is the About page's number in the window's stack.
    QCOMPARE(window.getStackCurWidget(), 34);
    auto* page = qobject_cast<AboutInformationWidget*>(window.page(BaseWidget::AboutInformationPage));
    QVERIFY(page);
    QVERIFY(page->isVisible());
    QCOMPARE(page->form().label_version->text(), QStringLiteral("V3.0.14"));
    QCOMPARE(page->form().label_MCUversion->text(), QStringLiteral("V1.7"));
    QCOMPARE(scan(grabLabel(page->form().label_SN), AppPaths::appPath(QStringLiteral("road.png"))),
             QStringLiteral("60010987654"));
    page->form().pushButton_back->click();
    QCOMPARE(window.getStackCurWidget(), 4);
    window.hide();
}

TQ_TEST_MAIN(TestAboutPage)
#include "tst_aboutpage.moc"
