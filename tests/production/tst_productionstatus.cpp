// The production status record and the step rows: a first start without a
// file (every row "NO", one step later a 92-byte file), a short file
// filling the start, a long file ignored, the x100 scaling and the 16-bit
// clamp, a step that changes one byte leaving the other 91, a failed write
// shown and the old record kept, the file kept by the factory reset; a new
// row, out-of-range statuses, and the menu guard (a refused step never
// disables the menu, a step that ends early enables it again).

#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "Util/Production/iparamgeneration.h"
#include "Util/Production/productionstatus.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Setting/Production/paramcaliwidget.h"
#include "Widget/Setting/Production/paramcheckwidget.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "log/Log.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

QByteArray fileBytes()
{
    return tqtest::readFile(StatusSave::statusFile());
}

QByteArray bytesOf(const ProductionStatus& s)
{
    return QByteArray(reinterpret_cast<const char*>(&s), int(sizeof(s)));
}

ProductionStatus fromBytes(const QByteArray& b)
{
    ProductionStatus s;
    memcpy(&s, b.constData(), sizeof(s));
    return s;
}

// 92 distinct bytes, status bytes among them within 0..2.
QByteArray patterned()
{
    QByteArray b(92, '\0');
    for (int i = 0; i < 92; ++i)
        b[i] = char(i < 15 || i >= 83 ? i % 3 : 0x40 + i);
    return b;
}

OKInformationDialog* okBox()
{
    return qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
}

// Answers every shared box as it shows; its texts and the menu's state then.
struct Boxes : QObject
{
    explicit Boxes(QWidget* menu)
    {
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [this, menu] {
            OKInformationDialog* ok = okBox();
            if (!ok || !ok->isVisible())
                return;
            texts << ok->message();
            menuAtBox << menu->isEnabled();
            for (QAbstractButton* b : ok->findChildren<QAbstractButton*>())
                if (b->isVisible()) {
                    b->click();
                    break;
                }
        });
        poll.start();
    }
    QTimer poll;
    QStringList texts;
    QList<bool> menuAtBox;
};

// A calibration that passes, noting the menu's state when it runs.
class PassingCali : public IParamGeneration
{
public:
    explicit PassingCali(QWidget* menu) : m_menu(menu) {}
    CaliResult startPressureCali(QList<float>& averages) override
    {
        menuAtCall << m_menu->isEnabled();
        averages = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
        return {CaliOutcome::Passed, QString()};
    }
    CaliResult startNtcCali(float& difference) override
    {
        menuAtCall << m_menu->isEnabled();
        difference = 1.0f;
        return {CaliOutcome::Passed, QString()};
    }
    CaliResult startLedCali(int, QList<QPair<int, int> >&) override
    {
        menuAtCall << m_menu->isEnabled();
        return {CaliOutcome::Passed, QString()};
    }
    CaliResult startPumpPeriodCali(QList<QPair<QPair<int, int>, float> >&) override
    {
        menuAtCall << m_menu->isEnabled();
        return {CaliOutcome::Passed, QString()};
    }
    QList<bool> menuAtCall;

private:
    QWidget* m_menu;
};

} // namespace

class TestProductionStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void firstStartWithoutFile();
    void shortFileFillsTheStart();
    void longFileIgnored();
    void scaledAndClamped_data();
    void scaledAndClamped();
    void oneStepLeavesTheOtherBytes();
    void failedWriteShown();
    void keptByFactoryReset();
    void newRow();
    void outOfRangeStatusIgnored_data();
    void outOfRangeStatusIgnored();
    void storedValuesUnknownShowsFail();
    void guardTarget();
    void refusedStepNeverDisables();
    void earlyReturnEnables_data();
    void earlyReturnEnables();

private:
    QStringList badges() const;

    // A menu, a tab widget and the two pages: three levels up from a page
    // is the menu, as in the production menu. The shared boxes live on the
    // host, outside the menu.
    QWidget m_host;
    QWidget m_menu{&m_host};
    QTabWidget* m_tabs = nullptr;
    ParamCaliWidget* m_cali = nullptr;
    ParamCheckWidget* m_check = nullptr;
    PassingCali* m_driver = nullptr;
    std::unique_ptr<tqtest::TimingScale> m_timing;
};

