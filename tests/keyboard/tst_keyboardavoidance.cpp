// Keeping the edited field clear of the on-screen keyboard: the registered
// scroll area that holds the field shrinks to end at the keyboard and scrolls
// the field 20 rows clear of the keyboard and of the viewport top, the area
// gets back exactly what it had when the keyboard goes, focus comes back to
// the field when it strayed, and nothing is adjusted while a finger is down.
//
// Real top-level windows at real positions stand for the main window, the
// wizard and dialogs; a plain top-level widget at global y 880 stands for the
// pinyin keyboard (800 x 400 at the bottom of the 800 x 1280 screen).

#include "TestSupport.h"
#include "QueueMarks.h"

#include "Keyboard/Code/keyboardavoidancecontroller.h"
#include "log/Log.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Upper bound for the waiting checks. They return as soon as the condition holds, so a passing run
// does not take this long.
constexpr int kLimitMs = 10000;
// The maximum height of a Qt widget that has no limit of its own. A host that started without a
// limit must read exactly this again after the keyboard has gone.
const int kNoLimit = QWIDGETSIZE_MAX;

// The button state the controller sees in these tests, through the probe set in initTestCase.
// Tests write it to put the finger down or lift it; init and cleanup both set it back, so a test
// that stops early leaves nothing held.
Qt::MouseButtons g_buttons = Qt::NoButton;

// What a widget went through: geometry events and paints, with the widget's
// geometry and the host's scroll value at that moment.
struct Note
{
    // The name given to watch(), which lets one list hold the events of several widgets in the
    // order they came.
    QString who;
    QEvent::Type type;
    QRect geometry;
    // Holds -1 when the widget was watched without a scroll bar.
    int scroll;
};

// Event filter that writes down what happens to the watched widgets and never holds an event back.
// Tests usually create it after the windows are up, so that the list holds only what the
// controller caused.
class Recorder : public QObject
{
public:
    QList<Note> notes;
    // Called right after a note is added and before the widget itself handles the event. A test
    // can use it to change the state in the middle of a pass, as focusRestoreDueWhileHeldIsDropped
    // does.
    std::function<void(QObject*, QEvent*)> onEvent;

    // The bar is the one whose value is stored with each note of this widget. It is read at the
    // time of the event, so it must live as long as the widget is being watched.
    void watch(QWidget* w, const QString& name, QScrollBar* bar = nullptr)
    {
        m_names.insert(w, name);
        m_bars.insert(w, bar);
        w->installEventFilter(this);
    }
    int count(const QString& who, QEvent::Type type) const
    {
        int n = 0;
        for (const Note& note : notes)
            n += note.who == who && note.type == type;
        return n;
    }
    // Zero means that the widget was neither moved nor resized since the notes were last cleared.
    int geometryEvents(const QString& who) const
    {
        return count(who, QEvent::Resize) + count(who, QEvent::Move);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (m_names.contains(watched)
            && (t == QEvent::Resize || t == QEvent::Move || t == QEvent::Paint)) {
            // The cast holds because watch() accepts widgets only, and the lookup above lets
            // through only objects that came in by watch().
            auto* w = static_cast<QWidget*>(watched);
            QScrollBar* bar = m_bars.value(watched);
            // Qt sends Resize and Move to a visible widget after its geometry has changed, so
            // geometry() is already the new one. The filter runs before the widget reacts, so the
            // scroll value is still the one from before that reaction.
            notes.append({m_names.value(watched), t, w->geometry(), bar ? bar->value() : -1});
            if (onEvent)
                onEvent(watched, event);
        }
        // False lets the event go on to the widget; true would stop the host from laying itself
        // out.
        return false;
    }

private:
    QHash<QObject*, QString> m_names;
    QHash<QObject*, QScrollBar*> m_bars;
};

// Swallows the keyboard's hide and close events, as a careless filter would.
class HideEater : public QObject
{
protected:
    // Returning true ends the delivery. Qt calls the filter installed last first, so an eater
    // installed after SetKeyboard keeps these events from filters that were there before it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::Hide || event->type() == QEvent::Close;
    }
};

// A frameless top-level window at (0, 0) holding a scroll area (the host)
// with a content widget of its own size unless told otherwise.
struct HostWindow
{
    // The only owner. The host is a child of the window, the content belongs to the host, and the
    // edits are children of the content, so all of them go with the window.
    std::unique_ptr<QWidget> window;
    QScrollArea* host = nullptr;
    QWidget* content = nullptr;

    // With contentHeight left at 0 the content is as high as the host, so an unshrunk host has
    // nothing to scroll. Shrinking then creates the range: 1064 rows of content in a 664-row host
    // can scroll by 400.
    HostWindow(const QString& name, const QRect& hostRect, int contentHeight = 0,
               const QSize& windowSize = QSize(800, 1280))
        : window(new QWidget(nullptr, Qt::FramelessWindowHint))
    {
        window->setObjectName(name);
        // With the window at (0, 0) and no frame, a rectangle inside the window has the same
        // numbers on the screen. The expected values in the tests rely on that.
        window->setGeometry(QRect(QPoint(0, 0), windowSize));
        host = new QScrollArea(window.get());
        host->setObjectName(QStringLiteral("keyboardScrollArea"));
        host->setGeometry(hostRect);
        content = new QWidget;
        content->resize(hostRect.width(), contentHeight > 0 ? contentHeight : hostRect.height());
        // setWidget makes the host the owner of the content. The content was resized first because
        // a scroll area that is not widget-resizable keeps the size its content has.
        host->setWidget(content);
    }

    // An edit whose global top is globalTop while the host is unscrolled.
    QLineEdit* addEdit(const QString& name, int globalTop, int height = 60)
    {
        auto* edit = new QLineEdit(content);
        edit->setObjectName(name);
        // Turns a global row into a content row: for global 1000 in a host at 216 the edit sits at
        // 784. For a host that will be scrolled, the caller adds the scroll value to the wanted
        // global row.
        edit->setGeometry(100, globalTop - host->geometry().top(), 300, height);
        return edit;
    }
};

// The global row of the widget's top edge. It follows scrolling as well as moves, so it shows
// where the user would see the field.
int top(const QWidget* w) { return w->mapToGlobal(QPoint(0, 0)).y(); }

} // namespace

// Each test gets a new controller, keyboard and main window from init(). The usual course is to
// place an edit, show the window and then the keyboard, call SetTarget, wait for the queued pass,
// compare geometry and scroll, then hide the keyboard and compare again. Windows are shown by the
// tests themselves, because some settings have to be made before that.
class TestKeyboardAvoidance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void workedExampleShrinksScrollsAndRestores();
    void placesEditClearOfKeyboard_data();
    void placesEditClearOfKeyboard();
    void keyboardMoveReadjusts();
    void shrinkStaysWithinHost_data();
    void shrinkStaysWithinHost();
    void restoreGivesBackLimitsGeometryAndScroll_data();
    void restoreGivesBackLimitsGeometryAndScroll();
    void restoreSetsGeometryBeforeScroll();
    void switchingHostsRestoresFirstBeforeSecond();
    void heldButtonPostponesAdjustment();
    void focusRestoreDueWhileHeldIsDropped();
    void staleFocusRestoreIsDropped();
    void focusRestoreLeavesFocusThatBelongsElsewhere_data();
    void focusRestoreLeavesFocusThatBelongsElsewhere();
    void untouchedHostKeepsStateOverShowAndHide();
    void editWithoutHostGetsFocusButNoScroll();
    void targetDestroyedHidesKeyboardAndRestores();
    void unusableTargetHidesKeyboard_data();
    void unusableTargetHidesKeyboard();
    void setTargetWithUnusableEditResets_data();
    void setTargetWithUnusableEditResets();
    void activeHostHiddenHidesKeyboard();
    void restoreAfterMouseRelease();
    void setKeyboardPreparesWindow();
    void setKeyboardSwapsAndResets();
    void findHostPicksInnermostInOwnWindow_data();
    void findHostPicksInnermostInOwnWindow();
    void registerPreparesAreaAndIgnoresRepeats();
    void hostDestroyedWhileActive_data();
    void hostDestroyedWhileActive();

