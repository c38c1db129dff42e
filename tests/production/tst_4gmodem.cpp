// The 4G modem test page against the simulated modem on its AT port: the
// three answers, a modem that names another operator or none, a silent or
// missing modem, replies too late for their own exchanges (of another
// command or of the same one, several in a row), a reply left over in the
// port, and the port open only while the page shows.

#include "TestSupport.h"
#include "modemsim.h"

#include "Widget/Setting/Production/_4gwidget.h"
#include "log/Log.h"

#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QTabWidget>

#include <memory>

namespace {

const QString kIccid = QStringLiteral("89860123456789012345");
const QString kMobile = QString::fromUtf8("已注册中国移动");
const QString kNoOperator = QString::fromUtf8("未注册运营商");

// The page as a tab of a menu, three levels below it like the production
// menu's tabs.
struct Menu
{
    QWidget menu;
    QTabWidget* tabs = nullptr;
    _4GWidget* page = nullptr;
    Menu()
    {
        menu.resize(800, 1064);
        tabs = new QTabWidget(&menu);
        page = new _4GWidget(nullptr);
        tabs->addTab(page, QStringLiteral("4G"));
        menu.show();
    }
    const Ui__4GWidget& ui() const { return page->form(); }
    // The three commands in the page's order: ICCID, operator, signal.
    QPushButton* button(int command) const
    {
        QPushButton* const buttons[] = {ui().pushButton_iccid, ui().pushButton_status, ui().pushButton_signal};
        return buttons[command];
    }
    QLabel* label(int command) const
    {
        QLabel* const labels[] = {ui().label_iccid, ui().label_status, ui().label_signal};
        return labels[command];
    }
};

QString sysroot() { return QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")); }

} // namespace

class Test4GModem : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ModemSimRunner> m_modem;

    void startModem()
    {
        m_modem = std::make_unique<ModemSimRunner>();
        QVERIFY(m_modem->start(sysroot()));
    }

private slots:
    void initTestCase() { spdlog_init(); }

    void cleanup()
    {
        m_modem.reset();
        QFile::remove(sysroot() + "/dev/ttyUSB3");
    }

    // Each button's answer beside it, from the modem's reply.
    void answers_data()
    {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QString>("iccid");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("signal");
        QTest::newRow("registered, signal 24") << QStringList() << kIccid << kMobile << "24 (10~31)";
        QTest::newRow("weak signal")
            << QStringList{"csq 9 0", "iccid 89860000000000000077"} << "89860000000000000077" << kMobile
            << "9 (10~31)";
        QTest::newRow("another operator") << QStringList{"operator CHINA UNICOM"} << kIccid << kNoOperator
                                          << "24 (10~31)";
        QTest::newRow("not registered") << QStringList{"operator none", "csq 99 99"} << kIccid << kNoOperator
                                        << "99 (10~31)";
    }
    void answers()
    {
        QFETCH(QStringList, controls);
        QFETCH(QString, iccid);
        QFETCH(QString, status);
        QFETCH(QString, signal);
        startModem();
        for (const QString& c : controls)
            m_modem->control(c);
        // Generous: the exchanges end with their replies.
        tqtest::TimingScale scale(20);
        Menu m;
        QVERIFY(m.page->serialPort() && m.page->serialPort()->isOpen());
        m.ui().pushButton_iccid->click();
        m.ui().pushButton_status->click();
        m.ui().pushButton_signal->click();
        QCOMPARE(m.ui().label_iccid->text(), iccid);
        QCOMPARE(m.ui().label_status->text(), status);
        QCOMPARE(m.ui().label_signal->text(), signal);
        QCOMPARE(m_modem->sim()->received(), (QStringList{"AT+QCCID", "AT+COPS?", "AT+CSQ"}));
        QVERIFY(m.menu.isEnabled());
    }

    // The menu is disabled while an exchange runs.
    void menuDisabledDuringExchange()
    {
        startModem();
        m_modem->control("silent on");
        tqtest::TimingScale scale(0.2);
        Menu m;
        bool enabledDuring = true;
        QTimer::singleShot(0, &m.menu, [&] { enabledDuring = m.menu.isEnabled(); });
        m.ui().pushButton_signal->click();
        QVERIFY(!enabledDuring);
        QVERIFY(m.menu.isEnabled());
    }