void TestProductionStatus::initTestCase()
{
    spdlog_init();
    m_timing = std::make_unique<tqtest::TimingScale>(0.01);
    QVERIFY(QDir().mkpath(QFileInfo(StatusSave::statusFile()).absolutePath()));
    QVERIFY(!QFileInfo::exists(StatusSave::statusFile()));
    m_host.resize(800, 1280);
    m_menu.resize(800, 1064);
    DialogSingleton::getInstance()->init(&m_host);
    m_tabs = new QTabWidget(&m_menu);
    m_tabs->setGeometry(0, 0, 800, 931);
    // The first page built makes the keeper: no file yet.
    m_cali = new ParamCaliWidget;
    m_check = new ParamCheckWidget;
    m_tabs->addTab(m_cali, "cali");
    m_tabs->addTab(m_check, "check");
    m_driver = new PassingCali(&m_menu);
    m_cali->setParamGeneration(m_driver);
    m_host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_host));
}

void TestProductionStatus::cleanupTestCase()
{
    CheckCardThread::getInstance()->stopCheck();
    CheckCardThread::getInstance()->wait(10000);
    m_timing.reset();
    spdlog_deinit();
}

void TestProductionStatus::init()
{
    TestVarSingleton::getInstance()->cardStatus = 0;
    m_tabs->setCurrentIndex(0);
    m_driver->menuAtCall.clear();
}

QStringList TestProductionStatus::badges() const
{
    QStringList out;
    for (StatusButton* r : m_cali->findChildren<StatusButton*>())
        out << r->form().label_status->text();
    for (StatusButton* r : m_check->findChildren<StatusButton*>())
        out << r->form().label_status->text();
    return out;
}

void TestProductionStatus::firstStartWithoutFile()
{
    m_tabs->setCurrentIndex(1);
    m_tabs->setCurrentIndex(0);
    QCOMPARE(badges(), QStringList({"NO", "NO", "NO", "NO", "NO", "NO", "NO", "NO", "NO"}));
    QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()), QByteArray(92, '\0'));
    m_cali->form().widget_pressureCali->form().pushButton->click();
    QCOMPARE(m_driver->menuAtCall, QList<bool>{false});
    QByteArray expected(92, '\0');
    expected[0] = 1;
    QCOMPARE(fileBytes().toHex(), expected.toHex());
}

void TestProductionStatus::shortFileFillsTheStart()
{
    QVERIFY(StatusSave::getInstance()->saveProStatus(ProductionStatus()));
    const QByteArray start = QByteArray::fromHex("010201000201020100020101020001");
    QCOMPARE(start.size(), 15);
    QVERIFY(tqtest::writeFile(StatusSave::statusFile(), start));
    StatusSave::getInstance()->readStatusFile();
    QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()).toHex(), (start + QByteArray(77, '\0')).toHex());
    m_tabs->setCurrentIndex(1);
    m_tabs->setCurrentIndex(0);
    QCOMPARE(badges(), QStringList({"PASS", "FAIL", "PASS", "NO", "FAIL", "PASS", "FAIL", "PASS", "NO"}));
}

void TestProductionStatus::longFileIgnored()
{
    QVERIFY(StatusSave::getInstance()->saveProStatus(ProductionStatus()));
    QVERIFY(tqtest::writeFile(StatusSave::statusFile(), QByteArray(93, '\x01')));
    StatusSave::getInstance()->readStatusFile();
    QCOMPARE(bytesOf(StatusSave::getInstance()->getProStatus()), QByteArray(92, '\0'));
    m_cali->form().widget_pressureCali->form().pushButton->click();
    QCOMPARE(fileBytes().size(), 92);
    QCOMPARE(fileBytes().at(0), '\x01');
    QCOMPARE(fileBytes().mid(1), QByteArray(91, '\0'));
}