private:
    void showKeyboard();
    // Lets the pending pass run, then the focus restore it queued.
    bool settle(int rounds = 3);
    // Number of focus restore lines in the log for this edit and window, by their object names.
    int restoreLines(const QString& target, const QString& window) const;

    // The object under test; settle() also passes it to the timer helper.
    std::unique_ptr<KeyboardAvoidanceController> m_ctrl;
    std::unique_ptr<QWidget> m_kb;
    std::unique_ptr<HostWindow> m_main;
};

void TestKeyboardAvoidance::initTestCase()
{
    // restoreLines() reads the log, so logging has to be running before the first test.
    spdlog_init();
    // The probe is set on the class, not on one controller, so it serves every controller the
    // tests create, including the one built anew in findHostPicksInnermostInOwnWindow.
    KeyboardAvoidanceController::setMouseButtonsProbe([] { return g_buttons; });
}

void TestKeyboardAvoidance::cleanupTestCase()
{
    // An empty function takes the test's probe away again, since the setting would otherwise
    // outlive the tests.
    KeyboardAvoidanceController::setMouseButtonsProbe({});
    spdlog_deinit();
}

void TestKeyboardAvoidance::init()
{
    // Qt Test runs this before each test function and each data row, so no row sees the state of
    // the one before it.
    g_buttons = Qt::NoButton;
    m_ctrl = std::make_unique<KeyboardAvoidanceController>();

    // Without a frame the geometry set below is also the visible one, which makes row 880 the
    // exact upper edge of the keyboard.
    m_kb = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    m_kb->setObjectName(QStringLiteral("ChnKeyBoard"));
    m_kb->setGeometry(0, 880, 800, 400);
    // Handed over while still hidden: SetKeyboard adds window flags, and Qt hides a visible widget
    // when its flags are set.
    m_ctrl->SetKeyboard(m_kb.get());

    // The main window: its host of 800 x 1064 at y 216.
    m_main = std::make_unique<HostWindow>(QStringLiteral("mainWindow"), QRect(0, 216, 800, 1064));
    // The host runs from 216 to 216 + 1064 = 1280, the bottom of the screen, so the keyboard
    // covers its lowest 400 rows.
    m_ctrl->RegisterHost(m_main->host);
}

void TestKeyboardAvoidance::cleanup()
{
    g_buttons = Qt::NoButton;
    // The controller goes first, so the keyboard and the windows can be destroyed without it
    // reacting to their hiding.
    m_ctrl.reset();
    m_kb.reset();
    m_main.reset();
}

void TestKeyboardAvoidance::showKeyboard()
{
    m_kb->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_kb.get()));
    // The expected heights and scroll values are worked out from row 880, so a keyboard placed
    // elsewhere should fail here and not in a later comparison.
    QCOMPARE(top(m_kb.get()), 880);
}

// One round is not enough for a whole adjustment: the pass queues the focus restore only when it
// runs, so that comes due in a later round. The result is false as soon as one round fails, and
// callers check it.
bool TestKeyboardAvoidance::settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        if (!tqtest::passTimers(m_ctrl.get(), 0))
            return false;
    }
    return true;
}

// The log keeps growing over the whole run, so callers take the count beforehand and compare the
// difference. The semicolon and the line end in the pattern close off both names, so that a longer
// name with the same beginning is not counted.
int TestKeyboardAvoidance::restoreLines(const QString& target, const QString& window) const
{
    return tqtest::logText(QStringLiteral("main"))
        .count(QStringLiteral("Keyboard restore focus: target=%1; window=%2\n").arg(target, window));
}

// The numbers: the host keeps 880 - 216 = 664 rows. The edit ends at 1060, and with the margin of
// 20 it needs row 1080, which is 200 below the keyboard's top. The host therefore scrolls by 200
// and the edit moves from 1000 to 800.
void TestKeyboardAvoidance::workedExampleShrinksScrollsAndRestores()
{
    QLineEdit* edit = m_main->addEdit(QStringLiteral("lowEdit"), 1000, 60);
    // A recognisable content, looked for in the log further down.
    edit->setText(QStringLiteral("s3cret-typed"));
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    QCOMPARE(top(m_main->host), 216);
    QCOMPARE(top(edit), 1000);
    showKeyboard();
    const int linesBefore = restoreLines(QStringLiteral("lowEdit"), QStringLiteral("mainWindow"));

    // The adjustment is made by a queued pass and not inside this call, so the result has to be
    // waited for.
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->host->height(), 664, kLimitMs);
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 664));
    QCOMPARE(m_main->host->verticalScrollBar()->value(), 200);
    QCOMPARE(top(edit), 800);
    // The same result as a relation: 800 + 60 + 20 = 880, the edit's lower edge plus the margin
    // meets the keyboard.
    QCOMPARE(top(edit) + edit->height() + 20, top(m_kb.get()));
    QCOMPARE(m_ctrl->activeHost(), m_main->host);

    // The keyboard had the focus window; the edit gets it back, named in the log.
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), kLimitMs);
    QCOMPARE(restoreLines(QStringLiteral("lowEdit"), QStringLiteral("mainWindow")), linesBefore + 1);
    // The log may name the field but must not contain what was typed into it.
    QVERIFY(!tqtest::logText(QStringLiteral("main")).contains(QStringLiteral("s3cret-typed")));

    m_kb->hide();
    // There is no wait after hide(): the controller must have put the host back by the time that
    // call returns.
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
    QCOMPARE(m_main->host->verticalScrollBar()->value(), 0);
    QCOMPARE(m_main->host->minimumHeight(), 0);
    // The shrink works through the maximum height, so a limit left behind would keep the host
    // small for good even if its geometry looked right.
    QCOMPARE(m_main->host->maximumHeight(), kNoLimit);
    QCOMPARE(top(edit), 1000);
    // Hiding the keyboard ends the round: target and active host are both dropped, and the next
    // adjustment needs a new SetTarget.
    QVERIFY(!m_ctrl->target());
    QVERIFY(!m_ctrl->activeHost());
}

// Expected values come from two wishes: the edit should end at 860 or above (880 - 20) and start
// at 236 or below that row (216 + 20). For the edit at 1220 the first asks for 1220 + 80 - 880 =
// 420, but 1064 rows in a 664-row host scroll by 400 at most, so it stops at 820.
void TestKeyboardAvoidance::placesEditClearOfKeyboard_data()
{
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("startScroll");
    QTest::addColumn<int>("editTop"); // global, at the start scroll
    QTest::addColumn<int>("editHeight");
    QTest::addColumn<bool>("shrinks");
    // Change of the scroll value against startScroll; negative means that the content moves down.
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("editTopAfter");

    // Upper part: clear of the keyboard and inside the viewport.
    QTest::newRow("upper part") << 1064 << 0 << 300 << 60 << false << 0 << 300;
    // The exact limit: 800 + 60 + 20 = 880 still counts as clear, so the host is not touched at
    // all.
    QTest::newRow("ends 20 above keyboard") << 1064 << 0 << 800 << 60 << false << 0 << 800;
    // One row further down makes 881, so the host shrinks to its full extent but scrolls by a
    // single row.
    QTest::newRow("ends 19 above keyboard") << 1064 << 0 << 801 << 60 << true << 1 << 800;
    // Behind the keyboard: ends exactly 20 rows above it.
    QTest::newRow("behind keyboard") << 1064 << 0 << 1100 << 60 << true << 300 << 800;
    // The scroll range ends before the margin is reached.
    QTest::newRow("at host bottom") << 1064 << 0 << 1220 << 60 << true << 400 << 820;
    // Taller than the room between both margins: the top margin wins.
    QTest::newRow("taller than room") << 1500 << 0 << 700 << 700 << true << 464 << 236;
    // Partly above the viewport: scrolls back until 20 rows below its top.
    QTest::newRow("partly above viewport") << 1500 << 300 << 196 << 60 << true << -40 << 236;
    // 100 - 236 = -136, so the scroll value goes from 300 to 164.
    QTest::newRow("wholly above viewport") << 1500 << 300 << 100 << 60 << true << -136 << 236;
}

