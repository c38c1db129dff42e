// The code-reader check page against the simulated camera: the nine test
// cards (codes drawn by dmtxwrite, off-centre, at several densities and
// sizes) each pass their own row and set only their byte of the production
// record; a wrong card, a code that only starts right and a lower-case code
// fail; a scan that fails, or that a busy camera refuses, fails the row and
// never lets the previous card's code pass; no card, no check.

#include "TestSupport.h"

#include "Global/testvarsingleton.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Setting/Production/qrcodechkwidget.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "log/Log.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

// The camera service lets its own test class see whether it is busy.
class TestCamService
{
public:
    static bool busy() { return QRCodeSingleton::getInstance()->cameraBusy(); }
};

namespace {

QString sysroot() { return QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")); }
QString cameraControl() { return sysroot() + "/tmp/camsim.ctl"; }
QRCodeSingleton* camera() { return QRCodeSingleton::getInstance(); }

// A test card as the camera sees it: the code's symbol as dmtxwrite draws
// it, `module` pixels a module, centred at `at` on a light card.
QString drawCard(const QString& code, int module, QPoint at, const QString& name)
{
    QTemporaryDir dir;
    const QString symbolFile = dir.filePath("symbol.png");
    QProcess p;
    p.start("dmtxwrite", {"-d", QString::number(module), "-m", "2", "-o", symbolFile});
    if (!p.waitForStarted(10000)) {
        qWarning("dmtxwrite could not be started: install dmtx-utils (scripts/install-deps)");
        return QString();
    }
    p.write(code.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    const QImage symbol = QImage(symbolFile).convertToFormat(QImage::Format_RGB32);
    QImage photo(640, 480, QImage::Format_RGB888);
    photo.fill(QColor(55, 55, 60));
    QPainter painter(&photo);
    painter.fillRect(QRect(8, 20, 624, 440), QColor(215, 212, 207));
    painter.drawImage(at - QPoint(symbol.width() / 2, symbol.height() / 2), symbol);
    painter.end();
    const QString path = sysroot() + "/tmp/cards/" + name + ".png";
    QDir().mkpath(QFileInfo(path).absolutePath());
    return photo.save(path) ? path : QString();
}

void showInCamera(const QString& picture)
{
    QVERIFY(tqtest::writeFile(cameraControl(), ("image " + picture + "\n").toUtf8()));
}

// A record whose every byte is known: 0x11, 0x12, ...
ProductionStatus patterned()
{
    ProductionStatus s;
    auto* bytes = reinterpret_cast<unsigned char*>(&s);
    for (int i = 0; i < int(sizeof s); ++i)
        bytes[i] = static_cast<unsigned char>(0x11 + i);
    // The code-reader bytes start as statuses: not done.
    std::memset(s.qrcodeCardChk, 0, sizeof s.qrcodeCardChk);
    return s;
}

QByteArray bytesOf(const ProductionStatus& s)
{
    return QByteArray(reinterpret_cast<const char*>(&s), int(sizeof s));
}

const char* const kRows[] = {"widget_left",        "widget_right",   "widget_top",
                             "widget_buttom",      "widget_centre",  "widget_lowDensity",
                             "widget_highDensity", "widget_bigSize", "widget_superSize"};

QString okBoxText()
{
    auto* ok = qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
    return ok && ok->isVisible() ? ok->message() : QString();
}

} // namespace

class TestQrcodeChk : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_menu;
    QrcodeChkWidget* m_page = nullptr;

    StatusButton* row(int i) const { return m_page->findChild<StatusButton*>(kRows[i]); }

    // Presses a row and returns once its check ended.
    void press(int i) { row(i)->form().pushButton->click(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(qgetenv("LD_PRELOAD").contains("camsim"), "the simulated camera must be preloaded");
        spdlog_init();
        QVERIFY(QDir().mkpath(QFileInfo(StatusSave::statusFile()).absolutePath()));
    }

    void init()
    {
        QVERIFY(StatusSave::getInstance()->saveProStatus(patterned()));
        TestVarSingleton::getInstance()->cardStatus = 1;
        TestVarSingleton::getInstance()->closeCamera = false;
        QTRY_VERIFY_WITH_TIMEOUT(!TestCamService::busy(), 30000);
        // The page as a production tab: the menu three levels above it.
        m_menu = std::make_unique<QWidget>();
        m_menu->resize(800, 1064);
        auto* tabs = new QTabWidget(m_menu.get());
        m_page = new QrcodeChkWidget(nullptr);
        tabs->addTab(m_page, "camera");
        DialogSingleton::getInstance()->init(m_menu.get());
        m_menu->show();
    }

    void cleanup()
    {
        DialogSingleton::getInstance()->hideDlg();
        m_menu.reset();
        m_page = nullptr;
    }

    // Each card on its own row, and the cards that must fail the left row.
    void cards_data()
    {
        QTest::addColumn<int>("rowIndex");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("module");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("pass");
        QTest::addColumn<QString>("value");
        QTest::newRow("left") << 0 << "B197L" << 3 << QPoint(80, 240) << true << "左偏检验成功";
        QTest::newRow("right") << 1 << "B197R 0001 B197R" << 3 << QPoint(560, 240) << true << "右偏检验成功";
        QTest::newRow("up") << 2 << "B197U" << 3 << QPoint(320, 80) << true << "上偏检验成功";
        QTest::newRow("down") << 3 << "B197D" << 3 << QPoint(320, 400) << true << "下偏检验成功";
        QTest::newRow("centre") << 4 << "B197M 12345 B197M" << 3 << QPoint(320, 240) << true << "标准检验成功";
        QTest::newRow("low density") << 5 << "B197F" << 2 << QPoint(320, 240) << true << "低密度检验成功";
        QTest::newRow("high density") << 6 << "B197H 9 B197H" << 2 << QPoint(320, 240) << true << "高密度检验成功";
        QTest::newRow("big size") << 7 << "B197B" << 8 << QPoint(320, 240) << true << "大尺寸检验成功";
        QTest::newRow("super size") << 8 << "B197E" << 12 << QPoint(320, 240) << true << "超大尺寸检验成功";
        QTest::newRow("right card in the left row") << 0 << "B197R" << 3 << QPoint(320, 240) << false
                                                    << "左偏检验失败";
        QTest::newRow("starts right, ends otherwise") << 0 << "B197L 0001 B197R" << 3 << QPoint(320, 240) << false
                                                      << "左偏检验失败";
        QTest::newRow("lower case") << 0 << "b197l" << 3 << QPoint(320, 240) << false << "左偏检验失败";
    }
    void cards()
    {
        QFETCH(int, rowIndex);
        QFETCH(QString, code);
        QFETCH(int, module);
        QFETCH(QPoint, at);
        QFETCH(bool, pass);
        QFETCH(QString, value);
        const QString card = drawCard(code, module, at, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY2(!card.isEmpty(), "dmtxwrite (dmtx-utils) is needed by this test");
        showInCamera(card);
        // Room for a slow capture on a loaded machine; the wait ends with the code.
        tqtest::TimingScale scale(20);
        press(rowIndex);
        QCOMPARE(row(rowIndex)->form().label_value->text(), value);
        QCOMPARE(row(rowIndex)->form().label_status->text(), QString(pass ? "PASS" : "FAIL"));
        QCOMPARE(camera()->lastCode.isEmpty(), false);
        // Only the row's byte (83 + row) changed, in the file as in memory.
        QByteArray expected = bytesOf(patterned());
        expected[83 + rowIndex] = char(pass ? 1 : 2);
        QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()), expected);
        QCOMPARE(tqtest::readFile(StatusSave::statusFile()), expected);
        QVERIFY(m_menu->isEnabled());
    }

    // A scan that fails (no code in two captures) fails the row as soon as
    // the camera says so, not after the reads' wait.
    void failedScanFails()
    {
        QImage blank(640, 480, QImage::Format_RGB888);
        blank.fill(QColor(200, 200, 200));
        const QString picture = sysroot() + "/tmp/cards/blank.png";
        QDir().mkpath(QFileInfo(picture).absolutePath());
        QVERIFY(blank.save(picture));
        showInCamera(picture);
        QSignalSpy failed(camera(), &QRCodeSingleton::sigScanCodeFail);
        // Five reads would take 5 x 30 s.
        tqtest::TimingScale scale(30);
        QElapsedTimer clock;
        clock.start();
        press(2);
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(row(2)->form().label_value->text(), QString("上偏检验失败"));
        QCOMPARE(int(StatusSave::getInstance()->getProStatus().qrcodeCardChk[2]), 2);
    }

    // After a good left card, a scan the busy camera refuses fails the row:
    // the old code is cleared, never judged again.
    void busyCameraNeverPassesOldCode()
    {
        const QString card = drawCard("B197L", 3, QPoint(320, 240), "left");
        QVERIFY(!card.isEmpty());
        showInCamera(card);
        {
            tqtest::TimingScale scale(20);
            press(0);
        }
        QCOMPARE(row(0)->form().label_status->text(), QString("PASS"));
        QCOMPARE(camera()->lastCode, QString("B197L"));
        QTRY_VERIFY_WITH_TIMEOUT(!TestCamService::busy(), 30000);

        camera()->BeginBloodSession("busy");
        QSignalSpy failed(camera(), &QRCodeSingleton::sigScanCodeFail);
        tqtest::TimingScale scale(30);
        QElapsedTimer clock;
        clock.start();
        press(0);
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
        camera()->EndBloodSession("busy");
        QCOMPARE(failed.size(), 1);
        QCOMPARE(camera()->lastCode, QString());
        QCOMPARE(row(0)->form().label_value->text(), QString("左偏检验失败"));
        QCOMPARE(row(0)->form().label_status->text(), QString("FAIL"));
        QCOMPARE(int(StatusSave::getInstance()->getProStatus().qrcodeCardChk[0]), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!TestCamService::busy(), 30000);
    }

    // While the check runs the menu is disabled.
    void menuDisabledDuringCheck()
    {
        showInCamera(drawCard("B197M", 3, QPoint(320, 240), "centre"));
        bool enabledDuring = true;
        QString valueDuring;
        QTimer::singleShot(0, m_menu.get(), [&] {
            enabledDuring = m_menu->isEnabled();
            valueDuring = row(4)->form().label_value->text();
        });
        tqtest::TimingScale scale(20);
        press(4);
        QVERIFY(!enabledDuring);
        QCOMPARE(valueDuring, QString("标准检验中..."));
        QVERIFY(m_menu->isEnabled());
        QCOMPARE(row(4)->form().label_status->text(), QString("PASS"));
    }

    // No card in the slot: the message only; nothing scanned or stored.
    void noCardNoCheck()
    {
        TestVarSingleton::getInstance()->cardStatus = 0;
        QString text;
        bool enabledDuring = false;
        QTimer::singleShot(0, m_menu.get(), [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!okBoxText().isEmpty(), 30000);
            text = okBoxText();
            enabledDuring = m_menu->isEnabled();
            DialogSingleton::getInstance()->hideDlg();
        });
        QSignalSpy failed(camera(), &QRCodeSingleton::sigScanCodeFail);
        QSignalSpy code(camera(), &QRCodeSingleton::sigSendCode);
        press(1);
        QCOMPARE(text, QString("请插入检测卡再进行检验"));
        QVERIFY(enabledDuring);
        QCOMPARE(row(1)->form().label_status->text(), QString("NO"));
        QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()), bytesOf(patterned()));
        QVERIFY(!TestCamService::busy());
        QCOMPARE(failed.size() + code.size(), 0);
    }

    // The rows show the record's statuses when the page is built.
    void statusesFromRecord()
    {
        ProductionStatus s = patterned();
        const unsigned char statuses[9] = {1, 2, 0, 1, 1, 2, 0, 2, 1};
        std::memcpy(s.qrcodeCardChk, statuses, 9);
        QVERIFY(StatusSave::getInstance()->saveProStatus(s));
        QrcodeChkWidget page;
        const QString texts[] = {"NO", "PASS", "FAIL"};
        for (int i = 0; i < 9; ++i)
            QCOMPARE(page.findChild<StatusButton*>(kRows[i])->form().label_status->text(), texts[statuses[i]]);
    }
};

TQ_TEST_MAIN(TestQrcodeChk)
#include "tst_qrcodechk.moc"
