// The application object: logging of named presses and the on-screen
// keyboard kept in step with touches (keyboard operations put in by the test).

#include "QueueMarks.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "log/Log.h"
#include "main/tqapplication.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

QString mainLog()
{
    QDirIterator it(AppPaths::logRoot(), {QStringLiteral("main.txt")}, QDir::Files, QDirIterator::Subdirectories);
    // The whole file is read each time, and it keeps growing over the tests of this process.
    // Without a log file the text is empty.
    return it.hasNext() ? QString::fromUtf8(tqtest::readFile(it.next())) : QString();
}

// Remembers whether the keyboard was open when it saw a press.
class PressLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // Has to be set before the first press, as calling an empty function object throws.
    std::function<bool()> keyboardOpen;
    int presses = 0;
    // Starts as true, so the check for a closed keyboard can't pass unless a press arrived.
    bool openAtPress = true;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        openAtPress = keyboardOpen();
        QLabel::mousePressEvent(e);
    }
};

// Counts the presses and releases that get through to the widget; 0 after a click means that the
// application held both back.
class CountingCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    int mouseEvents = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++mouseEvents;
        QComboBox::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        ++mouseEvents;
        QComboBox::mouseReleaseEvent(e);
    }
};

} // namespace

// The keyboard's state is just m_visible, which the application reads and clears through the port
// set in initTestCase(). The tests send mouse events to the widgets made in init() and check that
// flag, the widgets and the log. The m_keyboard window only lends its name and a key to press.
class TestTQApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        TQApplication::KeyboardPort port;
        port.isVisible = [this] { return m_visible; };
        // Hiding only clears the flag and counts the call; the m_keyboard window itself stays on
        // the screen.
        port.hide = [this] {
            m_visible = false;
            ++m_hides;
        };
        port.restoreAfterMouseRelease = [] {};
        static_cast<TQApplication*>(qApp)->setKeyboardPort(port);
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 400);
        m_edit = new QLineEdit(m_window.get());
        m_edit->setGeometry(0, 0, 200, 30);
        m_button = new QPushButton("OK", m_window.get());
        m_button->setObjectName("btnConfirm");
        m_button->setGeometry(0, 40, 100, 30);
        m_label = new PressLabel("label", m_window.get());
        m_label->keyboardOpen = [this] { return m_visible; };
        m_label->setGeometry(0, 80, 100, 30);
        m_combo = new CountingCombo(m_window.get());
        m_combo->setObjectName("comboSpecies");
        m_combo->addItems({"Dog", "Cat"});
        m_combo->setGeometry(0, 120, 150, 30);
        // Has no parent, so it is a window of its own and its key doesn't belong to m_window.
        m_keyboard = std::make_unique<QWidget>();
        m_keyboard->setObjectName("EnglishKeyBoard");
        m_key = new QPushButton("a", m_keyboard.get());
        m_key->setObjectName("btnKeyA");
        m_window->show();
        m_keyboard->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Set after the windows are up, so that nothing the application does while they appear
        // counts for the test.
        m_visible = true;
        m_hides = 0;
    }
    void cleanup()
    {
        // The windows delete their child widgets, so the plain pointers are stale from here until
        // init() sets them again.
        m_keyboard.reset();
        m_window.reset();
    }

    // Named or not, a text field is never logged: what it holds may be secret.
    void pressOnALineEditKeepsTheKeyboard_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("echoMode");
        QTest::newRow("unnamed") << QString() << int(QLineEdit::Normal);
        QTest::newRow("named") << "editSampleId" << int(QLineEdit::Normal);
        QTest::newRow("password") << "editWifiPassword" << int(QLineEdit::Password);
    }
    void pressOnALineEditKeepsTheKeyboard()
    {
        QFETCH(QString, name);
        QFETCH(int, echoMode);
        m_edit->setObjectName(name);
        m_edit->setEchoMode(QLineEdit::EchoMode(echoMode));
        // Earlier tests have left presses in the same log, so only the text added after this point
        // is looked at.
        const int logSize = mainLog().size();
        QTest::mouseClick(m_edit, Qt::LeftButton);
        QVERIFY(m_visible);
        QCOMPARE(m_hides, 0);
        const QString added = mainLog().mid(logSize);
        QVERIFY2(!added.contains(QLatin1String(" Press")), qPrintable(added));
        if (!name.isEmpty())
            QVERIFY(!added.contains(name));
    }

    void namedButtonIsLoggedAndClosesAfterItsClick()
    {
        QSignalSpy clicked(m_button, &QPushButton::clicked);
        // Press and release are sent apart to see the state between them: the keyboard stays open
        // until the click has come through.
        QTest::mousePress(m_button, Qt::LeftButton);
        QVERIFY(m_visible);
        QTest::mouseRelease(m_button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!m_visible);
        QVERIFY(mainLog().contains("btnConfirm Press"));
    }

    void pressElsewhereClosesFirst()
    {
        QTest::mousePress(m_label, Qt::LeftButton);
        // Unlike a combo box, the label still gets its press, once, with the keyboard closed
        // beforehand.
        QCOMPARE(m_label->presses, 1);
        QVERIFY(!m_label->openAtPress);
        QTest::mouseRelease(m_label, Qt::LeftButton);
    }

    void comboPressHeldBackThenOpened()
    {
        QTest::mousePress(m_combo, Qt::LeftButton);
        QVERIFY(m_visible);
        QTest::mouseRelease(m_combo, Qt::LeftButton);
        QCOMPARE(m_combo->mouseEvents, 0);
        QVERIFY(!m_visible);
        // The list opens later from the event loop, not within the release, so the check has to
        // wait for it.
        QTRY_VERIFY(m_combo->view()->isVisible());
        m_combo->hidePopup();
        // This searches the log of the whole run, and comboWithClosedKeyboardIsDelivered() writes
        // just this text. Tests run in the order of their declaration, so this one has to stay
        // ahead of it.
        QVERIFY(!mainLog().contains("comboSpecies Press"));
    }

    void comboReleasedOutsideOpensNothing()
    {
        QTest::mousePress(m_combo, Qt::LeftButton);
        // The combo is 150 wide and 30 high, so x = 400 is well outside it while y = 15 is within
        // its height.
        QTest::mouseRelease(m_combo, Qt::LeftButton, {}, QPoint(400, 15));
        QCOMPARE(m_combo->mouseEvents, 0);
        QVERIFY(!m_visible);
        // Nor does anything the release queued.
        QVERIFY(tqtest::passQueue(m_combo));
        QVERIFY(!m_combo->view()->isVisible());
    }

    void comboWithClosedKeyboardIsDelivered()
    {
        m_visible = false;
        QTest::mousePress(m_combo, Qt::LeftButton);
        QCOMPARE(m_combo->mouseEvents, 1);
        QVERIFY(mainLog().contains("comboSpecies Press"));
        // The delivered press may have opened the list; it is closed before the window goes.
        m_combo->hidePopup();
    }

    void dialogShownBeforeReleaseClosesTheKeyboard()
    {
        QTest::mousePress(m_button, Qt::LeftButton);
        QVERIFY(m_visible);
        QDialog dialog;
        dialog.show();
        // No release was sent: the dialog's appearance alone closes the keyboard, at once and
        // without the event loop.
        QVERIFY(!m_visible);
        QCOMPARE(m_hides, 1);
    }

    // Every keyboard window's name holds "KeyBoard" in some letter case.
    void keysOfTheKeyboardAreDeliveredAndNotLogged_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"EnglishKeyBoard", "ChnKeyBoard", "MultiKeyBoard", "DaulLanKeyBoard", "ZhuyinKeyboard"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void keysOfTheKeyboardAreDeliveredAndNotLogged()
    {
        QFETCH(QString, name);
        // The name is changed before the click because it is what marks the window as a keyboard.
        // "ZhuyinKeyboard" has a small b, so the letter case must not matter.
        m_keyboard->setObjectName(name);
        QSignalSpy clicked(m_key, &QPushButton::clicked);
        QTest::mouseClick(m_key, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(m_visible);
        QVERIFY(!mainLog().contains("btnKeyA"));
    }

    void unnamedButtonIsNotLogged()
    {
        // Other tests log presses too, so the count is compared with its value before the click.
        const int before = mainLog().count(" Press");
        auto* plain = new QPushButton("x", m_window.get());
        plain->setGeometry(200, 200, 50, 30);
        // A child added to a window already on screen stays hidden until it is shown itself.
        plain->show();
        QTest::mouseClick(plain, Qt::LeftButton);
        QCOMPARE(mainLog().count(" Press"), before);
    }

private:
    bool m_visible = false;
    int m_hides = 0;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QWidget> m_keyboard;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
    PressLabel* m_label = nullptr;
    CountingCombo* m_combo = nullptr;
    QPushButton* m_key = nullptr;
};

// The application object under test is the process's own.
int main(int argc, char** argv)
{
    // Made before the application object and, as locals go in reverse order, destroyed after it.
    tqtest::ProcessSetup setup;
    TQApplication app(argc, argv);
    initTQResources();
    TestTQApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_tqapplication.moc"
