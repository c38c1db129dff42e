/*
 * Runs the main window: a stack of numbered pages, the three navigation buttons, the clock, the
 * status icons and the reaction to card events. Pages never switch by themselves; they emit
 * sigSwithPage, and slotSwithPage tests the request, closes pop-ups, hands over the parameter and
 * changes the stack. The stack's change report then updates the bar and starts the card reminder
 * on result pages. Navigation buttons, card insertion and the fault icon go through leaveFor,
 * which ends card heating first. Card events depend on the shared cardStatus, where 0 means no
 * card, 1 a new one and 2 one that was put aside.
 */
#include "Widget/tq310.h"

#include "Config/AreaConfig.h"
#include "Config/DustFilterReminder.h"
#include "Config/iocontrol.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Util/Production/aging.h"
#include "Util/file/TQFileInterface.h"
#include "Util/result/errorcodeinterface.h"
#include "Widget/Detect/addantibloodwidget.h"
#include "Widget/Detect/addfibwidget.h"
#include "Widget/Detect/addsamplewidget.h"
#include "Widget/Detect/cardinfocheckwidget.h"
#include "Widget/Detect/heatingwidget.h"
#include "Widget/Detect/inputpidwidget.h"
#include "Widget/Detect/insertcardwidget.h"
#include "Widget/Detect/testingwidget.h"
#include "Widget/Detect/testresultwidget.h"
#include "Widget/QC/qcaddsamplewidget.h"
#include "Widget/QC/qccardinfocheckwidget.h"
#include "Widget/QC/qcheatingwidget.h"
#include "Widget/QC/qcqueryresultswidget.h"
#include "Widget/QC/qcquerywidget.h"
#include "Widget/QC/qcresultwidget.h"
#include "Widget/QC/qctesterrorwidget.h"
#include "Widget/QC/qctestingwidget.h"
#include "Widget/QC/qctestinsertcardwidget.h"
#include "Widget/QC/qcinputinformationwidget.h"
#include "Widget/QC/qcresultdetailwidget.h"
#include "Widget/QC/qctestresultwidget.h"
#include "Widget/Review/resultcheckwidget.h"
#include "Widget/Review/resultwidget.h"
#include "Widget/Review/querydetailswidget.h"
#include "Widget/Review/querywidget.h"
#include "Widget/Review/testerrorresultdetail.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/dustfilterreminderdialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/SelfCheck/selfcheckfaultwidget.h"
#include "Widget/SelfCheck/selfcheckingwidget.h"
#include "Widget/SelfCheck/selfcheckinsertcardwidget.h"
#include "Widget/SelfCheck/selfcheckresultwidget.h"
#include "Widget/Setting/advancedmaintenancewidget.h"
#include "Widget/Setting/areaconfigwidget.h"
#include "Widget/Setting/cloudserversettingwidget.h"
#include "Widget/Setting/dailymaintenancewidget.h"
#include "Widget/Setting/exportwidget.h"
#include "Widget/Setting/hospitalinformationwidget.h"
#include "Widget/Setting/heattestwidget.h"
#include "Widget/Setting/WifiConfig/wificonfigwigdet.h"
#include "Widget/Setting/aboutinformationwidget.h"
#include "Widget/Setting/WiredNetwork/wirednetworkwidget.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/advancedmaintenancepasswordwidget.h"
#include "Widget/Setting/listsettingwidget.h"
#include "Widget/Setting/mcuparamwidget.h"
#include "Widget/Setting/personalisewidget.h"
#include "Widget/Setting/plexasettingwidget.h"
#include "Widget/Setting/screencaliwidget.h"
#include "Widget/Setting/systemsettingwidget.h"
#include "Widget/Setting/versioninformationwidget.h"
#include "Widget/Setting/wirelessnetworkwidget.h"
#include "Widget/Setting/Production/debugwidget.h"
#include "Widget/Setting/Production/productionmain.h"
#include "Widget/Setting/Production/rndwidget.h"
#include "Widget/globalcalendar.h"
#include "Widget/settingwidget.h"
#include "Widget/testerrorwidget.h"
#include "Widget/tq310form.h"
#include "log/Log.h"

