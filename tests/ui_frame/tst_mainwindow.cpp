// The main window: page switching by number with the parameter handed over
// before the page shows, ignored numbers, the navigation bar and its lock
// table, card insertion and removal, the remove-card reminder (on a short
// injected period), the dust-filter reminder, the status icons and the
// English texts of the frame, the settings menu, the date picker and the
// remove-card box.

#include "SyntheticFrames.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/DustFilterReminder.h"
#include "Database/Database.h"
#include "Database/FaultInfoTable.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "Keyboard/Code/keyboardavoidancecontroller.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/multilanguage.h"
#include "Util/Production/aging.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/dustfilterreminderdialog.h"
#include "Widget/globalcalendar.h"
#include "Widget/newcalendarwidget.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/tq310.h"
#include "Widget/tq310form.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDirIterator>
#include <QFileInfo>
#include <QTimeZone>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtConcurrent>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace {

// A page that notes the parameter it finds when it is shown.
class ProbePage : public BaseWidget
{
public:
    explicit ProbePage(QWidget* parent) : BaseWidget(parent), edit(new QLineEdit(this)) {}
    QVariant paramAtShow;
    int shows = 0;
    QLineEdit* edit;

protected:
    void showEvent(QShowEvent* event) override
    {
        paramAtShow = pageParam;
        ++shows;
        BaseWidget::showEvent(event);
    }
};

const int kProbePages[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 24, 27, 28,
                           36, 37, 38, 39, 40, 41, 45, 53, 55, 56, 57};

void setIni(const QString& group, const QString& key, const QVariant& value)
{
    tqtest::writeIni(group, QStringList{key}, QList<QVariant>{value}, AppPaths::settingsFile());
}

