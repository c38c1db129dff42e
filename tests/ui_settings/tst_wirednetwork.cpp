// The wired network page against the stand-in network tools: what showing
// does to the card by the stored method, the checks of OK in both methods
// and what they store, a static address that is never applied half-checked,
// failed address and route commands reported as failures, the switch to
// Wi-Fi, the details dialog and the DHCP run's end.

#include "QueueMarks.h"
#include "TestSupport.h"

#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Network/nettiming.h"
#include "Util/Network/wirednetcard.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "Widget/Setting/WiredNetwork/wirednetworkdetaildialog.h"
#include "Widget/Setting/WiredNetwork/wirednetworkwidget.h"
#include "log/Log.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

using namespace samplepages;

namespace {

// The default for a missing key. It differs from the empty text, so a gateway stored as "" reads
// back as "" and is told apart from a key that was never written.
const QString kNone = QStringLiteral("<none>");
// Milliseconds. An upper limit for waits that end as soon as their condition holds, so a large
// value slows down only failing runs.
constexpr int kWait = 10000;

QString ini(const QString& group, const QString& key)
{
    return Config::readIniPara(group, key, kNone, AppPaths::settingsFile());
}

void setIni(const QString& group, const QString& key, const QVariant& value)
{
    tqtest::writeIni(group, {key}, {value}, AppPaths::settingsFile());
}

// "ifconfig" as the board prints it, with or without "eth0" up and linked.
QByteArray ifconfigList(bool eth0Up)
{
    // The eth0 block is three lines of text and a blank one, and it comes first. setCard() cuts
    // its single-card answer by that count, so a line added here has to be added there too.
    QByteArray out;
    if (eth0Up)
        out += "eth0      Link encap:Ethernet  HWaddr 02:00:00:12:34:56  \n"
               "          inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0\n"
               "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1\n\n";
    // The loopback card is printed in both cases, so a list with eth0 down is still a well-formed,
    // non-empty answer.
    out += "lo        Link encap:Local Loopback  \n"
           "          inet addr:127.0.0.1  Mask:255.0.0.0\n"
           "          UP LOOPBACK RUNNING  MTU:65536  Metric:1\n\n";
    return out;
}

// The stand-in tools' answers: a folder per tool, a file per argument list.
class Tools
{
public:
    Tools()
    {
        m_dir = AppPaths::sysPath(QStringLiteral("/fake-answers"));
        // Without this, a failing command or a "_.1" answer set up by one test would still be
        // served in the next.
        QDir(m_dir).removeRecursively();
        // The stand-ins count the calls per argument list beside their log.
        const QFileInfo log(qEnvironmentVariable("TQ310_FAKEBIN_LOG"));
        // An answer such as "_.1" is picked by the number of the call, so the counts have to start
        // again for each test; otherwise the first call of a new test would not be counted as the
        // first.
        for (const QString& f : log.dir().entryList({log.fileName() + ".count.*"}, QDir::Files))
            QFile::remove(log.dir().filePath(f));
        qputenv("TQ310_FAKE_IFCONFIG_ANSWERS", (m_dir + "/ifconfig").toUtf8());
        qputenv("TQ310_FAKE_IP_ANSWERS", (m_dir + "/ip").toUtf8());
        setCard(true);
        answer("ip", "route_show",
               "default via 192.168.1.254 dev eth0 \n192.168.1.0/24 dev eth0 scope link  src 192.168.1.20 \n");
    }
    // Also unsets the two variables that tests set by themselves. A failed comparison leaves a
    // test function at once, so unsetting them only at the end of the test would let them reach
    // the next one.
    ~Tools()
    {
        qunsetenv("TQ310_FAKE_IFCONFIG_ANSWERS");
        qunsetenv("TQ310_FAKE_IP_ANSWERS");
        qunsetenv("TQ310_FAKE_ROUTE_EXIT");
        qunsetenv("TQ310_FAKE_UDHCPC_SLEEP");
    }
    // The key is the argument list joined by underscores, or a lone "_" for a call without
    // arguments: "ip route show" is answered by ip/route_show. A failed QVERIFY here marks the
    // test as failed but returns only from this helper.
    void answer(const QString& tool, const QString& key, const QByteArray& text)
    {
        QVERIFY(tqtest::writeFile(m_dir + "/" + tool + "/" + key, text));
    }
    void setCard(bool up)
    {
        answer("ifconfig", "_", ifconfigList(up));
        // Asking for one card gives only its own block: the first four pieces of the split list
        // are the three text lines and the blank line, and loopback is left out.
        answer("ifconfig", "eth0", up ? ifconfigList(true).split('\n').mid(0, 4).join('\n') : QByteArray());
    }
    // The first plain "ifconfig" finds the card down, later ones up.
    void cardDownAtFirst() { answer("ifconfig", "_.1", ifconfigList(false)); }
    // Replaces the answer for one exact argument list: nothing on standard output, the message in
    // ".err" and the exit code in ".exit". Other ifconfig calls keep their answers, so the page
    // can still list the card.
    void failAddressCommand(const QString& key)
    {
        answer("ifconfig", key, "");
        answer("ifconfig", key + ".err", "SIOCSIFADDR: Operation not permitted");
        answer("ifconfig", key + ".exit", "1");
    }

private:
    QString m_dir;
};

// The calls of one tool whose arguments begin as given.
int calls(const QString& tool, const QStringList& prefix)
{
    int n = 0;
    for (const QStringList& args : tqtest::ToolCalls::of(tool))
        if (args.mid(0, prefix.size()) == prefix)
            ++n;
    return n;
}

} // namespace

