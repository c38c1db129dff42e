// The instrument-parameter page: the identity fields and their checks, the
// colour, touch, camera and built-in code checks and what they leave in the
// production status record, the colour window and the touch grid; and the
// main window's page 49 at the production level.

#include "TestSupport.h"
#include "CardCodes.h"
#include "camfixture.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/RedefineWidget/touchtablewidget.h"
#include "Widget/Review/datelineedit.h"
#include "Widget/Setting/Production/colorchkwidget.h"
#include "Widget/Setting/Production/debugwidget.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "Widget/Setting/Production/touchtest.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <cstddef>
#include <memory>

using samplepages::PageHost;

namespace {

// Copies the bytes, so the result stays a snapshot even if the record changes later.
QByteArray bytesOf(const ProductionStatus& s)
{
    return QByteArray(reinterpret_cast<const char*>(&s), int(sizeof s));
}

// A record in which every byte differs from its neighbours: the status
// bytes cycle through not done, passed and failed.
ProductionStatus patterned()
{
    ProductionStatus s;
    auto* b = reinterpret_cast<quint8*>(&s);
    // The first 15 bytes take 0, 1, 2 in turn, which makes bytes 9, 10 and 11 read as not done,
    // passed and failed. From byte 15 on the value follows the position, starting with 0x4F, so a
    // shifted write is noticed.
    for (int i = 0; i < int(sizeof s); ++i)
        b[i] = quint8(i < 15 ? i % 3 : 0x40 + i);
    return s;
}

// The record as it must be after one status byte changed.
QByteArray withByte(const QByteArray& record, size_t offset, int value)
{
    QByteArray out = record;
    out[int(offset)] = char(value);
    return out;
}

// Reads the file afresh. The default "unset" keeps a missing key apart from a key that was saved
// with an empty value.
QString setting(const char* key)
{
    return Config::readIniPara("DeviceOption", QString::fromLatin1(key), QString("unset"), AppPaths::settingsFile());
}

QString statusText(const StatusButton* row)
{
    return row->form().label_status->text();
}

QString valueText(const StatusButton* row)
{
    return row->form().label_value->text();
}

// Gives null when the dialog is not an InformationDialog, so callers test the pointer before they
// use it.
InformationDialog* question()
{
    return qobject_cast<InformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg));
}

// Searches the top-level windows, hidden ones included. A null result therefore means that the
// window has been destroyed and not merely hidden.
ColorChkWidget* colourWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<ColorChkWidget*>(w))
            return c;
    return nullptr;
}

// A finger on the grid at a point of its viewport.
void touch(TouchTableWidget* table, QEvent::Type type, const QPoint& p)
{
    // Qt reports a move with no causing button but with the held ones in buttons(). Left is set
    // here on every move, even when no press came before, so the table has to track for itself
    // whether a finger is down.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, table->viewport()->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &e);
}

// Cells are 80 by 80 pixels: row 2, column 3 has its centre at x = 280, y = 200.
QPoint cellCentre(int row, int column)
{
    return QPoint(column * 80 + 40, row * 80 + 40);
}

bool greenAt(TouchTableWidget* table, int row, int column)
{
    return table->item(row, column)->background().color() == QColor(Qt::green);
}

// Returns an empty path if the picture could not be written; callers check for that before they
// point the camera at it.
QString picture(const QString& code, const QString& name)
{
    const QString path = QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/tmp/" + name;
    return tqtest::CardCodes::writePicture(code, path) ? path : QString();
}

// Presses OK on the touch window's own result box once it shows; the text.
class ResultBoxAnswer
{
public:
    // Polls every 5 ms, because the box can appear while the test is still waiting for the check
    // to finish. Construct it before the check can end, and keep it alive until then.
    explicit ResultBoxAnswer(TouchTest* window)
    {
        m_poll.setInterval(5);
        // The lambda captures this without a context object. That holds because m_poll is the
        // sender and a member: it is destroyed with the object, and the connection goes with it.
        QObject::connect(&m_poll, &QTimer::timeout, [this, window] {
            OKInformationDialog* box = window->resultBox();
            if (!box->isVisible())
                return;
            text = box->message();
            // Only a visible button counts, because the box may also contain buttons that it does
            // not show for this message.
            for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                if (b->isVisible()) {
                    b->click();
                    break;
                }
        });
        m_poll.start();
    }
    QString text;

private:
    QTimer m_poll;
};

} // namespace

// One host and one page serve every test; init() hides the page and rewrites the record, so a test
// that needs the page calls showPage() and starts from a fresh load.
class TestDebugWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void showLoadsFieldsAndStatuses();
    void partnerSerialNumber_data();
    void partnerSerialNumber();
    void internalSerialNumber_data();
    void internalSerialNumber();
    void macAddress_data();
    void macAddress();
    void productionDate();
    void failedWriteNotConfirmed();
    void colourWindow();
    void colourCheck_data();
    void colourCheck();
    void touchGrid();
    void holdStill();
    void touchCheckPasses();
    void touchCheckFailsOnHold();
    void failedRecordWriteShown();
    void cameraChecks_data();
    void cameraChecks();
    void cameraOffRefused();
    void answersNotForThePage();
    void mainWindowPage();

private:
    // Until no capture of an earlier scan is still running: with the camera
    // switched off, a free service answers a scan at once with a code and a
    // busy one at once with a failure, and neither takes a picture.
    bool waitCameraFree();
    DebugWidget* showPage();

    std::unique_ptr<PageHost> m_host;
    // Created with the host as its parent, so it is gone once m_host has been destroyed.
    DebugWidget* m_page = nullptr;
    // Bytes of the record that init() saved. Tests expect either exactly these or these with one
    // byte replaced through withByte().
    QByteArray m_record;
};

