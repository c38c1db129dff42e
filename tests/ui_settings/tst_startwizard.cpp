// The first-start wizard's language page and its window: the language the
// configuration number preselects, the hint before any choice, the interface
// switched on every check and the keyboard rebuilt on Next, the texts put
// back when the page shows again; the window's page order with and without
// Wi-Fi, the later pages rebuilt on every step from the language page, the
// keyboard closed on every page change and the shared boxes parented here.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/Start/startdtsettingwidget.h"
#include "Widget/Setting/Start/startlansetting.h"
#include "Widget/Setting/Start/startmainwidget.h"
#include "Widget/Setting/Start/startnetworkwiget.h"
#include "Widget/Setting/Start/startsettingvar.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <memory>

namespace {

// These literals are compared for exact equality with the label and button texts on screen, so a
// reworded translation has to be changed here as well.
const QString kPromptEn = QStringLiteral("Please select a language");
const QString kPromptChn = QStringLiteral("请选择一种语言");
// The prompt and the Next caption in the languages the wizard switches to.
const QString kPromptDe = QString::fromUtf8("Bitte eine Sprache wählen");
const QString kPromptFr = QString::fromUtf8("Sélectionnez une langue");
const QString kPromptAr = QString::fromUtf8("يُرجى اختيار اللغة");
const QString kNextDe = QStringLiteral("Weiter");
const QString kNextFr = QStringLiteral("Suivant");
const QString kNextAr = QString::fromUtf8("التالي");
// Expected in English in the cases below, because English is the language in force when Next is
// refused there.
const QString kHint = QStringLiteral("Please select a language and then proceed to the next step");

// A fresh settings file with only the keys given ("group/key" -> value).
void writeSettings(const QMap<QString, QVariant>& keys)
{
    // The old file goes first, so no key from an earlier case survives. An empty map leaves no
    // settings file at all, which is how the "no key" cases are made.
    QFile::remove(AppPaths::settingsFile());
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        // "AreaConfig/WifiEnable" splits into the group "AreaConfig" and the key "WifiEnable". A
        // key without a slash would leave parts.at(1) out of range.
        const QStringList parts = it.key().split('/');
        tqtest::writeIni(parts.at(0), {parts.at(1)}, {it.value()}, AppPaths::settingsFile());
    }
}

// Looks a language button up by its object name, which is the language code. The result is null
// when that language is not offered, and callers use it unchecked, so a case may only name codes
// that its settings put on the page.
QAbstractButton* lanButton(StartLanSetting* page, const QString& code)
{
    return page->form().widget_lan->findChild<QAbstractButton*>(code);
}

// Returns the codes in the order the button group holds them, so comparing the list checks the
// sequence of the languages as well as the set.
QStringList buttonCodes(StartLanSetting* page)
{
    QStringList codes;
    for (QAbstractButton* b : page->languageButtons().buttons())
        codes << b->objectName();
    return codes;
}

// An empty string means that no button is checked, matching the empty "checked" column of the
// preselection rows.
QString checkedCode(StartLanSetting* page)
{
    QAbstractButton* b = page->languageButtons().checkedButton();
    return b ? b->objectName() : QString();
}

// Reads the class name from the meta object, so the tests can tell keyboards apart without
// including their headers. A class in a namespace carries it in the name, as in
// "Tessel::ChnKeyboard". Empty when there is no current keyboard.
QString keyboardKind()
{
    QWidget* kb = GlobalKeyboard::GetInstance()->currentKeyboard();
    return kb ? QString::fromLatin1(kb->metaObject()->className()) : QString();
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name without the suffix. Qt
// Test calls init and cleanup around every row, not just around every slot, so rows can't rely on
// state left by the row before.
class TestStartWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void preselection_data();
    void preselection();
    void nextBeforeAnyChoiceOnlyHints();
    void checksSwitchTheInterface_data();
    void checksSwitchTheInterface();
    void keyboardRebuiltOnNext_data();
    void keyboardRebuiltOnNext();
    void comingBackShowsTheChosenLanguage();
    void pageOrder_data();
    void pageOrder();
    void laterPagesRebuiltOnEveryStep_data();
    void laterPagesRebuiltOnEveryStep();
    void pageChangeClosesKeyboard_data();
    void pageChangeClosesKeyboard();
    void sharedBoxesBelongToTheWindow_data();
    void sharedBoxesBelongToTheWindow();
    void windowForm();

private:
    // Held as members so that after a failed check, which returns from the slot early, the widgets
    // still exist when cleanup closes the keyboard and the boxes.
    std::unique_ptr<StartLanSetting> m_page;
    std::unique_ptr<StartMainWidget> m_window;
};