void TestKeyboardAvoidance::placesEditClearOfKeyboard()
{
    QFETCH(int, contentHeight);
    QFETCH(int, startScroll);
    QFETCH(int, editTop);
    QFETCH(int, editHeight);
    QFETCH(bool, shrinks);
    QFETCH(int, delta);
    QFETCH(int, editTopAfter);

    // Rows with a start scroll need the taller content: 1500 - 1064 leaves a range of 436, enough
    // for 300.
    m_main->content->resize(800, contentHeight);
    // addEdit expects the place in the unscrolled host. An edit wanted at 196 with scroll 300 is
    // therefore placed for 496.
    QLineEdit* edit = m_main->addEdit(QStringLiteral("edit"), editTop + startScroll, editHeight);
    QScrollBar* bar = m_main->host->verticalScrollBar();
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    bar->setValue(startScroll);
    // A scroll bar cuts values down to its range without a word; this shows that the start value
    // was really reached.
    QCOMPARE(bar->value(), startScroll);
    QCOMPARE(top(edit), editTop);
    showKeyboard();

    // Set up after the windows are shown, so that their first layout does not count as an
    // adjustment.
    Recorder rec;
    rec.watch(m_main->host, QStringLiteral("host"));
    QSignalSpy scrolled(bar, &QScrollBar::valueChanged);

    m_ctrl->SetTarget(edit);
    if (shrinks) {
        QTRY_COMPARE_WITH_TIMEOUT(m_main->host->height(), 664, kLimitMs);
        // The height is held by the maximum alone; the minimum stays at the host's own 0.
        QCOMPARE(m_main->host->maximumHeight(), 664);
        QCOMPARE(m_main->host->minimumHeight(), 0);
        QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 664));
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), startScroll + delta, kLimitMs);
    } else {
        // Wait until the pass has certainly run: the host became active.
        QTRY_COMPARE_WITH_TIMEOUT(m_ctrl->activeHost(), m_main->host, kLimitMs);
        QVERIFY(settle());
        // A field that is already clear must cause no geometry event, not even one that sets the
        // same values again.
        QCOMPARE(rec.geometryEvents(QStringLiteral("host")), 0);
        QCOMPARE(scrolled.count(), 0);
        QCOMPARE(m_main->host->maximumHeight(), kNoLimit);
        QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
    }
    QCOMPARE(top(edit), editTopAfter);

    m_kb->hide();
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
    QCOMPARE(m_main->host->maximumHeight(), kNoLimit);
    // Back to where the user had scrolled, which is 300 in some rows and not simply 0.
    QCOMPARE(bar->value(), startScroll);
    QCOMPARE(top(edit), editTop);
}

// While a target is set, a change of the keyboard's geometry asks for a new pass without another
// SetTarget.
void TestKeyboardAvoidance::keyboardMoveReadjusts()
{
    QLineEdit* edit = m_main->addEdit(QStringLiteral("edit"), 1000, 60);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(top(edit), 800, kLimitMs);

    // The taller Zhuyin keyboard: top at 800.
    m_kb->setGeometry(0, 800, 800, 480);
    // 800 - 216 = 584 rows are left above the taller keyboard.
    QTRY_COMPARE_WITH_TIMEOUT(m_main->host->height(), 584, kLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(top(edit), 720, kLimitMs);
    // 1060 + 20 - 800 = 280, counted from the unscrolled host; after the first pass with its 200
    // this is 80 more.
    QCOMPARE(m_main->host->verticalScrollBar()->value(), 280);

    m_kb->hide();
    // The second pass must not save the already shrunk host as the state to return to. What comes
    // back is the state before the first pass.
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
    QCOMPARE(top(edit), 1000);
}

// First row: the host ends at 700, above the keyboard, and keeps its 600 rows; the edit goes from
// 80 to 100 + 20 = 120, so the scroll value falls from 300 to 260. Second row: the keyboard starts
// above the host, the height stops at 1, and the edit goes from 1000 to 236, a scroll of 764.
void TestKeyboardAvoidance::shrinkStaysWithinHost_data()
{
    QTest::addColumn<QRect>("hostRect");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("startScroll");
    QTest::addColumn<int>("editTop"); // global, at the start scroll
    QTest::addColumn<QRect>("keyboardRect");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scroll");

    // A dialog's area ending above the keyboard never grows; the edit,
    // partly above its viewport, comes down to 20 rows below its top.
    QTest::newRow("host ends above keyboard")
        << QRect(0, 100, 800, 600) << 1200 << 300 << 80 << QRect(0, 880, 800, 400) << 600 << 260;
    // A keyboard over the whole area leaves it one row.
    QTest::newRow("keyboard covers host")
        << QRect(0, 216, 800, 1064) << 1064 << 0 << 1000 << QRect(0, 0, 800, 1280) << 1 << 764;
}

void TestKeyboardAvoidance::shrinkStaysWithinHost()
{
    QFETCH(QRect, hostRect);
    QFETCH(int, contentHeight);
    QFETCH(int, startScroll);
    QFETCH(int, editTop);
    QFETCH(QRect, keyboardRect);
    QFETCH(int, height);
    QFETCH(int, scroll);

    HostWindow win(QStringLiteral("dialog"), hostRect, contentHeight);
    // The main window's host stays registered but its window is never shown here, so the
    // controller has to choose this host.
    m_ctrl->RegisterHost(win.host);
    QLineEdit* edit = win.addEdit(QStringLiteral("edit"), editTop + startScroll, 60);
    QScrollBar* bar = win.host->verticalScrollBar();
    win.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.window.get()));
    bar->setValue(startScroll);
    QCOMPARE(top(edit), editTop);
    // The keyboard is placed before it is shown. showKeyboard() cannot be used, since it insists
    // on row 880.
    m_kb->setGeometry(keyboardRect);
    m_kb->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_kb.get()));

    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), scroll, kLimitMs);
    // Only the height may differ; the upper left corner and the width stay as they were.
    QCOMPARE(win.host->geometry(), QRect(hostRect.topLeft(), QSize(hostRect.width(), height)));
    // This also holds for the host that did not have to shrink: while it is active its maximum
    // equals its own height of 600, and it is lifted again below.
    QCOMPARE(win.host->maximumHeight(), height);

    m_kb->hide();
    QCOMPARE(win.host->geometry(), hostRect);
    QCOMPARE(win.host->maximumHeight(), kNoLimit);
    QCOMPARE(bar->value(), startScroll);
}

// The shrunk heights follow from the host's top: 880 - 0 = 880 for the wizard, 880 - 216 = 664 for
// the others. The scroll is 1100 + 60 + 20 - 880 = 300 in each row, within the range of 400 that
// the shrink opens in each of them.
void TestKeyboardAvoidance::restoreGivesBackLimitsGeometryAndScroll_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("shrunkHeight");
    QTest::addColumn<int>("scrolled");

    // The wizard's area: fixed 800 x 1280 at the window's top.
    QTest::newRow("fixed-size host") << "fixed" << 880 << 300;
    // The same held by its window's layout, which is asked again each time.
    QTest::newRow("fixed-size host in layout") << "fixed-layout" << 880 << 300;
    // The main window's area: no limits of its own.
    QTest::newRow("free host") << "free" << 664 << 300;
    // Limits of its own that the shrink lowers.
    QTest::newRow("host with limits") << "limits" << 664 << 300;
}