void TestDebugWidget::initTestCase()
{
    QVERIFY2(camtest::preloaded(), "the simulated camera must be preloaded");
    qRegisterMetaType<QImage>();
    spdlog_init();
    // The record's folder must exist before init() saves to it for the first time.
    QVERIFY(QDir().mkpath(QFileInfo(StatusSave::statusFile()).absolutePath()));
    m_host.reset(new PageHost);
    m_page = new DebugWidget(m_host.get());
    m_host->add(BaseWidget::DebugPage, m_page);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestDebugWidget::init()
{
    // The page loads its fields and statuses when it is shown, so it is hidden first; the
    // showPage() of each test then reads what was written here.
    m_host->hideAll();
    TestVarSingleton::getInstance()->closeCamera = false;
    // A capture left over from an earlier test could deliver its answer into this one, so the
    // record is written after the camera has come to rest.
    QVERIFY(waitCameraFree());
    QVERIFY(StatusSave::getInstance()->saveProStatus(patterned()));
    m_record = bytesOf(patterned());
}

void TestDebugWidget::cleanup()
{
    // Runs after a failed test as well, so neither an open box nor a switched-off camera carries
    // over into the next one.
    DialogSingleton::getInstance()->hideDlg();
    TestVarSingleton::getInstance()->closeCamera = false;
}

bool TestDebugWidget::waitCameraFree()
{
    QRCodeSingleton* camera = QRCodeSingleton::getInstance();
    // The flag is kept and put back at the end, so a caller that switched the camera off finds it
    // still off.
    const bool off = TestVarSingleton::getInstance()->closeCamera;
    TestVarSingleton::getInstance()->closeCamera = true;
    const bool free = QTest::qWaitFor(
        [camera] {
            // The spy lives for a single attempt and is read straight after startScan(), so it
            // counts just an answer given within that call. A busy service sends no code, and
            // qWaitFor tries again until the 30 seconds are over.
            QSignalSpy code(camera, &QRCodeSingleton::sigSendCode);
            camera->startScan();
            return code.count() == 1;
        },
        30000);
    TestVarSingleton::getInstance()->closeCamera = off;
    return free;
}

DebugWidget* TestDebugWidget::showPage()
{
    m_host->switchTo(BaseWidget::DebugPage);
    return m_page;
}

void TestDebugWidget::form()
{
    const Ui_DebugWidget& ui = m_page->form();
    QCOMPARE(m_page->size(), QSize(800, 1064));
    QCOMPARE(ui.layoutWidget->geometry(), QRect(20, 20, 761, 346));
    QCOMPARE(ui.layoutWidget_chk->geometry(), QRect(20, 400, 764, 376));
    QVERIFY(qobject_cast<DateLineEdit*>(ui.lineEdit_ProduceDate));
    const struct
    {
        QLineEdit* edit;
        QPushButton* button;
        const char* caption;
    } rows[] = {{ui.lineEdit_SNCode, ui.pushButton_SNCode, "PardoSN号"},
                {ui.lineEdit_SNCode_In, ui.pushButton_SNCode_In, "内部SN号"},
                {ui.lineEdit_MacAddr, ui.pushButton_MacAddr, "MAC地址"},
                {ui.lineEdit_ProduceDate, ui.pushButton_ProduceDate, "生产日期"}};
    // The layouts give the widgets their final sizes when the page is shown, so the widths and
    // heights below can be checked only from here on.
    showPage();
    for (int i = 0; i < 4; ++i) {
        int row, column, rs, cs;
        ui.gridLayout->getItemPosition(ui.gridLayout->indexOf(rows[i].edit), &row, &column, &rs, &cs);
        QCOMPARE(QPoint(row, column), QPoint(i, 0));
        ui.gridLayout->getItemPosition(ui.gridLayout->indexOf(rows[i].button), &row, &column, &rs, &cs);
        QCOMPARE(QPoint(row, column), QPoint(i, 1));
        QCOMPARE(rows[i].button->text(), QString::fromUtf8(rows[i].caption));
        // A range and not a fixed width, because the grid shares out the space between the field
        // and its button; the height is fixed.
        QVERIFY(rows[i].edit->width() >= 480 && rows[i].edit->width() <= 520);
        QCOMPARE(rows[i].edit->height(), 64);
        QVERIFY(rows[i].edit->geometry().right() < rows[i].button->geometry().left());
    }
    QCOMPARE(ui.label_kernel->text(), QStringLiteral("内核版本:"));
    QVERIFY(ui.label_kernel_verion->alignment() & Qt::AlignHCenter);
    const QList<QPair<StatusButton*, QString>> checks = {{ui.widget_color_chk, "颜色检验"},
                                                        {ui.widget_touch_chk, "触摸检验"},
                                                        {ui.widget_camera, "摄像头检验"},
                                                        {ui.widget_qrcode, "二维码检验"}};
    int lastTop = -1;
    for (const auto& c : checks) {
        QCOMPARE(c.first->form().pushButton->text(), c.second);
        QVERIFY(c.first->width() >= 760 && c.first->width() <= 762);
        QCOMPARE(c.first->height(), 70);
        QVERIFY(c.first->y() > lastTop);
        lastTop = c.first->y();
    }
    // The touch window is made with the page, hidden and on its own.
    QVERIFY(m_page->touchTest()->isWindow());
    QVERIFY(m_page->touchTest()->isHidden());
    QVERIFY(!m_page->touchTest()->parent());
}

void TestDebugWidget::showLoadsFieldsAndStatuses()
{
    tqtest::writeIni("DeviceOption", {"SNcode", "SNcode_In", "MacAddr", "ProductDate"},
                         {"60000AB00001", "00123K1M0001", "00:1A:2B:3C:4D:5E", "2026-12-18"}, AppPaths::settingsFile());
    DevVersion::getInstance()->m_kernelVersion = QStringLiteral("20240117");
    const Ui_DebugWidget& ui = m_page->form();
    // Text that was typed but not confirmed has to be replaced by the saved number on the next
    // show.
    ui.lineEdit_SNCode->setText("typed, not saved");
    showPage();
    QCOMPARE(ui.lineEdit_SNCode->text(), QStringLiteral("60000AB00001"));
    QCOMPARE(ui.lineEdit_SNCode_In->text(), QStringLiteral("00123K1M0001"));
    QCOMPARE(ui.lineEdit_MacAddr->text(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(ui.lineEdit_ProduceDate->text(), QStringLiteral("2026-12-18"));
    QCOMPARE(ui.label_kernel_verion->text(), QStringLiteral("20240117"));
    // Bytes 9 to 12 of the patterned record: not done, passed, failed, not done.
    QCOMPARE(statusText(ui.widget_color_chk), QStringLiteral("NO"));
    QCOMPARE(statusText(ui.widget_touch_chk), QStringLiteral("PASS"));
    QCOMPARE(statusText(ui.widget_camera), QStringLiteral("FAIL"));
    QCOMPARE(statusText(ui.widget_qrcode), QStringLiteral("NO"));
    // Missing keys show empty fields.
    QVERIFY(Config::removeIniGroup(AppPaths::settingsFile(), {}));
    // The page is still visible here and would not reload by itself; hiding it makes the next
    // showPage() a new show.
    m_host->hideAll();
    showPage();
    QCOMPARE(ui.lineEdit_SNCode->text(), QString());
    QCOMPARE(ui.lineEdit_ProduceDate->text(), QString());
}

void TestDebugWidget::partnerSerialNumber_data()
{
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("box");
    const QString done = "修改Pardo序列号成功";
    // The accepted form is 60000, two capital letters and five digits, or nothing at all. Each
    // rejected row breaks one rule, so its message shows which check fired.
    QTest::newRow("valid") << "60000XY12345" << done;
    QTest::newRow("all-zero suffix") << "60000XY00000" << done;
    QTest::newRow("empty clears") << "" << done;
    QTest::newRow("small letters") << "60000xy12345" << "序列号6 7位不是大写字母";
    QTest::newRow("one small letter") << "60000Xy12345" << "序列号6 7位不是大写字母";
    QTest::newRow("letter in suffix") << "60000XY1234Z" << "序列号后缀不全是数字";
    // A conversion to a number would accept -1234, so the suffix has to be checked character by
    // character.
    QTest::newRow("signed suffix") << "60000XY-1234" << "序列号后缀不全是数字";
    QTest::newRow("blank in suffix") << "60000XY 1234" << "序列号后缀不全是数字";
    QTest::newRow("wrong prefix") << "60001XY12345" << "序列号前缀错误";
    QTest::newRow("11 long") << "60000XY1234" << "序列号长度不是12位";
    QTest::newRow("13 long") << "60000XY123456" << "序列号长度不是12位";
}

void TestDebugWidget::partnerSerialNumber()
{
    QFETCH(QString, sn);
    QFETCH(QString, box);
    // A known number is stored first, so a refused entry can be shown to have left the old one in
    // the file.
    tqtest::writeIni("DeviceOption", {"SNcode"}, {"60000AA99999"}, AppPaths::settingsFile());
    const Ui_DebugWidget& ui = showPage()->form();
    ui.lineEdit_SNCode->setText(sn);
    QCOMPARE(samplepages::clickReadingOkBox(ui.pushButton_SNCode), box);
    // The success message starts with the same word in both serial number tests, so the expected
    // box text also decides whether a save is expected.
    const bool saved = box.startsWith("修改");
    QCOMPARE(setting("SNcode"), saved ? sn : QStringLiteral("60000AA99999"));
    // A refused entry stays in the field, where it can be corrected.
    QCOMPARE(ui.lineEdit_SNCode->text(), sn);
    // The line break matters: without it the refused 60000XY1234 would match the line logged for
    // the valid 60000XY12345.
    QCOMPARE(tqtest::logText("main").contains("Save Pardo sn " + sn + "\n"), saved);
}

void TestDebugWidget::internalSerialNumber_data()
{
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("box");
    const QString done = "修改内部序列号成功";
    // The accepted form is 001, two digits, a capital, a digit, a capital and four digits: 001 23
    // K 1 M 0001.
    QTest::newRow("valid") << "00123K1M0001" << done;
    QTest::newRow("all-zero suffix") << "00123K1M0000" << done;
    QTest::newRow("zero prefix") << "00000K1M0001" << "序列号前缀错误";
    QTest::newRow("002 prefix") << "00223K1M0001" << "序列号前缀错误";
    QTest::newRow("letter in prefix") << "001A3K1M0001" << "序列号前缀错误";
    QTest::newRow("small 6th") << "00123k1M0001" << "序列号第6位不是大写字母";
    QTest::newRow("letter 7th") << "00123KKM0001" << "序列号第7位不是数字";
    QTest::newRow("digit 8th") << "00123K110001" << "序列号第8位不是大写字母";
    QTest::newRow("signed suffix") << "00123K1M-001" << "序列号后缀不全是数字";
    QTest::newRow("letter in suffix") << "00123K1M000A" << "序列号后缀不全是数字";
    QTest::newRow("11 long") << "00123K1M001" << "序列号长度不是12位";
    QTest::newRow("13 long") << "00123K1M00001" << "序列号长度不是12位";
    // Unlike the partner's number, this one cannot be cleared: an empty field fails the length
    // check.
    QTest::newRow("empty") << "" << "序列号长度不是12位";
}

void TestDebugWidget::internalSerialNumber()
{
    QFETCH(QString, sn);
    QFETCH(QString, box);
    tqtest::writeIni("DeviceOption", {"SNcode_In"}, {"00199Z9Z9999"}, AppPaths::settingsFile());
    const Ui_DebugWidget& ui = showPage()->form();
    ui.lineEdit_SNCode_In->setText(sn);
    QCOMPARE(samplepages::clickReadingOkBox(ui.pushButton_SNCode_In), box);
    const bool saved = box.startsWith("修改");
    QCOMPARE(setting("SNcode_In"), saved ? sn : QStringLiteral("00199Z9Z9999"));
    QCOMPARE(tqtest::logText("main").contains("Save TQ sn " + sn + "\n"), saved);
}

void TestDebugWidget::macAddress_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("saved");
    // Letter case and separator are free, but there must be six pairs with separators between
    // them.
    QTest::newRow("colons, mixed case") << "00:1a:2B:3c:4D:5e" << true;
    QTest::newRow("hyphens") << "00-1A-2B-3C-4D-5E" << true;
    QTest::newRow("no separators") << "001A2B3C4D5E" << false;
    QTest::newRow("five pairs") << "00:1A:2B:3C:4D" << false;
    QTest::newRow("not hexadecimal") << "00:1A:2B:3C:4D:5G" << false;
}

void TestDebugWidget::macAddress()
{
    QFETCH(QString, mac);
    QFETCH(bool, saved);
    tqtest::writeIni("DeviceOption", {"MacAddr"}, {"02:00:00:00:00:01"}, AppPaths::settingsFile());
    const Ui_DebugWidget& ui = showPage()->form();
    ui.lineEdit_MacAddr->setText(mac);
    QCOMPARE(samplepages::clickReadingOkBox(ui.pushButton_MacAddr),
             saved ? QStringLiteral("修改MAC地址成功") : QStringLiteral("MAC地址无效"));
    // The address is stored as it was typed, with neither its case nor its separators changed.
    QCOMPARE(setting("MacAddr"), saved ? mac : QStringLiteral("02:00:00:00:00:01"));
    QCOMPARE(tqtest::logText("main").contains("Mac is invalid:" + mac), !saved);
}

void TestDebugWidget::productionDate()
{
    const Ui_DebugWidget& ui = showPage()->form();
    // Whatever the field holds is saved, blanks and all.
    for (const QString& date : {QStringLiteral("2026-12-18"), QStringLiteral(" 18/12/2026 "), QString()}) {
        ui.lineEdit_ProduceDate->setText(date);
        QCOMPARE(samplepages::clickReadingOkBox(ui.pushButton_ProduceDate), QStringLiteral("修改生产日期成功"));
        QCOMPARE(setting("ProductDate"), date);
    }
}

void TestDebugWidget::failedWriteNotConfirmed()
{
    const QString file = AppPaths::settingsFile();
    tqtest::writeIni("DeviceOption", {"SNcode"}, {"60000AA99999"}, file);
    const QByteArray before = tqtest::readFile(file);
    // A folder in the file's place: no write can succeed.
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));
    // Puts the settings file back if a check below returns early; otherwise later tests would find
    // a folder in its place.
    auto restore = qScopeGuard([&] {
        QDir(file).removeRecursively();
        tqtest::writeFile(file, before);
    });
    const Ui_DebugWidget& ui = showPage()->form();
    ui.lineEdit_SNCode->setText("60000XY12345");
    QCOMPARE(samplepages::clickReadingOkBox(ui.pushButton_SNCode), QStringLiteral("保存失败"));
    // From here the restore is done by hand, so that its steps can be verified, which a guard
    // cannot do. Dismissing the guard keeps it from running a second time.
    restore.dismiss();
    QVERIFY(QDir(file).removeRecursively());
    QVERIFY(tqtest::writeFile(file, before));
    QCOMPARE(setting("SNcode"), QStringLiteral("60000AA99999"));
}