int countInMainLog(const QString& text)
{
    int n = 0;
    QDirIterator it(AppPaths::logRoot(), {QStringLiteral("main*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        n += QString::fromUtf8(tqtest::readFile(it.next())).count(text);
    return n;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initTestCase();
    void cleanupTestCase();
    void buildsFrameAndFilesSettingsMenu();
    void switchHandsParameterBeforeShow();
    void switchToCurrentPageKeepsParameter();
    void switchWithoutPageIsIgnored_data();
    void switchWithoutPageIsIgnored();
    void navigationLock_data();
    void navigationLock();
    void navigationButtonsAskForPages();
    void rightToLeftSwapsBarEnds();
    void cardInsertion_data();
    void cardInsertion();
    void insertionWithoutRunIsChecked();
    void insertionDuringAgeingIsPutAside();
    void leavingAHeatedCardEndsHeating_data();
    void leavingAHeatedCardEndsHeating();
    void goingOnKeepsHeating();
    void cardPullRecomputesDeviceState_data();
    void cardPullRecomputesDeviceState();
    void removeCardReminderRepeatsUntilPulled();
    void removeCardReminderPlaysRemoveCardSound();
    void removeCardReminderNotStarted_data();
    void removeCardReminderNotStarted();
    void removeCardReminderEndsWhenCardGone();
    void dustFilterReminderShownOnceWhenDue();
    void dustFilterLaterRecordsNothing();
    void dustFilterReminderNotDue_data();
    void dustFilterReminderNotDue();
    void statusIconsFollowRecord();
    void faultIconOpensFaultPageOnlyWithUnsolvedFault_data();
    void faultIconOpensFaultPageOnlyWithUnsolvedFault();
    void controlBoardPoweredOffAtExit();
    void clockTicks();
    void clockNamesZoneSummerTime_data();
    void clockNamesZoneSummerTime();
    void englishTexts();

private:
    // The window of the run, back in its start state. Built once and shared:
    // a build costs seconds on a loaded machine. fresh: a new one built
    // under the settings of this function, shared from then on.
    void makeWindow(bool fresh = false);
    void resetWindow();
    ProbePage* probe(int n) const { return static_cast<ProbePage*>(m_window->page(n)); }
    QAbstractButton* okButton() const;

    TQ310* m_window = nullptr;
};

void TestMainWindow::init()
{
    QFile::remove(AppPaths::settingsFile());
    TestVarSingleton::getInstance()->cardStatus = 0;
    spdlog_init();
}

void TestMainWindow::cleanup()
{
    DustFilterReminder::setClock({});
    spdlog_deinit();
}

void TestMainWindow::initTestCase()
{
    // One look for a USB stick per refresh, not 2 s of them: each window's
    // end waits for the refresh under way.
    StatusBarThread::getInstance()->setUdiskWait(200);
    // The keyboard lies along the instrument's screen, not the offscreen one.
    GlobalKeyboard::GetInstance()->setScreenGeometry(QRect(0, 0, 800, 1280));
}

void TestMainWindow::cleanupTestCase()
{
    delete m_window;
    m_window = nullptr;
}

void TestMainWindow::makeWindow(bool fresh)
{
    // The hub link in manual mode without an address: no discovery socket
    // listens on the test machine.
    tqtest::writeIni("Plexa", {"bIsAuto"}, {false}, AppPaths::settingsFile());
    if (m_window && !fresh) {
        resetWindow();
        return;
    }
    // One window at a time: each takes the shared boxes and the keyboard.
    delete m_window;
    m_window = new TQ310(nullptr);
    for (int n : kProbePages)
        m_window->addStackWidget(n, new ProbePage(m_window));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// Undoes what a function may leave behind, then checks the window is as a
// new one starts, so that no function sees another's traces.
void TestMainWindow::resetWindow()
{
    if (!MultiLanguage::getInstance()->isChnLanguage()) {
        MultiLanguage::getInstance()->switchLanguage(CHN);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
    m_window->setRemoveCardReminderInterval(TQ310::kRemoveCardReminderMs);
    StatusBarThread* bar = StatusBarThread::getInstance();
    bar->setBarIcon(StatusBarThread::BarIcon());
    if (!bar->isRunning())
        bar->start();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Through another page, so the bar is set afresh by the start page.
    m_window->slotSwithPage(13, QVariant());
    m_window->slotSwithPage(BaseWidget::InsertCardPage, QVariant());
    GlobalCalendar::GetInstance()->hideCalendar();
    GlobalKeyboard::GetInstance()->hidekb();
    DialogSingleton::getInstance()->hideDlg();

    Ui_TQ310* ui = m_window->form();
    QCOMPARE(m_window->getStackCurWidget(), 0);
    QVERIFY(!m_window->isBlocked());
    QVERIFY(!m_window->isRemoveCardReminderActive());
    QVERIFY(ui->radioButton_Detect->isChecked());
    QVERIFY(!ui->radioButton_Setting->isChecked() && !ui->radioButton_Review->isChecked());
    for (QRadioButton* b : {ui->radioButton_Detect, ui->radioButton_Review, ui->radioButton_Setting})
        QVERIFY(b->isEnabled());
    QVERIFY(ui->label_left->isHidden());
    QVERIFY(!ui->label_right->isHidden());
    QCOMPARE(ui->radioButton_Detect->text(), QStringLiteral("检测"));
    QCOMPARE(m_window->layoutDirection(), Qt::LeftToRight);
    QVERIFY(!GlobalCalendar::GetInstance()->picker()->isVisible());
    QVERIFY(!GlobalKeyboard::GetInstance()->IsVisible());
    QVERIFY(!DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg)->isVisible());
    QVERIFY(!m_window->findChild<DustFilterReminderDialog*>());
    QVERIFY(bar->isRunning());
}

QAbstractButton* TestMainWindow::okButton() const
{
    BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg);
    return box ? box->findChild<QAbstractButton*>(QStringLiteral("pushButton_OK")) : nullptr;
}

void TestMainWindow::buildsFrameAndFilesSettingsMenu()
{
    makeWindow(true);
    QVERIFY(m_window->initFinished);
    QCOMPARE(m_window->size(), QSize(800, 1280));
    QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_window->form()->frame->geometry(), QRect(-3, -3, 806, 216));
    QCOMPARE(m_window->form()->keyboardScrollArea->geometry(), QRect(0, 216, 800, 1064));
    QVERIFY(GlobalKeyboard::GetInstance()->avoidanceController()->hosts().contains(m_window->form()->keyboardScrollArea));
    QVERIFY(m_window->page(BaseWidget::SettingPage)->inherits("SettingWidget"));
    // The insert-card page shows first.
    QCOMPARE(m_window->getStackCurWidget(), 0);
    QVERIFY(m_window->findChild<BaseWidget*>(QStringLiteral("InsertCardWidget"))->isVisible());
    // The bar starts in step with it: Test ticked, the divider beside Review
    // shown, the one beside Settings hidden.
    Ui_TQ310* ui = m_window->form();
    QVERIFY(ui->radioButton_Detect->isChecked());
    QVERIFY(!ui->radioButton_Setting->isChecked() && !ui->radioButton_Review->isChecked());
    QVERIFY(ui->label_left->isHidden());
    QVERIFY(!ui->label_right->isHidden());
    QVERIFY(m_window->form()->label_printer->isHidden());
    QVERIFY(StatusBarThread::getInstance()->isRunning());
    QCOMPARE(m_window->form()->radioButton_Detect->text(), QStringLiteral("检测"));
}

void TestMainWindow::switchHandsParameterBeforeShow()
{
    makeWindow();
    probe(13)->edit->setFocus();
    GlobalCalendar::GetInstance()->showCalendar();
    QLineEdit field;
    field.show();
    GlobalKeyboard::GetInstance()->showkb(&field);
    QVERIFY(GlobalKeyboard::GetInstance()->IsVisible());
    DialogSingleton::getInstance()->showOkDlg(QStringLiteral("x"), BaseDialog::OkType, true, false);

    m_window->slotSwithPage(13, 4);
    QCOMPARE(m_window->getStackCurWidget(), 13);
    QCOMPARE(probe(13)->paramAtShow, QVariant(4));
    QVERIFY(!GlobalCalendar::GetInstance()->picker()->isVisible());
    QVERIFY(!GlobalKeyboard::GetInstance()->IsVisible());
    QVERIFY(!DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg)->isVisible());
    QVERIFY(!probe(13)->edit->hasFocus());

    // A request by signal from a page works the same way.
    emit probe(13)->sigSwithPage(13, 99); // the current page: nothing
    emit probe(13)->sigSwithPage(14, QStringLiteral("id:17"));
    QCOMPARE(m_window->getStackCurWidget(), 14);
    QCOMPARE(probe(14)->paramAtShow, QVariant(QStringLiteral("id:17")));
    m_window->slotSwithPage(13, QVariant());
    QVERIFY(!probe(13)->paramAtShow.isValid());
}

void TestMainWindow::switchToCurrentPageKeepsParameter()
{
    makeWindow();
    m_window->slotSwithPage(13, 5);
    const int shows = probe(13)->shows;
    m_window->slotSwithPage(13, 6);
    QCOMPARE(probe(13)->pageParam, QVariant(5));
    QCOMPARE(probe(13)->shows, shows);
}

void TestMainWindow::switchWithoutPageIsIgnored_data()
{
    QTest::addColumn<int>("number");
    // The numbers between the pages, and numbers no page number comes near.
    for (int n : {25, 35, 42, 46, 47, 50, 60, -1, 64, std::numeric_limits<int>::max(),
                  std::numeric_limits<int>::min()})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

// Asked for by the shown page, as every page asks; the log names the number.
void TestMainWindow::switchWithoutPageIsIgnored()
{
    QFETCH(int, number);
    makeWindow();
    m_window->slotSwithPage(13, QVariant());
    GlobalCalendar::GetInstance()->showCalendar();
    const QString line = QStringLiteral("page %1 ignored").arg(number);
    const int before = countInMainLog(line);
    emit probe(13)->sigSwithPage(number, 1);
    QCOMPARE(m_window->getStackCurWidget(), 13);
    QVERIFY(GlobalCalendar::GetInstance()->picker()->isVisible());
    QCOMPARE(countInMainLog(line), before + 1);
    GlobalCalendar::GetInstance()->hideCalendar();
}

void TestMainWindow::navigationLock_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("enabled"); // Test, Review, Settings
    QTest::addColumn<QString>("checked"); // from the Review page: T, R, S
    const QString all = QStringLiteral("TRS");
    QTest::newRow("insert card") << 0 << all << "T";
    for (int n : {1, 2, 3, 6, 7, 8, 9, 10})
        QTest::newRow(qPrintable(QStringLiteral("test %1").arg(n))) << n << "T" << "T";
    QTest::newRow("test error") << 11 << "T" << "R";
    for (int n : {5, 13, 14})
        QTest::newRow(qPrintable(QStringLiteral("review %1").arg(n))) << n << all << "R";
    QTest::newRow("fault page") << 28 << all << "S";
    for (int n : {24, 27, 36, 37, 38, 39, 40, 41, 55, 56, 57})
        QTest::newRow(qPrintable(QStringLiteral("settings only %1").arg(n))) << n << "S" << "R";
    QTest::newRow("other settings page") << 19 << all << "R";
}

void TestMainWindow::navigationLock()
{
    QFETCH(int, number);
    QFETCH(QString, enabled);
    QFETCH(QString, checked);
    makeWindow();
    Ui_TQ310* ui = m_window->form();
    m_window->slotSwithPage(BaseWidget::ResultPage, QVariant());
    QVERIFY(ui->radioButton_Review->isChecked());
    AccessLevel::grant(AccessLevel::Production); // the service pages open only with a code
    m_window->slotSwithPage(number, QVariant());
    QCOMPARE(m_window->getStackCurWidget(), number);
    QString now;
    if (ui->radioButton_Detect->isEnabled()) now += QLatin1Char('T');
    if (ui->radioButton_Review->isEnabled()) now += QLatin1Char('R');
    if (ui->radioButton_Setting->isEnabled()) now += QLatin1Char('S');
    QCOMPARE(now, enabled);
    const QString mark = ui->radioButton_Detect->isChecked() ? QStringLiteral("T")
                       : ui->radioButton_Review->isChecked() ? QStringLiteral("R")
                       : ui->radioButton_Setting->isChecked() ? QStringLiteral("S") : QString();
    QCOMPARE(mark, checked);
    // Checking by the window runs no toggle handler: the page stays.
    QCOMPARE(m_window->getStackCurWidget(), number);
}

void TestMainWindow::navigationButtonsAskForPages()
{
    makeWindow();
    Ui_TQ310* ui = m_window->form();
    m_window->slotSwithPage(13, 9);
    QTest::mouseClick(ui->radioButton_Setting, Qt::LeftButton);
    QCOMPARE(m_window->getStackCurWidget(), 4);
    QVERIFY(!ui->label_left->isHidden());
    QVERIFY(ui->label_right->isHidden());
    QTest::mouseClick(ui->radioButton_Detect, Qt::LeftButton);
    QCOMPARE(m_window->getStackCurWidget(), 0);
    QVERIFY(!probe(0)->paramAtShow.isValid());
    QVERIFY(ui->label_left->isHidden());
    QVERIFY(!ui->label_right->isHidden());
    QTest::mouseClick(ui->radioButton_Review, Qt::LeftButton);
    QCOMPARE(m_window->getStackCurWidget(), 5);
    QVERIFY(ui->label_left->isHidden() && ui->label_right->isHidden());

    // A settings page reached from the menu keeps Settings checked; a second
    // press on it changes nothing.
    QTest::mouseClick(ui->radioButton_Setting, Qt::LeftButton);
    m_window->slotSwithPage(19, QVariant());
    QTest::mouseClick(ui->radioButton_Setting, Qt::LeftButton);
    QCOMPARE(m_window->getStackCurWidget(), 19);
}

void TestMainWindow::rightToLeftSwapsBarEnds()
{
    makeWindow();
    Ui_TQ310* ui = m_window->form();
    QVERIFY(ui->radioButton_Detect->styleSheet().contains(QLatin1String("navigation_Detection_clickBackground.png")));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    const QString detect = ui->radioButton_Detect->styleSheet();
    const QString setting = ui->radioButton_Setting->styleSheet();
    QVERIFY(detect.contains(QLatin1String("navigation_Settings_clickBackground.png")));
    QVERIFY(detect.contains(QLatin1String("navigation_Settings_normalBackground.png")));
    QVERIFY(setting.contains(QLatin1String("navigation_Detection_clickBackground.png")));
    QVERIFY(setting.contains(QLatin1String("navigation_Detection_normalBackground.png")));
    for (QRadioButton* b : {ui->radioButton_Detect, ui->radioButton_Review, ui->radioButton_Setting}) {
        QVERIFY(b->styleSheet().contains(QLatin1String("padding-right: 40px")));
        QVERIFY(!b->styleSheet().contains(QLatin1String("padding-left: 40px")));
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::processEvents();
    QVERIFY(ui->radioButton_Detect->styleSheet().contains(QLatin1String("navigation_Detection_clickBackground.png")));
}

void TestMainWindow::cardInsertion_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("after");
    QTest::newRow("query page") << 13 << 1;
    QTest::newRow("settings menu") << 4 << 1;
    for (int n : {20, 36, 41, 45, 53, 55, 56})
        QTest::newRow(qPrintable(QStringLiteral("left to page %1").arg(n))) << n << n;
}

void TestMainWindow::cardInsertion()
{
    QFETCH(int, current);
    QFETCH(int, after);
    makeWindow();
    AccessLevel::grant(AccessLevel::Production); // the service pages open only with a code
    m_window->slotSwithPage(current, QVariant());
    emit ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.sigInsertCard(); // as the board's report does
    QCOMPARE(m_window->getStackCurWidget(), after);
    if (after == 1)
        QVERIFY(!probe(1)->paramAtShow.isValid());

    // A hidden window does not react.
    m_window->slotSwithPage(13, QVariant());
    m_window->hide();
    m_window->slotInsertCard();
    QCOMPARE(m_window->getStackCurWidget(), 13);
}

// The device state alone is no run: a state of 2 that a left run did not
// set back puts no card aside. The card check opens from the pages shown
// after such a run: the testing page, the fault list opened from it, the
// insert-card page reached from there, the QC testing page. (Runs that go
// on put the card aside: the road tests and the ageing case below.)
void TestMainWindow::insertionWithoutRunIsChecked()
{
    makeWindow();
    auto normal = qScopeGuard([] { TestVarSingleton::getInstance()->devState = 1; });
    for (int current : {9, 28, 0, 39}) {
        m_window->slotSwithPage(current, QVariant());
        QCOMPARE(m_window->getStackCurWidget(), current);
        const int shows = probe(1)->shows;
        TestVarSingleton::getInstance()->devState = 2;
        TestVarSingleton::getInstance()->cardStatus = 1;
        emit ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.sigInsertCard();
        QCOMPARE(m_window->getStackCurWidget(), 1);
        QCOMPARE(probe(1)->shows, shows + 1);
        QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 1);
    }
}