#include <QDateTime>
#include <QEvent>
#include <QLineEdit>

namespace {

bool inList(int n, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == n)
            return true;
    return false;
}

// Pages on which the inserted card is heated: sample entry, heating, the
// add-sample pages and their QC twins. Going on from one to another, or to
// a testing page, keeps the heater on.
bool heatsCard(int n)
{
    return inList(n, {2, 3, 6, 7, 8, 24, 37, 38});
}

} // namespace

// The order matters: dialogs and keyboard are set up before the pages, and the pages before the
// board signals, because a card report may switch to a page at once.
TQ310::TQ310(QWidget* parent) : QWidget(parent), ui(new Ui_TQ310)
{
    ui->setupUi(this);
    GlobalKeyboard::GetInstance()->RegisterKeyboardHost(ui->keyboardScrollArea);

    // The untouched style sheets are kept because updateNavigationStyle starts from them each
    // time; editing the current sheet instead would make a change back to left-to-right
    // impossible.
    m_detectStyle = ui->radioButton_Detect->styleSheet();
    m_reviewStyle = ui->radioButton_Review->styleSheet();
    m_settingStyle = ui->radioButton_Setting->styleSheet();

    LayoutDirectionHelper::Install(this);
    updateNavigationStyle();

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    GlobalKeyboard::GetInstance()->initKeyBoard();

    DialogSingleton::getInstance()->init(this);
    // The OK box serves other messages too, so its click is connected once here and the slot
    // decides whether it concerned the reminder.
    if (auto* ok = qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg)))
        connect(ok, &OKInformationDialog::sigOkClicked, this, &TQ310::slotRemoveCardReminderOkClicked);

    initWidget();

    m_removeCardTimer.setInterval(kRemoveCardReminderMs);
    // Repeats until stopped, so the user is reminded again for as long as the card stays in.
    m_removeCardTimer.setSingleShot(false);
    connect(&m_removeCardTimer, &QTimer::timeout, this, &TQ310::slotRemoveCardReminderTimeout);

    initPage();

    connect(&m_clockTimer, &QTimer::timeout, this, &TQ310::slotClockTick);
    m_clockTimer.start(1000);
    slotClockTick(); // the time at once, not the form's sample text

    // Asked once at start. The answer holds until showDustFilterReminder has run, so a reminder
    // that becomes due later waits for the next start.
    m_dustReminderDue = IsVarnelEdition() ? false : DustFilterReminder::needsReminder();

    StatusBarThread* bar = StatusBarThread::getInstance();
    connect(bar, &StatusBarThread::sigRefreshIcon, this, &TQ310::slotRefreshBarIcon);
    // The thread is shared and may already be running. Connecting before the start keeps the first
    // refresh from being missed.
    if (!bar->isRunning())
        bar->start();

    ElecFrame* board = &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame;
    connect(board, &ElecFrame::sigInsertCard, this, &TQ310::slotInsertCard);
    connect(board, &ElecFrame::sigPullCard, this, &TQ310::slotPullCard);

    initFinished = true;
}

TQ310::~TQ310()
{
    // The status thread is stopped before the form goes, as its refresh signal ends in labels of
    // that form.
    StatusBarThread::getInstance()->stopThread();
    delete ui;
    // changeEvent, eventFilter and the stack's change slot test ui before using it, so the pointer
    // must not be left dangling while the base class is still taking the children down.
    ui = nullptr;
    IoControl::getInstance()->setMcuPowerSta(false);
}

void TQ310::initWidget()
{
    // A label has no clicked signal, so the touch on the fault icon is caught in eventFilter.
    ui->label_fault->installEventFilter(this);
    ui->label_Udisk->hide();
    ui->label_wifi->hide();
    ui->label_network->hide();
    ui->label_fault->hide();
    ui->label_printer->hide();
    ui->label_lis->hide();
}