void TestDebugWidget::colourWindow()
{
    ColorChkWidget w(nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("ColorChkWidget"));
    QCOMPARE(w.size(), QSize(800, 1280));
    QVERIFY(w.isWindow());
    QCOMPARE(w.styleSheet(), QStringLiteral("background-color: rgb(239, 41, 41);"));
    // The second round shows that each showing starts again at red, although the window was hidden
    // while it was blue.
    for (int showing = 0; showing < 2; ++showing) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.styleSheet(), QStringLiteral("background-color: red;"));
        QTest::mouseClick(&w, Qt::LeftButton);
        QCOMPARE(w.styleSheet(), QStringLiteral("background-color: green;"));
        QTest::mouseClick(&w, Qt::LeftButton);
        QCOMPARE(w.styleSheet(), QStringLiteral("background-color: blue;"));
        QVERIFY(w.isVisible());
        // The third tap hides the window and leaves the colour alone, so blue is still set
        // afterwards.
        QTest::mouseClick(&w, Qt::LeftButton);
        QVERIFY(w.isHidden());
        QCOMPARE(w.styleSheet(), QStringLiteral("background-color: blue;"));
    }
}

void TestDebugWidget::colourCheck_data()
{
    QTest::addColumn<int>("answer"); // 1 OK, 0 Cancel, -1 another box is up
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("value");
    QTest::newRow("colours right") << 1 << int(StatusButton::BtnPass) << "屏幕颜色检验成功";
    QTest::newRow("colours wrong") << 0 << int(StatusButton::BtnFail) << "屏幕颜色检验失败";
    // The question cannot open while another box is up. The check must then count as failed and
    // not as confirmed.
    QTest::newRow("question refused") << -1 << int(StatusButton::BtnFail) << "屏幕颜色检验失败";
}