void TestProductionStatus::scaledAndClamped_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("scaled");
    QTest::addColumn<int>("clamped");
    QTest::newRow("1.239") << 1.239 << 123 << 1;
    QTest::newRow("-0.019") << -0.019 << -1 << 0;
    QTest::newRow("37.4567") << 37.4567 << 3745 << 37;
    // Hundredths of the value as shown, not of its binary error (4.2f is
    // 4.1999998, 3.3f is 3.2999999); still truncated, not rounded.
    QTest::newRow("3.3") << 3.3 << 330 << 3;
    QTest::newRow("4.2") << 4.2 << 420 << 4;
    QTest::newRow("37.4296") << 37.4296 << 3742 << 37;
    QTest::newRow("-4.2") << -4.2 << -420 << -4;
    QTest::newRow("0.29") << 0.29 << 29 << 0;
    QTest::newRow("327.67") << 327.67 << 32767 << 327;
    QTest::newRow("400") << 400.0 << 32767 << 400;
    QTest::newRow("-400") << -400.0 << -32768 << -400;
    QTest::newRow("40000") << 40000.0 << 32767 << 32767;
    QTest::newRow("-40000") << -40000.0 << -32768 << -32768;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0 << 0;
}

void TestProductionStatus::scaledAndClamped()
{
    QFETCH(double, value);
    QFETCH(int, scaled);
    QFETCH(int, clamped);
    QCOMPARE(int(productionScaled(value)), scaled);
    QCOMPARE(int(productionClamped(value)), clamped);
}

void TestProductionStatus::oneStepLeavesTheOtherBytes()
{
    QVERIFY(StatusSave::getInstance()->saveProStatus(fromBytes(patterned())));
    const QByteArray before = fileBytes();
    QCOMPARE(before, patterned());
    // The colour check's save: its copy, one field changed.
    ProductionStatus s = StatusSave::getInstance()->getProStatus();
    s.colorChk = StatusButton::BtnFail;
    QVERIFY(StatusSave::getInstance()->saveProStatus(s));
    const QByteArray after = fileBytes();
    QCOMPARE(after.size(), 92);
    QCOMPARE(after.left(9), before.left(9));
    QCOMPARE(after.at(9), '\x02');
    QCOMPARE(after.mid(10), before.mid(10));
    // A page step likewise.
    m_cali->form().widget_pressureCali->form().pushButton->click();
    QCOMPARE(fileBytes().at(0), '\x01');
    QCOMPARE(fileBytes().mid(1), after.mid(1));
}

void TestProductionStatus::failedWriteShown()
{
    ProductionStatus s;
    s.pressureCali = StatusButton::BtnFail;
    QVERIFY(StatusSave::getInstance()->saveProStatus(s));
    m_tabs->setCurrentIndex(1);
    m_tabs->setCurrentIndex(0);
    // The file cannot be written: a folder stands in its place. The step
    // could not be recorded as under way, so it does not run.
    QVERIFY(QFile::remove(StatusSave::statusFile()));
    QVERIFY(QDir().mkpath(StatusSave::statusFile()));
    m_cali->form().widget_pressureCali->form().pushButton->click();
    QVERIFY(QDir(StatusSave::statusFile()).removeRecursively());
    QCOMPARE(m_driver->menuAtCall, QList<bool>());
    const StatusButton* row = m_cali->form().widget_pressureCali;
    QCOMPARE(row->form().label_value->text(), QStringLiteral("保存失败"));
    QCOMPARE(row->form().label_status->text(), QStringLiteral("FAIL"));
    QCOMPARE(int(StatusSave::getInstance()->getProStatus().pressureCali), int(StatusButton::BtnFail));
    QVERIFY(tqtest::logText("main").contains("保存失败"));
    QVERIFY(m_menu.isEnabled());
}

void TestProductionStatus::keptByFactoryReset()
{
    tqtest::DatabaseTestRoot root;
    tqtest::TestDatabase db;
    setDbPauseMs(0);
    sqlInit(QStringLiteral("TQ310.db"));
    QVERIFY(QDir().mkpath(QFileInfo(StatusSave::statusFile()).absolutePath()));
    QVERIFY(StatusSave::getInstance()->saveProStatus(fromBytes(patterned())));
    QVERIFY(TQFileInterface::deviceFormatting(TQFileInterface::AfterReset::Reboot));
    QCOMPARE(fileBytes().toHex(), patterned().toHex());
}