// An ageing run goes on while its tab is left: a card report is no new card
// then (the run reads the frames a card check would drain) and is put
// aside; once the run has ended a card is checked again.
void TestMainWindow::insertionDuringAgeingIsPutAside()
{
    makeWindow();
    ElecFrame& board = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
    // The run's pauses hold it until the card reports have been seen.
    std::mutex holdMutex;
    std::condition_variable released;
    bool held = true;
    const auto release = [&] {
        {
            std::lock_guard<std::mutex> lock(holdMutex);
            held = false;
        }
        released.notify_all();
    };
    BoardTiming::setSleeper([&](unsigned) {
        if (QThread::currentThread() == qApp->thread())
            return;
        std::unique_lock<std::mutex> lock(holdMutex);
        released.wait_for(lock, std::chrono::seconds(20), [&held] { return !held; });
    });
    QFuture<QString> run;
    auto unhook = qScopeGuard([&release, &run] {
        release();
        run.waitForFinished();
        BoardTiming::setSleeper({});
    });
    QVERIFY(!Aging::isRunning());
    TestVarSingleton::getInstance()->cardStatus = 3;
    run = QtConcurrent::run([] { return Aging::getInstance()->startAging(AgingHighTemp, 1); });
    QTRY_VERIFY_WITH_TIMEOUT(Aging::isRunning(), 20000);
    for (int current : {0, 4, 13}) {
        m_window->slotSwithPage(current, QVariant());
        QCOMPARE(m_window->getStackCurWidget(), current);
        const int shows = probe(1)->shows;
        TestVarSingleton::getInstance()->cardStatus = 1;
        emit board.sigInsertCard();
        QCOMPARE(m_window->getStackCurWidget(), current);
        QCOMPARE(probe(1)->shows, shows);
        QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 2);
    }

    // The card goes: the run ends on the next frame it takes.
    TestVarSingleton::getInstance()->cardStatus = 0;
    board.setDataToQueue(tqtest::SyntheticFrames::plainFrame(5, 1));
    release();
    QTRY_VERIFY_WITH_TIMEOUT(run.isFinished(), 20000);
    QCOMPARE(run.result(), QStringLiteral("中途拔卡"));
    QVERIFY(!Aging::isRunning());
    TestVarSingleton::getInstance()->cardStatus = 1;
    emit board.sigInsertCard();
    QCOMPARE(m_window->getStackCurWidget(), 1);
    QCOMPARE(TestVarSingleton::getInstance()->cardStatus.load(), 1);
}