// Pages are filed in the order of their numbers; a number whose page is not
// part of the program stays empty and a switch to it is ignored.
void TQ310::initPage()
{
    // All pages are created here at start and live as long as the window. A new page needs its
    // number in BaseWidget and a line here, and, where it should tick a button or lock others, an
    // entry in the lists of on_stackedWidget_currentChanged.
    addStackWidget(BaseWidget::InsertCardPage, new InsertCardWidget(this));
    addStackWidget(BaseWidget::CardInfoCheckPage, new CardInfoCheckWidget(this));
    addStackWidget(BaseWidget::InputPidPage, new InputPidWidget(this));
    addStackWidget(BaseWidget::HeatingPage, new HeatingWidget(this));
    addStackWidget(BaseWidget::SettingPage, new SettingWidget(this));
    addStackWidget(BaseWidget::ResultPage, new ResultWidget(this));
    addStackWidget(BaseWidget::AddAntiBloodPage, new AddAntiBloodWidget(this));
    addStackWidget(BaseWidget::AddSamplePage, new AddSampleWidget(this));
    addStackWidget(BaseWidget::AddFibPage, new AddFibWidget(this));
    addStackWidget(BaseWidget::TestingPage, new TestingWidget(this));
    addStackWidget(BaseWidget::TestResultPage, new TestResultWidget(this));
    addStackWidget(BaseWidget::TestErrorPage, new TestErrorWidget(this));
    addStackWidget(BaseWidget::ResultCheckPage, new ResultCheckWidget(this));
    addStackWidget(BaseWidget::TestErrorDetailPage, new TestErrorDetailWidget(this));
    addStackWidget(BaseWidget::QueryPage, new QueryWidget(this));
    addStackWidget(BaseWidget::DailyMaintenancePage, new DailyMaintenanceWidget(this));
    addStackWidget(BaseWidget::ExportPage, new ExportWidget(this));
    addStackWidget(BaseWidget::SelfCheckResultPage, new SelfCheckResultWidget(this));
    addStackWidget(BaseWidget::SelfCheckingPage, new SelfCheckingWidget(this));
    addStackWidget(BaseWidget::SelfCheckFaultPage, new SelfCheckFaultWidget(this));
    addStackWidget(BaseWidget::SelfCheckInsertCardPage, new SelfCheckInsertCardWidget(this));
    addStackWidget(BaseWidget::QueryDetailsPage, new QueryDetailsWidget(this));
    addStackWidget(BaseWidget::QCTestErrorPage, new QCTestErrorWidget(this));
    addStackWidget(BaseWidget::QCTestInsertCardPage, new QCTestInsertCardWidget(this));
    addStackWidget(BaseWidget::QCCardInfoCheckPage, new QCCardInfoCheckWidget(this));
    addStackWidget(BaseWidget::QCHeatingPage, new QCHeatingWidget(this));
    addStackWidget(BaseWidget::QCAddSamplePage, new QCAddSampleWidget(this));
    addStackWidget(BaseWidget::QCTestingPage, new QCTestingWidget(this));
    addStackWidget(BaseWidget::QCResultPage, new QCResultWidget(this));
    addStackWidget(BaseWidget::QCQueryPage, new QCQueryWidget(this));
    addStackWidget(BaseWidget::QCqueryResultsPage, new QCqueryResultsWidget(this));
    addStackWidget(BaseWidget::QCInputInformationPage, new QCInputInformationWidget(this));
    addStackWidget(BaseWidget::QCTestResultPage, new QCTestResultWidget(this));
    addStackWidget(BaseWidget::QCResultDetailPage, new QCResultDetailWidget(this));
    addStackWidget(BaseWidget::VersionInformationPage, new VersionInformationWidget(this));
    addStackWidget(BaseWidget::WiredNetworkPage, new WiredNetworkWidget(this));
    addStackWidget(BaseWidget::WirelessNetworkPage, new WirelessNetworkWidget(this));
    addStackWidget(BaseWidget::PlexaSettingPage, new PlexaSettingWidget(this));
    addStackWidget(BaseWidget::AdvancedMaintenancePasswordPage, new AdvancedMaintenancePasswordWidget(this));
    addStackWidget(BaseWidget::WifiConfigPage, new WifiConfigWigdet(this));
    addStackWidget(BaseWidget::ListSettingPage, new ListSettingWidget(this));
    addStackWidget(BaseWidget::AdvancedMaintenancePage, new AdvancedMaintenanceWidget(this));
    addStackWidget(BaseWidget::CloudServerSettingPage, new CloudServerSettingWidget(this));
    addStackWidget(BaseWidget::HospitalInformationPage, new HospitalInformationWidget(this));
    addStackWidget(BaseWidget::SystemSettingPage, new SystemSettingWidget(this));
    addStackWidget(BaseWidget::PersonalisePage, new PersonaliseWidget(this));
    addStackWidget(BaseWidget::AboutInformationPage, new AboutInformationWidget(this));
    addStackWidget(BaseWidget::ScreenCaliPage, new ScreenCaliWidget(this));
    addStackWidget(BaseWidget::AreaConfigPage, new AreaConfigWidget(this));
    addStackWidget(BaseWidget::McuParamPage, new McuParamWidget(this));
    addStackWidget(BaseWidget::HeatTestPage, new HeatTestWidget(this));
    addStackWidget(BaseWidget::RNDPage, new RNDWidget(this));
    addStackWidget(BaseWidget::DebugPage, new DebugWidget(this));
    addStackWidget(BaseWidget::ProductionMainPage, new ProductionMain(this));
    // Has to follow the last page: it looks up the current page in the finished table.
    showStartPageInBar();
}