    // No reply within the wait, or no modem at all: the defaults.
    void silentOrMissingModem_data()
    {
        QTest::addColumn<bool>("modem");
        QTest::newRow("silent modem") << true;
        QTest::newRow("no modem") << false;
    }
    void silentOrMissingModem()
    {
        QFETCH(bool, modem);
        if (modem) {
            startModem();
            m_modem->control("silent on");
        }
        tqtest::TimingScale scale(0.2);
        const QString refused = "Can not open " + sysroot() + "/dev/ttyUSB3";
        const int before = tqtest::logText("main").count(refused);
        Menu m;
        QCOMPARE(tqtest::logText("main").count(refused) - before, modem ? 0 : 1);
        m.ui().pushButton_iccid->click();
        m.ui().pushButton_status->click();
        m.ui().pushButton_signal->click();
        QCOMPARE(m.ui().label_iccid->text(), QString());
        QCOMPARE(m.ui().label_status->text(), kNoOperator);
        QCOMPARE(m.ui().label_signal->text(), QString("0 (10~31)"));
        if (modem)
            QCOMPARE(m_modem->sim()->received().size(), 3);
    }

    // A reply that comes after its exchange gave up arrives in front of the
    // next command's reply; the next exchange shows its own answer.
    void lateReplyNotTakenAsNext_data()
    {
        QTest::addColumn<int>("late");
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("answer");
        QTest::newRow("operator before ICCID") << 1 << 0 << kIccid;
        QTest::newRow("ICCID before signal") << 0 << 2 << "24 (10~31)";
        QTest::newRow("operator before signal") << 1 << 2 << "24 (10~31)";
    }
    void lateReplyNotTakenAsNext()
    {
        QFETCH(int, late);
        QFETCH(int, next);
        QFETCH(QString, answer);
        startModem();
        Menu m;
        const QString defaults[] = {QString(), kNoOperator, "0 (10~31)"};
        m_modem->control("late");
        {
            tqtest::TimingScale scale(0.2);
            m.button(late)->click();
        }
        QCOMPARE(m.label(late)->text(), defaults[late]);
        {
            tqtest::TimingScale scale(20);
            m.button(next)->click();
        }
        QCOMPARE(m.label(next)->text(), answer);
    }