void TestStartWizard::initTestCase()
{
    spdlog_init();
    // The same 800 by 1280 that windowForm expects of the scroll area and the page stack.
    GlobalKeyboard::GetInstance()->setScreenGeometry(QRect(0, 0, 800, 1280));
}

// The language, the keyboard and the wizard's choice live in singletons that outlast a case, so
// they are put back here. Assigning a fresh StartSettingVar returns curLan to -1, which
// preselection checks before it builds the page.
void TestStartWizard::init()
{
    *StartSettingVar::GetInstance() = StartSettingVar();
    // Start each case from a language no case expects.
    writeSettings({});
    MultiLanguage::getInstance()->switchLanguage(TH);
    // Comes after the switch, so the keyboard is built anew while Thai is in force and not the
    // language of the previous case.
    GlobalKeyboard::GetInstance()->initKeyBoard();
}

// The keyboard and the boxes are hidden while the widgets they may belong to are still alive. The
// boxes are children of the wizard window, so resetting the window first would pull them away
// before hideDlg.
void TestStartWizard::cleanup()
{
    GlobalKeyboard::GetInstance()->hidekb();
    DialogSingleton::getInstance()->hideDlg();
    m_window.reset();
    m_page.reset();
}

// curLan is the wizard's own choice and inForce the language the interface really uses. They part
// when the preselected language is not offered: number "001-6000-00" with the list "EN;DE" gives
// curLan 0 (Chinese) but inForce 1 (English), no checked button and a refused Next.
void TestStartWizard::preselection_data()
{
    QTest::addColumn<QString>("configType"); // empty: no key
    QTest::addColumn<QString>("languages");  // empty: no key
    QTest::addColumn<int>("curLan");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("inForce");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("nextAccepted");

    // The languages offered when the settings name none, in the order the page must show them.
    const QStringList all{"CHN", "EN", "DE", "ES", "FRCA", "FRFR", "IT", "TR", "TH", "RU", "PTBR", "CHT", "AR"};
    QTest::newRow("mainland number") << "001-6000-00" << "" << 0 << "CHN" << 0 << kPromptChn << all << true;
    QTest::newRow("other number") << "001-6000-01" << "" << 1 << "EN" << 1 << kPromptEn << all << true;
    // One digit more than the mainland number and yet English, so the number has to match as a
    // whole and not just by its beginning.
    QTest::newRow("longer number") << "001-6000-000" << "" << 1 << "EN" << 1 << kPromptEn << all << true;
    QTest::newRow("no number") << "" << "" << 1 << "EN" << 1 << kPromptEn << all << true;
    // The buttons must follow the order of the setting, not that of the default list, where CHN
    // and EN come before IT.
    QTest::newRow("region list order") << "" << "IT;EN;CHN" << 1 << "EN" << 1 << kPromptEn
                                       << QStringList{"IT", "EN", "CHN"} << true;
    // Chinese preselected but not offered: English in force, nothing checked.
    QTest::newRow("mainland number, Chinese not offered")
        << "001-6000-00" << "EN;DE" << 0 << "" << 1 << kPromptEn << QStringList{"EN", "DE"} << false;
    // curLan still becomes 1 although English has no button, so nothing is checked and Next is
    // refused until the user picks a language.
    QTest::newRow("only German and Italian")
        << "" << "DE;IT" << 1 << "" << 1 << kPromptEn << QStringList{"DE", "IT"} << false;
}