void TestKeyboardAvoidance::restoreGivesBackLimitsGeometryAndScroll()
{
    QFETCH(QString, kind);
    QFETCH(int, shrunkHeight);
    QFETCH(int, scrolled);

    std::unique_ptr<HostWindow> win;
    if (kind.startsWith(QLatin1String("fixed"))) {
        win = std::make_unique<HostWindow>(QStringLiteral("wizard"), QRect(0, 0, 800, 1280));
        // A fixed size sets minimum and maximum to 1280 alike. Lowering only the maximum would not
        // shrink such a host, so the controller has to lower the minimum too.
        win->host->setFixedSize(800, 1280);
        if (kind == QLatin1String("fixed-layout")) {
            auto* layout = new QVBoxLayout(win->window.get());
            // Without margins the layout puts the host at (0, 0), where its saved geometry has it.
            layout->setContentsMargins(0, 0, 0, 0);
            // Top alignment keeps the shrunk host at the window's top; without it the layout would
            // centre the smaller widget in the free height.
            layout->addWidget(win->host, 0, Qt::AlignTop);
        }
    } else {
        win = std::make_unique<HostWindow>(QStringLiteral("main2"), QRect(0, 216, 800, 1064));
        if (kind == QLatin1String("limits")) {
            // The minimum of 700 is above the 664 rows that are left, so it must give way during
            // the round and come back afterwards.
            win->host->setMinimumHeight(700);
            win->host->setMaximumHeight(1100);
        }
    }
    m_ctrl->RegisterHost(win->host);
    QScrollArea* host = win->host;
    // Taken before the window is shown and compared again once it is, so that a change made by the
    // first layout is not blamed on the controller.
    const QRect saved = host->geometry();
    const int savedMin = host->minimumHeight();
    const int savedMax = host->maximumHeight();
    QLineEdit* edit = win->addEdit(QStringLiteral("edit"), 1100, 60);
    win->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(win->window.get()));
    QCOMPARE(host->geometry(), saved);
    showKeyboard();

    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(host->height(), shrunkHeight, kLimitMs);
    QCOMPARE(host->maximumHeight(), shrunkHeight);
    // The minimum is lowered only where it stands in the way: 1280 becomes 880 and 700 becomes
    // 664, while 0 stays 0.
    QCOMPARE(host->minimumHeight(), qMin(shrunkHeight, savedMin));
    QCOMPARE(host->pos(), saved.topLeft());
    QCOMPARE(host->verticalScrollBar()->value(), scrolled);
    QCOMPARE(top(edit), 800);

    m_kb->hide();
    QCOMPARE(host->maximumHeight(), savedMax);
    QCOMPARE(host->minimumHeight(), savedMin);
    QCOMPARE(host->geometry(), saved);
    QCOMPARE(host->verticalScrollBar()->value(), 0);
    // Still in place once the window's layout has had its say.
    QVERIFY(settle());
    // Delivers layout requests that are still posted. A host whose limits were not properly given
    // back would be resized by its layout at this point.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(host->geometry(), saved);
    QCOMPARE(top(edit), 1100);
}

// Geometry has to come back before the scroll value. The order is read from the scroll value noted
// at the moment of the host's Resize event.
void TestKeyboardAvoidance::restoreSetsGeometryBeforeScroll()
{
    // Taller content scrolled to 100 beforehand: 100 is within range both
    // shrunk and restored, so the scroll value comes back by itself only.
    m_main->content->resize(800, 1500);
    QLineEdit* edit = m_main->addEdit(QStringLiteral("edit"), 1000 + 100, 60);
    QScrollBar* bar = m_main->host->verticalScrollBar();
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    bar->setValue(100);
    QCOMPARE(top(edit), 1000);
    showKeyboard();
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(top(edit), 800, kLimitMs);
    // The start value of 100 plus the 200 the edit needs. The full-size host can scroll by 1500 -
    // 1064 = 436, so growing back does not cut 300 down, and any change must be the controller's
    // own.
    QCOMPARE(bar->value(), 300);

    Recorder rec;
    rec.watch(m_main->host, QStringLiteral("host"), bar);
    QList<int> values;
    // Collects each value the bar takes from here on, so that steps in between would show up too.
    connect(bar, &QScrollBar::valueChanged, &rec, [&] { values << bar->value(); });
    m_kb->hide();

    // The host gets its height back in one step, not through sizes in between.
    QCOMPARE(rec.count(QStringLiteral("host"), QEvent::Resize), 1);
    Note resize{};
    for (const Note& n : rec.notes) {
        if (n.type == QEvent::Resize)
            resize = n;
    }
    QCOMPARE(resize.geometry, QRect(0, 216, 800, 1064));
    // The scroll value was still the shrunk one when the geometry came back.
    QCOMPARE(resize.scroll, 300);
    // A single change, straight from 300 to 100.
    QCOMPARE(values, QList<int>{100});
    QCOMPARE(top(edit), 1000);
}

void TestKeyboardAvoidance::switchingHostsRestoresFirstBeforeSecond()
{
    QLineEdit* mainEdit = m_main->addEdit(QStringLiteral("mainEdit"), 1000, 60);
    // This host starts at 100, so 880 - 100 = 780 rows remain; the edit at 900 needs 900 + 80 -
    // 880 = 100 and ends at 800 as well.
    HostWindow dialog(QStringLiteral("dialog"), QRect(0, 100, 800, 1000));
    m_ctrl->RegisterHost(dialog.host);
    QLineEdit* dialogEdit = dialog.addEdit(QStringLiteral("dialogEdit"), 900, 60);
    m_main->window->show();
    dialog.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.window.get()));
    showKeyboard();

    m_ctrl->SetTarget(mainEdit);
    QTRY_COMPARE_WITH_TIMEOUT(top(mainEdit), 800, kLimitMs);

    // Starts after the first host has shrunk, so the list holds only what the switch does.
    Recorder rec;
    rec.watch(m_main->host, QStringLiteral("main"));
    rec.watch(dialog.host, QStringLiteral("dialog"));
    // Moving to a field in another host needs no Reset in between; the controller gives back the
    // first host by itself.
    m_ctrl->SetTarget(dialogEdit);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.host->height(), 780, kLimitMs);
    QCOMPARE(m_ctrl->activeHost(), dialog.host);
    QCOMPARE(top(dialogEdit), 800);
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
    QCOMPARE(m_main->host->verticalScrollBar()->value(), 0);
    QCOMPARE(m_main->host->maximumHeight(), kNoLimit);

    QList<QString> order;
    for (const Note& n : rec.notes) {
        if (n.type == QEvent::Resize)
            order << n.who + QString::number(n.geometry.height());
    }
    // Name and new height of each resize in order. The exact list also rules out further resizes
    // of either host.
    QCOMPARE(order, (QList<QString>{QStringLiteral("main1064"), QStringLiteral("dialog780")}));

    m_kb->hide();
    QCOMPARE(dialog.host->geometry(), QRect(0, 100, 800, 1000));
    QCOMPARE(dialog.host->verticalScrollBar()->value(), 0);
}

// A host that moved under a finger would shift the field away from the touch. While a button is
// held the pass does nothing and tries again every 20 ms.
void TestKeyboardAvoidance::heldButtonPostponesAdjustment()
{
    QLineEdit* edit = m_main->addEdit(QStringLiteral("heldEdit"), 1000, 60);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();
    Recorder rec;
    rec.watch(m_main->host, QStringLiteral("host"));
    const int linesBefore = restoreLines(QStringLiteral("heldEdit"), QStringLiteral("mainWindow"));

    // Held before the target is set, so even the first pass finds the button down.
    g_buttons = Qt::LeftButton;
    m_ctrl->SetTarget(edit);
    // The first pass and several 20-ms retries have run: nothing moved.
    QVERIFY(settle());
    for (int i = 0; i < 3; ++i)
        QVERIFY(tqtest::passTimers(m_ctrl.get(), 20));
    QCOMPARE(rec.geometryEvents(QStringLiteral("host")), 0);
    QCOMPARE(m_main->host->verticalScrollBar()->value(), 0);
    // The active host is set only by a pass that does its work, so it also tells whether one has
    // run through.
    QVERIFY(!m_ctrl->activeHost());
    QCOMPARE(restoreLines(QStringLiteral("heldEdit"), QStringLiteral("mainWindow")), linesBefore);

    // The retry already pending when the finger lifts does the work: it has
    // run by the time a 20-ms timer started after it has fired.
    g_buttons = Qt::NoButton;
    QVERIFY(tqtest::passTimers(m_ctrl.get(), 20));
    QCOMPARE(m_main->host->height(), 664);
    QCOMPARE(top(edit), 800);
    // The focus restore is queued by the pass that has just run, so unlike the geometry it still
    // has to be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(restoreLines(QStringLiteral("heldEdit"), QStringLiteral("mainWindow")),
                              linesBefore + 1, kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), kLimitMs);
}

