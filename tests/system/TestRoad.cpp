#include "TestRoad.h"

#include "TestKeys.h"

#include "Analyse/Sample/samplealgothread.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "Util/file/csvfile.h"
#include "Widget/Detect/cardinfocheckwidget.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/iconradio.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QRadioButton>

namespace tqtest {

namespace {

// The road's clock at a tenth: the board's frames, the camera's, the links'
// and pages' long waits and the analysis' passes alike. Frames come every
// 2 ms; the link's receive tick (1 ms) parses one a tick, so a loaded
// machine can fall behind and catch up before the link's bounded queue
// drops a frame (at a twentieth it did: a pull report went missing).
constexpr double kScale = 0.1;
// With frames at the board's own rate, the waits at a fifth: a 360-s run's
// countdown (72 s) still outlasts an APTT-PT run.
constexpr double kRealTimeScale = 0.2;

bool waitFor(const std::function<bool()>& done, int ms)
{
    return waitUntil(done, ms);
}

} // namespace

TestRoad::TestRoad(Pace pace)
    : m_pace(pace)
{
}

TestRoad::~TestRoad()
{
    qDeleteAll(m_watchers);
    delete m_window;
    ElecThreadCtrl::getInstance()->stopThread();
    LedThreadCtrl::getInstance()->stopThread();
    CardInfoCheckWidget::setClock({});
    m_runner.stop();
    ElecUart::setReceiveTickMs(10);
    SampleAlgoThread::getInstance()->setDelays(10, 1, 500);
}

bool TestRoad::start()
{
    const bool scaled = m_pace == Pace::Scaled;
    m_scale = std::make_unique<TimingScale>(scaled ? kScale : kRealTimeScale);
    if (scaled) {
        // One frame parsed per receive tick and one taken per analysis pass:
        // both ticks follow the board's clock. The pause before the result
        // is reported as well.
        ElecUart::setReceiveTickMs(int(BoardTiming::scaled(10)));
        SampleAlgoThread::getInstance()->setDelays(int(BoardTiming::scaled(10)), 1, int(BoardTiming::scaled(500)));
    }
    spdlog_init();
    if (!provisionTestKeys()) {
        m_error = QStringLiteral("no cipher keys");
        return false;
    }
    sqlInit(QStringLiteral("TQ310.db"));
    CsvFile::getInstance()->initCsvPath();
    if (!m_runner.start(QString::fromLocal8Bit(qgetenv("TQ310_SYSROOT")))) {
        m_error = QStringLiteral("board simulator: ") + m_runner.sim()->errorString();
        return false;
    }
    if (scaled)
        sim()->command(QStringLiteral("pace ") + QString::number(BoardTiming::scale()));
    sim()->command(QStringLiteral("today ") + today().toString(QStringLiteral("yyyyMMdd")));
    sim()->command(QStringLiteral("heatstep 100"));
    CardInfoCheckWidget::setClock([] { return today(); });

    LedThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS3"));
    ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
    if (!waitFor([] { return ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(); }, 30000)) {
        m_error = QStringLiteral("main-board link did not start");
        return false;
    }
    TestVarSingleton::getInstance()->devState = 1;
    // The hub link in manual mode without an address: no discovery socket
    // listens on the test machine.
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    m_window = new TQ310(nullptr);
    QObject::connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, &ElecFrame::sigPullCard, m_window,
                     [this] { ++m_pullsSeen; });
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window)) {
        m_error = QStringLiteral("main window not exposed");
        return false;
    }
    return true;
}

int TestRoad::page() const
{
    return m_window->getStackCurWidget();
}

BaseWidget* TestRoad::pageWidget(int number) const
{
    return m_window->page(static_cast<BaseWidget::WidgetPage>(number));
}

QVariant TestRoad::pageParam(int number) const
{
    BaseWidget* p = pageWidget(number);
    return p ? p->pageParam : QVariant();
}