// The first page filed is the start page. The bar shows it as the button
// that leads to it would: the stack's change report ticks a button only for
// the pages of its table, and the settings menu is not one of them.
void TQ310::showStartPageInBar()
{
    // A button already ticked means the bar is set, and is left as it is.
    if (ui->radioButton_Detect->isChecked() || ui->radioButton_Review->isChecked()
        || ui->radioButton_Setting->isChecked())
        return;
    QRadioButton* button = nullptr;
    switch (getStackCurWidget()) {
    case BaseWidget::InsertCardPage:
        button = ui->radioButton_Detect;
        ui->label_left->hide();
        ui->label_right->show();
        break;
    case BaseWidget::ResultPage:
        button = ui->radioButton_Review;
        ui->label_left->hide();
        ui->label_right->hide();
        break;
    case BaseWidget::SettingPage:
        button = ui->radioButton_Setting;
        ui->label_left->show();
        ui->label_right->hide();
        break;
    default:
        return;
    }
    // Without the block, ticking the button would run its toggled slot as if the user had touched
    // it and ask for a page switch.
    const bool blocked = button->blockSignals(true);
    button->setChecked(true);
    button->blockSignals(blocked);
}

// Files a page under its number and puts it into the stack. Later code finds pages by this number
// and not by the stack index, so gaps between the numbers do no harm.
void TQ310::addStackWidget(int number, BaseWidget* page)
{
    if (!page)
        return;
    if (page->parent() != this)
        page->setParent(this);
    connect(page, &BaseWidget::sigSwithPage, this, &TQ310::slotSwithPage);
    // Must come before addWidget: the first page added becomes current at once, and the stack
    // reports that from inside the call, when getStackCurWidget has to find the page in the table.
    m_pages.insert(number, page);
    ui->stackedWidget->addWidget(page);
    // Only the visible page keeps its updates on; on_stackedWidget_currentChanged keeps up the
    // same rule at each switch.
    page->setUpdatesEnabled(page == ui->stackedWidget->currentWidget());
}

// Searches the table backwards from the page to its number. When nothing matches it returns 0,
// which the callers cannot tell from a page numbered 0.
int TQ310::getStackCurWidget() const
{
    QWidget* current = ui->stackedWidget->currentWidget();
    for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it)
        if (it.value() == current)
            return it.key();
    return 0;
}

// Turns status 1 into 2 in one atomic step and leaves 0 and 2 alone. If the card is pulled at the
// same moment and the status has become 0, a plain write could bring back a card that is gone; the
// exchange just fails.
void TQ310::putAsideNewCard()
{
    int inserted = 1;
    TestVarSingleton::getInstance()->cardStatus.compare_exchange_strong(inserted, 2);
}