void TestProductionStatus::newRow()
{
    StatusButton row;
    QCOMPARE(row.form().label_value->text(), QStringLiteral("默认"));
    QCOMPARE(row.form().label_status->text(), QStringLiteral("NO"));
    QVERIFY(row.form().label_status->styleSheet().contains("background-color: rgb(252, 233, 79);"));
}

void TestProductionStatus::outOfRangeStatusIgnored_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("4") << 4;
    QTest::newRow("-1") << -1;
}

void TestProductionStatus::storedValuesUnknownShowsFail()
{
    // A calibration that failed with the board's stored values not known
    // (status byte 3) is a failure on its row.
    StatusButton row;
    row.setStatus(3);
    QCOMPARE(row.form().label_status->text(), QStringLiteral("FAIL"));
    QCOMPARE(row.form().label_status->styleSheet(),
             QStringLiteral("background-color: rgb(239, 41, 41);") + StatusButton::baseStyle());
}

void TestProductionStatus::outOfRangeStatusIgnored()
{
    QFETCH(int, status);
    StatusButton row;
    row.setStatus(StatusButton::BtnPass);
    const QString style = row.form().label_status->styleSheet();
    QCOMPARE(style, QStringLiteral("background-color: rgb(115, 210, 22);") + StatusButton::baseStyle());
    row.setStatus(status);
    QCOMPARE(row.form().label_status->text(), QStringLiteral("PASS"));
    QCOMPARE(row.form().label_status->styleSheet(), style);
}

void TestProductionStatus::guardTarget()
{
    QWidget top;
    QWidget mid(&top);
    QWidget low(&mid);
    QWidget leaf(&low);
    {
        WidgetDisable g(&leaf, 3);
        QCOMPARE(g.target(), &top);
        QVERIFY(!top.isEnabled());
        QVERIFY(!leaf.isEnabled());
    }
    QVERIFY(top.isEnabled() && leaf.isEnabled());
    {
        // Past the top: nothing to disable.
        WidgetDisable g(&leaf, 4);
        QCOMPARE(g.target(), nullptr);
        QVERIFY(top.isEnabled());
    }
}

void TestProductionStatus::refusedStepNeverDisables()
{
    TestVarSingleton::getInstance()->cardStatus = 1;
    Boxes boxes(&m_menu);
    m_cali->form().widget_pressureCali->form().pushButton->click();
    QCOMPARE(boxes.texts, QStringList{"请拔卡再进行压力校准"});
    QCOMPARE(boxes.menuAtBox, QList<bool>{true});
    QVERIFY(m_driver->menuAtCall.isEmpty());
    QVERIFY(m_menu.isEnabled());
}

void TestProductionStatus::earlyReturnEnables_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    // No camera here: the four reads find no code.
    QTest::newRow("led card without code") << "led" << "LED校准卡错误" << "";
    // No board here: the card check gives up.
    QTest::newRow("pump card check fails") << "pump" << "泵周期校准,卡错误" << "E030:";
}

void TestProductionStatus::earlyReturnEnables()
{
    QFETCH(QString, step);
    QFETCH(QString, label);
    QFETCH(QString, box);
    TestVarSingleton::getInstance()->cardStatus = 1;
    // The menu's state while the step waits.
    QList<bool> waiting;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, this, [&] {
        const QString t = m_cali->form().label_status->text();
        if (t == "正在扫码..." || t == "泵周期校准,正在检卡")
            waiting << m_menu.isEnabled();
    });
    watch.start();
    Boxes boxes(&m_menu);
    StatusButton* row = step == "led" ? m_cali->form().widget_ledCali : m_cali->form().widget_pumpCali;
    row->form().pushButton->click();
    watch.stop();
    QCOMPARE(m_cali->form().label_status->text(), label);
    QVERIFY(!waiting.isEmpty());
    QVERIFY(!waiting.contains(true));
    QVERIFY(m_menu.isEnabled());
    QVERIFY(m_driver->menuAtCall.isEmpty());
    if (box.isEmpty()) {
        QCOMPARE(boxes.texts, QStringList());
    } else {
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().startsWith(box), qPrintable(boxes.texts.first()));
        QCOMPARE(boxes.menuAtBox, QList<bool>{false});
    }
}

TQ_TEST_MAIN(TestProductionStatus)
#include "tst_productionstatus.moc"