void TestKeyboardAvoidance::focusRestoreDueWhileHeldIsDropped()
{
    QLineEdit* edit = m_main->addEdit(QStringLiteral("dropEdit"), 1000, 60);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();
    const int linesBefore = restoreLines(QStringLiteral("dropEdit"), QStringLiteral("mainWindow"));

    // The finger goes down while the pass shrinks the host, after its own
    // look at the buttons: the focus restore it queues comes due held.
    Recorder rec;
    rec.watch(m_main->host, QStringLiteral("host"));
    // Runs inside the pass, when the host receives its new size. The condition keeps Move and
    // Paint from pressing the button at some other moment.
    rec.onEvent = [](QObject*, QEvent* e) {
        if (e->type() == QEvent::Resize)
            g_buttons = Qt::LeftButton;
    };
    m_ctrl->SetTarget(edit);
    // The scroll still takes place: the pass looks at the buttons at its start, not between its
    // steps.
    QTRY_COMPARE_WITH_TIMEOUT(top(edit), 800, kLimitMs);
    // Without this the later resize of the host in cleanup or in another pass would press the
    // button again.
    rec.onEvent = nullptr;
    QVERIFY(settle());
    // A restore that comes due while the button is held is dropped and not put off, so no line
    // turns up even after several rounds.
    QCOMPARE(restoreLines(QStringLiteral("dropEdit"), QStringLiteral("mainWindow")), linesBefore);
    QVERIFY(!edit->hasFocus());
    // The keyboard became the active window when it was shown, and nothing has taken that from it.
    QCOMPARE(QApplication::activeWindow(), m_kb.get());

    // After the release the next pass queues a new one.
    g_buttons = Qt::NoButton;
    // Setting the same target again is enough to ask for a new pass, although the host is already
    // shrunk and the edit in place.
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(restoreLines(QStringLiteral("dropEdit"), QStringLiteral("mainWindow")),
                              linesBefore + 1, kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), kLimitMs);
    QCOMPARE(top(edit), 800);
}

// A focus restore belongs to the round that queued it. If that round ends and a new one starts for
// the same edit, the old restore must not be taken for the new one.
void TestKeyboardAvoidance::staleFocusRestoreIsDropped()
{
    QLineEdit* edit = m_main->addEdit(QStringLiteral("staleEdit"), 1000, 60);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();
    // The window starts with no field chosen for focus, as in the "nothing has focus" case of the
    // focus test.
    if (QWidget* f = m_main->window->focusWidget())
        f->clearFocus();
    const QString target = QStringLiteral("staleEdit");
    const QString window = QStringLiteral("mainWindow");
    const int linesBefore = restoreLines(target, window);

    // The lines of the focus restore written by the time of each shrink.
    QList<int> linesAtShrink;
    Recorder rec;
    rec.watch(m_main->host, QStringLiteral("host"));
    // The height check leaves out the resize to 1064 that Reset causes, so the list gets one entry
    // for each shrink.
    rec.onEvent = [&](QObject*, QEvent* e) {
        if (e->type() == QEvent::Resize && m_main->host->height() == 664)
            linesAtShrink << restoreLines(target, window) - linesBefore;
    };

    // The order of the timers matters: this call queues the first pass, the single shot below
    // comes second, and the focus restore queued by the pass comes third.
    m_ctrl->SetTarget(edit);
    // Runs after the first pass and before the focus restore it queued: the
    // keyboard closes and opens again for the same edit.
    QTimer::singleShot(0, Qt::PreciseTimer, this, [&] {
        // Reset gives the host its full height back; the second SetTarget then has to shrink it
        // again, which is how the second entry comes about.
        m_ctrl->Reset();
        m_ctrl->SetTarget(edit);
    });
    QTRY_COMPARE_WITH_TIMEOUT(linesAtShrink.size(), 2, kLimitMs);
    // The first restore belonged to the closed round and did not run before
    // the second round had adjusted the host.
    QCOMPARE(linesAtShrink, (QList<int>{0, 0}));
    QTRY_COMPARE_WITH_TIMEOUT(restoreLines(target, window) - linesBefore, 1, kLimitMs);
    QVERIFY(settle());
    // Still one after further rounds: the first restore was dropped, not merely late.
    QCOMPARE(restoreLines(target, window) - linesBefore, 1);
}

// Focus may be taken when nobody has it or when it is inside the keyboard. It is left alone when
// it lies in another field, another active window, a popup or a foreign modal window.
void TestKeyboardAvoidance::focusRestoreLeavesFocusThatBelongsElsewhere_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("restored");

    QTest::newRow("nothing has focus") << "none" << true;
    QTest::newRow("a field inside the keyboard has focus") << "in-keyboard" << true;
    QTest::newRow("another field of the window has focus") << "other-field" << false;
    QTest::newRow("another window is active") << "other-window" << false;
    QTest::newRow("a popup is open") << "popup" << false;
    QTest::newRow("another modal window is active") << "modal" << false;
    QTest::newRow("the field's own window is modal") << "own-modal" << true;
}

void TestKeyboardAvoidance::focusRestoreLeavesFocusThatBelongsElsewhere()
{
    QFETCH(QString, situation);
    QFETCH(bool, restored);

    // At 300 the edit is clear of the keyboard, so the pass changes no geometry and the rows
    // differ in the focus alone.
    QLineEdit* edit = m_main->addEdit(QStringLiteral("wanted"), 300, 60);
    QLineEdit* other = m_main->addEdit(QStringLiteral("other"), 400, 60);
    QLineEdit* kbField = nullptr;
    if (situation == QLatin1String("in-keyboard"))
        kbField = new QLineEdit(m_kb.get());
    // Set before show(), because Qt applies a change of modality only when the window is shown.
    if (situation == QLatin1String("own-modal"))
        m_main->window->setWindowModality(Qt::ApplicationModal);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();

    // Owns the other window, the menu or the dialog of the row, and closes it at the end of the
    // test, whichever check ends it.
    std::unique_ptr<QWidget> elsewhere;
    if (situation == QLatin1String("in-keyboard")) {
        m_kb->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_kb.get()));
        kbField->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(kbField->hasFocus(), kLimitMs);
    } else if (situation == QLatin1String("other-field")) {
        m_main->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main->window.get()));
        other->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(other->hasFocus(), kLimitMs);
    } else if (situation == QLatin1String("other-window")) {
        elsewhere = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        elsewhere->setGeometry(0, 0, 200, 100);
        elsewhere->show();
        elsewhere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(elsewhere.get()));
    } else if (situation == QLatin1String("popup")) {
        auto* menu = new QMenu;
        menu->addAction(QStringLiteral("a"));
        elsewhere.reset(menu);
        menu->popup(QPoint(10, 10));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == menu, kLimitMs);
    } else if (situation == QLatin1String("modal")) {
        auto* dialog = new QDialog(nullptr, Qt::FramelessWindowHint);
        elsewhere.reset(dialog);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setGeometry(0, 0, 200, 100);
        dialog->show();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == dialog, kLimitMs);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    } else if (situation == QLatin1String("own-modal")) {
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    }
    // Without this the rows that expect a restore could pass with the focus already there.
    QVERIFY(!edit->hasFocus());
    QWidget* focusBefore = QApplication::focusWidget();
    const int linesBefore = restoreLines(QStringLiteral("wanted"), QStringLiteral("mainWindow"));

    m_ctrl->SetTarget(edit);
    if (restored) {
        QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), kLimitMs);
        QCOMPARE(restoreLines(QStringLiteral("wanted"), QStringLiteral("mainWindow")), linesBefore + 1);
    } else {
        // In these rows nothing visible happens, so the active host serves as the sign that the
        // pass has run. The rounds after it give an unwanted restore the time to show itself.
        QTRY_COMPARE_WITH_TIMEOUT(m_ctrl->activeHost(), m_main->host, kLimitMs);
        QVERIFY(settle());
        QCOMPARE(restoreLines(QStringLiteral("wanted"), QStringLiteral("mainWindow")), linesBefore);
        QVERIFY(!edit->hasFocus());
        // Not only must the edit stay without focus; whoever had it before must still have it.
        QCOMPARE(QApplication::focusWidget(), focusBefore);
    }
}