    // The late reply of the same command comes in front of that command's
    // own reply, at once or read alone first: the newer answer is shown.
    void lateReplyOfSameCommand_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("answer");
        QTest::newRow("signal, both replies at once") << 2 << 0 << "csq 9 0" << "9 (10~31)";
        QTest::newRow("signal, late reply read alone") << 2 << 300 << "csq 9 0" << "9 (10~31)";
        QTest::newRow("ICCID, late reply read alone")
            << 0 << 300 << "iccid 89860000000000000077" << "89860000000000000077";
        QTest::newRow("operator, late reply read alone") << 1 << 300 << "operator CHINA UNICOM" << kNoOperator;
    }
    void lateReplyOfSameCommand()
    {
        QFETCH(int, button);
        QFETCH(int, gapMs);
        QFETCH(QString, change);
        QFETCH(QString, answer);
        startModem();
        Menu m;
        const QString defaults[] = {QString(), kNoOperator, "0 (10~31)"};
        m_modem->control(QStringLiteral("late %1").arg(gapMs));
        {
            tqtest::TimingScale scale(0.2);
            m.button(button)->click();
        }
        QCOMPARE(m.label(button)->text(), defaults[button]);
        m_modem->control(change);
        {
            tqtest::TimingScale scale(20);
            m.button(button)->click();
        }
        QCOMPARE(m.label(button)->text(), answer);
        QCOMPARE(m_modem->sim()->received().size(), 2);
    }

    // Signal readings that come after their exchanges gave up, one to
    // three in a row, then one in time: each late exchange shows the
    // default and only the timely reading is shown, whether each late reply
    // is read with the next exchange, all of them with the timely one, or
    // the last ones wait in the port between exchanges.
    void lateRepliesDropped_data()
    {
        QTest::addColumn<QList<int>>("late");
        // Each late reply comes with the next exchange, or all of them with
        // the timely one, which follows them after gapMs.
        QTest::addColumn<bool>("allWithTimely");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("leftInPort");
        QTest::newRow("one late") << QList<int>{5} << false << 0 << false;
        QTest::newRow("two late") << QList<int>{5, 9} << false << 0 << false;
        QTest::newRow("three late") << QList<int>{5, 9, 13} << false << 0 << false;
        QTest::newRow("two late, at once with the timely one") << QList<int>{5, 9} << true << 0 << false;
        QTest::newRow("two late, read before the timely one") << QList<int>{5, 9} << true << 300 << false;
        QTest::newRow("three late, read before the timely one") << QList<int>{5, 9, 13} << true << 300 << false;
        QTest::newRow("one late, left in the port") << QList<int>{5} << false << 0 << true;
        QTest::newRow("two late, the last left in the port") << QList<int>{5, 9} << false << 0 << true;
        QTest::newRow("two late, both left in the port") << QList<int>{5, 9} << true << 0 << true;
    }
    void lateRepliesDropped()
    {
        QFETCH(QList<int>, late);
        QFETCH(bool, allWithTimely);
        QFETCH(int, gapMs);
        QFETCH(bool, leftInPort);
        startModem();
        Menu m;
        if (allWithTimely)
            m_modem->control("hold on");
        for (const int rssi : late) {
            m_modem->control(QStringLiteral("csq %1 99").arg(rssi));
            if (!allWithTimely)
                m_modem->control("late");
            {
                tqtest::TimingScale scale(0.2);
                m.ui().pushButton_signal->click();
            }
            QCOMPARE(m.ui().label_signal->text(), QString("0 (10~31)"));
        }
        if (allWithTimely)
            m_modem->control(QStringLiteral("hold off %1").arg(gapMs));
        if (leftInPort) {
            m_modem->control("release");
            QTRY_VERIFY_WITH_TIMEOUT(m.page->serialPort()->bytesAvailable() > 0, 30000);
        }
        m_modem->control("csq 17 99");
        {
            tqtest::TimingScale scale(20);
            m.ui().pushButton_signal->click();
        }
        QCOMPARE(m.ui().label_signal->text(), QString("17 (10~31)"));
        QCOMPARE(m_modem->sim()->received().size(), late.size() + 1);
    }

    // A reply whose final line does not come within the wait is read as
    // far as it came, also after a late one.
    void replyWithoutFinalLine_data()
    {
        QTest::addColumn<bool>("lateBefore");
        QTest::newRow("alone") << false;
        QTest::newRow("after a late reply") << true;
    }
    void replyWithoutFinalLine()
    {
        QFETCH(bool, lateBefore);
        startModem();
        Menu m;
        if (lateBefore) {
            m_modem->control("hold on");
            tqtest::TimingScale scale(0.2);
            m.ui().pushButton_signal->click();
        }
        m_modem->control("hold off");
        m_modem->control("silent on");
        // The modem stops after its information line; the wait runs out.
        QTimer::singleShot(0, &m.menu, [&] {
            m_modem->control("release");
            m_modem->control("say AT+CSQ\\r\\n+CSQ: 12,99\\r\\n");
        });
        {
            tqtest::TimingScale scale(3);
            m.ui().pushButton_signal->click();
        }
        QCOMPARE(m.ui().label_signal->text(), QString("12 (10~31)"));
    }

    // A reply left in the port from an earlier exchange is not taken as the
    // next command's.
    void leftoverReplyDropped()
    {
        startModem();
        Menu m;
        m_modem->control("say AT+CSQ\\r\\n+CSQ: 5,99\\r\\n\\r\\nOK\\r\\n");
        QTRY_VERIFY_WITH_TIMEOUT(m.page->serialPort()->bytesAvailable() > 0, 30000);
        tqtest::TimingScale scale(20);
        m.ui().pushButton_signal->click();
        QCOMPARE(m.ui().label_signal->text(), QString("24 (10~31)"));
    }

    // A modem that talks at length has only the start of its text logged.
    void longReplyLoggedShort()
    {
        startModem();
        m_modem->control("iccid " + QString(4000, QLatin1Char('8')));
        tqtest::TimingScale scale(20);
        Menu m;
        m.ui().pushButton_iccid->click();
        QCOMPARE(m.ui().label_iccid->text(), QString(4000, QLatin1Char('8')));
        QTRY_VERIFY_WITH_TIMEOUT(tqtest::logText("main").contains("rec:"), 30000);
        QVERIFY(!tqtest::logText("main").contains(QString(300, QLatin1Char('8'))));
    }

    // Open while shown, closed and gone while hidden, opened anew on the
    // next show; the answers stay.
    void portFollowsVisibility()
    {
        startModem();
        tqtest::TimingScale scale(20);
        Menu m;
        m.ui().pushButton_signal->click();
        QVERIFY(m.page->serialPort()->isOpen());
        auto* other = new QWidget;
        m.tabs->addTab(other, "other");
        m.tabs->setCurrentWidget(other);
        QVERIFY(!m.page->serialPort());
        m.tabs->setCurrentWidget(m.page);
        QVERIFY(m.page->serialPort() && m.page->serialPort()->isOpen());
        QCOMPARE(m.ui().label_signal->text(), QString("24 (10~31)"));
        m.ui().pushButton_status->click();
        QCOMPARE(m.ui().label_status->text(), kMobile);
    }
};

TQ_TEST_MAIN(Test4GModem)
#include "tst_4gmodem.moc"