// The one place where the stack is switched after start. The tests come first and each refusal
// returns before the pop-ups or the parameter are touched, so a refused request leaves the current
// page as it was.
void TQ310::slotSwithPage(int page, QVariant param)
{
    if (isBlocked()) {
        putAsideNewCard();
        return;
    }
    // The reset and the reboot after it turn the event loop in their
    // pauses: the reset's page and progress box stay until the program
    // ends, and a card inserted meanwhile gets no check (whose box would
    // hold the reset until the card is pulled). The card stays the slot's
    // new one: when the reset fails, the Detect page checks it.
    if (TQFileInterface::resetRunning()) {
        LOG_INFO("main", QStringLiteral("page %1 ignored: a factory reset is running").arg(page));
        return;
    }
    // Moving on from a result page ends the reminder, while a request for a result page leaves it
    // to the change slot. As this stands before the page lookup, a request that is then refused
    // also stops it.
    if (page != BaseWidget::TestResultPage && page != BaseWidget::QCTestResultPage)
        stopRemoveCardReminder();

    BaseWidget* target = m_pages.value(page, nullptr);
    if (!target) {
        LOG_INFO("main", QStringLiteral("page %1 ignored: no page has that number").arg(page));
        return;
    }
    // Asking for the current page does nothing: its pageParam stays the same and no show event
    // follows.
    if (target == ui->stackedWidget->currentWidget())
        return;
    if (!AccessLevel::allows(page, param)) {
        LOG_INFO("main", QStringLiteral("page %1 refused: no access").arg(page));
        return;
    }

    GlobalCalendar::GetInstance()->hideCalendar();
    GlobalKeyboard::GetInstance()->hidekb();
    DialogSingleton::getInstance()->hideDlg();
    // On a switch Qt can give the focus back to the field that last had it inside the new page.
    // Clearing it first makes every page open without an active input field.
    const auto edits = target->findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits)
        edit->clearFocus();
    // Must be set before the switch, because pages read it in their show event, as TestErrorWidget
    // does for its error code.
    target->pageParam = param;
    ui->stackedWidget->setCurrentWidget(target);
}

// Brings everything outside the stack in line with the new page: access level, updates, reminder,
// ticked button, side pictures and enabled buttons.
void TQ310::on_stackedWidget_currentChanged(int index)
{
    Q_UNUSED(index)
    if (!ui)
        return;
    const int n = getStackCurWidget();
    LOG_INFO("main", QStringLiteral("Current page %1").arg(n));
    AccessLevel::pageShown(n);

    // A page switch turns updates of the whole stack off and on, a walk over
    // the widgets of every page; hidden pages keep theirs off, so the walk
    // passes them by. They paint nothing while hidden anyway.
    QWidget* current = ui->stackedWidget->currentWidget();
    for (BaseWidget* p : qAsConst(m_pages))
        p->setUpdatesEnabled(p == current);

    if (n == BaseWidget::TestResultPage || n == BaseWidget::QCTestResultPage)
        startRemoveCardReminder();

    // Ticks a button without running its toggled slot, which would start another switch from
    // inside this one. A button that loses its tick may still send toggled(false), and the slots
    // ignore that.
    auto check = [](QRadioButton* button) {
        const bool blocked = button->blockSignals(true);
        button->setChecked(true);
        button->blockSignals(blocked);
    };
    // Pages in none of these lists leave tick and side pictures as they are. The settings menu,
    // page 4, is such a page: its button was ticked by the touch that led there.
    if (inList(n, {0, 1, 2, 3, 6, 7, 8, 9, 10})) {
        check(ui->radioButton_Detect);
        ui->label_left->hide();
        ui->label_right->show();
    } else if (inList(n, {5, 13, 14})) {
        check(ui->radioButton_Review);
        ui->label_left->hide();
        ui->label_right->hide();
    } else if (n == BaseWidget::SelfCheckFaultPage) {
        check(ui->radioButton_Setting);
        ui->label_left->show();
        ui->label_right->hide();
    }

    // Two locks are combined. On page 9 only Detect stays usable, on page 24 only Setting, and on
    // page 0, which is in neither list, all three are. A page must not be in both lists, or no
    // button would be left to leave it by.
    const bool testing = inList(n, {1, 2, 3, 6, 7, 8, 9, 10, 11});
    const bool settingsOnly = inList(n, {24, 27, 36, 37, 38, 39, 40, 41, 55, 56, 57});
    ui->radioButton_Detect->setEnabled(!settingsOnly);
    ui->radioButton_Review->setEnabled(!testing && !settingsOnly);
    ui->radioButton_Setting->setEnabled(!testing);
}