// A host that needed no change must get none, neither in the pass nor when the keyboard goes.
// Repaints are counted as well, since setting the old values again could still make the page
// flicker.
void TestKeyboardAvoidance::untouchedHostKeepsStateOverShowAndHide()
{
    QLineEdit* edit = m_main->addEdit(QStringLiteral("upperEdit"), 300, 60);
    QScrollBar* bar = m_main->host->verticalScrollBar();
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    Recorder rec;
    rec.watch(m_main->host, QStringLiteral("host"));
    rec.watch(m_main->host->viewport(), QStringLiteral("viewport"));
    rec.watch(m_main->content, QStringLiteral("content"));
    QSignalSpy scrolled(bar, &QScrollBar::valueChanged);

    // Several rounds, so that a small change left behind by one of them would show in the next.
    for (int round = 0; round < 3; ++round) {
        showKeyboard();
        // Showing the keyboard may move the focus and repaint fields; that is not the controller's
        // adjustment.
        rec.notes.clear();
        m_ctrl->SetTarget(edit);
        QTRY_COMPARE_WITH_TIMEOUT(m_ctrl->activeHost(), m_main->host, kLimitMs);
        QVERIFY(settle());
        // The pass left the host alone (focus moving may repaint it).
        QCOMPARE(rec.geometryEvents(QStringLiteral("host")), 0);

        // So does the restore: no geometry, no repaint.
        QCoreApplication::sendPostedEvents();
        rec.notes.clear();
        m_kb->hide();
        QVERIFY(!m_ctrl->activeHost());
        QVERIFY(settle());
        // Repaints are posted, not made at once. They have to be delivered here, or the zero
        // counts below would say nothing.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(rec.geometryEvents(QStringLiteral("host")), 0);
        QCOMPARE(rec.count(QStringLiteral("host"), QEvent::Paint), 0);
        QCOMPARE(rec.count(QStringLiteral("viewport"), QEvent::Paint), 0);
        QCOMPARE(rec.count(QStringLiteral("content"), QEvent::Paint), 0);
        // This counter is never cleared, so it covers all rounds up to this one.
        QCOMPARE(scrolled.count(), 0);
        QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
        QCOMPARE(m_main->host->minimumHeight(), 0);
        QCOMPARE(m_main->host->maximumHeight(), kNoLimit);
    }
}

// A field outside any registered area still gets the keyboard's input and the focus; only
// shrinking and scrolling need a host.
void TestKeyboardAvoidance::editWithoutHostGetsFocusButNoScroll()
{
    // A window whose scroll area was never registered.
    HostWindow plain(QStringLiteral("plainWindow"), QRect(0, 216, 800, 1064));
    QLineEdit* edit = plain.addEdit(QStringLiteral("plainEdit"), 1000, 60);
    plain.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(plain.window.get()));
    showKeyboard();
    Recorder rec;
    rec.watch(plain.host, QStringLiteral("plain"));
    rec.watch(m_main->host, QStringLiteral("main"));
    const int linesBefore = restoreLines(QStringLiteral("plainEdit"), QStringLiteral("plainWindow"));
    // Measured and not assumed to be 1000: RegisterHost has not prepared this area, so it may
    // still have a frame that shifts the content.
    const int editTop = top(edit);
    // The edit does reach behind the keyboard. It stays there only because there is no host, not
    // because it was clear.
    QVERIFY(editTop + 60 + 20 > 880);

    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(restoreLines(QStringLiteral("plainEdit"), QStringLiteral("plainWindow")),
                              linesBefore + 1, kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), kLimitMs);
    QVERIFY(!m_ctrl->activeHost());
    QCOMPARE(m_ctrl->target(), edit);
    QCOMPARE(rec.geometryEvents(QStringLiteral("plain")), 0);
    QCOMPARE(rec.geometryEvents(QStringLiteral("main")), 0);
    QCOMPARE(plain.host->verticalScrollBar()->value(), 0);
    QCOMPARE(top(edit), editTop);
    QVERIFY(m_kb->isVisible());
}

void TestKeyboardAvoidance::targetDestroyedHidesKeyboardAndRestores()
{
    QLineEdit* edit = m_main->addEdit(QStringLiteral("doomed"), 1000, 60);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->host->height(), 664, kLimitMs);

    // The edit goes without any notice to the controller, as when a page is torn down with the
    // keyboard open.
    delete edit;
    QTRY_VERIFY_WITH_TIMEOUT(!m_kb->isVisible(), kLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->host->geometry(), QRect(0, 216, 800, 1064), kLimitMs);
    QCOMPARE(m_main->host->verticalScrollBar()->value(), 0);
    QCOMPARE(m_main->host->maximumHeight(), kNoLimit);
    QVERIFY(!m_ctrl->target());
    QVERIFY(!m_ctrl->activeHost());
    // Whatever was still queued for the destroyed edit comes due here and must not touch it.
    QVERIFY(settle());
}

// Hiding the edit or its window reaches the controller as an event. Disabling it or making it
// read-only does not close the keyboard by itself; that is found out when the next pass looks at
// the target.
void TestKeyboardAvoidance::unusableTargetHidesKeyboard_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("atOnce"); // hiding is heard at once, the rest on the next pass
    QTest::newRow("hidden") << 0 << true;
    QTest::newRow("disabled") << 1 << false;
    QTest::newRow("read-only") << 2 << false;
    QTest::newRow("window hidden") << 3 << true;
}

void TestKeyboardAvoidance::unusableTargetHidesKeyboard()
{
    QFETCH(int, how);
    QFETCH(bool, atOnce);
    QLineEdit* edit = m_main->addEdit(QStringLiteral("edit"), 1000, 60);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->host->height(), 664, kLimitMs);

    switch (how) {
    case 0: edit->hide(); break;
    case 1: edit->setEnabled(false); break;
    case 2: edit->setReadOnly(true); break;
    case 3: m_main->window->hide(); break;
    }
    // Checked with no event processing in between, so true means that the keyboard was closed
    // within the call above.
    QCOMPARE(!m_kb->isVisible(), atOnce);
    // The next pass, whatever asked for it (here the keyboard moving).
    m_kb->move(0, 879);
    QTRY_VERIFY_WITH_TIMEOUT(!m_kb->isVisible(), kLimitMs);
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
    QCOMPARE(m_main->host->verticalScrollBar()->value(), 0);
    QCOMPARE(m_main->host->maximumHeight(), kNoLimit);
    QVERIFY(!m_ctrl->target());
    QVERIFY(!m_ctrl->activeHost());
}

void TestKeyboardAvoidance::setTargetWithUnusableEditResets_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("null") << 0;
    QTest::newRow("disabled") << 1;
    QTest::newRow("read-only") << 2;
}

// An edit that cannot be typed into counts like none: the current round ends and the host is given
// back, even though the edit from before would still be usable.
void TestKeyboardAvoidance::setTargetWithUnusableEditResets()
{
    QFETCH(int, how);
    QLineEdit* edit = m_main->addEdit(QStringLiteral("edit"), 1000, 60);
    QLineEdit* other = m_main->addEdit(QStringLiteral("other"), 1100, 60);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->host->height(), 664, kLimitMs);

    QLineEdit* given = how == 0 ? nullptr : other;
    if (how == 1)
        other->setEnabled(false);
    if (how == 2)
        other->setReadOnly(true);
    m_ctrl->SetTarget(given);
    // Read straight after the call: the reset happens inside SetTarget and not on a later pass.
    QVERIFY(!m_ctrl->target());
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
    QCOMPARE(m_main->host->verticalScrollBar()->value(), 0);
    // The dispatcher closes the keyboard itself; the controller leaves it.
    QVERIFY(m_kb->isVisible());
    // No pass left over from the earlier target may shrink the host again.
    QVERIFY(settle());
    QCOMPARE(m_main->host->height(), 1064);
}

