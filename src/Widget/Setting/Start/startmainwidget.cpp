/*
 * Steps through the first-start pages as indexes of one QStackedWidget. The constructor builds the
 * window, ties the on-screen keyboard to the scroll area and adds just the language page. When
 * that page asks to go on, onLanPageSw has createOtherWidget build the later pages and moves to
 * index 1; onWifiPageSw and onDtPageSw then move between them. The order in which pages are added
 * fixes their indexes, and m_wifiEnabled tells where Back from the date page leads.
 */
#include "Widget/Setting/Start/startmainwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Setting/Start/startdtsettingwidget.h"
#include "Widget/Setting/Start/startlansetting.h"
#include "Widget/Setting/Start/startnetworkwiget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>

void Ui_StartMainWidget::setupUi(QWidget* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("StartMainWidget"));
    window->resize(800, 1280);

    horizontalLayout = new QHBoxLayout(window);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    keyboardScrollArea = new QScrollArea(window);
    keyboardScrollArea->setObjectName(QStringLiteral("keyboardScrollArea"));
    keyboardScrollArea->setMinimumSize(800, 1280);
    keyboardScrollArea->setMaximumSize(800, 1280);
    keyboardScrollArea->setFrameShape(QFrame::NoFrame);
    keyboardScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keyboardScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keyboardScrollArea->setWidgetResizable(false);

    stackedWidget = new QStackedWidget();
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(0, 0, 800, 1280);
    stackedWidget->setMinimumSize(800, 1280);
    stackedWidget->setMaximumSize(800, 1280);
    stackedWidget->setStyleSheet(QStringLiteral("border: 0px solid #000000;\nbackground-color: rgb(255, 255, 255);"));
    // setWidget hands the stack to the scroll area, which owns it from here on; hence no parent
    // was given above.
    keyboardScrollArea->setWidget(stackedWidget);

    horizontalLayout->addWidget(keyboardScrollArea, 0, Qt::AlignTop);

    retranslateUi(window);
}

void Ui_StartMainWidget::retranslateUi(QWidget* window)
{
    window->setWindowTitle(QCoreApplication::translate("StartMainWidget", "Form"));
}

StartMainWidget::StartMainWidget(QWidget* parent) : QWidget(parent), ui(new Ui_StartMainWidget)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    GlobalKeyboard::GetInstance()->RegisterKeyboardHost(ui->keyboardScrollArea);
    // A page change leaves the field being typed into behind, so the keyboard is put away with it.
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this,
            [] { GlobalKeyboard::GetInstance()->hidekb(); });
    LayoutDirectionHelper::Install(this);
    // A QWidget with a parent would be drawn inside it; the Dialog flag makes this a window of its
    // own.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    GlobalKeyboard::GetInstance()->initKeyBoard();
    // No main window exists on this road: the shared boxes belong here.
    DialogSingleton::getInstance()->init(this);
    initStackWidget();
}

StartMainWidget::~StartMainWidget()
{
    delete ui;
}

void StartMainWidget::initStackWidget()
{
    // Only the language page for now: the Wi-Fi page takes its captions while it is constructed,
    // so it has to wait until a language is chosen.
    lanPage = new StartLanSetting(this);
    ui->stackedWidget->addWidget(lanPage);
    connect(lanPage, &StartLanSetting::sigPageSw, this, &StartMainWidget::onLanPageSw);
    ui->stackedWidget->setCurrentIndex(0);
}

void StartMainWidget::createOtherWidget()
{
    m_wifiEnabled = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("WifiEnable"), true,
                                        AppPaths::settingsFile());
    if (m_wifiEnabled) {
        if (wifiPage) {
            // removeWidget takes the page out of the stack but does not delete it. Deleting it
            // directly works because this runs from the language page's signal, so the page being
            // replaced is not the sender.
            ui->stackedWidget->removeWidget(wifiPage);
            disconnect(wifiPage, &StartNetworkWiget::sigPageSw, nullptr, nullptr);
            delete wifiPage;
        }
        wifiPage = new StartNetworkWiget(this);
        ui->stackedWidget->addWidget(wifiPage);
        connect(wifiPage, &StartNetworkWiget::sigPageSw, this, &StartMainWidget::onWifiPageSw);
    }
    // The date page is replaced after the Wi-Fi page so that it ends up last. From language,
    // Wi-Fi, date the stack goes to language, date, new Wi-Fi, and after this block and the lines
    // below it to language, new Wi-Fi, new date, which keeps the indexes 0, 1 and 2.
    if (dtPage) {
        ui->stackedWidget->removeWidget(dtPage);
        disconnect(dtPage, &StartDtSettingWidget::sigPageSw, nullptr, nullptr);
        delete dtPage;
    }
    dtPage = new StartDtSettingWidget(this);
    ui->stackedWidget->addWidget(dtPage);
    connect(dtPage, &StartDtSettingWidget::sigPageSw, this, &StartMainWidget::onDtPageSw);
}

void StartMainWidget::onLanPageSw(int)
{
    // The build must come first: on the first pass the stack has no index 1 before it.
    createOtherWidget();
    ui->stackedWidget->setCurrentIndex(1);
}

void StartMainWidget::onWifiPageSw(int page)
{
    // The Wi-Fi page sends 1 for Next, which leads to the date page at index 2, and 0 for Back,
    // which leads to the language page.
    ui->stackedWidget->setCurrentIndex(page != 0 ? 2 : 0);
}

void StartMainWidget::onDtPageSw(int)
{
    // Uses the value read when the pages were built instead of reading the setting again, so the
    // index fits the pages now in the stack.
    ui->stackedWidget->setCurrentIndex(m_wifiEnabled ? 1 : 0);
}
