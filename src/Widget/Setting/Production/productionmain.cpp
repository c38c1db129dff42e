/*
 * Builds the production menu: a tab widget holding the production pages, two arrows in its corner
 * and a back button. The constructor creates the pages, names them and adds them as tabs, then
 * connects the buttons. The arrows only move the current index; the tab widget's change signal
 * then sets which arrow is enabled, so tapping a tab directly has the same effect. Leaving the
 * menu goes through sigSwithPage, which the maintenance tab can raise as well.
 */
#include "Widget/Setting/Production/productionmain.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/Production/_4gwidget.h"
#include "Widget/Setting/Production/agingwidget.h"
#include "Widget/Setting/Production/bloodtypesimulationwidget.h"
#include "Widget/Setting/Production/debugwidget.h"
#include "Widget/Setting/Production/paramcaliwidget.h"
#include "Widget/Setting/Production/paramcheckwidget.h"
#include "Widget/Setting/Production/qrcodechkwidget.h"
#include "Widget/Setting/Production/rndwidget.h"
#include "Widget/Setting/advancedmaintenancewidget.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QTabWidget>

namespace {

// side goes into the icon path: "left" gives arrow_left_click.png and arrow_left_normal.png. The
// normal image is passed third, where the back button passes its grey one.
IconButton* arrow(QWidget* parent, const char* name, const char* side)
{
    auto* b = new IconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(80, 64);
    const QString base = QStringLiteral(":/Icon/Common/Paging/arrow_%1_").arg(QLatin1String(side));
    b->setIconAndQss(base + QStringLiteral("click.png"), base + QStringLiteral("click.png"),
                     base + QStringLiteral("normal.png"), QString());
    return b;
}

// Every widget below the menu stays left-to-right, whatever the language.
void keepLeftToRight(QWidget* root)
{
    // findChildren searches all levels but sees only the widgets that exist at the time of the
    // call; widgets created later are not covered.
    LayoutDirectionHelper::SetLeftToRight(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        LayoutDirectionHelper::SetLeftToRight(w);
}

} // namespace

void Ui_ProductionMain::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ProductionMain"));
    page->resize(800, 1064);
    tabWidget = new QTabWidget(page);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setGeometry(QRect(0, 0, 800, 931));
    // Nine tabs of 152 pixels need at least 1368, more than the 800 available, so some are out of
    // view. The scroller width of 0 hides the tab bar's own scroll buttons; the corner arrows do
    // the stepping.
    tabWidget->setStyleSheet(QStringLiteral("QTabBar::tab{\n\twidth:152px;\n\tpadding:0px 4px;\t\t\t\t\t\n\theight:64; \t\t\t\t\n"
                                            "   font-size: 24px;\n   font-weight: 400;\n}\n\n"
                                            "QTabBar::tab:selected{\n    background-color: rgb(114, 159, 207);\n}\n \n\n"
                                            "QTabBar::scroller { \n\twidth: 0px;\n}"));
    pushButton_goBack = new IconButton(page);
    pushButton_goBack->setObjectName(QStringLiteral("pushButton_goBack"));
    pushButton_goBack->setGeometry(QRect(260, 940, 244, 64));
    pushButton_goBack->setStyleSheet(
        QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;"));

    cornerWidget = new QWidget(tabWidget);
    cornerWidget->setObjectName(QStringLiteral("cornerWidget"));
    auto* arrows = new QHBoxLayout(cornerWidget);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    pushButton_left = arrow(cornerWidget, "pushButton_left", "left");
    pushButton_right = arrow(cornerWidget, "pushButton_right", "right");
    arrows->addWidget(pushButton_left);
    arrows->addWidget(pushButton_right);
    tabWidget->setCornerWidget(cornerWidget, Qt::TopRightCorner);
    // The menu opens on the first tab, and the slot that updates the arrows is not yet connected
    // when that tab is added, so the starting state is set by hand.
    pushButton_left->setEnabled(false);
    retranslateUi(page);
}

// Handles only the back button, whose icons are passed again because the same call sets its text.
// The tab titles need no refresh.
void Ui_ProductionMain::retranslateUi(QWidget*)
{
    pushButton_goBack->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                     QCoreApplication::translate("ProductionMain", "返回"));
}