namespace {

// The heating commands (0xCD0D) to 37.50 degC the board link was asked to
// send, by mode (1 start, 2 end).
class HeaterCommands : public QObject
{
public:
    HeaterCommands()
    {
        connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, &ElecFrame::sendDataSig, this,
                [this](QByteArray f, bool) {
                    if (f.size() >= 10 && quint8(f.at(4)) == 0xCD && quint8(f.at(5)) == 0x0D
                        && ((quint8(f.at(8)) << 8) | quint8(f.at(9))) == 3750)
                        modes << int(quint8(f.at(7)));
                },
                Qt::DirectConnection);
    }
    QList<int> modes;
};

} // namespace

void TestMainWindow::leavingAHeatedCardEndsHeating_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QList<int>>("from");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("heaterEnd");
    const QList<int> heated{2, 3, 6, 7, 8, 24, 37, 38};
    QTest::newRow("fault icon from a heating page") << "fault icon" << heated << 28 << true;
    QTest::newRow("card inserted on a heating page") << "card inserted" << heated << 1 << true;
    QTest::newRow("settings button from a QC heating page") << "settings button" << QList<int>{24, 37, 38} << 4 << true;
    QTest::newRow("fault icon from other pages") << "fault icon" << QList<int>{13, 9, 10} << 28 << false;
    QTest::newRow("test button from the fault list") << "test button" << QList<int>{28} << 0 << false;
}

// The window's own roads leave a heating card without the page knowing:
// the window ends the heating.
void TestMainWindow::leavingAHeatedCardEndsHeating()
{
    QFETCH(QString, road);
    QFETCH(QList<int>, from);
    QFETCH(int, after);
    QFETCH(bool, heaterEnd);
    tqtest::TestDatabase db(QStringLiteral("heater.db"));
    initDeviceSelfCheckReport();
    initFaultInfo();
    auto fault = QSharedPointer<FaultInfoTable>::create();
    fault->faultCode = QStringLiteral("E001.1");
    fault->checkType = DeviceSelfCheckReport::BootSelfCheck;
    fault->isSolve = false;
    QCOMPARE(qx::dao::insert(fault).type(), QSqlError::NoError);
    makeWindow();
    Ui_TQ310* ui = m_window->form();
    for (int current : from) {
        m_window->slotSwithPage(current, QVariant());
        QCOMPARE(m_window->getStackCurWidget(), current);
        TestVarSingleton::getInstance()->devState = 1;
        TestVarSingleton::getInstance()->cardStatus = 1;
        HeaterCommands heater;
        if (road == QLatin1String("fault icon"))
            QTest::mousePress(ui->label_fault, Qt::LeftButton);
        else if (road == QLatin1String("card inserted"))
            emit ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.sigInsertCard();
        else if (road == QLatin1String("settings button"))
            QTest::mouseClick(ui->radioButton_Setting, Qt::LeftButton);
        else
            QTest::mouseClick(ui->radioButton_Detect, Qt::LeftButton);
        QCOMPARE(m_window->getStackCurWidget(), after);
        QVERIFY2(heater.modes == (heaterEnd ? QList<int>{2} : QList<int>()),
                 qPrintable(QStringLiteral("from page %1: %2 heater commands").arg(current).arg(heater.modes.size())));
        m_window->slotSwithPage(BaseWidget::InsertCardPage, QVariant());
    }
}