void TestStartWizard::preselection()
{
    QFETCH(QString, configType);
    QFETCH(QString, languages);
    QFETCH(int, curLan);
    QFETCH(QString, checked);
    QFETCH(int, inForce);
    QFETCH(QString, prompt);
    QFETCH(QStringList, buttons);
    QFETCH(bool, nextAccepted);

    QMap<QString, QVariant> keys;
    if (!configType.isEmpty())
        keys["AreaConfig/ConfigType"] = configType;
    // An empty column leaves the key out of the file instead of writing an empty value.
    if (!languages.isEmpty())
        keys["AreaConfig/Languages"] = languages;
    writeSettings(keys);

    // Shows that the value compared after construction was set by the page and not left from
    // before.
    QCOMPARE(StartSettingVar::GetInstance()->curLan, -1);
    m_page.reset(new StartLanSetting(nullptr));
    QCOMPARE(StartSettingVar::GetInstance()->curLan, curLan);
    QCOMPARE(checkedCode(m_page.get()), checked);
    QCOMPARE(MultiLanguage::getInstance()->m_curLan, inForce);
    QCOMPARE(m_page->form().label->text(), prompt);
    QCOMPARE(buttonCodes(m_page.get()), buttons);
    for (QAbstractButton* b : m_page->languageButtons().buttons()) {
        QCOMPARE(b->text(), languageTypeToName(b->objectName()));
        QVERIFY(b->isCheckable());
    }
    // Nothing is written before the wizard ends.
    QVERIFY(!Config::readIniPara("DeviceOption", "CurLan", QString(), AppPaths::settingsFile()).size());

    // Created after the page, so it counts only what the click below sends.
    QSignalSpy spy(m_page.get(), &StartLanSetting::sigPageSw);
    m_page->form().pushButton_next->click();
    QCOMPARE(spy.size(), nextAccepted ? 1 : 0);
    // An accepted Next leaves the prompt alone; a refused one replaces it with the hint.
    QCOMPARE(m_page->form().label->text(), nextAccepted ? prompt : kHint);
}

void TestStartWizard::nextBeforeAnyChoiceOnlyHints()
{
    // Neither language matches the preselected English, so the page opens with nothing checked.
    writeSettings({{"AreaConfig/Languages", "DE;IT"}});
    m_page.reset(new StartLanSetting(nullptr));
    m_page->show();
    QSignalSpy spy(m_page.get(), &StartLanSetting::sigPageSw);
    // The second click makes sure that showing the hint does not itself count as a choice: Next
    // must stay refused.
    for (int i = 0; i < 2; ++i) {
        m_page->form().pushButton_next->click();
        QCOMPARE(m_page->form().label->text(), kHint);
    }
    QCOMPARE(spy.size(), 0);

    lanButton(m_page.get(), "DE")->click();
    QCOMPARE(MultiLanguage::getInstance()->m_curLan, int(DE));
    QCOMPARE(StartSettingVar::GetInstance()->curLan, int(DE));
    // The hint gives way to the prompt of the language now in force.
    QCOMPARE(m_page->form().label->text(), kPromptDe);
    m_page->form().pushButton_next->click();
    QCOMPARE(spy.size(), 1);
    // The language page sends 0 for its step forward, while the window treats 0 from the network
    // and date pages as a step back. The argument has no common meaning across the pages.
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
}