ProductionMain::ProductionMain(QWidget* parent) : BaseWidget(parent), ui(new Ui_ProductionMain)
{
    ui->setupUi(this);
    // Kept in a variable because its page-switch signal is forwarded below. The pages are created
    // without a parent; addTab gives them one, which then deletes them.
    auto* maintenance = new AdvancedMaintenanceWidget(nullptr, AdvancedMaintenanceWidget::ProductionTab);
    // The tab titles are fixed texts of the production line, not translated.
    const QList<QPair<QWidget*, const char*> > tabs = {
        {new ParamCaliWidget(nullptr), "校准参数"},
        {new ParamCheckWidget(nullptr), "检验参数"},
        {new QrcodeChkWidget(nullptr), "9个摄像头"},
        {new DebugWidget(nullptr), "仪器参数"},
        {new AgingWidget(nullptr), "老化流程"},
        {maintenance, "Pardo后台"},
        {new _4GWidget(nullptr), "4G模块"},
        {new RNDWidget(nullptr), "研发功能"},
        {new BloodTypeSimulationWidget(nullptr), "血型算法模拟"},
    };
    // Paired with tabs by position: entry 2 names the camera page tab_camera. A page added,
    // removed or moved above needs the same change here, or names shift to the wrong page and the
    // loop may read past the end.
    static const char* const kNames[] = {"tab_cali",  "tab_check", "tab_camera", "tab_param",           "tab_aging",
                                         "tab_Pardo", "tab_4g",    "tab_algo",   "tab_blood_simulation"};
    for (int i = 0; i < tabs.size(); ++i) {
        tabs[i].first->setObjectName(QString::fromLatin1(kNames[i]));
        ui->tabWidget->addTab(tabs[i].first, QString::fromUtf8(tabs[i].second));
    }
    ui->tabWidget->setCurrentIndex(0);
    connect(maintenance, &BaseWidget::sigSwithPage, this, &BaseWidget::sigSwithPage);
    connect(ui->pushButton_left, &QPushButton::clicked, this, &ProductionMain::onLeftClicked);
    connect(ui->pushButton_right, &QPushButton::clicked, this, &ProductionMain::onRightClicked);
    // Connects on_pushButton_goBack_clicked and on_tabWidget_currentChanged by matching their
    // names to the object names given in setupUi; renaming either side breaks the link without a
    // compile error. The arrow slots do not follow that pattern, hence their explicit connections.
    QMetaObject::connectSlotsByName(this);
    // Has to follow the addTab loop, as the pages become descendants of this widget only there.
    keepLeftToRight(this);
}

// Frees the struct of pointers only; the widgets are children of the page and are deleted with it.
ProductionMain::~ProductionMain()
{
    delete ui;
}

void ProductionMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
    BaseWidget::changeEvent(event);
}

void ProductionMain::on_pushButton_goBack_clicked()
{
    emit sigSwithPage(SettingPage, QVariant());
}

void ProductionMain::onLeftClicked(bool)
{
    LOG_INFO("main", QStringLiteral("ProductionMain::onLeftClicked"));
    const int index = ui->tabWidget->currentIndex();
    // At the first tab nothing happens. Otherwise the index change triggers
    // on_tabWidget_currentChanged, which updates both arrows.
    if (index > 0)
        ui->tabWidget->setCurrentIndex(index - 1);
}

void ProductionMain::onRightClicked(bool)
{
    LOG_INFO("main", QStringLiteral("ProductionMain::onRightClicked"));
    const int count = ui->tabWidget->count();
    LOG_INFO("main", QStringLiteral("tab count:%1").arg(count));
    const int index = ui->tabWidget->currentIndex();
    // The last valid index is count - 1: with nine tabs, a click at 7 moves to 8 and a click at 8
    // does nothing.
    if (index < count - 1)
        ui->tabWidget->setCurrentIndex(index + 1);
}

// Turns off the arrow that has nowhere to go: with nine tabs, index 0 disables left, index 8
// disables right, and both work in between.
void ProductionMain::on_tabWidget_currentChanged(int index)
{
    ui->pushButton_left->setEnabled(index != 0);
    ui->pushButton_right->setEnabled(index != ui->tabWidget->count() - 1);
}