// The pages' own roads on to the next page of the test keep the heater on
// (the pages end it themselves on a pull or a time-out).
void TestMainWindow::goingOnKeepsHeating()
{
    makeWindow();
    HeaterCommands heater;
    for (int n : {2, 3, 7, 9, 0, 2, 3, 6, 2, 3, 8, 9, 24, 37, 38, 39})
        m_window->slotSwithPage(n, QVariant());
    QCOMPARE(m_window->getStackCurWidget(), 39);
    QVERIFY(heater.modes.isEmpty());
}

void TestMainWindow::cardPullRecomputesDeviceState_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("state");
    QTest::newRow("query page") << 13 << 1;
    QTest::newRow("version page") << 45 << 0;
    QTest::newRow("production page") << 55 << 0;
}

void TestMainWindow::cardPullRecomputesDeviceState()
{
    QFETCH(int, current);
    QFETCH(int, state);
    tqtest::TestDatabase db;
    initDeviceSelfCheckReport();
    initFaultInfo();
    makeWindow();
    AccessLevel::grant(AccessLevel::Production); // the service pages open only with a code
    m_window->slotSwithPage(current, QVariant());
    TestVarSingleton::getInstance()->devState = 0;
    emit ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.sigPullCard(); // as the board's report does
    QCOMPARE(int(TestVarSingleton::getInstance()->devState), state);
}

void TestMainWindow::removeCardReminderRepeatsUntilPulled()
{
    makeWindow();
    m_window->setRemoveCardReminderInterval(40);
    TestVarSingleton::getInstance()->cardStatus = 2;
    m_window->slotSwithPage(BaseWidget::TestResultPage, QVariant());
    QVERIFY(m_window->isRemoveCardReminderActive());

    BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg);
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 10000);
    QVERIFY(box->findChildren<QLabel*>().size() > 0);
    bool hasText = false;
    for (QLabel* l : box->findChildren<QLabel*>())
        hasText = hasText || l->text().contains(QStringLiteral("测试已结束，请及时拔卡"));
    QVERIFY(hasText);

    // OK once: from then on only the sound repeats.
    const int acknowledged = countInMainLog(QStringLiteral("Remove card reminder dialog acknowledged"));
    QVERIFY(okButton());
    okButton()->click();
    QVERIFY(!box->isVisible());
    const int before = countInMainLog(QStringLiteral("Remove card reminder timeout"));
    QTRY_VERIFY_WITH_TIMEOUT(countInMainLog(QStringLiteral("Remove card reminder timeout")) >= before + 2, 10000);
    QVERIFY(!box->isVisible());
    QCOMPARE(countInMainLog(QStringLiteral("Remove card reminder dialog acknowledged")), acknowledged + 1);
    QVERIFY(m_window->isRemoveCardReminderActive());

    // Pulling the card ends it.
    m_window->slotPullCard();
    QVERIFY(!m_window->isRemoveCardReminderActive());

    // The QC result page reminds too; leaving the page ends it.
    m_window->slotSwithPage(BaseWidget::QCTestResultPage, QVariant());
    QVERIFY(m_window->isRemoveCardReminderActive());
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 10000);
    m_window->slotSwithPage(13, QVariant());
    QVERIFY(!m_window->isRemoveCardReminderActive());
    QVERIFY(!box->isVisible());
}

void TestMainWindow::removeCardReminderPlaysRemoveCardSound()
{
    // A sound card in the test's system folder, so the sound service takes requests.
    for (const char* n : {"controlC0", "pcmC0D0p", "pcmC0D0c"})
        QVERIFY(tqtest::writeFile(AppPaths::sysPath(QStringLiteral("/dev/snd/") + QLatin1String(n)), ""));
    SpeakerVoiceSingleton* sound = SpeakerVoiceSingleton::getInstance();
    sound->worker()->setDeviceCheckInterval(50);
    sound->startThread();
    const auto stop = qScopeGuard([sound] { sound->stopThread(); });
    QTRY_VERIFY_WITH_TIMEOUT(sound->worker()->isReady(), 5000);
    QSignalSpy played(sound->worker(), &SpeakerVoiceThread::sigPlaySound);

    makeWindow();
    m_window->setRemoveCardReminderInterval(40);
    TestVarSingleton::getInstance()->cardStatus = 2;
    m_window->slotSwithPage(BaseWidget::TestResultPage, QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(played.size() >= 1, 10000);
    okButton()->click();
    // After OK the sound still comes at every expiry: the remove-card
    // prompt (6) at the configured volume (value 0).
    QTRY_VERIFY_WITH_TIMEOUT(played.size() >= 3, 10000);
    for (const QList<QVariant>& call : qAsConst(played))
        QCOMPARE(call, (QList<QVariant>{6, 0}));
}

void TestMainWindow::removeCardReminderNotStarted_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("customer");
    QTest::newRow("no card") << 0 << false;
    QTest::newRow("customer edition") << 2 << true;
}

void TestMainWindow::removeCardReminderNotStarted()
{
    QFETCH(int, card);
    QFETCH(bool, customer);
    if (customer)
        setIni(QStringLiteral("AreaConfig"), QStringLiteral("VarnelEdition"), true);
    makeWindow();
    TestVarSingleton::getInstance()->cardStatus = card;
    m_window->slotSwithPage(BaseWidget::TestResultPage, QVariant());
    QVERIFY(!m_window->isRemoveCardReminderActive());
}

