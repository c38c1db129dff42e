// The production menu: the arrows against the tab shown, Back, the page
// requests that reach the main window (the advanced maintenance tab's only),
// the left-to-right layout in Arabic, and the road from the access-code page
// through the real main window.

#include "TestSupport.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AccessCodes.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/Production/productionmain.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/advancedmaintenancepasswordwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

class TestProductionMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void tabsInOrder();
    void arrowsFollowTheTab_data();
    void arrowsFollowTheTab();
    void arrowsStopAtTheEnds();
    void backAndForwardedRequests();
    void staysLeftToRightInArabic();
    void roadThroughTheMainWindow();

private:
    std::unique_ptr<ProductionMain> m_page;
};

void TestProductionMain::initTestCase()
{
    spdlog_init();
    m_page.reset(new ProductionMain(nullptr));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestProductionMain::init()
{
    m_page->form().tabWidget->setCurrentIndex(0);
}

void TestProductionMain::tabsInOrder()
{
    const QTabWidget* tabs = m_page->form().tabWidget;
    const QStringList titles = {"校准参数", "检验参数", "9个摄像头", "仪器参数", "老化流程",
                                "Pardo后台", "4G模块", "研发功能", "血型算法模拟"};
    const QStringList classes = {"ParamCaliWidget", "ParamCheckWidget", "QrcodeChkWidget",
                                 "DebugWidget",     "AgingWidget",      "AdvancedMaintenanceWidget",
                                 "_4GWidget",       "RNDWidget",        "BloodTypeSimulationWidget"};
    QCOMPARE(tabs->count(), 9);
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabText(i), titles.at(i));
        QVERIFY2(tabs->widget(i)->inherits(qPrintable(classes.at(i))), qPrintable(classes.at(i)));
    }
    // A step's guard three levels up from a tab disables the whole menu.
    QCOMPARE(tabs->widget(0)->parentWidget()->parentWidget()->parentWidget(), m_page.get());
    QCOMPARE(m_page->form().pushButton_goBack->caption(), QStringLiteral("返回"));
}

void TestProductionMain::arrowsFollowTheTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    for (int i = 0; i < 9; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i << (i != 0) << (i != 8);
}

void TestProductionMain::arrowsFollowTheTab()
{
    QFETCH(int, tab);
    QFETCH(bool, left);
    QFETCH(bool, right);
    m_page->form().tabWidget->setCurrentIndex(tab);
    QCOMPARE(m_page->form().pushButton_left->isEnabled(), left);
    QCOMPARE(m_page->form().pushButton_right->isEnabled(), right);
}

void TestProductionMain::arrowsStopAtTheEnds()
{
    QTabWidget* tabs = m_page->form().tabWidget;
    // A fresh menu starts on the first tab with the left arrow off.
    ProductionMain fresh(nullptr);
    QCOMPARE(fresh.form().tabWidget->currentIndex(), 0);
    QVERIFY(!fresh.form().pushButton_left->isEnabled());

    for (int i = 1; i < 9; ++i) {
        m_page->form().pushButton_right->click();
        QCOMPARE(tabs->currentIndex(), i);
    }
    // The arrow is off on the last tab; a click that still reaches the slot keeps the tab.
    QMetaObject::invokeMethod(m_page.get(), "onRightClicked", Q_ARG(bool, false));
    QCOMPARE(tabs->currentIndex(), 8);
    for (int i = 7; i >= 0; --i) {
        m_page->form().pushButton_left->click();
        QCOMPARE(tabs->currentIndex(), i);
    }
    QMetaObject::invokeMethod(m_page.get(), "onLeftClicked", Q_ARG(bool, false));
    QCOMPARE(tabs->currentIndex(), 0);
}