// The lists run in parallel: entry i of each describes the interface after check i, so all five
// need the same length. In "Arabic, then French", entry 0 is Arabic with right-to-left true and
// entry 1 is French with it false.
void TestStartWizard::checksSwitchTheInterface_data()
{
    QTest::addColumn<QString>("configType");
    QTest::addColumn<QString>("languages");
    QTest::addColumn<QStringList>("checks");
    // What the interface shows after each check: language in force, prompt,
    // Next caption, right-to-left.
    QTest::addColumn<QList<int>>("inForce");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<bool>>("rtl");

    QTest::newRow("Chinese to German")
        << "001-6000-00" << "CHN;DE" << QStringList{"DE"} << QList<int>{DE} << QStringList{kPromptDe}
        << QStringList{kNextDe} << QList<bool>{false};
    // English is preselected here, so the second check returns to the starting language and must
    // bring back its prompt and caption.
    QTest::newRow("English, Chinese, English")
        << "" << "" << QStringList{"CHN", "EN"} << QList<int>{CHN, EN} << QStringList{kPromptChn, kPromptEn}
        << QStringList{"下一步", "Next"} << QList<bool>{false, false};
    // The order matters: French after Arabic shows that the right-to-left layout is also undone.
    QTest::newRow("Arabic, then French")
        << "" << "EN;AR;FRFR" << QStringList{"AR", "FRFR"} << QList<int>{AR, FRFR}
        << QStringList{kPromptAr, kPromptFr} << QStringList{kNextAr, kNextFr} << QList<bool>{true, false};
    QTest::newRow("French, Chinese, Arabic")
        << "" << "" << QStringList{"FRFR", "CHN", "AR"} << QList<int>{FRFR, CHN, AR}
        << QStringList{kPromptFr, kPromptChn, kPromptAr} << QStringList{kNextFr, "下一步", kNextAr}
        << QList<bool>{false, false, true};
}

void TestStartWizard::checksSwitchTheInterface()
{
    QFETCH(QString, configType);
    QFETCH(QString, languages);
    QFETCH(QStringList, checks);
    QFETCH(QList<int>, inForce);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, captions);
    QFETCH(QList<bool>, rtl);

    QMap<QString, QVariant> keys;
    if (!configType.isEmpty())
        keys["AreaConfig/ConfigType"] = configType;
    if (!languages.isEmpty())
        keys["AreaConfig/Languages"] = languages;
    writeSettings(keys);
    m_page.reset(new StartLanSetting(nullptr));
    m_page->show();

    // Everything is compared after each check, not just at the end, so a text or direction left
    // over from the previous language shows up at the step where it happens.
    for (int i = 0; i < checks.size(); ++i) {
        lanButton(m_page.get(), checks[i])->click();
        // What the switch queued is handled before the interface is looked at.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(checkedCode(m_page.get()), checks[i]);
        // The choice and the language in force must agree here, because a language that can be
        // clicked is also offered.
        QCOMPARE(StartSettingVar::GetInstance()->curLan, inForce[i]);
        QCOMPARE(MultiLanguage::getInstance()->m_curLan, inForce[i]);
        QCOMPARE(m_page->form().label->text(), prompts[i]);
        QCOMPARE(m_page->form().pushButton_next->caption(), captions[i]);
        QCOMPARE(LayoutDirectionHelper::IsRightToLeft(), rtl[i]);
        // The Next button follows the direction; the list never mirrors.
        QCOMPARE(m_page->form().pushButton_next->layoutDirection(), rtl[i] ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(m_page->form().widget_lan->layoutDirection(), Qt::LeftToRight);
    }
    // Only the last check counts, also on Next.
    QSignalSpy spy(m_page.get(), &StartLanSetting::sigPageSw);
    m_page->form().pushButton_next->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(MultiLanguage::getInstance()->m_curLan, inForce.last());
    QCOMPARE(StartSettingVar::GetInstance()->curLan, inForce.last());
}

// The configuration number sets the preselection and "check" may override it. In "English checked"
// the number alone would give the Chinese keyboard, so EnglishKeyBoard proves that the click
// decided.
void TestStartWizard::keyboardRebuiltOnNext_data()
{
    QTest::addColumn<QString>("configType");
    QTest::addColumn<QString>("check"); // empty: keep the preselection
    QTest::addColumn<QString>("kind");

    QTest::newRow("Chinese preselected") << "001-6000-00" << "" << "Tessel::ChnKeyboard";
    QTest::newRow("English preselected") << "" << "" << "EnglishKeyBoard";
    QTest::newRow("French checked") << "" << "FRFR" << "FrenchKeyBoard";
    QTest::newRow("Chinese checked") << "" << "CHN" << "Tessel::ChnKeyboard";
    QTest::newRow("English checked") << "001-6000-00" << "EN" << "EnglishKeyBoard";
}