bool TestRoad::waitPage(int number, int ms)
{
    return waitFor([this, number] { return page() == number; }, ms);
}

QList<QByteArray> TestRoad::commandsOf(quint16 cmd) const
{
    QList<QByteArray> out;
    for (const auto& f : sim()->mainFrames())
        if (f.cmd == cmd && !f.data.isEmpty() && quint8(f.data.at(0)) == 0xFF)
            out << f.data.mid(1);
    return out;
}

QString TestRoad::okBoxText()
{
    auto* ok = qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
    return ok && ok->isVisible() ? ok->message() : QString();
}

bool TestRoad::pressOk()
{
    BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg);
    auto* b = box ? box->findChild<QAbstractButton*>(QStringLiteral("pushButton_OK")) : nullptr;
    if (!b || !box->isVisible() || !b->isVisible())
        return false;
    b->click();
    return true;
}

void TestRoad::whenOkBoxShows(std::function<void(const QString&)> act)
{
    auto* t = new QTimer;
    m_watchers << t;
    QObject::connect(t, &QTimer::timeout, [t, act] {
        const QString text = okBoxText();
        if (text.isEmpty())
            return;
        t->stop();
        act(text);
    });
    t->start(30);
}

void TestRoad::answerQuestion(bool ok)
{
    auto* t = new QTimer;
    m_watchers << t;
    QObject::connect(t, &QTimer::timeout, [t, ok] {
        BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg);
        if (!box || !box->isVisible())
            return;
        auto* b = box->findChild<QAbstractButton*>(ok ? QStringLiteral("pushButton_OK")
                                                      : QStringLiteral("pushButton_Cancel"));
        if (!b)
            return;
        t->stop();
        b->click();
    });
    t->start(30);
}

bool TestRoad::reset()
{
    for (QTimer* t : m_watchers)
        t->stop();
    DialogSingleton::getInstance()->hideDlg();
    // The link reports a pull 100 ms after the card status changes, for
    // every pull report: the road moves on once the window has handled all
    // of them, a test's own pull among them, so none reaches the next case.
    sim()->command(QStringLiteral("pull"));
    sim()->command(QStringLiteral("cardcheck none"));
    BoardSim* board = sim();
    const bool out = waitFor(
        [this, board] {
            return board->pullsSent() >= board->pullsAsked() && m_pullsSeen >= board->pullsSent()
                && TestVarSingleton::getInstance()->cardStatus == 0;
        },
        5000);
    if (!out) {
        m_error = QStringLiteral("reset: pulls asked %1, sent %2, seen %3; card status %4; page %5")
                      .arg(board->pullsAsked())
                      .arg(board->pullsSent())
                      .arg(m_pullsSeen)
                      .arg(TestVarSingleton::getInstance()->cardStatus.load())
                      .arg(page());
        return false;
    }
    m_window->slotSwithPage(BaseWidget::InsertCardPage, QVariant());
    sim()->clearRecords();
    if (page() != BaseWidget::InsertCardPage) {
        m_error = QStringLiteral("reset: the window stays on page %1").arg(page());
        return false;
    }
    return true;
}

bool TestRoad::enterSample(const QString& speciesTile)
{
    BaseWidget* entry = pageWidget(BaseWidget::InputPidPage);
    auto* tile = entry ? entry->findChild<IconRadio*>(speciesTile) : nullptr;
    auto* next = entry ? entry->findChild<QAbstractButton*>(QStringLiteral("pushButton_next")) : nullptr;
    if (!tile || !next || !entry->isVisible())
        return false;
    tile->getRadio()->setChecked(true);
    next->click();
    return true;
}

bool TestRoad::startTest()
{
    BaseWidget* p = pageWidget(page());
    auto* start = p ? p->findChild<QAbstractButton*>(QStringLiteral("pushButton_startDetect")) : nullptr;
    if (!start || !start->isEnabled())
        return false;
    start->click();
    return true;
}

} // namespace tqtest
