// The production menu: the arrows against the tab shown, Back, the page
// requests that reach the main window (the advanced maintenance tab's only),
// the left-to-right layout in Arabic, the captions the tab bar shows whole
// beside the arrows, and the road from the access-code page through the real
// main window.

#include "TestSupport.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Config/AccessCodes.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/Production/productionmain.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/advancedmaintenancepasswordwidget.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTab>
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
    void captionsWithinTheVisibleBar_data();
    void captionsWithinTheVisibleBar();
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

namespace {

struct Columns
{
    int first = 0;
    int last = -1; // below first: nothing inked
    int width() const { return last - first + 1; }
};

// The columns that the label of tab i inks when it is painted in a tab of
// the given width, from the tab's left edge.
Columns inkedColumns(const QTabBar* bar, int i, int width)
{
    const QRect tab = bar->tabRect(i);
    QImage image(width, qMax(tab.height(), 64), QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionTab option;
    option.initFrom(bar);
    option.shape = bar->shape();
    option.text = bar->tabText(i);
    option.rect = QRect(0, 0, width, image.height());
    if (i == bar->currentIndex())
        option.state |= QStyle::State_Selected;
    {
        QPainter painter(&image);
        bar->style()->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, bar);
    }
    Columns ink;
    ink.first = image.width();
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                ink.first = qMin(ink.first, x);
                ink.last = qMax(ink.last, x);
            }
    return ink.last < ink.first ? Columns() : ink;
}

// The caption of tab i as the bar shows it, in the tab widget's coordinates,
// and whether it is whole: as wide as the same caption in a tab of the same
// style with room to spare.
Columns shownCaption(const QTabWidget* tabs, int i, bool* whole)
{
    const QTabBar* bar = tabs->tabBar();
    const QRect tab = bar->tabRect(i);
    Columns ink = inkedColumns(bar, i, tab.width());
    QTabBar roomy;
    roomy.setFont(bar->font());
    roomy.setStyleSheet(tabs->styleSheet() + QStringLiteral("\nQTabBar::tab{width:2000px;}"));
    roomy.addTab(bar->tabText(i));
    roomy.ensurePolished();
    const Columns full = inkedColumns(&roomy, 0, roomy.tabRect(0).width());
    *whole = ink.width() > 0 && ink.width() == full.width();
    const int origin = bar->geometry().left() + tab.left();
    ink.first += origin;
    ink.last += origin;
    return ink;
}

} // namespace

void TestProductionMain::captionsWithinTheVisibleBar_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("tab");
    for (const char* language : {"EN", "AR"})
        for (int i = 0; i < 9; ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 tab %2").arg(QLatin1String(language)).arg(i)))
                << QString::fromLatin1(language) << i;
}

// Whatever tab is current, every caption the bar shows is whole: inside its
// own tab, and inside the part of the bar the arrows leave free, not cut
// at either end of it.
void TestProductionMain::captionsWithinTheVisibleBar()
{
    QFETCH(QString, language);
    QFETCH(int, tab);
    const int before = MultiLanguage::getInstance()->m_curLan;
    const auto restore =
        qScopeGuard([before] { MultiLanguage::getInstance()->switchLanguage(before == NONE_LAN ? CHN : before); });
    MultiLanguage::getInstance()->switchLanguage(lanStringToType(language));
    ProductionMain page(nullptr);
    page.setGeometry(0, 0, 800, 1064);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTabWidget* tabs = page.form().tabWidget;
    // Stepped there with the arrows, as an operator does.
    for (int i = 0; i < tab; ++i)
        page.form().pushButton_right->click();
    QCOMPARE(tabs->currentIndex(), tab);

    const QRect bar = tabs->tabBar()->geometry();
    const int barLeft = bar.left();
    const int barRight = qMin(bar.right(), page.form().cornerWidget->geometry().left() - 1);
    QVERIFY(barRight - barLeft > 150);
    for (int i = 0; i < tabs->count(); ++i) {
        bool whole = false;
        const Columns caption = shownCaption(tabs, i, &whole);
        const QRect own = tabs->tabBar()->tabRect(i).translated(bar.topLeft());
        const QString where = QStringLiteral("%1 at %2..%3, its tab %4..%5, the free bar %6..%7")
                                  .arg(tabs->tabText(i)).arg(caption.first).arg(caption.last)
                                  .arg(own.left()).arg(own.right()).arg(barLeft).arg(barRight);
        QVERIFY2(whole, qPrintable(where));
        QVERIFY2(caption.first > own.left() && caption.last < own.right(), qPrintable(where));
        const bool shown = caption.last >= barLeft && caption.first <= barRight;
        if (i == tab)
            QVERIFY2(shown, qPrintable(where));
        if (shown)
            QVERIFY2(caption.first >= barLeft && caption.last <= barRight, qPrintable(where));
    }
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