void TestStartWizard::keyboardRebuiltOnNext()
{
    QFETCH(QString, configType);
    QFETCH(QString, check);
    QFETCH(QString, kind);

    writeSettings(configType.isEmpty() ? QMap<QString, QVariant>()
                                       : QMap<QString, QVariant>{{"AreaConfig/ConfigType", configType}});
    m_page.reset(new StartLanSetting(nullptr));
    m_page->show();
    if (!check.isEmpty())
        lanButton(m_page.get(), check)->click();
    // Checking switches the texts; the keyboard waits for Next.
    QPointer<QWidget> before = GlobalKeyboard::GetInstance()->currentKeyboard();
    QVERIFY(before);
    m_page->form().pushButton_next->click();
    // The old keyboard must already be gone when click() returns, as no events are processed in
    // between. A deletion left to the event loop would fail here.
    QVERIFY(!before);
    QCOMPARE(keyboardKind(), kind);
}

// Follows one choice through a disturbance: Chinese is preselected, the user picks English,
// Chinese is then put in force from outside, and going back must show English again in the texts,
// the checked button and the language in force.
void TestStartWizard::comingBackShowsTheChosenLanguage()
{
    writeSettings({{"AreaConfig/ConfigType", "001-6000-00"}, {"AreaConfig/WifiEnable", true}});
    m_window.reset(new StartMainWidget);
    m_window->show();
    StartLanSetting* page = m_window->languagePage();
    lanButton(page, "EN")->click();
    page->form().pushButton_next->click();
    // With Wi-Fi enabled, index 1 is the network page, which the emit below needs.
    QCOMPARE(m_window->form().stackedWidget->currentIndex(), 1);
    // Something on the way put another language in force.
    MultiLanguage::getInstance()->switchLanguage(CHN);
    // Emitting the page's signal directly stands in for its Back button, so the test covers the
    // window's reaction and not the network page's own controls.
    emit m_window->networkPage()->sigPageSw(0);
    QCOMPARE(m_window->form().stackedWidget->currentWidget(), page);
    QCOMPARE(MultiLanguage::getInstance()->m_curLan, int(EN));
    QCOMPARE(page->form().label->text(), kPromptEn);
    QCOMPARE(page->form().pushButton_next->caption(), QStringLiteral("Next"));
    QCOMPARE(checkedCode(page), QStringLiteral("EN"));
}

void TestStartWizard::pageOrder_data()
{
    QTest::addColumn<QVariant>("wifiEnable"); // invalid: no key
    QTest::addColumn<bool>("wifi");
    // A missing key counts as Wi-Fi present; only an explicit false drops the network page.
    QTest::newRow("no key") << QVariant() << true;
    QTest::newRow("on") << QVariant(true) << true;
    QTest::newRow("off") << QVariant(false) << false;
}

void TestStartWizard::pageOrder()
{
    QFETCH(QVariant, wifiEnable);
    QFETCH(bool, wifi);
    writeSettings(wifiEnable.isValid() ? QMap<QString, QVariant>{{"AreaConfig/WifiEnable", wifiEnable}}
                                       : QMap<QString, QVariant>());
    m_window.reset(new StartMainWidget);
    m_window->show();
    QStackedWidget* stack = m_window->form().stackedWidget;
    // At the start only the language page exists. The others are built on its Next, so their
    // accessors return null until then.
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(stack->currentWidget(), m_window->languagePage());
    QVERIFY(!m_window->networkPage());
    QVERIFY(!m_window->datePage());

    m_window->languagePage()->form().pushButton_next->click();
    // With Wi-Fi the stack holds language 0, network 1 and date 2. Without it the date page moves
    // up to index 1, so code that relies on fixed indexes breaks in one of the two setups.
    QCOMPARE(stack->count(), wifi ? 3 : 2);
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(bool(m_window->networkPage()), wifi);
    QCOMPARE(stack->indexOf(m_window->datePage()), wifi ? 2 : 1);
    if (wifi) {
        QCOMPARE(stack->currentWidget(), m_window->networkPage());
        emit m_window->networkPage()->sigPageSw(1);
        QCOMPARE(stack->currentWidget(), m_window->datePage());
        // Back from the date page leads to the network page, one step and not straight to the
        // start.
        emit m_window->datePage()->sigPageSw(0);
        QCOMPARE(stack->currentWidget(), m_window->networkPage());
        emit m_window->networkPage()->sigPageSw(0);
        QCOMPARE(stack->currentIndex(), 0);
    } else {
        QCOMPARE(stack->currentWidget(), m_window->datePage());
        emit m_window->datePage()->sigPageSw(0);
        QCOMPARE(stack->currentIndex(), 0);
    }
    QCOMPARE(stack->currentWidget(), m_window->languagePage());
}