void TestDebugWidget::colourCheck()
{
    QFETCH(int, answer);
    QFETCH(int, status);
    QFETCH(QString, value);
    const Ui_DebugWidget& ui = showPage()->form();
    QStringList styles;
    QString asked;
    bool windowGoneFirst = false;
    QTimer poll;
    poll.setInterval(5);
    // The press below does not return until the question is answered, so the taps and the answer
    // have to come from this timer while the press is still waiting.
    connect(&poll, &QTimer::timeout, [&] {
        InformationDialog* q = question();
        if (!q || !q->isVisible())
            return;
        // Stopped first, so that a later tick cannot start the taps again while this one is still
        // at work.
        poll.stop();
        asked = q->message();
        // The leading :: selects the helper above; inside the class the plain name would mean the
        // test function colourWindow().
        ColorChkWidget* w = ::colourWindow();
        QVERIFY(w && w->isVisible());
        styles << w->styleSheet();
        for (int tap = 0; tap < 3; ++tap) {
            QTest::mouseClick(w, Qt::LeftButton);
            styles << (w->isVisible() ? w->styleSheet() : QStringLiteral("hidden"));
        }
        // Noted before the question is answered, to show that the taps closed the window and not
        // the answer.
        windowGoneFirst = w->isHidden();
        q->findChild<QAbstractButton*>(answer == 1 ? "pushButton_OK" : "pushButton_Cancel")->click();
    });
    // The busy box is put up before the press, and the timer is not started because no question
    // will come to be answered.
    if (answer < 0)
        DialogSingleton::getInstance()->showOkDlg("busy", BaseDialog::WarningType, true, false);
    else
        poll.start();
    ui.widget_color_chk->form().pushButton->click();
    DialogSingleton::getInstance()->hideDlg();
    if (answer >= 0) {
        QCOMPARE(asked, QStringLiteral("屏幕颜色是否正常"));
        QCOMPARE(styles, QStringList({"background-color: red;", "background-color: green;",
                                      "background-color: blue;", "hidden"}));
        QVERIFY(windowGoneFirst);
    }
    // The window lives for one check only.
    QTRY_VERIFY_WITH_TIMEOUT(!::colourWindow(), 10000);
    QCOMPARE(statusText(ui.widget_color_chk), status == StatusButton::BtnPass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    QCOMPARE(valueText(ui.widget_color_chk), value);
    // The colour byte is the single change allowed, both in memory and in the file.
    const QByteArray want = withByte(m_record, offsetof(ProductionStatus, colorChk), status);
    QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()), want);
    QCOMPARE(tqtest::readFile(StatusSave::statusFile()), want);
}