// Only the button that gets the tick acts; the one that loses it reports false and returns.
// Leaving through leaveFor rather than slotSwithPage is what ends the heating of a card on the
// page being left.
void TQ310::on_radioButton_Detect_toggled(bool checked)
{
    if (!checked)
        return;
    ui->label_right->show();
    ui->label_left->hide();
    leaveFor(BaseWidget::InsertCardPage, QVariant());
}

void TQ310::on_radioButton_Review_toggled(bool checked)
{
    if (!checked)
        return;
    ui->label_left->hide();
    ui->label_right->hide();
    leaveFor(BaseWidget::ResultPage, QVariant());
}

void TQ310::on_radioButton_Setting_toggled(bool checked)
{
    if (!checked)
        return;
    ui->label_left->show();
    ui->label_right->hide();
    leaveFor(BaseWidget::SettingPage, QVariant());
}

// Builds the three style sheets anew from the kept originals, so it can be called any number of
// times and in both directions with the same outcome.
void TQ310::updateNavigationStyle()
{
    QString detect = m_detectStyle;
    QString review = m_reviewStyle;
    QString setting = m_settingStyle;
    if (layoutDirection() == Qt::RightToLeft) {
        // The end pictures of the bar swap places with the buttons.
        detect.replace(QLatin1String("navigation_Detection_clickBackground.png"),
                       QLatin1String("navigation_Settings_clickBackground.png"));
        detect.replace(QLatin1String("navigation_Detection_normalBackground.png"),
                       QLatin1String("navigation_Settings_normalBackground.png"));
        setting.replace(QLatin1String("navigation_Settings_clickBackground.png"),
                        QLatin1String("navigation_Detection_clickBackground.png"));
        setting.replace(QLatin1String("navigation_Settings_normalBackground.png"),
                        QLatin1String("navigation_Detection_normalBackground.png"));
        // The middle button uses the same picture in both directions, but its text has to move to
        // the other side like that of the outer two.
        for (QString* sheet : {&detect, &review, &setting})
            sheet->replace(QLatin1String("padding-left: 40px"), QLatin1String("padding-right: 40px"));
    }
    ui->radioButton_Detect->setStyleSheet(detect);
    ui->radioButton_Review->setStyleSheet(review);
    ui->radioButton_Setting->setStyleSheet(setting);
}

// The direction can change while the program runs, for example with the language, and the pictures
// are part of the style sheets, so Qt does not mirror them by itself.
void TQ310::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange && ui)
        updateNavigationStyle();
}

// Decides whether a card report opens the card check. The tests differ in what they leave behind:
// a blocked window and a running test set the card aside as status 2, while a hidden window and
// the listed pages leave its status untouched.
void TQ310::slotInsertCard()
{
    if (isBlocked()) {
        putAsideNewCard();
        LOG_INFO("main", QStringLiteral("slotInsertCard ignored: the dust-filter reminder is active"));
        return;
    }
    if (!isVisible())
        return;
    const int n = getStackCurWidget();
    LOG_INFO("main", QStringLiteral("slotInsertCard curPage:%1").arg(n));
    if (inList(n, {20, 36, 41, 45, 53, 55, 56}))
        return;
    // The slot holds the card of the run: a second card-in report is no new
    // card, and its check would drain the frames the run is reading.
    if (runInProgress()) {
        putAsideNewCard();
        LOG_INFO("main", QStringLiteral("slotInsertCard ignored: a run is in progress"));
        return;
    }
    leaveFor(BaseWidget::CardInfoCheckPage, QVariant());
}

// Asks each page that can run a test. A page that is not filed gives a null pointer, which
// qobject_cast passes on as null, and it then counts as not running.
bool TQ310::runInProgress() const
{
    // Asked of the runs, not of the device state: a run left on a road that
    // did not set the state back must not put every later card aside.
    auto* testing = qobject_cast<TestingWidget*>(page(BaseWidget::TestingPage));
    if (testing && (testing->coagulationRunGoesOn() || testing->bloodRunActive()))
        return true;
    auto* qc = qobject_cast<QCTestingWidget*>(page(BaseWidget::QCTestingPage));
    if (qc && qc->runGoesOn())
        return true;
    auto* selfCheck = qobject_cast<SelfCheckingWidget*>(page(BaseWidget::SelfCheckingPage));
    if (selfCheck && selfCheck->runGoesOn())
        return true;
    // An ageing run goes on also after its tab was left.
    return Aging::isRunning();
}