// One page and one host serve all the tests, so widget state carries over from test to test. What
// has to be fresh is renewed by init(): the settings file, the log of tool calls and the tools'
// answers. A test first writes its settings and answers, then shows the page, and last compares
// messages, calls and stored keys.
class TestWiredNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        // The DHCP worker's waits for the card and the client, shortened.
        NetTiming::setScale(0.5);
        // The host is the parent, so Qt's ownership deletes the page and m_page is never deleted
        // here.
        m_page = new WiredNetworkWidget(&m_host);
        m_page->setGeometry(0, 0, 800, 1064);
        m_host.add(BaseWidget::WiredNetworkPage, m_page);
        m_host.show();
    }
    void cleanupTestCase()
    {
        // The worker must have finished before logging is shut down, since it runs beside the
        // test's own thread.
        WiredNetCard::getInstance()->wait();
        spdlog_deinit();
    }

    // The order matters: the page is hidden and the worker finished, then what they queued is
    // delivered, and only then are the settings, the call log and the answers renewed. Done
    // earlier, a late event could write into the state of the new test.
    void init()
    {
        m_host.hideAll();
        WiredNetCard::getInstance()->wait();
        QCoreApplication::processEvents();
        // failedSettingsWriteIsNoSuccess() puts a folder in place of the settings file and may
        // leave early on a failure. QFile::remove() does not remove a folder, and rmdir() does
        // nothing to a plain file, so both are called.
        QDir().rmdir(AppPaths::settingsFile());
        QFile::remove(AppPaths::settingsFile());
        tqtest::ToolCalls::clear();
        m_tools.reset(new Tools);
    }
    // The wait compares the number of client calls with the number of "killall udhcpc" calls,
    // which go in pairs, one of each per run. A test without a DHCP run has 0 on both sides and
    // passes at once.
    void cleanup()
    {
        m_host.hideAll();
        WiredNetCard::getInstance()->wait();
        // A DHCP client the worker stopped waiting for has still to log its
        // call before the next test counts calls.
        QTRY_COMPARE_WITH_TIMEOUT(calls("udhcpc", {}), calls("killall", {"udhcpc"}), kWait);
        QCoreApplication::processEvents();
        // Emptied here and not left to init(): reset(new Tools) builds the new object before it
        // destroys the old one, whose destructor would then unset the variables the new one had
        // just set.
        m_tools.reset();
    }

    // Needs no showing of the page. isHidden() tells whether a widget itself was hidden, while
    // isVisible() would be false for each widget of a page that is not on screen and would prove
    // nothing.
    void formTexts()
    {
        const auto& f = m_page->form();
        QCOMPARE(f.label_8->text(), QString("网络设置"));
        QCOMPARE(f.label_type->text(), QString("网络方式"));
        QCOMPARE(f.comboBox_networkType->itemText(0), QString("有线"));
        QCOMPARE(f.comboBox_networkType->itemText(1), QString("无线"));
        QCOMPARE(f.radioButton_AutoIP->text(), QString("自动"));
        QCOMPARE(f.radioButton_UseIP->text(), QString("手动"));
        QCOMPARE(f.labelIP_warning->text(), QString("请输入IP地址"));
        QCOMPARE(f.labelNetmask_warning->text(), QString("请输入子网掩码"));
        QCOMPARE(f.pushButton_back->caption(), QString("返回"));
        QCOMPARE(f.pushButton_detail->caption(), QString("详细信息"));
        QCOMPARE(f.pushButton_OK->focusPolicy(), Qt::NoFocus);
        // The name servers are never offered.
        for (QWidget* w : {static_cast<QWidget*>(f.widget_dnsType), static_cast<QWidget*>(f.radioButton_AutoDNS),
                           static_cast<QWidget*>(f.radioButton_UseDNS), static_cast<QWidget*>(f.widget_dns1),
                           static_cast<QWidget*>(f.widget_dns2), static_cast<QWidget*>(f.label_dns1),
                           static_cast<QWidget*>(f.label_dns2)})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    }

    // No method stored: automatic, "保存", and a card found down is brought
    // up and given an address by DHCP.
    void firstShowingBringsTheCardUp_data()
    {
        QTest::addColumn<bool>("cardDown");
        QTest::newRow("card down") << true;
        QTest::newRow("card up") << false;
    }
    void firstShowingBringsTheCardUp()
    {
        QFETCH(bool, cardDown);
        if (cardDown)
            m_tools->cardDownAtFirst();
        // Set up before the showing, so that a run started by it cannot end unnoticed.
        QSignalSpy ends(WiredNetCard::getInstance(), &WiredNetCard::sigDhcpEnd);
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        const auto& f = m_page->form();
        QVERIFY(f.radioButton_AutoIP->isChecked());
        QCOMPARE(f.pushButton_OK->caption(), QString("保存"));
        QVERIFY(!f.widget_ip->isEnabled());
        // In the "card down" row only the first listing reports the card as missing and later ones
        // find it up, so the page is expected to bring it up exactly once.
        QCOMPARE(calls("ifconfig", {"eth0", "up"}), cardDown ? 1 : 0);
        if (cardDown) {
            QVERIFY(tqtest::waitForSignals(ends, 1, kWait));
            // The client may outlive the worker's wait on a loaded machine.
            QTRY_COMPARE_WITH_TIMEOUT(calls("udhcpc", {"-i", "eth0"}), 1, kWait);
        } else {
            // A run asked for now or by anything the showing queued would
            // have ended with its signal by the time the worker is done.
            QVERIFY(tqtest::passQueue(m_page));
            // The queue is passed before this wait because a queued request starts the worker only
            // when it is delivered. Waiting first could return before the run had begun, and the
            // zero counts below would mean nothing.
            QVERIFY(WiredNetCard::getInstance()->wait(kWait));
            QCOMPARE(ends.count(), 0);
            QCOMPARE(calls("udhcpc", {}), 0);
        }
        // Showing the page with no stored method selects the automatic one on screen but does not
        // write that choice to the file.
        QCOMPARE(ini("Ethernet", "ipMethodType"), kNone);
        QVERIFY(m_host.requests.isEmpty());
    }

    // A stored manual method applies the stored address on the first
    // showing; a stored address that is missing or wrong is never applied,
    // so the address that works stays.
    void storedManualMethod_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gw");
        QTest::addColumn<bool>("applied");
        QTest::newRow("complete") << "10.0.0.5" << "255.255.255.0" << "10.0.0.1" << true;
        QTest::newRow("no gateway") << "10.0.0.5" << "255.255.255.0" << "" << true;
        QTest::newRow("nothing stored") << "" << "" << "" << false;
        QTest::newRow("bad address") << "256.1.1.1" << "255.255.255.0" << "10.0.0.1" << false;
        QTest::newRow("bad mask") << "10.0.0.5" << "255.255.255" << "10.0.0.1" << false;
    }
    void storedManualMethod()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        QFETCH(QString, gw);
        QFETCH(bool, applied);
        setIni("Ethernet", "ipMethodType", 1);
        // With "nothing stored" the three address keys are left out altogether, whereas "no
        // gateway" writes an empty gw. The two rows thus cover a missing address and an address
        // without a gateway.
        if (!ip.isEmpty())
            tqtest::writeIni("Ethernet", {"ip", "mask", "gw"}, {ip, mask, gw}, AppPaths::settingsFile());
        {
            // As the form starts.
            const QSignalBlocker blocker(m_page->form().radioButton_AutoIP);
            // The page is shared, so an earlier test may have left the manual button checked.
            // Blocking the signals changes the button without running the handlers that would
            // start a DHCP run, and the inner scope lifts the block before the page is shown.
            m_page->form().radioButton_AutoIP->setChecked(true);
        }
        tqtest::ToolCalls::clear();
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        const auto& f = m_page->form();
        QVERIFY(f.radioButton_UseIP->isChecked());
        QCOMPARE(f.pushButton_OK->caption(), QString("连接"));
        QVERIFY(f.widget_ip->isEnabled());
        QVERIFY(f.widget_gw->isEnabled());
        // "complete" gives one address command, one flush and one route. "no gateway" gives the
        // first two only. "bad mask" gives none of them although its address and gateway are
        // valid, which shows that the address is checked as a whole before the first command runs.
        QCOMPARE(calls("ifconfig", {"eth0", ip, "netmask", mask}), applied ? 1 : 0);
        QCOMPARE(calls("ip", {"addr", "flush"}), applied ? 1 : 0);
        QCOMPARE(calls("route", {"add", "default", "gw", gw, "eth0"}), applied && !gw.isEmpty() ? 1 : 0);
        QCOMPARE(calls("udhcpc", {}), 0);

        // Later showings only display what the card has.
        m_host.switchTo(BaseWidget::SettingPage);
        // Forgets the calls of the first showing, so that the zeros below speak of the second one
        // alone.
        tqtest::ToolCalls::clear();
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        QCOMPARE(calls("ifconfig", {"eth0", ip, "netmask", mask}), 0);
        QCOMPARE(calls("ip", {"addr", "flush"}), 0);
    }

    void manualOkChecksAddressAndMask_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("ipWarning");
        QTest::addColumn<bool>("maskWarning");
        QTest::newRow("nothing") << "..." << "..." << true << true;
        QTest::newRow("no address") << "..." << "255.255.255.0" << true << false;
        QTest::newRow("no mask") << "192.168.1.20" << "..." << false << true;
        QTest::newRow("256.1.1.1") << "256.1.1.1" << "255.255.255.0" << true << false;
        QTest::newRow("half mask") << "192.168.1.20" << "255.255.." << false << true;
    }
    void manualOkChecksAddressAndMask()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        QFETCH(bool, ipWarning);
        QFETCH(bool, maskWarning);
        // Leaves no settings file behind, so the kNone checks further down prove that OK itself
        // wrote nothing.
        showManual();
        const auto& f = m_page->form();
        enterAddress(f.widget_ip, ip);
        enterAddress(f.widget_mask, mask);
        // A valid gateway in each row, so that only the address and the mask can stop OK.
        enterAddress(f.widget_gw, "192.168.1.254");
        tqtest::ToolCalls::clear();
        // Empty text means that no message box came up: a bad address or mask is reported by the
        // labels beside the entries instead.
        QCOMPARE(clickReadingOkBox(f.pushButton_OK), QString());
        QCOMPARE(!f.labelIP_warning->isHidden(), ipWarning);
        QCOMPARE(!f.labelNetmask_warning->isHidden(), maskWarning);
        // Nothing reached the card or the file.
        QCOMPARE(calls("ifconfig", {"eth0"}), 0);
        QCOMPARE(calls("route", {}), 0);
        QCOMPARE(calls("ip", {"addr"}), 0);
        QCOMPARE(ini("Ethernet", "ipMethodType"), kNone);
        QCOMPARE(ini("Ethernet", "ip"), kNone);
        QVERIFY(f.pushButton_OK->isEnabled());

        // The warning goes as soon as the entry holds a valid address.
        enterAddress(f.widget_ip, "192.168.1.20");
        enterAddress(f.widget_mask, "255.255.255.0");
        QVERIFY(f.labelIP_warning->isHidden());
        QVERIFY(f.labelNetmask_warning->isHidden());
    }

    // What the card's commands answer decides the message; only a whole
    // success is stored and reported as saved.
    void manualOkAppliesTheAddress_data()
    {
        QTest::addColumn<QString>("gw");
        QTest::addColumn<QString>("failing"); // "", "address" or "route"
        QTest::addColumn<QString>("message");
        QTest::newRow("with gateway") << "192.168.1.254" << "" << "保存成功";
        QTest::newRow("empty gateway") << "..." << "" << "保存成功";
        QTest::newRow("address command fails") << "192.168.1.254" << "address" << "网络参数设置失败";
        QTest::newRow("route command fails") << "192.168.1.254" << "route" << "网络参数设置失败";
        QTest::newRow("half gateway") << "192.168.." << "" << "网络参数设置失败";
    }
    void manualOkAppliesTheAddress()
    {
        QFETCH(QString, gw);
        QFETCH(QString, failing);
        QFETCH(QString, message);
        showManual();
        const auto& f = m_page->form();
        // The key must match the command for the address entered below, argument by argument. With
        // another address the failure would not take effect.
        if (failing == "address")
            m_tools->failAddressCommand("eth0_192.168.1.20_netmask_255.255.255.0");
        if (failing == "route")
            qputenv("TQ310_FAKE_ROUTE_EXIT", "7");
        enterAddress(f.widget_ip, "192.168.1.20");
        enterAddress(f.widget_mask, "255.255.255.0");
        enterAddress(f.widget_gw, gw);
        tqtest::ToolCalls::clear();
        QCOMPARE(clickReadingOkBox(f.pushButton_OK), message);
        // "..." is four empty parts and counts as no gateway. It is stored as an empty text, not
        // left out, so the success branch expects "" and not kNone.
        const QString gwText = gw == "..." ? QString() : gw;
        const bool wholeGateway = gwText.isEmpty() || gwText == "192.168.1.254";
        // "192.168.." is neither empty nor complete, so not even the address command may run,
        // though address and mask are valid: a bad gateway is found before the card is touched.
        QCOMPARE(calls("ifconfig", {"eth0", "192.168.1.20", "netmask", "255.255.255.0"}), wholeGateway ? 1 : 0);
        // The route follows the address. If the address command fails, no route is tried; if the
        // route fails, it was called once and its exit code 7 alone turns the result into a
        // failure.
        QCOMPARE(calls("route", {"add", "default", "gw"}), gwText == "192.168.1.254" && failing != "address" ? 1 : 0);
        if (message == "保存成功") {
            QCOMPARE(ini("Ethernet", "ipMethodType"), QString("1"));
            QCOMPARE(ini("Ethernet", "ip"), QString("192.168.1.20"));
            QCOMPARE(ini("Ethernet", "mask"), QString("255.255.255.0"));
            QCOMPARE(ini("Ethernet", "gw"), gwText);
        } else {
            // A failure leaves all the keys unwritten, the address included, even in the "route"
            // row where the address command had already succeeded.
            QCOMPARE(ini("Ethernet", "ipMethodType"), kNone);
            QCOMPARE(ini("Ethernet", "ip"), kNone);
            QCOMPARE(ini("Ethernet", "gw"), kNone);
        }
        QVERIFY(f.pushButton_OK->isEnabled());
        QVERIFY(m_host.requests.isEmpty());
    }

    void automaticOk_data()
    {
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("stored");
        QTest::newRow("address shown") << true << true << "" << "0";
        QTest::newRow("no address, OK") << false << true << "未获取到IP地址，是否保存" << "0";
        QTest::newRow("no address, Cancel") << false << false << "未获取到IP地址，是否保存" << kNone;
    }
    void automaticOk()
    {
        QFETCH(bool, address);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(QString, stored);
        // With no stored method and the card up, this showing selects the automatic method and
        // starts no run. Waiting and passing events lets it settle before the address entry is set
        // by hand.
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        WiredNetCard::getInstance()->wait();
        QCoreApplication::processEvents();
        const auto& f = m_page->form();
        // Whether OK asks its question depends on the address in this entry, so clearing or
        // filling it chooses the case without changing the tools' answers.
        f.widget_ip->clear();
        if (address)
            f.widget_ip->setIp("192.168.1.20");
        tqtest::ToolCalls::clear();
        QSignalSpy ends(WiredNetCard::getInstance(), &WiredNetCard::sigDhcpEnd);
        QString seenBox;
        // A success box follows only if the user agrees or is not asked. In the Cancel row no
        // handler is installed, because it would wait for a box that never comes.
        if (answer)
            onOkBox([&] {
                seenBox = okBoxText();
                pressOk();
            });
        QCOMPARE(clickAnsweringQuestion(f.pushButton_OK, answer), question);
        QCOMPARE(seenBox, answer ? QString("保存成功") : QString());
        // No message box may be left open, which in the Cancel row also shows that no success was
        // reported.
        QVERIFY(okBoxText().isEmpty());
        QCOMPARE(ini("Ethernet", "ipMethodType"), stored);
        // OK starts no DHCP run of its own: one would have ended with its
        // signal by the time the worker is done.
        QVERIFY(tqtest::passQueue(m_page));
        QVERIFY(WiredNetCard::getInstance()->wait(kWait));
        QCOMPARE(ends.count(), 0);
        QCOMPARE(calls("udhcpc", {}), 0);
        QCOMPARE(calls("killall", {}), 0);
    }

    // The field being typed in has its focus and selection back after the
    // message box.
    void okGivesTheFocusBack_data()
    {
        QTest::addColumn<int>("selectFrom"); // -1: only the cursor
        QTest::newRow("cursor") << -1;
        QTest::newRow("selection") << 0;
    }
    void okGivesTheFocusBack()
    {
        QFETCH(int, selectFrom);
        showManual();
        const auto& f = m_page->form();
        // A widget has the keyboard focus only in the active window, so without this hasFocus()
        // would stay false.
        QApplication::setActiveWindow(&m_host);
        enterAddress(f.widget_ip, "192.168.1.20");
        enterAddress(f.widget_mask, "255.255.255.0");
        // The parts are numbered from 1, so this is the third "255" of the mask and not the final
        // "0". Selecting two characters from position 0 gives "25", which is compared after the
        // box has closed.
        QLineEdit* edit = f.widget_mask->octet(3);
        edit->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        if (selectFrom >= 0)
            edit->setSelection(selectFrom, 2);
        else
            edit->setCursorPosition(1);
        // Makes OK end with a box. The test enters no gateway itself, so this relies on the entry
        // already holding one after showManual(): with an empty gateway no route command runs.
        qputenv("TQ310_FAKE_ROUTE_EXIT", "7");
        QString seen;
        onOkBox([&] {
            seen = okBoxText();
            // The box takes the focus while it shows.
            okBox()->setFocus(Qt::OtherFocusReason);
            pressOk();
        });
        // Returns only after the handler has closed the box, so "seen" is filled by the next line
        // and the references held by the handler are still valid.
        f.pushButton_OK->click();
        QCOMPARE(seen, QString("网络参数设置失败"));
        QVERIFY(edit->hasFocus());
        // Focus alone is not enough: a line edit that gets it back could have lost its selection
        // or moved its cursor, so both are compared.
        if (selectFrom >= 0) {
            QCOMPARE(edit->selectionStart(), selectFrom);
            QCOMPARE(edit->selectedText(), QString("25"));
        } else {
            QVERIFY(!edit->hasSelectedText());
            QCOMPARE(edit->cursorPosition(), 1);
        }
        QVERIFY(f.pushButton_OK->isEnabled());
    }

    void failedSettingsWriteIsNoSuccess()
    {
        showManual();
        const auto& f = m_page->form();
        enterAddress(f.widget_ip, "192.168.1.20");
        enterAddress(f.widget_mask, "255.255.255.0");
        // A folder cannot be created while a file of the same name exists, so the file goes first.
        QFile::remove(AppPaths::settingsFile());
        QVERIFY(QDir().mkpath(AppPaths::settingsFile())); // a folder where the file should be
        QCOMPARE(clickReadingOkBox(f.pushButton_OK), QString("保存失败"));
        QDir().rmdir(AppPaths::settingsFile());
    }

    // The manual method and its address are stored together: a write
    // refused at any one of the four keys is "保存失败" and leaves the file
    // byte for byte as it was; otherwise all four are stored.
    void refusedKeyStoresNoKey_data()
    {
        QTest::addColumn<QString>("refused"); // empty: the write goes through
        QTest::newRow("none refused") << QString();
        for (const char* key : {"ipMethodType", "ip", "mask", "gw"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void refusedKeyStoresNoKey()
    {
        QFETCH(QString, refused);
        showManual();
        const auto& f = m_page->form();
        // Written after showManual(), which removes the file. Each of the four old values differs
        // from the one OK would store (0 and 1 for the method, for instance), so a single key that
        // slipped through would show.
        tqtest::writeIni("Ethernet", {"ipMethodType", "ip", "mask", "gw"}, {0, "10.0.0.5", "255.0.0.0", "10.0.0.1"},
                         AppPaths::settingsFile());
        enterAddress(f.widget_ip, "192.168.1.20");
        enterAddress(f.widget_mask, "255.255.255.0");
        enterAddress(f.widget_gw, "192.168.1.254");
        const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
        // The hook says yes when the keys just written include the refused one, and the write then
        // fails. In the row without a refused key it always says no and the write goes through.
        Config::setIniWriteDiePoint([refused](const Config::IniWrite& w) {
            return !refused.isEmpty() && w.part == Config::IniWritePart::KeysWritten && w.keys.contains(refused);
        });
        // Lifts the hook even when a comparison leaves the function early; otherwise later tests
        // would have their writes refused.
        const auto reset = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
        const QString shown = clickReadingOkBox(f.pushButton_OK);
        Config::setIniWriteDiePoint({});
        const QStringList stored = {ini("Ethernet", "ipMethodType"), ini("Ethernet", "ip"), ini("Ethernet", "mask"),
                                    ini("Ethernet", "gw")};
        if (refused.isEmpty()) {
            QCOMPARE(shown, QString("保存成功"));
            QCOMPARE(stored, QStringList({"1", "192.168.1.20", "255.255.255.0", "192.168.1.254"}));
        } else {
            QCOMPARE(shown, QString("保存失败"));
            // Compares the raw bytes, because values that read back the same could still hide a
            // file that was rewritten with another order or added lines.
            QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), before);
            QCOMPARE(stored, QStringList({"0", "10.0.0.5", "255.0.0.0", "10.0.0.1"}));
        }
        QVERIFY(f.pushButton_OK->isEnabled());
    }

    void choosingWifi()
    {
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        const auto& f = m_page->form();
        QCOMPARE(f.comboBox_networkType->currentIndex(), 0);
        QVERIFY(f.comboBox_networkType->isEnabled());
        // A worker still busy from the showing could add its calls after the log is cleared and
        // mix them with those of the switch.
        WiredNetCard::getInstance()->wait();
        tqtest::ToolCalls::clear();
        // The signal for the new index is handled within this call, so the effects can be compared
        // at once without waiting.
        f.comboBox_networkType->setCurrentIndex(1);
        QCOMPARE(calls("ifconfig", {"eth0", "down"}), 1);
        QCOMPARE(ini("Network", "NetworkPage"), QString("1"));
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::WirelessNetworkPage});
        // Back on the page, the box shows the wired network again.
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        QCOMPARE(f.comboBox_networkType->currentIndex(), 0);
        // Still the single request from before: setting the box back to the wired network during
        // the showing is not taken for a user's choice.
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::WirelessNetworkPage});
    }

    void wifiDisabledLocksTheType()
    {
        // Written before the showing, so that the page has the setting when it prepares the box.
        setIni("AreaConfig", "WifiEnable", false);
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        QVERIFY(!m_page->form().comboBox_networkType->isEnabled());
        QCOMPARE(m_page->form().comboBox_networkType->currentText(), QString("有线"));
    }

    void backStoresNothing()
    {
        showManual();
        const auto& f = m_page->form();
        enterAddress(f.widget_ip, "192.168.1.30");
        f.pushButton_back->click();
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::SettingPage});
        QCOMPARE(ini("Ethernet", "ip"), kNone);
        QCOMPARE(ini("Ethernet", "ipMethodType"), kNone);
    }

    // The details follow the selected button, not the stored method.
    void detailsDialog_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("selectManual");
        QTest::addColumn<QString>("dhcp");
        QTest::newRow("automatic") << 0 << false << "是";
        QTest::newRow("manual") << 1 << true << "否";
        QTest::newRow("stored automatic, manual selected") << 0 << true << "否";
    }
    void detailsDialog()
    {
        QFETCH(int, stored);
        QFETCH(bool, selectManual);
        QFETCH(QString, dhcp);
        setIni("Ethernet", "ipMethodType", stored);
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        WiredNetCard::getInstance()->wait();
        QCoreApplication::processEvents();
        const auto& f = m_page->form();
        if (selectManual)
            f.radioButton_UseIP->click();
        QString ip, mask, gw, mac;
        // Address, mask and hardware address are expected as the card object reports them. The
        // gateway it returns is not used: the dialog's value is compared with the routing table's
        // answer instead.
        WiredNetCard::getInstance()->getWiredInfo(ip, mask, gw, mac);
        WiredNetworkDetailDialog* dlg = m_page->detailDialog();
        QStringList seen;
        // Queued before the click, because the click does not return while the dialog is open. The
        // dialog's own event loop runs this, reads the cells while they are filled and presses OK.
        // "seen" outlives it, since the click blocks this function.
        QTimer::singleShot(0, dlg, [&] {
            QVERIFY(dlg->isVisible());
            for (QLabel* cell : dlg->valueCells())
                seen << cell->text();
            dlg->findChild<QAbstractButton*>("pushButton_OK")->click();
        });
        // A click on a disabled button does nothing, so the button is enabled whatever state the
        // showing left it in.
        f.pushButton_detail->setEnabled(true);
        f.pushButton_detail->click(); // modal until its OK
        QVERIFY(!dlg->isVisible());
        // Checked before the single values, since at() on a shorter list would abort the program.
        QCOMPARE(seen.size(), 5);
        QCOMPARE(seen.at(0), dhcp);
        QCOMPARE(seen.at(1), mac);
        QCOMPARE(seen.at(2), ip);
        QCOMPARE(seen.at(3), mask);
        QCOMPARE(seen.at(4), QString("192.168.1.254")); // from the routing table
        for (QLabel* cell : dlg->valueCells())
            QCOMPARE(cell->text(), QString()); // emptied on hiding
    }

    void detailTableTakesFiveValues()
    {
        WiredNetworkDetailDialog* dlg = m_page->detailDialog();
        // Four values are too few, so no cell is filled, not even the first four. The list of six
        // below fills the five cells and drops its last value.
        dlg->setTableMessage({"a", "b", "c", "d"});
        for (QLabel* cell : dlg->valueCells())
            QCOMPARE(cell->text(), QString());
        dlg->setTableMessage({"是", "02:00:00:12:34:56", "192.168.1.20", "255.255.255.0", "192.168.1.254", "x"});
        QStringList values;
        for (QLabel* cell : dlg->valueCells())
            values << cell->text();
        QCOMPARE(values, QStringList({"是", "02:00:00:12:34:56", "192.168.1.20", "255.255.255.0", "192.168.1.254"}));
        // Leaving the page hides the dialog.
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        dlg->show();
        m_host.switchTo(BaseWidget::SettingPage);
        QVERIFY(!dlg->isVisible());
    }

    // The manual choice waits for the DHCP run the automatic one started,
    // whoever started it.
    void manualChoiceWaitsForDhcp()
    {
        // The manual method without a stored address: the page opens on the manual button but
        // applies nothing, so the DHCP run seen below comes from the click alone.
        setIni("Ethernet", "ipMethodType", 1);
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        const auto& f = m_page->form();
        QSignalSpy ends(WiredNetCard::getInstance(), &WiredNetCard::sigDhcpEnd);
        f.radioButton_AutoIP->click();
        QCOMPARE(f.pushButton_OK->caption(), QString("保存"));
        QVERIFY(!f.radioButton_UseIP->isEnabled());
        QVERIFY(!f.widget_ip->isEnabled());
        QVERIFY(tqtest::waitForSignals(ends, 1, kWait));
        // Polled, because the button may be enabled only when the page handles the end of the run,
        // which can be later than the spy's record of the signal.
        QTRY_VERIFY_WITH_TIMEOUT(f.radioButton_UseIP->isEnabled(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(calls("udhcpc", {"-i", "eth0"}), 1, kWait);
        QCOMPARE(ini("Ethernet", "ipMethodType"), QString("1")); // stored only by OK
    }

    // While the DHCP client of the showing's run works, the controller
    // refuses a static address: the manual choice applies nothing and OK
    // reports the failure.
    void manualWhileDhcpRuns()
    {
        // Writes an address but no method, so the page opens in automatic mode while a complete
        // address is there to be applied by mistake.
        tqtest::writeIni("Ethernet", {"ip", "mask", "gw"}, {"10.0.0.5", "255.255.255.0", "10.0.0.1"},
                             AppPaths::settingsFile());
        // The card found down makes the showing itself start the DHCP run, and the sleep set next
        // keeps the client working until OK has been clicked.
        m_tools->cardDownAtFirst();
        qputenv("TQ310_FAKE_UDHCPC_SLEEP", "3");
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        const auto& f = m_page->form();
        QVERIFY(f.radioButton_AutoIP->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(WiredNetCard::getInstance()->isBusy(), kWait);
        // Here the button stays enabled, unlike in manualChoiceWaitsForDhcp(): this run was
        // started by the showing and not by choosing the automatic button.
        QVERIFY(f.radioButton_UseIP->isEnabled());
        f.radioButton_UseIP->click();
        enterAddress(f.widget_ip, "10.0.0.5");
        enterAddress(f.widget_mask, "255.255.255.0");
        const QString box = clickReadingOkBox(f.pushButton_OK);
        // Read right after the box and before any comparison. If the run had already ended, OK
        // could rightly have succeeded, so the test is skipped instead of failed.
        const bool stillBusy = WiredNetCard::getInstance()->isBusy();
        qunsetenv("TQ310_FAKE_UDHCPC_SLEEP");
        if (!stillBusy)
            QSKIP("the DHCP run ended before OK (a very slow machine)");
        QCOMPARE(box, QString("网络参数设置失败"));
        QCOMPARE(calls("ifconfig", {"eth0", "10.0.0.5"}), 0);
        QCOMPARE(ini("Ethernet", "ipMethodType"), kNone);
    }

private:
    // Opens the page on the manual method. No address is stored with it, so the showing applies
    // nothing to the card. The file is removed afterwards, so a key found later was written by the
    // test's own steps. A failed check returns only from this helper, not from the test.
    void showManual()
    {
        setIni("Ethernet", "ipMethodType", 1);
        m_host.switchTo(BaseWidget::WiredNetworkPage);
        QVERIFY(m_page->form().radioButton_UseIP->isChecked());
        QFile::remove(AppPaths::settingsFile());
    }

    PageHost m_host;
    WiredNetworkWidget* m_page = nullptr;
    // Held by pointer so that each test gets a new set of answers, and so that dropping it in
    // cleanup() restores the environment.
    std::unique_ptr<Tools> m_tools;
};

TQ_TEST_MAIN(TestWiredNetwork)
#include "tst_wirednetwork.moc"