void TestMainWindow::removeCardReminderEndsWhenCardGone()
{
    makeWindow();
    m_window->setRemoveCardReminderInterval(40);
    TestVarSingleton::getInstance()->cardStatus = 2;
    m_window->slotSwithPage(BaseWidget::TestResultPage, QVariant());
    const int before = countInMainLog(QStringLiteral("Remove card reminder timeout"));
    TestVarSingleton::getInstance()->cardStatus = 0;
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isRemoveCardReminderActive(), 10000);
    QVERIFY(!DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg)->isVisible());
    QCOMPARE(countInMainLog(QStringLiteral("Remove card reminder timeout")), before);
    QCOMPARE(TQ310::kRemoveCardReminderMs, 300000);
}

void TestMainWindow::dustFilterReminderShownOnceWhenDue()
{
    const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    DustFilterReminder::setClock([now] { return now; });
    setIni(QStringLiteral("DustFilterReminder"), QStringLiteral("Initialized"), true);
    setIni(QStringLiteral("DustFilterReminder"), QStringLiteral("ReplacedTime"), QStringLiteral("2026-01-01T08:00:00Z"));
    makeWindow(true);
    QVERIFY(m_window->isDustReminderDue());
    // Due counts as blocked already: switches wait for the reminder.
    m_window->slotSwithPage(13, QVariant());
    QCOMPARE(m_window->getStackCurWidget(), 0);

    bool seen = false;
    int statusAfterInsert = -1, statusAfterSwitch = -1, pageDuring = -1;
    QTimer::singleShot(50, this, [&] {
        auto* dialog = m_window->findChild<DustFilterReminderDialog*>();
        if (!dialog)
            return;
        seen = dialog->isVisible();
        // While it is open, insertions and switches are ignored and a new
        // card is put aside.
        TestVarSingleton::getInstance()->cardStatus = 1;
        m_window->slotInsertCard();
        statusAfterInsert = TestVarSingleton::getInstance()->cardStatus;
        TestVarSingleton::getInstance()->cardStatus = 1;
        m_window->slotSwithPage(14, QVariant());
        statusAfterSwitch = TestVarSingleton::getInstance()->cardStatus;
        pageDuring = m_window->getStackCurWidget();
        TestVarSingleton::getInstance()->cardStatus = 1;
        auto* replaced = dialog->findChild<QAbstractButton*>(QStringLiteral("pushButton_replaced"));
        if (replaced)
            replaced->click();
        else
            dialog->accept();
    });
    m_window->showDustFilterReminder();
    QVERIFY(seen);
    QCOMPARE(statusAfterInsert, 2);
    QCOMPARE(statusAfterSwitch, 2);
    QCOMPARE(pageDuring, 0);
    QCOMPARE(int(TestVarSingleton::getInstance()->cardStatus), 2);
    QCOMPARE(m_window->getStackCurWidget(), 0);
    QVERIFY(!m_window->isDustReminderDue());
    QVERIFY(!m_window->findChild<DustFilterReminderDialog*>());
    QCOMPARE(Config::readIniPara(QStringLiteral("DustFilterReminder"), QStringLiteral("ReplacedTime"),
                                 QStringLiteral(""), AppPaths::settingsFile()),
             QStringLiteral("2026-03-01T08:00:00Z"));

    // Once only: a second call shows nothing. A look from the event loop
    // finds (and closes) a dialog that would wait in it.
    bool again = false, looked = false;
    QTimer::singleShot(0, this, [&] {
        if (auto* dialog = m_window->findChild<DustFilterReminderDialog*>()) {
            again = true;
            dialog->reject();
        }
        looked = true;
    });
    m_window->showDustFilterReminder();
    QTRY_VERIFY_WITH_TIMEOUT(looked, 10000);
    QVERIFY(!again);
    QVERIFY(!m_window->findChild<DustFilterReminderDialog*>());
    m_window->slotSwithPage(14, QVariant());
    QCOMPARE(m_window->getStackCurWidget(), 14);
}

void TestMainWindow::dustFilterLaterRecordsNothing()
{
    const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    DustFilterReminder::setClock([now] { return now; });
    setIni(QStringLiteral("DustFilterReminder"), QStringLiteral("Initialized"), true);
    setIni(QStringLiteral("DustFilterReminder"), QStringLiteral("ReplacedTime"), QStringLiteral("2026-01-01T08:00:00Z"));
    makeWindow(true);
    QVERIFY(m_window->isDustReminderDue());
    bool pressed = false;
    QTimer::singleShot(50, this, [&] {
        auto* dialog = m_window->findChild<DustFilterReminderDialog*>();
        auto* later = dialog ? dialog->findChild<QAbstractButton*>(QStringLiteral("pushButton_later")) : nullptr;
        if (!later)
            return dialog ? dialog->reject() : void();
        pressed = true;
        later->click();
    });
    m_window->showDustFilterReminder();
    QVERIFY(pressed);
    QVERIFY(!m_window->findChild<DustFilterReminderDialog*>());
    QCOMPARE(Config::readIniPara(QStringLiteral("DustFilterReminder"), QStringLiteral("ReplacedTime"),
                                 QStringLiteral(""), AppPaths::settingsFile()),
             QStringLiteral("2026-01-01T08:00:00Z"));
    // Shown once per start all the same: the window takes switches again.
    QVERIFY(!m_window->isDustReminderDue());
    m_window->slotSwithPage(14, QVariant());
    QCOMPARE(m_window->getStackCurWidget(), 14);
}

void TestMainWindow::dustFilterReminderNotDue_data()
{
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<bool>("customer");
    QTest::newRow("replaced lately") << "2026-02-20T08:00:00Z" << false;
    QTest::newRow("customer edition") << "2025-01-01T08:00:00Z" << true;
}