void TestStartWizard::laterPagesRebuiltOnEveryStep_data()
{
    QTest::addColumn<bool>("wifi");
    QTest::newRow("with Wi-Fi") << true;
    QTest::newRow("without Wi-Fi") << false;
}

void TestStartWizard::laterPagesRebuiltOnEveryStep()
{
    QFETCH(bool, wifi);
    writeSettings({{"AreaConfig/WifiEnable", wifi}});
    m_window.reset(new StartMainWidget);
    m_window->show();
    QStackedWidget* stack = m_window->form().stackedWidget;
    StartLanSetting* lan = m_window->languagePage();

    for (int round = 0; round < 3; ++round) {
        // Both pointers are null in round 0, since nothing has been built yet. That is why the
        // check for destroyed pages starts with round 1.
        QPointer<StartNetworkWiget> oldWifi = m_window->networkPage();
        QPointer<StartDtSettingWidget> oldDate = m_window->datePage();
        lan->form().pushButton_next->click();
        QCOMPARE(stack->count(), wifi ? 3 : 2);
        // The language page is the one that is not rebuilt: it must stay the same object at index
        // 0 through every round, because its own Next button triggers the rebuild.
        QCOMPARE(stack->widget(0), lan);
        QCOMPARE(m_window->languagePage(), lan);
        if (round > 0) {
            // The earlier pages are gone, not only taken out of the stack.
            QVERIFY(!oldDate);
            if (wifi)
                QVERIFY(!oldWifi);
        }
        QVERIFY(m_window->datePage());
        QCOMPARE(stack->indexOf(m_window->datePage()), wifi ? 2 : 1);
        if (wifi)
            QCOMPARE(stack->indexOf(m_window->networkPage()), 1);
        else
            QVERIFY(!m_window->networkPage());
        QCOMPARE(stack->currentIndex(), 1);
        // Back to the language page.
        if (wifi)
            emit m_window->networkPage()->sigPageSw(0);
        else
            emit m_window->datePage()->sigPageSw(0);
        QCOMPARE(stack->currentIndex(), 0);
    }
    // The last pages built are the ones wired to the window.
    lan->form().pushButton_next->click();
    if (wifi) {
        // Counts page changes to catch doubled connections, where one signal would move the stack
        // more than once. This spy ends with the block, so the one below starts again from zero.
        QSignalSpy changes(stack, &QStackedWidget::currentChanged);
        emit m_window->networkPage()->sigPageSw(1);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(stack->currentIndex(), 2);
    }
    QSignalSpy changes(stack, &QStackedWidget::currentChanged);
    emit m_window->datePage()->sigPageSw(0);
    QCOMPARE(changes.size(), 1);
    // One step back from the date page: index 2 to 1 with Wi-Fi, 1 to 0 without.
    QCOMPARE(stack->currentIndex(), wifi ? 1 : 0);
}

void TestStartWizard::pageChangeClosesKeyboard_data()
{
    QTest::addColumn<int>("step"); // 0 language Next, 1 Wi-Fi Next, 2 Wi-Fi Back, 3 date Back
    QTest::newRow("language Next") << 0;
    QTest::newRow("Wi-Fi Next") << 1;
    QTest::newRow("Wi-Fi Back") << 2;
    QTest::newRow("date Back") << 3;
}