void TestKeyboardAvoidance::activeHostHiddenHidesKeyboard()
{
    HostWindow dialog(QStringLiteral("dialog"), QRect(0, 100, 800, 1000));
    m_ctrl->RegisterHost(dialog.host);
    QLineEdit* edit = dialog.addEdit(QStringLiteral("dialogEdit"), 1000, 60);
    // A registered host that is not the active one is watched without effect.
    QLineEdit* mainEdit = m_main->addEdit(QStringLiteral("mainEdit"), 300, 60);
    Q_UNUSED(mainEdit);
    m_main->window->show();
    dialog.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.window.get()));
    showKeyboard();
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.host->height(), 780, kLimitMs);

    // This host is registered but not active. Hiding it must not end a round that belongs to the
    // dialog.
    m_main->host->hide();
    QVERIFY(m_kb->isVisible());
    QCOMPARE(m_ctrl->target(), edit);

    // The keyboard goes with the host itself, before the host's fields are
    // told they are hidden.
    bool editShownAtKeyboardHide = false;
    // Looks at the edit at the moment the keyboard is hidden, which no check after the call could
    // show any more.
    struct HideProbe : QObject
    {
        QLineEdit* edit;
        bool* seen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Qt hides a parent first and its children afterwards, clearing this attribute on each
            // as its turn comes. If it is still set here, the edit has not been hidden yet.
            if (e->type() == QEvent::Hide)
                *seen = edit->testAttribute(Qt::WA_WState_Visible);
            return false;
        }
    } probe;
    probe.edit = edit;
    probe.seen = &editShownAtKeyboardHide;
    // Installed after the controller began to watch the keyboard, so it is asked first. It returns
    // false, and the event goes on.
    m_kb->installEventFilter(&probe);
    dialog.host->hide();
    m_kb->removeEventFilter(&probe);
    QVERIFY(!m_kb->isVisible());
    QVERIFY(editShownAtKeyboardHide);
    QVERIFY(!m_ctrl->target());
    // The geometry is given back although the host is hidden by now, so the dialog has its full
    // size when it is shown again.
    QCOMPARE(dialog.host->geometry(), QRect(0, 100, 800, 1000));
    QCOMPARE(dialog.host->maximumHeight(), kNoLimit);
}

// A way back for a host that stayed shrunk with no usable keyboard over it. It acts only when the
// keyboard is not in use and no button is held.
void TestKeyboardAvoidance::restoreAfterMouseRelease()
{
    QLineEdit* edit = m_main->addEdit(QStringLiteral("edit"), 1000, 60);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->host->height(), 664, kLimitMs);

    // Keyboard up with its target: in use, left alone.
    m_ctrl->RestoreAfterMouseRelease();
    QCOMPARE(m_main->host->height(), 664);

    // The keyboard goes without the controller hearing of it.
    HideEater eater;
    m_kb->installEventFilter(&eater);
    m_kb->hide();
    // Shows that the eater works: the keyboard is gone, but the host is still shrunk.
    QCOMPARE(m_main->host->height(), 664);

    // Still held: nothing yet.
    g_buttons = Qt::LeftButton;
    m_ctrl->RestoreAfterMouseRelease();
    QCOMPARE(m_main->host->height(), 664);

    g_buttons = Qt::NoButton;
    m_ctrl->RestoreAfterMouseRelease();
    // Done within the call; no pass has to come first.
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
    QCOMPARE(m_main->host->maximumHeight(), kNoLimit);
    QCOMPARE(m_main->host->verticalScrollBar()->value(), 0);
    QVERIFY(!m_ctrl->activeHost());
    m_kb->removeEventFilter(&eater);
}

// SetKeyboard has to make the window one that never draws focus away from the field, while keeping
// the flags and the type it came with.
void TestKeyboardAvoidance::setKeyboardPreparesWindow()
{
    QWidget kb(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    kb.setObjectName(QStringLiteral("MultiKeyBoard"));
    auto* row = new QWidget(&kb);
    auto* key = new QPushButton(QStringLiteral("q"), row);
    // One level deeper than the other button, so buttons must be found at any depth and not only
    // among the direct children.
    auto* shift = new QToolButton(new QWidget(row));
    auto* field = new QLineEdit(&kb);
    // These three policies start at something other than NoFocus, so that the comparisons below
    // can tell whether they were changed.
    kb.setFocusPolicy(Qt::StrongFocus);
    key->setFocusPolicy(Qt::StrongFocus);
    shift->setFocusPolicy(Qt::TabFocus);

    m_ctrl->SetKeyboard(&kb);
    QCOMPARE(m_ctrl->keyboard(), &kb);
    const Qt::WindowFlags flags = kb.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    // The flags are added to the window; its type must remain Tool.
    QCOMPARE(kb.windowType(), Qt::Tool);
    QVERIFY(kb.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(kb.focusPolicy(), Qt::NoFocus);
    QCOMPARE(key->focusPolicy(), Qt::NoFocus);
    QCOMPARE(shift->focusPolicy(), Qt::NoFocus);
    // Only the buttons.
    QCOMPARE(field->focusPolicy(), Qt::StrongFocus);
    // The keyboard is a local object and is let go before it is destroyed, while the controller
    // lives on until cleanup.
    m_ctrl->SetKeyboard(nullptr);
}

void TestKeyboardAvoidance::setKeyboardSwapsAndResets()
{
    QLineEdit* edit = m_main->addEdit(QStringLiteral("edit"), 1000, 60);
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    showKeyboard();
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->host->height(), 664, kLimitMs);

    // The same keyboard again changes nothing.
    m_ctrl->SetKeyboard(m_kb.get());
    // Handing over the same keyboard again must not count as a change, or an open round would end
    // for no reason.
    QCOMPARE(m_ctrl->target(), edit);
    QCOMPARE(m_main->host->height(), 664);

    // A new keyboard: the old round ends and the old keyboard is no longer heard.
    QWidget other(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    m_ctrl->SetKeyboard(&other);
    QCOMPARE(m_ctrl->keyboard(), &other);
    // The round belonged to the old keyboard, whose position set the host's height, so it ends
    // with the swap.
    QVERIFY(!m_ctrl->target());
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));

    other.setGeometry(0, 880, 800, 400);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->host->height(), 664, kLimitMs);
    m_kb->hide();
    m_kb->move(0, 500);
    QVERIFY(settle());
    // The old keyboard was hidden and moved, and either would have ended or changed a round while
    // it was still the controller's own.
    QCOMPARE(m_ctrl->target(), edit);
    QCOMPARE(m_main->host->height(), 664);

    // No keyboard at all.
    m_ctrl->SetKeyboard(nullptr);
    QVERIFY(!m_ctrl->keyboard());
    QCOMPARE(m_main->host->height(), 1064);
    // Twice in a row, since taking away a keyboard that is not there must do no harm either.
    m_ctrl->SetKeyboard(nullptr);
    QVERIFY(!m_ctrl->keyboard());

    // A destroyed keyboard counts as none.
    {
        QWidget gone(nullptr, Qt::Tool);
        m_ctrl->SetKeyboard(&gone);
    }
    // Nobody told the controller: it has to notice the destruction itself and not keep a dangling
    // pointer.
    QVERIFY(!m_ctrl->keyboard());
    m_ctrl->SetTarget(edit);
    QVERIFY(settle());
    // Without a keyboard there is nothing to keep clear of, so a target alone leaves the host at
    // its full height.
    QCOMPARE(m_main->host->height(), 1064);
}