void TestMainWindow::dustFilterReminderNotDue()
{
    QFETCH(QString, replaced);
    QFETCH(bool, customer);
    const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    DustFilterReminder::setClock([now] { return now; });
    setIni(QStringLiteral("DustFilterReminder"), QStringLiteral("Initialized"), true);
    setIni(QStringLiteral("DustFilterReminder"), QStringLiteral("ReplacedTime"), replaced);
    if (customer)
        setIni(QStringLiteral("AreaConfig"), QStringLiteral("VarnelEdition"), true);
    makeWindow(true);
    QVERIFY(!m_window->isDustReminderDue());
    m_window->showDustFilterReminder();
    QVERIFY(!m_window->findChild<DustFilterReminderDialog*>());
}

void TestMainWindow::statusIconsFollowRecord()
{
    makeWindow();
    Ui_TQ310* ui = m_window->form();
    StatusBarThread::BarIcon icon;
    icon.usbShow = true;
    icon.wifiShow = true;
    icon.wifiIcon = QStringLiteral(":/Icon/Main/StatusBar/statusBar_network.png");
    icon.faultShow = true;
    icon.lisShow = true;
    // The refresher would put the LIS flag back to the link's own state.
    StatusBarThread::getInstance()->stopThread();
    StatusBarThread::getInstance()->setBarIcon(icon);
    m_window->slotRefreshBarIcon();
    QVERIFY(!ui->label_Udisk->isHidden());
    QVERIFY(!ui->label_wifi->isHidden());
    QVERIFY(!ui->label_wifi->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(ui->label_network->isHidden());
    QVERIFY(!ui->label_fault->isHidden());
    QVERIFY(ui->label_fault->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!ui->label_lis->isHidden());
    QVERIFY(ui->label_printer->isHidden());

    StatusBarThread::getInstance()->setBarIcon(StatusBarThread::BarIcon());
    StatusBarThread::getInstance()->start();
    // The thread's own report.
    QTRY_VERIFY_WITH_TIMEOUT(ui->label_Udisk->isHidden(), 8000);
    QVERIFY(ui->label_lis->isHidden());
}

void TestMainWindow::faultIconOpensFaultPageOnlyWithUnsolvedFault_data()
{
    QTest::addColumn<int>("checkType");
    QTest::newRow("self-check card") << 0;
    QTest::newRow("boot self-check") << 1;
    QTest::newRow("self-check during a test") << 2;
}

void TestMainWindow::faultIconOpensFaultPageOnlyWithUnsolvedFault()
{
    QFETCH(int, checkType);
    tqtest::TestDatabase db(QStringLiteral("faults%1.db").arg(checkType)); // a fresh table per row
    initDeviceSelfCheckReport();
    initFaultInfo();
    makeWindow();
    m_window->slotSwithPage(BaseWidget::SettingPage, QVariant());
    QLabel* icon = m_window->form()->label_fault;
    QTest::mousePress(icon, Qt::LeftButton);
    QCOMPARE(m_window->getStackCurWidget(), 4);

    // A solved fault opens nothing either.
    auto solved = QSharedPointer<FaultInfoTable>::create();
    solved->faultCode = QStringLiteral("E001.2");
    solved->checkType = static_cast<DeviceSelfCheckReport::SelfCheckType>(checkType);
    solved->isSolve = true;
    QCOMPARE(qx::dao::insert(solved).type(), QSqlError::NoError);
    QTest::mousePress(icon, Qt::LeftButton);
    QCOMPARE(m_window->getStackCurWidget(), 4);

    auto fault = QSharedPointer<FaultInfoTable>::create();
    fault->faultCode = QStringLiteral("E001.1");
    fault->checkType = static_cast<DeviceSelfCheckReport::SelfCheckType>(checkType);
    fault->isSolve = false;
    QCOMPARE(qx::dao::insert(fault).type(), QSqlError::NoError);
    QTest::mousePress(icon, Qt::LeftButton);
    QCOMPARE(m_window->getStackCurWidget(), 28);
    QCOMPARE(probe(28)->paramAtShow, QVariant(4));
}

void TestMainWindow::controlBoardPoweredOffAtExit()
{
    // The window of the earlier functions would power the line off first.
    delete m_window;
    m_window = nullptr;
    const QString line = AppPaths::sysPath(QStringLiteral("/sys/class/gpio/gpio271"));
    QVERIFY(QDir().mkpath(line));
    QVERIFY(tqtest::writeFile(line + QStringLiteral("/value"), "1"));
    makeWindow(true);
    QCOMPARE(tqtest::readFile(line + QStringLiteral("/value")), QByteArray("1"));
    delete m_window;
    m_window = nullptr;
    QCOMPARE(tqtest::readFile(line + QStringLiteral("/value")), QByteArray("0"));
    QDir(line).removeRecursively();
}

void TestMainWindow::clockTicks()
{
    makeWindow(true); // drawn by the build, before the first tick
    QLabel* clock = m_window->form()->label_sys_time;
    // The time is drawn at once, never the form's sample text, then every second.
    const QImage first = clock->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!first.isNull());
    QVERIFY(clock->text().isEmpty());
    QImage empty(first.size(), first.format());
    empty.fill(Qt::transparent);
    QVERIFY(first != empty);
    QTRY_VERIFY_WITH_TIMEOUT(clock->pixmap(Qt::ReturnByValue).toImage() != first, 10000);
}

// The zone files are the real ones, copied into the test's system folder; the
// names are the zones' own.
void TestMainWindow::clockNamesZoneSummerTime_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("link"); // "file", "none" or "missing"
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("showDst");
    QTest::addColumn<QString>("suffix");
    const QDate july(2025, 7, 8), january(2025, 1, 8);
    QTest::newRow("New York in July") << "America/New_York" << "file" << july << true << "(EDT)";
    QTest::newRow("London in July") << "Europe/London" << "file" << july << true << "(BST)";
    QTest::newRow("Paris in July") << "Europe/Paris" << "file" << july << true << "(CEST)";
    QTest::newRow("Sydney in January") << "Australia/Sydney" << "file" << january << true << "(AEDT)";
    QTest::newRow("New York in January") << "America/New_York" << "file" << january << true << "";
    QTest::newRow("Shanghai") << "Asia/Shanghai" << "file" << july << true << "";
    QTest::newRow("flag off") << "America/New_York" << "file" << july << false << "";
    // The process's own zone is New York here: it must not lend its name.
    QTest::newRow("no zone link") << "America/New_York" << "none" << july << true << "";
    QTest::newRow("link to no file") << "America/New_York" << "missing" << july << true << "";
}