void TestDebugWidget::touchGrid()
{
    TouchTableWidget table(nullptr);
    // Five pixels larger each way than the 10 by 16 cells of 80 pixels. This leaves a strip beyond
    // the last column where a touch hits no cell.
    table.resize(805, 1285);
    table.tableInit();
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.createTable();
    QSignalSpy end(&table, &TouchTableWidget::sigTouchEnd);
    QCOMPARE(table.rowCount(), 16);
    QCOMPARE(table.columnCount(), 10);
    QCOMPARE(table.columnWidth(9), 80);
    QCOMPARE(table.rowHeight(15), 80);
    QVERIFY(table.horizontalHeader()->isHidden() && table.verticalHeader()->isHidden());

    // The same cell twice counts once; a point beyond the last column marks nothing.
    touch(&table, QEvent::MouseButtonPress, cellCentre(2, 3));
    touch(&table, QEvent::MouseButtonRelease, cellCentre(2, 3));
    // x = 241 and y = 238 lie near the cell's lower left corner but still give column 3, row 2, so
    // this is the same cell again.
    touch(&table, QEvent::MouseButtonPress, QPoint(3 * 80 + 1, 2 * 80 + 78));
    touch(&table, QEvent::MouseButtonRelease, QPoint(3 * 80 + 1, 2 * 80 + 78));
    QCOMPARE(table.markedCells(), 1);
    QVERIFY(greenAt(&table, 2, 3));
    // Confirms that x = 801 really is inside the viewport; otherwise the next touch would prove
    // nothing.
    QVERIFY(table.viewport()->width() > 801);
    touch(&table, QEvent::MouseButtonPress, QPoint(801, 10));
    QCOMPARE(table.markedCells(), 1);
    // A move without a finger down marks nothing.
    touch(&table, QEvent::MouseButtonRelease, QPoint(801, 10));
    touch(&table, QEvent::MouseMove, cellCentre(0, 0));
    QCOMPARE(table.markedCells(), 1);

    // A sweep over every cell, back over the first row now and then: the
    // test passes when the last cell still white turns green, not before.
    touch(&table, QEvent::MouseButtonPress, cellCentre(0, 0));
    QPoint last;
    for (int r = 0; r < 16; ++r) {
        for (int i = 0; i < 10; ++i) {
            // Even rows run left to right and odd rows right to left, like one unbroken stroke.
            // Row 15 is odd, so the sweep ends at column 0, the cell that is held back.
            const int c = r % 2 ? 9 - i : i;
            if (r == 15 && c == 0) {
                last = cellCentre(r, c);
                continue;
            }
            touch(&table, QEvent::MouseMove, cellCentre(r, c));
        }
        // Happens after rows 4, 9 and 14 and touches row 0 at columns 4, 9 and 4. These cells are
        // green already and must not be counted again.
        if (r % 5 == 4)
            touch(&table, QEvent::MouseMove, cellCentre(0, r % 10));
    }
    // All 160 cells but the last one. The cell marked at the start is passed again by the sweep
    // and still counts once.
    QCOMPARE(table.markedCells(), 159);
    QCOMPARE(end.count(), 0);
    touch(&table, QEvent::MouseMove, last);
    QCOMPARE(end.count(), 1);
    QCOMPARE(end.at(0).at(0).toBool(), true);
    QVERIFY(tqtest::logText("main").contains("sigTouchEnd true"));
    // Once per showing.
    touch(&table, QEvent::MouseMove, cellCentre(0, 0));
    QCOMPARE(end.count(), 1);

    // A new grid has no green cell.
    table.createTable();
    QCOMPARE(table.markedCells(), 0);
    QVERIFY(!greenAt(&table, 2, 3));
}

