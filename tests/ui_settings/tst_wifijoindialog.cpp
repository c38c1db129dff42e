// The Wi-Fi join dialog of both kinds: what Connect asks of the service and
// refuses, the result lines per kind and reason, results that are not its
// own, what showing and hiding set, the right-to-left fields, and that the
// passphrase reaches the service but no log.

#include "TestSupport.h"

#include "wififixture.h"

#include "Keyboard/Code/globalkeyboard.h"
#include "Keyboard/Code/keyboardavoidancecontroller.h"
#include "Widget/Dialog/addnetworkdialog.h"
#include "Widget/RedefineWidget/RedefWidget/elidedlineedit.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "log/Log.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace wifitest;

namespace {

// Style sheet fragments matched with contains(), so a result line may carry other style rules
// beside its colour. Neutral goes with progress, the other with failure.
const char* const kNeutral = "color: #4D4D4D";
const char* const kError = "color: #C93732";

} // namespace

// The cases share the host window and the recorder but build a dialog of their own, so no dialog
// state passes from one case to the next. A typical case opens the dialog through open(), clicks
// Connect, reads the recorded request and plays the service's part with JoinRecorder::answer().
class TestWifiJoinDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Logging has to run before the dialogs do, because the passphrase case reads the main
        // log. Cleanup goes the other way round and closes the log last.
        spdlog_init();
        m_host.resize(800, 1280);
        m_host.show();
        m_recorder = new JoinRecorder;
    }
    void cleanupTestCase()
    {
        delete m_recorder;
        spdlog_deinit();
    }
    void init()
    {
        m_recorder->requests.clear();
        // A failed check returns from its case at once and skips a reset at the end of it, so the
        // direction is restored here before the next case too.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The kind column is cast to DlgType: 0 adds a network by typed name, 1 joins a listed one. An
    // added network may go without a password but needs a name; a listed one needs a password. The
    // %1 in "pa ss%1" is a QString::arg() place marker, so a password passed through a format
    // string would arrive changed.
    void connectChecksTheFieldsOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("attempt");
        QTest::addColumn<bool>("nameWarning");
        QTest::addColumn<bool>("passwordWarning");
        QTest::newRow("add, open network") << 0 << "Clinic" << "" << true << false << false;
        QTest::newRow("add, secured") << 0 << "Clinic" << "pa ss%1" << true << false << false;
        QTest::newRow("add, no name") << 0 << "" << "secret" << false << true << false;
        QTest::newRow("listed, no password") << 1 << "Clinic" << "" << false << false << true;
        QTest::newRow("listed, password") << 1 << "Clinic" << "secret" << true << false << false;
    }
    void connectChecksTheFieldsOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, attempt);
        QFETCH(bool, nameWarning);
        QFETCH(bool, passwordWarning);

        AddNetworkDialog dlg(&m_host, AddNetworkDialog::DlgType(kind));
        open(dlg, name);
        const auto& f = dlg.form();
        // For a listed network open() has already set the name, and the field is locked, so the
        // case types a name for kind 0 alone.
        if (kind == 0)
            f.lineEdit_name->setText(name);
        f.lineEdit_password->setText(password);
        // click() does nothing on a disabled button, so this also relies on init() having left
        // Connect enabled.
        f.pushButton_connect->click();

        QCOMPARE(f.labelName_warning->isVisible(), nameWarning);
        QCOMPARE(f.labelPassword_warning->isVisible(), passwordWarning);
        if (nameWarning)
            QCOMPARE(f.labelName_warning->text(), QString("请输入名称"));
        if (passwordWarning)
            QCOMPARE(f.labelPassword_warning->text(), QString("请输入密码"));
        QCOMPARE(m_recorder->requests.size(), attempt ? 1 : 0);
        // A refused click leaves the dialog as it was: no request, no progress text, and Connect
        // still enabled for another try.
        if (!attempt) {
            QVERIFY(f.label_connectFail->text().isEmpty());
            QVERIFY(f.pushButton_connect->isEnabled());
            return;
        }
        // Apart from name and password the request is the same in the three accepted rows. The
        // signal is -150, and encrypted is true even for the open network with its empty password.
        const WifiInfo r = m_recorder->requests.first();
        QCOMPARE(r.ssid, name);
        QCOMPARE(r.password, password);
        QCOMPARE(r.bssid, QString());
        QCOMPARE(r.failReason, QString());
        QCOMPARE(r.signal, -150);
        QVERIFY(!r.connected && !r.connecting);
        QVERIFY(r.encrypted);
        // Connecting: everything waits for the result.
        QCOMPARE(f.label_connectFail->text(), QString("正在连接中..."));
        QVERIFY(f.label_connectFail->styleSheet().contains(kNeutral));
        QVERIFY(!f.lineEdit_name->isEnabled());
        QVERIFY(!f.lineEdit_password->isEnabled());
        QVERIFY(!f.pushButton_cancel->isEnabled());
        QVERIFY(!f.pushButton_connect->isEnabled());
    }

    // The refusal text depends on the kind: where the user typed the name, the name may be the
    // mistake too. "OTHRE" is the exact spelling the dialog matches, so it must stay in step with
    // it. A reason the dialog does not know gives an empty line, yet the attempt still ends and
    // the fields open again.
    void aFailedAttemptShowsItsReason_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("listed, refused") << 1 << "INCORRECT" << "Wi-Fi密码错误，请重新输入";
        QTest::newRow("added, refused") << 0 << "INCORRECT" << "Wi-Fi名或密码错误，请重新输入";
        QTest::newRow("listed, other") << 1 << "OTHRE" << "无法连接Wi-Fi";
        QTest::newRow("added, other") << 0 << "OTHRE" << "无法连接Wi-Fi";
        QTest::newRow("unknown reason") << 1 << "TIMEOUT" << "";
    }
    void aFailedAttemptShowsItsReason()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        AddNetworkDialog dlg(&m_host, AddNetworkDialog::DlgType(kind));
        open(dlg, "Clinic");
        const auto& f = dlg.form();
        if (kind == 0)
            f.lineEdit_name->setText("Clinic");
        f.lineEdit_password->setText("secret");
        f.pushButton_connect->click();
        QCOMPARE(m_recorder->requests.size(), 1);

        // The recorded request goes back as the result, so it carries the name and password the
        // dialog sent.
        JoinRecorder::answer(m_recorder->requests.first(), false, reason);
        QCoreApplication::processEvents();
        QVERIFY(dlg.isVisible());
        QCOMPARE(f.label_connectFail->text(), shown);
        QVERIFY(f.label_connectFail->styleSheet().contains(kError));
        // Editable again; a listed network keeps its preset, fixed name.
        QCOMPARE(f.lineEdit_name->isEnabled(), kind == 0);
        QCOMPARE(f.lineEdit_name->text(), QString("Clinic"));
        QVERIFY(f.lineEdit_password->isEnabled());
        QVERIFY(f.pushButton_cancel->isEnabled());
        QVERIFY(f.pushButton_connect->isEnabled());
    }

    // Results reach every listener: a shown dialog takes any as its own, a
    // hidden one none.
    void resultsWhileShownOrHidden()
    {
        AddNetworkDialog dlg(&m_host, AddNetworkDialog::ConnectType);
        open(dlg, "Clinic");
        // "kept" is a marker: had the hidden dialog handled the failure below, its text would have
        // been replaced.
        dlg.setFailText(1, "kept");
        dlg.hide();
        JoinRecorder::answer(network("Clinic", -150, true), false, "INCORRECT");
        QCoreApplication::processEvents();
        QCOMPARE(dlg.form().label_connectFail->text(), QString("kept"));
        QVERIFY(!dlg.isVisible());

        open(dlg, "Clinic");
        dlg.form().lineEdit_password->setText("secret");
        dlg.form().pushButton_connect->click();
        // The result names another network than the one requested, and the dialog still closes,
        // because it does not compare names.
        JoinRecorder::answer(network("SomeoneElse", -150, true), true);
        QCoreApplication::processEvents();
        QVERIFY(!dlg.isVisible());
    }

    void showingSetsTitleMarkersAndNameField_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("add") << 0 << "添加网络";
        QTest::newRow("listed") << 1 << "连接网络";
    }
    void showingSetsTitleMarkersAndNameField()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        AddNetworkDialog dlg(&m_host, AddNetworkDialog::DlgType(kind));
        open(dlg, "Clinic");
        const auto& f = dlg.form();
        QCOMPARE(f.label_title->text(), title);
        // The marker stands at the field that Connect insists on: the name when adding, the
        // password when joining a listed network.
        QCOMPARE(f.labelName_point->markerLabel()->isVisible(), kind == 0);
        QCOMPARE(f.label_pw_point->markerLabel()->isVisible(), kind == 1);
        QCOMPARE(f.lineEdit_name->isEnabled(), kind == 0);
        QCOMPARE(f.lineEdit_password->echoMode(), QLineEdit::Password);
        QVERIFY(f.label_connectFail->text().isEmpty());
        // isHidden() reads the label's own hidden flag. isVisible() would also be false if just a
        // parent were hidden.
        QVERIFY(f.labelName_warning->isHidden() && f.labelPassword_warning->isHidden());

        // Hiding leaves Connect off until init or a typed password.
        dlg.hide();
        QVERIFY(!f.pushButton_connect->isEnabled());
        QVERIFY(f.pushButton_cancel->isEnabled());
        // Shown without init() on purpose: showing alone must not turn Connect back on, while text
        // in the password field does. The last lines check that init() does so too, even while the
        // dialog is hidden.
        dlg.show();
        QVERIFY(!f.pushButton_connect->isEnabled());
        f.lineEdit_password->setText("x");
        QVERIFY(f.pushButton_connect->isEnabled());
        dlg.hide();
        dlg.init();
        QVERIFY(f.pushButton_connect->isEnabled());
    }

    void cancelHidesAndTellsTheCaller()
    {
        AddNetworkDialog dlg(&m_host, AddNetworkDialog::ConnectType);
        // The spy is connected before the click, since it records nothing emitted earlier.
        QSignalSpy cancelled(&dlg, &AddNetworkDialog::sigCancelled);
        open(dlg, "Clinic");
        dlg.form().pushButton_cancel->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(m_recorder->requests.isEmpty());
    }

    void failTextKinds()
    {
        AddNetworkDialog dlg(&m_host, AddNetworkDialog::ConnectType);
        open(dlg, "Clinic");
        // Kind 0 gives the neutral colour and kind 2 the error colour. The text is the caller's
        // own, and init() clears it.
        dlg.setFailText(0, "neutral");
        QVERIFY(dlg.form().label_connectFail->styleSheet().contains(kNeutral));
        dlg.setFailText(2, "error");
        QVERIFY(dlg.form().label_connectFail->styleSheet().contains(kError));
        dlg.init();
        QVERIFY(dlg.form().label_connectFail->text().isEmpty());
    }

    void fieldsUnderRightToLeft_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void fieldsUnderRightToLeft()
    {
        QFETCH(bool, rtl);
        // Set before the dialog is built, so that construction and showing both see the direction
        // under test.
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        AddNetworkDialog dlg(&m_host, AddNetworkDialog::AddType);
        open(dlg, QString());
        const auto& f = dlg.form();
        QCOMPARE(f.lineEdit_name->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(f.lineEdit_password->layoutDirection(), Qt::LeftToRight);
        // Qt swaps left and right alignment by a widget's layout direction unless AlignAbsolute is
        // set. The flag is therefore part of the expected value for right to left: the fields stay
        // left to right inside while their text sits at the right edge.
        const Qt::Alignment side = rtl ? Qt::Alignment(Qt::AlignRight | Qt::AlignAbsolute) : Qt::Alignment(Qt::AlignLeft);
        for (QWidget* w : {static_cast<QWidget*>(f.lineEdit_name), static_cast<QWidget*>(f.lineEdit_password)}) {
            auto* edit = static_cast<QLineEdit*>(w);
            // The mask drops the vertical alignment bits, which this case does not cover.
            QCOMPARE(edit->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), side);
        }
        QCOMPARE(f.labelName_warning->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), side);
        QCOMPARE(f.lineEdit_name->elideMode(), rtl ? Qt::ElideLeft : Qt::ElideRight);
        QVERIFY(f.labelName_point->minimumWidth() >= 170);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The dialog's own scroll area is a keyboard host beside the window's,
    // so the keyboard scrolls the dialog's fields and the window's alike.
    void keyboardAreaRegistered()
    {
        // Declared before the dialog, so the dialog is destroyed first. The dialog is not shown in
        // this case, so its scroll area must already be registered by the constructor.
        QScrollArea windowArea(&m_host);
        GlobalKeyboard::GetInstance()->RegisterKeyboardHost(&windowArea);
        AddNetworkDialog dlg(&m_host, AddNetworkDialog::ConnectType);
        const QList<QScrollArea*> hosts = GlobalKeyboard::GetInstance()->avoidanceController()->hosts();
        QVERIFY(hosts.contains(&windowArea));
        QVERIFY(hosts.contains(dlg.form().keyboardScrollArea));
    }

    // The passphrase goes to the service in the request and nowhere else.
    void passphraseIsNeverLogged()
    {
        const QString secret = QStringLiteral("Tr0ub4dor&3-horse");
        AddNetworkDialog dlg(&m_host, AddNetworkDialog::ConnectType);
        open(dlg, "Clinic");
        dlg.form().lineEdit_password->setText(secret);
        // setText() does not emit editingFinished, so it is emitted by hand to run whatever the
        // dialog does when the user leaves the field.
        emit dlg.form().lineEdit_password->editingFinished();
        dlg.form().pushButton_connect->click();
        QCOMPARE(m_recorder->requests.size(), 1);
        QCOMPARE(m_recorder->requests.first().password, secret);
        JoinRecorder::answer(m_recorder->requests.first(), false, "INCORRECT");
        QCoreApplication::processEvents();
        // These two lines prove that the attempt was logged and that the log can be read. Without
        // them the check for the missing passphrase would also pass on an empty log.
        QVERIFY(tqtest::logText("main").contains("slotFinishConnect Clinic;INCORRECT;1"));
        QVERIFY(tqtest::logText("main").contains("wifi Clinic connect faild"));
        QVERIFY(!tqtest::logText("main").contains(secret));
    }

private:
    // Opened as the callers do.
    void open(AddNetworkDialog& dlg, const QString& name)
    {
        // init() comes first because it resets the dialog; the password field and the preset name
        // are set after it and before showing. The name is ignored for the add kind, so those
        // cases fill in the field themselves.
        dlg.init();
        dlg.setPWEnable(true);
        if (dlg.type() == AddNetworkDialog::ConnectType)
            dlg.setSSID(name);
        dlg.show();
    }

    // Parent of the dialogs. They live on the stack of their case and so are gone before this
    // window is destroyed.
    QWidget m_host;
    JoinRecorder* m_recorder = nullptr;
};

TQ_TEST_MAIN(TestWifiJoinDialog)
#include "tst_wifijoindialog.moc"