// The host is the registered area nearest to the edit, whatever the order of registration. The
// search ends at the edit's own window, even if that window has a parent inside another host.
void TestKeyboardAvoidance::findHostPicksInnermostInOwnWindow_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected"); // object name of the host, empty for none

    QTest::newRow("nested, outer registered first") << "nested-outer-first" << "inner";
    QTest::newRow("nested, inner registered first") << "nested-inner-first" << "inner";
    QTest::newRow("nested, only outer registered") << "nested-outer-only" << "keyboardScrollArea";
    QTest::newRow("dialog on a page, no host of its own") << "dialog-bare" << "";
    QTest::newRow("dialog on a page with its own host") << "dialog-host" << "dialogArea";
}

void TestKeyboardAvoidance::findHostPicksInnermostInOwnWindow()
{
    QFETCH(QString, layout);
    QFETCH(QString, expected);

    QLineEdit* edit = nullptr;
    QScrollArea* inner = nullptr;
    std::unique_ptr<QWidget> dialog;
    if (layout.startsWith(QLatin1String("nested"))) {
        // A second area inside the main window's content, the edit in it.
        inner = new QScrollArea(m_main->content);
        inner->setObjectName(QStringLiteral("inner"));
        // Inside the content at 500, so its global top is 716. With the keyboard at 880 it keeps
        // 164 rows, and the edit at 1016 needs a scroll of 1016 + 80 - 880 = 216.
        inner->setGeometry(0, 500, 800, 500);
        auto* innerContent = new QWidget;
        innerContent->resize(800, 800);
        inner->setWidget(innerContent);
        edit = new QLineEdit(innerContent);
        edit->setGeometry(100, 300, 300, 60); // global 1016
        // Re-register the outer one after the inner where asked.
        m_ctrl.reset(new KeyboardAvoidanceController);
        m_ctrl->SetKeyboard(m_kb.get());
        if (layout == QLatin1String("nested-inner-first"))
            m_ctrl->RegisterHost(inner);
        m_ctrl->RegisterHost(m_main->host);
        if (layout == QLatin1String("nested-outer-first"))
            m_ctrl->RegisterHost(inner);
    } else {
        // A dialog window whose parent is inside the main window's host.
        dialog.reset(new QWidget(m_main->content, Qt::Dialog | Qt::FramelessWindowHint));
        dialog->setObjectName(QStringLiteral("dialog"));
        dialog->setGeometry(0, 0, 800, 1280);
        QWidget* parent = dialog.get();
        if (layout == QLatin1String("dialog-host")) {
            auto* area = new QScrollArea(dialog.get());
            area->setObjectName(QStringLiteral("dialogArea"));
            area->setGeometry(0, 100, 800, 1000);
            auto* areaContent = new QWidget;
            areaContent->resize(800, 1000);
            area->setWidget(areaContent);
            m_ctrl->RegisterHost(area);
            parent = areaContent;
        }
        edit = new QLineEdit(parent);
        // Global row 1000 in both layouts: 1000 in the bare dialog, and 900 inside the area whose
        // content starts at 100.
        edit->setGeometry(100, 1000 - top(parent), 300, 60);
    }
    edit->setObjectName(QStringLiteral("edit"));
    m_main->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main->window.get()));
    if (dialog) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    showKeyboard();
    Recorder rec;
    rec.watch(m_main->host, QStringLiteral("main"));

    m_ctrl->SetTarget(edit);
    QVERIFY(settle());
    if (expected.isEmpty()) {
        QVERIFY(!m_ctrl->activeHost());
    } else {
        QVERIFY(m_ctrl->activeHost());
        QCOMPARE(m_ctrl->activeHost()->objectName(), expected);
        // Given as a limit and not as an exact row, so that it serves all the layouts that have a
        // host.
        QTRY_VERIFY_WITH_TIMEOUT(top(edit) + 60 + 20 <= 880, kLimitMs);
    }
    // If another host or none is expected, the main window behind must not move at all.
    if (expected != QLatin1String("keyboardScrollArea"))
        QCOMPARE(rec.geometryEvents(QStringLiteral("main")), 0);
    m_kb->hide();
    if (inner)
        QCOMPARE(inner->geometry(), QRect(0, 500, 800, 500));
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
}

// Registering also prepares the area: what would get in the way of shrinking, scrolling or focus
// is switched off. Null and an area already known are passed over without a second entry.
void TestKeyboardAvoidance::registerPreparesAreaAndIgnoresRepeats()
{
    QCOMPARE(m_ctrl->hosts(), QList<QScrollArea*>{m_main->host});
    m_ctrl->RegisterHost(nullptr);
    m_ctrl->RegisterHost(m_main->host);
    QCOMPARE(m_ctrl->hosts(), QList<QScrollArea*>{m_main->host});

    QScrollArea area;
    // Each property starts out opposite to what the checks below expect, so that none of them can
    // pass by Qt's defaults.
    area.setWidgetResizable(true);
    area.setFocusPolicy(Qt::StrongFocus);
    area.setFrameShape(QFrame::Box);
    area.viewport()->setAutoFillBackground(true);
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    area.setWidget(content);
    m_ctrl->RegisterHost(&area);
    QCOMPARE(m_ctrl->hosts(), (QList<QScrollArea*>{m_main->host, &area}));
    // A resizable content could shrink along with the area, and there would be nothing left to
    // scroll.
    QVERIFY(!area.widgetResizable());
    QCOMPARE(area.focusPolicy(), Qt::NoFocus);
    QCOMPARE(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The bars are not shown, but their values still move the content, and the controller scrolls
    // through them.
    QCOMPARE(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area.frameShape(), QFrame::NoFrame);
    QVERIFY(!area.viewport()->autoFillBackground());
    QVERIFY(!content->autoFillBackground());
    QVERIFY(content->property("_tq310LayoutDirectionRoot").toBool());

    // An empty area is prepared too.
    QScrollArea empty;
    m_ctrl->RegisterHost(&empty);
    QCOMPARE(empty.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(m_ctrl->hosts().size(), 3);
}

void TestKeyboardAvoidance::hostDestroyedWhileActive_data()
{
    QTest::addColumn<bool>("wholeWindow");
    QTest::newRow("the area alone") << false;
    QTest::newRow("its whole window") << true;
}

// The edit lies inside the host and dies with it, so the controller loses target and host
// together. There is nothing to give back, but the keyboard must still close.
void TestKeyboardAvoidance::hostDestroyedWhileActive()
{
    QFETCH(bool, wholeWindow);
    auto dialog = std::make_unique<HostWindow>(QStringLiteral("dialog"), QRect(0, 100, 800, 1000));
    m_ctrl->RegisterHost(dialog->host);
    QLineEdit* edit = dialog->addEdit(QStringLiteral("dialogEdit"), 1000, 60);
    QLineEdit* mainEdit = m_main->addEdit(QStringLiteral("mainEdit"), 1000, 60);
    m_main->window->show();
    dialog->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog->window.get()));
    showKeyboard();
    m_ctrl->SetTarget(edit);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->host->height(), 780, kLimitMs);
    QCOMPARE(m_ctrl->hosts().size(), 2);

    if (wholeWindow)
        dialog.reset();
    else
        delete dialog->host;
    QTRY_VERIFY_WITH_TIMEOUT(!m_kb->isVisible(), kLimitMs);
    QVERIFY(!m_ctrl->target());
    QVERIFY(!m_ctrl->activeHost());
    // A destroyed host leaves the list by itself; there is no call to take one out.
    QCOMPARE(m_ctrl->hosts(), QList<QScrollArea*>{m_main->host});
    QVERIFY(settle());

    // The other host still works.
    showKeyboard();
    // The keyboard is shown again and the remaining host is adjusted as usual, so nothing of the
    // destroyed round stands in the way.
    m_ctrl->SetTarget(mainEdit);
    QTRY_COMPARE_WITH_TIMEOUT(top(mainEdit), 800, kLimitMs);
    m_kb->hide();
    QCOMPARE(m_main->host->geometry(), QRect(0, 216, 800, 1064));
}

TQ_TEST_MAIN(TestKeyboardAvoidance)
#include "tst_keyboardavoidance.moc"