void TestDebugWidget::holdStill()
{
    TouchTableWidget table(nullptr);
    table.resize(805, 1285);
    table.tableInit();
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.createTable();
    QCOMPARE(table.holdTimer()->interval(), 1000);
    QVERIFY(table.holdTimer()->isActive());
    // The ticks come from the test from here on.
    table.holdTimer()->stop();
    QSignalSpy end(&table, &TouchTableWidget::sigTouchEnd);
    // Calls the slot by name and in the same thread, so each call has finished when it returns and
    // no real second has to pass.
    auto tick = [&table](int n) {
        for (int i = 0; i < n; ++i)
            QMetaObject::invokeMethod(&table, "slotTimerOut");
    };

    // A finger that moved since it went down never fails the test.
    touch(&table, QEvent::MouseButtonPress, cellCentre(1, 1));
    touch(&table, QEvent::MouseMove, cellCentre(1, 2));
    // Far more ticks than a still finger is allowed, so it is the earlier move that keeps the test
    // from failing.
    tick(10);
    QCOMPARE(end.count(), 0);
    // Lifted after three still ticks: the count starts again.
    touch(&table, QEvent::MouseButtonRelease, cellCentre(1, 2));
    touch(&table, QEvent::MouseButtonPress, cellCentre(1, 2));
    tick(3);
    touch(&table, QEvent::MouseButtonRelease, cellCentre(1, 2));
    // A tick with no finger down must not add to the count either.
    tick(1);
    touch(&table, QEvent::MouseButtonPress, cellCentre(1, 2));
    // A count carried over from the first three ticks would already end the test here. The limit
    // is four ticks in a row with the finger down and still, about four seconds at the timer's
    // 1000 ms.
    tick(3);
    QCOMPARE(end.count(), 0);
    tick(1);
    QCOMPARE(end.count(), 1);
    QCOMPARE(end.at(0).at(0).toBool(), false);
    QVERIFY(tqtest::logText("main").contains("sigTouchEnd false"));
    // After the result further ticks are ignored, so one showing yields one signal.
    tick(5);
    QCOMPARE(end.count(), 1);
    // The next showing restarts the timer and the test.
    table.hide();
    QVERIFY(!table.holdTimer()->isActive());
    table.show();
    QVERIFY(table.holdTimer()->isActive());
    table.holdTimer()->stop();
    touch(&table, QEvent::MouseButtonPress, cellCentre(3, 3));
    // Four ticks fail the test again, so hiding and showing cleared both the tick count and the
    // mark that a result had been sent.
    tick(4);
    QCOMPARE(end.count(), 2);
}

void TestDebugWidget::touchCheckPasses()
{
    const Ui_DebugWidget& ui = showPage()->form();
    TouchTest* window = m_page->touchTest();
    QCOMPARE(window->objectName(), QStringLiteral("TouchTest"));
    QCOMPARE(window->size(), QSize(805, 1285));
    QSignalSpy ended(window, &TouchTest::sigTouchChkEnd);
    // The second round shows that a finished check leaves nothing behind that would spoil the next
    // one on the same window.
    for (int round = 0; round < 2; ++round) {
        ui.widget_touch_chk->form().pushButton->click();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TouchTableWidget* table = window->table();
        // Every showing starts on a fresh grid.
        QCOMPARE(table->markedCells(), 0);
        // Made before the sweep, because the result box comes up once the last cell turns green
        // and the check does not end until it is answered.
        ResultBoxAnswer box(window);
        // The press puts the finger down at the first cell. The moves then cross all 160 cells in
        // the same back-and-forth path as in touchGrid() and finish at row 15, column 0.
        touch(table, QEvent::MouseButtonPress, cellCentre(0, 0));
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 10; ++c)
                touch(table, QEvent::MouseMove, cellCentre(r, r % 2 ? 9 - c : c));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), round + 1, 10000);
        // Lifts the finger after the window has closed, so the next round does not begin with one
        // still down.
        touch(table, QEvent::MouseButtonRelease, cellCentre(15, 0));
        QCOMPARE(box.text, QStringLiteral("屏幕触摸检验成功"));
        QCOMPARE(ended.last().at(0).toBool(), true);
        QVERIFY(window->isHidden());
    }
    QVERIFY(tqtest::logText("main").contains("TouchTest::slotTouchEnd res:1"));
    QCOMPARE(statusText(ui.widget_touch_chk), QStringLiteral("PASS"));
    QCOMPARE(valueText(ui.widget_touch_chk), QStringLiteral("屏幕触摸检验成功"));
    const QByteArray want = withByte(m_record, offsetof(ProductionStatus, touchChk), StatusButton::BtnPass);
    QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()), want);
    QCOMPARE(tqtest::readFile(StatusSave::statusFile()), want);
}