void TestProductionMain::backAndForwardedRequests()
{
    QSignalSpy requests(m_page.get(), &BaseWidget::sigSwithPage);
    m_page->form().pushButton_goBack->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), 4);
    QVERIFY(!requests.at(0).at(1).isValid());

    // The R&D tab's requests stay inside the menu; the maintenance tab's go out.
    auto* rnd = qobject_cast<BaseWidget*>(m_page->form().tabWidget->widget(7));
    auto* maintenance = qobject_cast<BaseWidget*>(m_page->form().tabWidget->widget(5));
    QVERIFY(rnd && maintenance);
    emit rnd->sigSwithPage(47, QVariant());
    QCOMPARE(requests.count(), 1);
    emit maintenance->sigSwithPage(30, QVariant());
    QCOMPARE(requests.count(), 2);
    QCOMPARE(requests.at(1).at(0).toInt(), 30);
}

void TestProductionMain::staysLeftToRightInArabic()
{
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    ProductionMain page(nullptr);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.layoutDirection(), Qt::LeftToRight);
    QCOMPARE(page.form().tabWidget->layoutDirection(), Qt::LeftToRight);
    for (int i = 0; i < page.form().tabWidget->count(); ++i)
        QCOMPARE(page.form().tabWidget->widget(i)->layoutDirection(), Qt::LeftToRight);
    // Nothing was mirrored: Back keeps its place, the first tab is on the left.
    QCOMPARE(page.form().pushButton_goBack->geometry(), QRect(260, 940, 244, 64));
    QCOMPARE(page.form().tabWidget->tabBar()->tabRect(0).left(), 0);
    // and the arrows keep their own pictures: the left one points left.
    QVERIFY(page.form().pushButton_left->styleSheet().contains(QLatin1String("arrow_left_")));
    QVERIFY(page.form().pushButton_right->styleSheet().contains(QLatin1String("arrow_right_")));
}

void TestProductionMain::roadThroughTheMainWindow()
{
    m_page->hide();
    const auto restore = qScopeGuard([this] { m_page->show(); });
    TQ310 window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.page(BaseWidget::ProductionMainPage)->inherits("ProductionMain"));
    QVERIFY(window.page(BaseWidget::RNDPage)->inherits("RNDWidget"));
    QVERIFY(window.page(BaseWidget::DebugPage)->inherits("DebugWidget"));

    // Without a production code page 55 does not open.
    window.slotSwithPage(BaseWidget::SettingPage, QVariant());
    window.slotSwithPage(BaseWidget::ProductionMainPage, QVariant());
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::SettingPage));

    // The settings menu, the access-code page and a production code.
    QVERIFY(AccessCodes::store(AccessCodes::Production2, QStringLiteral("731846"), AppPaths::settingsFile(), 1));
    window.slotSwithPage(BaseWidget::AdvancedMaintenancePasswordPage, QVariant());
    auto* codePage =
        qobject_cast<AdvancedMaintenancePasswordWidget*>(window.page(BaseWidget::AdvancedMaintenancePasswordPage));
    QVERIFY(codePage);
    samplepages::typeText(codePage->form().lineEdit_pasword, QStringLiteral("731846"));
    codePage->form().pushButton_OK->click();
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::ProductionMainPage));

    // The maintenance tab's cloud test opens page 30 of the window, and its
    // Back returns to the maintenance page the window has.
    auto* menu = qobject_cast<ProductionMain*>(window.page(BaseWidget::ProductionMainPage));
    menu->form().tabWidget->setCurrentIndex(5);
    auto* cloud = menu->form().tabWidget->widget(5)->findChild<QAbstractButton*>("pushButton_cloudServerTest");
    QVERIFY(cloud && cloud->isVisible());
    cloud->click();
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::CloudServerSettingPage));

    // Back to the menu: the tab shown survives; its Back leads to the settings menu.
    window.slotSwithPage(BaseWidget::ProductionMainPage, QVariant());
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::ProductionMainPage));
    QCOMPARE(menu->form().tabWidget->currentIndex(), 5);
    menu->form().pushButton_goBack->click();
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::SettingPage));
    // Leaving the service pages dropped the level.
    window.slotSwithPage(BaseWidget::ProductionMainPage, QVariant());
    QCOMPARE(window.getStackCurWidget(), int(BaseWidget::SettingPage));
    window.hide();
}

TQ_TEST_MAIN(TestProductionMain)
#include "tst_productionmain.moc"