// Brings the window to the page where the step starts, opens the keyboard, takes the step and
// expects the keyboard closed. Steps 0 to 3 start at index 0, 1, 1 and 2 and end at 1, 2, 0 and 1.
void TestStartWizard::pageChangeClosesKeyboard()
{
    QFETCH(int, step);
    // No Wi-Fi key means the network page is built, and steps 1 to 3 need it.
    writeSettings({});
    m_window.reset(new StartMainWidget);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QStackedWidget* stack = m_window->form().stackedWidget;
    // The network and date pages don't exist before this click, so the later steps could not emit
    // their signals without it.
    if (step > 0)
        m_window->languagePage()->form().pushButton_next->click();
    if (step == 3)
        emit m_window->networkPage()->sigPageSw(1);

    // A field that stays on screen through the change, so only the window's
    // own handling can close the keyboard.
    auto* edit = new QLineEdit(m_window.get());
    edit->setGeometry(100, 200, 300, 56);
    edit->show();
    GlobalKeyboard::GetInstance()->showkb(edit);
    // Without this check a keyboard that never opened would pass the test.
    QVERIFY(GlobalKeyboard::GetInstance()->IsVisible());
    const int before = stack->currentIndex();

    switch (step) {
    case 0: m_window->languagePage()->form().pushButton_next->click(); break;
    case 1: emit m_window->networkPage()->sigPageSw(1); break;
    case 2: emit m_window->networkPage()->sigPageSw(0); break;
    case 3: emit m_window->datePage()->sigPageSw(0); break;
    }
    // Makes sure the step really changed the page, otherwise a closed keyboard would say nothing
    // about page changes.
    QVERIFY(stack->currentIndex() != before);
    QVERIFY(edit->isVisible());
    QVERIFY(!GlobalKeyboard::GetInstance()->IsVisible());
}

void TestStartWizard::sharedBoxesBelongToTheWindow_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("question") << int(DialogSingleton::InfoDlg);
    QTest::newRow("message") << int(DialogSingleton::OkDlg);
    QTest::newRow("progress") << int(DialogSingleton::ProcessBarDlg);
}

void TestStartWizard::sharedBoxesBelongToTheWindow()
{
    QFETCH(int, type);
    auto* other = new QWidget;
    // Gives the boxes a different parent first, so the check below passes only if building the
    // window takes them over.
    DialogSingleton::getInstance()->init(other);
    writeSettings({});
    m_window.reset(new StartMainWidget);
    BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::DialogType(type));
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), m_window.get());
    // Deleting the former parent must not take the box with it, since Qt deletes children along
    // with their parent. The box is therefore fetched once more afterwards.
    delete other;
    QVERIFY(DialogSingleton::getInstance()->getDialog(DialogSingleton::DialogType(type)));
}

void TestStartWizard::windowForm()
{
    writeSettings({});
    // Replaces the Thai that init put in force after the keyboard was already built. The French
    // keyboard expected at the end must therefore come from constructing the window.
    MultiLanguage::getInstance()->switchLanguage(FRFR);
    m_window.reset(new StartMainWidget);
    const Ui_StartMainWidget& ui = m_window->form();
    QCOMPARE(m_window->objectName(), QStringLiteral("StartMainWidget"));
    // Qt::Dialog consists of more than one bit, so the masked flags are compared with the full
    // value; testing for non-zero would also accept a plain window.
    QCOMPARE(m_window->windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
    QCOMPARE(ui.keyboardScrollArea->widget(), ui.stackedWidget);
    // Equal minimum and maximum sizes fix the area at 800 by 1280, whatever the layout asks for.
    QCOMPARE(ui.keyboardScrollArea->minimumSize(), QSize(800, 1280));
    QCOMPARE(ui.keyboardScrollArea->maximumSize(), QSize(800, 1280));
    QCOMPARE(ui.keyboardScrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(ui.keyboardScrollArea->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(ui.stackedWidget->size(), QSize(800, 1280));
    QCOMPARE(m_window->languagePage()->parentWidget(), ui.stackedWidget);
    // The keyboard of the language start-up installed is built.
    QCOMPARE(keyboardKind(), QStringLiteral("FrenchKeyBoard"));
}

// The class uses Q_OBJECT inside a .cpp file, so the .moc file has to be included after it;
// without that its meta object code would be missing at link time.
TQ_TEST_MAIN(TestStartWizard)
#include "tst_startwizard.moc"