void TestMainWindow::clockNamesZoneSummerTime()
{
    QFETCH(QString, zone);
    QFETCH(QString, link);
    QFETCH(QDate, date);
    QFETCH(bool, showDst);
    QFETCH(QString, suffix);
    // The instrument's zone is the link in the test's own system folder,
    // naming a zone file below it.
    const QString localtime = AppPaths::sysPath(QStringLiteral("/etc/localtime"));
    const QString name = QStringLiteral("/usr/share/zoneinfo/") + zone;
    const QString file = AppPaths::sysPath(name);
    QVERIFY(QDir().mkpath(QFileInfo(localtime).absolutePath()));
    QFile::remove(localtime);
    QFile::remove(file);
    if (link == QLatin1String("file"))
        QVERIFY(tqtest::writeFile(file, tqtest::readFile(name)));
    if (link != QLatin1String("none"))
        QVERIFY(QFile::link(name, localtime));
    const QByteArray oldTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone.toUtf8());
    const auto restore = qScopeGuard([localtime, file, oldTz, hadTz] {
        QFile::remove(localtime);
        QFile::remove(file);
        if (hadTz)
            qputenv("TZ", oldTz);
        else
            qunsetenv("TZ");
        TestVarSingleton::getInstance()->showDst = false;
    });
    TestVarSingleton::getInstance()->showDst = showDst;
    MultiLanguage::getInstance()->switchLanguage(CHN);
    const QDateTime now(date, QTime(14, 50, 12), QTimeZone(zone.toUtf8()));
    const QString day = date.toString(QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(TQ310::clockText(now), day + QStringLiteral(" 14:50:12") + suffix);
}

void TestMainWindow::englishTexts()
{
    const auto chinese = qScopeGuard([] { MultiLanguage::getInstance()->switchLanguage(CHN); });
    // One picker exists before the switch (it must follow the change), one is
    // built after it (its weekday labels are set only at construction).
    NewCalendarWidget before(nullptr);
    MultiLanguage::getInstance()->switchLanguage(EN);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    NewCalendarWidget after(nullptr);
    QLineEdit start;
    start.setObjectName(QStringLiteral("lineEdit_startTime"));
    after.setLineEdit(&start);
    const QString startTitle = after.form().label_information->text();
    QLineEdit end;
    end.setObjectName(QStringLiteral("lineEdit_endTime"));
    after.setLineEdit(&end);

    // The frame takes its texts when it is built, as at start-up; not one
    // to share once the language is back.
    makeWindow(true);
    const auto drop = qScopeGuard([this] {
        delete m_window;
        m_window = nullptr;
    });
    m_window->setRemoveCardReminderInterval(40);
    TestVarSingleton::getInstance()->cardStatus = 2;
    m_window->slotSwithPage(BaseWidget::TestResultPage, QVariant());
    BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg);
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 10000);

    auto texts = [](const auto& widgets) {
        QStringList out;
        for (const auto* w : widgets)
            if (!w->text().isEmpty())
                out << w->text();
        return out.join(QLatin1Char('|'));
    };
    // The box holds more labels than the message.
    auto oneOf = [](const QString& joined, const QString& wanted) {
        return joined.split(QLatin1Char('|')).contains(wanted) ? wanted : joined;
    };
    const QString reminder = QStringLiteral("The test has ended. Please remove the cartridge promptly.");
    const QString months = QStringLiteral("Jan.|Feb.|Mar.|Apr.|May|Jun.|Jul.|Aug.|Sep.|Oct.|Nov.|Dec.");
    const struct
    {
        const char* what;
        QString shown;
        QString english;
    } cases[] = {
        {"navigation bar",
         texts(QList<QAbstractButton*>{m_window->form()->radioButton_Detect, m_window->form()->radioButton_Review,
                                       m_window->form()->radioButton_Setting}),
         QStringLiteral("Test|Review|Settings")},
        {"settings menu", texts(m_window->page(BaseWidget::SettingPage)->findChildren<QPushButton*>()),
         QStringLiteral("Network|Plexa|LIS Settings|Maintenance|Advanced|System|Preferences|About|Shut Down")},
        {"remove-card box", oneOf(texts(box->findChildren<QLabel*>()), reminder), reminder},
        {"weekdays", texts(after.form().weekLabels), QStringLiteral("Sun.|Mon.|Tue.|Wed.|Thu.|Fri.|Sat.")},
        {"month grid", texts(after.monthButtons()), months},
        {"month grid after the switch", texts(before.monthButtons()), months},
        {"shown month after the switch", before.form().pushButton_month->text(),
         months.section(QLatin1Char('|'), before.form().calendarWidget->monthShown() - 1,
                        before.form().calendarWidget->monthShown() - 1)},
        {"start title", startTitle, QStringLiteral("Start Time")},
        {"end title", after.form().label_information->text(), QStringLiteral("End Time")},
        {"picker buttons",
         texts(after.form().pushButton_Cancel->findChildren<QLabel*>()) + QLatin1Char('|')
             + texts(after.form().pushButton_OK->findChildren<QLabel*>()),
         QStringLiteral("Cancel|OK")},
        {"picker buttons after the switch",
         texts(before.form().pushButton_Cancel->findChildren<QLabel*>()) + QLatin1Char('|')
             + texts(before.form().pushButton_OK->findChildren<QLabel*>()),
         QStringLiteral("Cancel|OK")},
    };
    for (const auto& c : cases)
        QVERIFY2(c.shown == c.english, qPrintable(QStringLiteral("%1: \"%2\", expected \"%3\"")
                                                      .arg(QLatin1String(c.what), c.shown, c.english)));
}

TQ_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