// Used when something other than the page itself causes the switch. Going from page 3 to the
// settings menu, page 4, ends the heater, since 3 is a heating page and 4 is not; going from 3 to
// 7 would keep it on.
void TQ310::leaveFor(int target, const QVariant& param)
{
    // The page does not know it is left this way: a card it was heating is
    // given up, and its heater must not stay on.
    const int from = getStackCurWidget();
    BaseWidget* next = m_pages.value(target, nullptr);
    // The heater is touched only if the page would really change: a blocked window, an unknown
    // target or the current page as target leaves it running. The page number is read beforehand,
    // as it is the old page that counts.
    if (!isBlocked() && heatsCard(from) && next && next != ui->stackedWidget->currentWidget()
        && !heatsCard(target)) {
        LOG_INFO("main", QStringLiteral("Leaving page %1 for %2: heater end").arg(from).arg(target));
        ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.elecHeatStartCmd(2, 3750);
    }
    slotSwithPage(target, param);
}

// The reminder stops in every case, even when the window is hidden or blocked, because there is no
// card left to remove. Only the device state update depends on the page.
void TQ310::slotPullCard()
{
    stopRemoveCardReminder();
    if (isBlocked() || !isVisible())
        return;
    const int n = getStackCurWidget();
    if (n == BaseWidget::VersionInformationPage || n == BaseWidget::ProductionMainPage)
        return;
    ErrorCodeInterface::updateDevState();
}

void TQ310::setRemoveCardReminderInterval(int ms)
{
    // Qt starts a running timer over with the new interval, so a change during a reminder also
    // moves its next alarm.
    m_removeCardTimer.setInterval(ms);
}

// Begins with a stop so that the flags and the box of an earlier reminder cannot carry over. With
// no card in the slot nothing is started.
void TQ310::startRemoveCardReminder()
{
    stopRemoveCardReminder();
    if (IsVarnelEdition() || TestVarSingleton::getInstance()->cardStatus == 0)
        return;
    m_removeCardAcknowledged = false;
    LOG_INFO("main", QStringLiteral("Start remove card reminder timer"));
    m_removeCardTimer.start();
}

void TQ310::stopRemoveCardReminder()
{
    m_removeCardTimer.stop();
    m_removeCardBoxShown = false;
    m_removeCardAcknowledged = false;
    // Hides the OK box whatever message it is showing, so a message that should survive a page
    // switch must not be put into this box beforehand.
    if (BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg))
        box->hide();
}

// Runs at each interval while the card stays in. The sound is played every time, the box only
// until the user has pressed OK once.
void TQ310::slotRemoveCardReminderTimeout()
{
    const int n = getStackCurWidget();
    // The state is checked again here, as the timer may fire after the card or the page has gone;
    // the reminder then ends itself.
    if (TestVarSingleton::getInstance()->cardStatus == 0
        || (n != BaseWidget::TestResultPage && n != BaseWidget::QCTestResultPage)) {
        stopRemoveCardReminder();
        return;
    }
    LOG_INFO("main", QStringLiteral("Remove card reminder timeout"));
    SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::RemoveCard, 0);
    if (m_removeCardAcknowledged)
        return;
    DialogSingleton::getInstance()->showOkDlg(QObject::tr("测试已结束，请及时拔卡"), BaseDialog::OkType, true, false);
    BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg);
    // The flag is set only when the box is really on the screen, so that an OK given to another
    // message is not taken as the answer to this one.
    if (box && box->isVisible()) {
        m_removeCardBoxShown = true;
        box->raise();
        box->activateWindow();
    }
}