void TestDebugWidget::touchCheckFailsOnHold()
{
    const Ui_DebugWidget& ui = showPage()->form();
    TouchTest* window = m_page->touchTest();
    QSignalSpy ended(window, &TouchTest::sigTouchChkEnd);
    ResultBoxAnswer box(window);
    ui.widget_touch_chk->form().pushButton->click();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A finger held still on the window's own timer.
    touch(window->table(), QEvent::MouseButtonPress, cellCentre(5, 5));
    // The failure comes from the real timer after about four still seconds; 30 seconds leave room
    // for a slow machine.
    QVERIFY(tqtest::waitForSignals(ended, 1, 30000));
    QCOMPARE(box.text, QStringLiteral("屏幕触摸检验失败"));
    QCOMPARE(ended.at(0).at(0).toBool(), false);
    QVERIFY(window->isHidden());
    // The timer must stop with the window, or it would go on ticking on a hidden grid.
    QVERIFY(!window->table()->holdTimer()->isActive());
    QCOMPARE(statusText(ui.widget_touch_chk), QStringLiteral("FAIL"));
    QCOMPARE(valueText(ui.widget_touch_chk), QStringLiteral("屏幕触摸检验失败"));
    const QByteArray want = withByte(m_record, offsetof(ProductionStatus, touchChk), StatusButton::BtnFail);
    QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()), want);
}

void TestDebugWidget::failedRecordWriteShown()
{
    const QString file = StatusSave::statusFile();
    QVERIFY(QFile::remove(file));
    // With a folder in the file's place the record cannot be written, whatever rights the test
    // runs with.
    QVERIFY(QDir().mkpath(file));
    // Removes the folder again, so that the next init() can save the record as a file.
    auto restore = qScopeGuard([file] { QDir(file).removeRecursively(); });
    showPage();
    QString seen;
    QTimer poll;
    poll.setInterval(5);
    // The slot called below shows the box and waits for it, so the box is read and answered from
    // this timer.
    connect(&poll, &QTimer::timeout, [&] {
        if (samplepages::okBoxText().isEmpty())
            return;
        poll.stop();
        seen = samplepages::okBoxText();
        samplepages::pressOk();
    });
    poll.start();
    // Calling the slot directly with a pass tests the saving alone, without going through the
    // touch window.
    m_page->slotTouchChkEnd(true);
    QCOMPARE(seen, QStringLiteral("保存失败"));
    // A result that could not be written must not stay in memory either, or the page would show a
    // pass that is not in the file.
    QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()), m_record);
}

void TestDebugWidget::cameraChecks_data()
{
    QTest::addColumn<bool>("builtin");
    QTest::addColumn<QString>("code"); // empty: a picture without a code
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("value");
    const QString maker = "Halcyonetics TQ310 000123";
    // For the camera check a code that can be read is enough. The built-in check also looks for
    // the maker's name in the code, and the rows below show that letter case matters.
    QTest::newRow("camera reads a code") << false << "1071BG0612100010104510177" << int(StatusButton::BtnPass)
                                         << "摄像头检验成功";
    QTest::newRow("camera reads nothing") << false << "" << int(StatusButton::BtnFail) << "摄像头检验失败";
    QTest::newRow("built-in code") << true << maker << int(StatusButton::BtnPass) << "内置二维码检验成功";
    QTest::newRow("maker in other case") << true << "HALCYONETICS TQ310 000123" << int(StatusButton::BtnFail)
                                         << "内置二维码检验失败";
    QTest::newRow("another code") << true << "1071BG0612100010104510177" << int(StatusButton::BtnFail)
                                  << "内置二维码检验失败";
    QTest::newRow("built-in code unreadable") << true << "" << int(StatusButton::BtnFail) << "内置二维码检验失败";
}