void TQ310::slotRemoveCardReminderOkClicked()
{
    if (!m_removeCardBoxShown)
        return;
    m_removeCardBoxShown = false;
    // Silences the box but not the timer: later timeouts still play the sound, until the card is
    // pulled or the page is left. The next start or stop clears this mark.
    m_removeCardAcknowledged = true;
    LOG_INFO("main", QStringLiteral("Remove card reminder dialog acknowledged"));
}

// Shows the reminder at most once per program start, since the due flag is cleared whatever the
// answer was.
void TQ310::showDustFilterReminder()
{
    if (!m_dustReminderDue)
        return;
    // Done before and after the dialog: exec runs its own event loop, so a card can also go in
    // while the dialog is open. Both times a new card is set aside and gets no check later.
    putAsideNewCard();
    auto* dialog = new DustFilterReminderDialog(this);
    // Set around exec only, so that slots called from the dialog's event loop can see that it is
    // open.
    m_dustDialogShowing = true;
    const int result = dialog->exec();
    m_dustDialogShowing = false;
    m_dustReminderDue = false;
    putAsideNewCard();
    // A replacement that cannot be stored keeps the earlier time (logged):
    // the reminder comes again at the next start.
    if (result == QDialog::Accepted && !DustFilterReminder::markReplaced())
        LOG_INFO("main", QStringLiteral("Dust filter replacement not stored; the reminder comes again"));
    delete dialog;
}

// Takes the time as a parameter and draws nothing, so the text can be made for any moment. The
// formats come from the language settings and are read at each call, so a change shows with the
// next tick.
QString TQ310::clockText(const QDateTime& now)
{
    MultiLanguage* lang = MultiLanguage::getInstance();
    QString text = now.toString(lang->m_dateFormat + QLatin1Char(' ') + lang->m_timeFormat);
    if (TestVarSingleton::getInstance()->showDst) {
        // The zone's own summer time: EDT in New York, CEST in Paris.
        const QString summer = lang->dstAbbreviationAt(now);
        // Outside summer time the abbreviation is empty and no brackets are added. In New York in
        // July the text ends in "(EDT)".
        if (!summer.isEmpty())
            text += QLatin1Char('(') + summer + QLatin1Char(')');
    }
    return text;
}

void TQ310::slotClockTick()
{
    ui->label_sys_time->drawText(clockText(QDateTime::currentDateTime()));
}

void TQ310::slotRefreshBarIcon()
{
    // The state is fetched once and used for all labels, so one refresh shows a single consistent
    // set of icons.
    const StatusBarThread::BarIcon icon = StatusBarThread::getInstance()->getBarIcon();
    ui->label_Udisk->setVisible(icon.usbShow);
    ui->label_wifi->setVisible(icon.wifiShow);
    // The Wi-Fi pictures are the network list's, larger than the band.
    if (icon.wifiShow)
        ui->label_wifi->setPixmap(QPixmap(icon.wifiIcon).scaled(ui->label_wifi->size(), Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation));
    ui->label_network->setVisible(icon.netShow);
    ui->label_fault->setVisible(icon.faultShow);
    // A shown fault without a picture clears the label, so that the picture of an earlier fault
    // does not remain.
    if (icon.faultShow) {
        if (icon.faultIcon.isEmpty())
            ui->label_fault->clear();
        else
            ui->label_fault->setPixmap(QPixmap(icon.faultIcon));
    }
    ui->label_lis->setVisible(icon.lisShow);
}

bool TQ310::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to the press itself and not to the release. The ui test matters because the filter
    // can still be called while the window is being taken down.
    if (ui && watched == ui->label_fault && event->type() == QEvent::MouseButtonPress) {
        // The page opens when at least one of the three sources reports false, that is, still has
        // an open fault. The checks stop at the first one found.
        const bool unsolved = !ErrorCodeInterface::checkFaultCode(DeviceSelfCheckReport::SelfCheckCard)
                              || !ErrorCodeInterface::checkFaultCode(DeviceSelfCheckReport::BootSelfCheck)
                              || !ErrorCodeInterface::checkFaultCode(DeviceSelfCheckReport::TestSelfCheck);
        if (unsolved)
            leaveFor(BaseWidget::SelfCheckFaultPage, getStackCurWidget());
    }
    // The press is not swallowed: the base filter returns false and the label still gets the
    // event.
    return QWidget::eventFilter(watched, event);
}