void TestDebugWidget::cameraChecks()
{
    QFETCH(bool, builtin);
    QFETCH(QString, code);
    QFETCH(int, status);
    QFETCH(QString, value);
    // The grey picture gives a scan that completes without a code, which is the failing case for
    // both checks.
    const QString path = code.isEmpty() ? camtest::greyPicture(200) : picture(code, "code.png");
    QVERIFY(!path.isEmpty());
    camtest::control({"image " + path});
    const Ui_DebugWidget& ui = showPage()->form();
    StatusButton* row = builtin ? ui.widget_qrcode : ui.widget_camera;
    row->form().pushButton->click();
    // The page is disabled while the scan runs, so no second check can be started. Its return to
    // enabled is what the test below waits for as the end of the check.
    QVERIFY(!m_page->isEnabled());
    QCOMPARE(valueText(row), builtin ? QStringLiteral("内置二维码检验中...") : QStringLiteral("摄像头检验中..."));
    QTRY_VERIFY_WITH_TIMEOUT(m_page->isEnabled(), 30000);
    QCOMPARE(valueText(row), value);
    QCOMPARE(statusText(row), status == StatusButton::BtnPass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    // Both checks share one scan path but keep their results in different bytes, so a mix-up of
    // the two changes the wrong one.
    const size_t offset = builtin ? offsetof(ProductionStatus, builtinQrcodeChk) : offsetof(ProductionStatus, cameraChk);
    const QByteArray want = withByte(m_record, offset, status);
    QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()), want);
    QCOMPARE(tqtest::readFile(StatusSave::statusFile()), want);
}

void TestDebugWidget::cameraOffRefused()
{
    TestVarSingleton::getInstance()->closeCamera = true;
    const Ui_DebugWidget& ui = showPage()->form();
    QSignalSpy codes(QRCodeSingleton::getInstance(), &QRCodeSingleton::sigSendCode);
    // Both buttons depend on the camera and must refuse in the same way: a box, no disabled page
    // and no change to the row.
    for (StatusButton* row : {ui.widget_camera, ui.widget_qrcode}) {
        const QString before = valueText(row);
        QCOMPARE(samplepages::clickReadingOkBox(row->form().pushButton), QStringLiteral("摄像头已关闭，无法检验"));
        QVERIFY(m_page->isEnabled());
        QCOMPARE(valueText(row), before);
    }
    // No scan was asked for, and the record is as it was.
    QCOMPARE(codes.count(), 0);
    QCOMPARE(tqtest::readFile(StatusSave::statusFile()), m_record);
}

void TestDebugWidget::answersNotForThePage()
{
    QVERIFY(!picture("1071BG0612100010104510177", "code.png").isEmpty());
    camtest::control({"image " + QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")) + "/tmp/code.png"});
    QRCodeSingleton* camera = QRCodeSingleton::getInstance();
    const Ui_DebugWidget& ui = showPage()->form();
    const QString before = valueText(ui.widget_camera);

    // A scan another page asked for while this one shows.
    QSignalSpy codes(camera, &QRCodeSingleton::sigSendCode);
    // The page is visible and receives the same signal as the one that asked. It has to remember
    // whether the scan was its own and ignore this answer.
    camera->startScan();
    QVERIFY(tqtest::waitForSignals(codes, 1, 30000));
    QCOMPARE(valueText(ui.widget_camera), before);
    QCOMPARE(tqtest::readFile(StatusSave::statusFile()), m_record);

    // The page's own scan answered after the page went: enabled, nothing kept.
    QVERIFY(waitCameraFree());
    // The earlier scan and waitCameraFree() have both left codes in the spy. Without clearing it,
    // the wait below would return before the page's own answer came.
    codes.clear();
    ui.widget_camera->form().pushButton->click();
    QVERIFY(!m_page->isEnabled());
    // Hidden while the scan is still under way, so the answer arrives at a page that is no longer
    // shown.
    m_host->hideAll();
    QVERIFY(tqtest::waitForSignals(codes, 1, 30000));
    // The page has to be enabled even though the result is dropped; otherwise it would come back
    // with no way to press a button.
    QVERIFY(m_page->isEnabled());
    QCOMPARE(tqtest::readFile(StatusSave::statusFile()), m_record);
    showPage();
    // Still the failed mark that init() put into byte 11, and not a pass from the answer that came
    // too late.
    QCOMPARE(statusText(ui.widget_camera), QStringLiteral("FAIL"));
}

void TestDebugWidget::mainWindowPage()
{
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    m_host->hide();
    // Set before the main window is built, so the page is created under the right-to-left
    // direction it has to resist.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // Declared before the window, so it runs after the window has been destroyed. The dialogs are
    // then tied to the host again, which the remaining code expects.
    auto restore = qScopeGuard([this] {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        DialogSingleton::getInstance()->init(m_host.get());
        m_host->show();
    });
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* page = qobject_cast<DebugWidget*>(window.page(BaseWidget::DebugPage));
    QVERIFY(page);
    // The page opens at the production level only.
    AccessLevel::grant(AccessLevel::Production);
    // Takes the level away again however the test ends. The level has to be granted before the
    // switch below, which would otherwise not open the page.
    const auto dropped = qScopeGuard([] { AccessLevel::drop(); });
    window.slotSwithPage(BaseWidget::DebugPage, QVariant());
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::DebugPage));
    QVERIFY(page->isVisible());
    // Left-to-right also in Arabic: the fields on the left, their buttons on the right.
    const Ui_DebugWidget& ui = page->form();
    QCOMPARE(page->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(ui.layoutWidget->geometry(), QRect(20, 20, 761, 346));
    QVERIFY(ui.lineEdit_SNCode->x() < ui.pushButton_SNCode->x());
    ui.lineEdit_SNCode->setText("60000QZ54321");
    // Goes through a complete save to show that the fields and their message box also work inside
    // the main window.
    QCOMPARE(samplepages::clickReadingOkBox(ui.pushButton_SNCode), QStringLiteral("修改Pardo序列号成功"));
    QCOMPARE(setting("SNcode"), QStringLiteral("60000QZ54321"));
    window.hide();
}

TQ_TEST_MAIN(TestDebugWidget)
#include "tst_debugwidget.moc"
