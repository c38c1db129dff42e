#include "Widget/Setting/heattestwidget.h"

#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kTarget = 3750; // 37.50 degC in hundredths
constexpr int kStartGuardMs = 1000;

ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

QString text25()
{
    return QStringLiteral("font-size: 25px;\nfont-weight: 400;\ncolor: #4D4D4D;");
}

} // namespace

void Ui_HeatTestWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("HeatTestWidget"));
    page->resize(800, 1064);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(90, 30, 611, 40);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignCenter);

    pushButton_heatTest = new QPushButton(page);
    pushButton_heatTest->setObjectName(QStringLiteral("pushButton_heatTest"));
    pushButton_heatTest->setGeometry(270, 160, 250, 64);
    pushButton_heatTest->setStyleSheet(QStringLiteral(
        "QPushButton {\nborder: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;\n"
        "color: #4D4D4D;\n}\nQPushButton:pressed {\nbackground-color: #666666;\n}\n"
        "QPushButton:disabled {\nbackground-color: #CCCCCC;\nborder: 1px solid #CCCCCC;\ncolor: #E6E6E6;\n}"));

    label_heat_status = new QLabel(page);
    label_heat_status->setObjectName(QStringLiteral("label_heat_status"));
    label_heat_status->setGeometry(60, 280, 681, 51);
    label_heat_status->setStyleSheet(text25());
    label_heat_status->setAlignment(Qt::AlignCenter);

    label_15 = new QLabel(page);
    label_15->setObjectName(QStringLiteral("label_15"));
    label_15->setGeometry(120, 390, 211, 40);
    label_15->setMinimumWidth(80);
    label_15->setStyleSheet(text25());

    label_temp = new QLabel(page);
    label_temp->setObjectName(QStringLiteral("label_temp"));
    label_temp->setGeometry(370, 390, 151, 40);
    label_temp->setMinimumWidth(80);
    label_temp->setStyleSheet(text25());

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(280, 930, 224, 64);
    pushButton_back->setStyleSheet(
        QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;"));

    retranslateUi(page);
}

void Ui_HeatTestWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("HeatTestWidget", "Form"));
    label->setText(QCoreApplication::translate("HeatTestWidget", "加热测试"));
    pushButton_heatTest->setText(QCoreApplication::translate("HeatTestWidget", "温控测试"));
    label_heat_status->setText(QCoreApplication::translate("HeatTestWidget", "准备"));
    label_15->setText(QCoreApplication::translate("HeatTestWidget", "热学温度"));
}

HeatTestWidget::HeatTestWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_HeatTestWidget)
{
    ui->setupUi(this);
    m_reportLimit.setSingleShot(true);
    connect(&m_reportLimit, &QTimer::timeout, this, &HeatTestWidget::reportLimitPassed);
    board()->AddWidgetOPCallback(HeatTestOP,
                                 [this](WidgetParam param) { setTemp(param); });
    connect(board(), &ElecFrame::sigPullCard, this, &HeatTestWidget::pullCardSlot);
    setBackCaption();
    QMetaObject::connectSlotsByName(this);
}

void HeatTestWidget::setBackCaption()
{
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
}

HeatTestWidget::~HeatTestWidget()
{
    // The link thread must not call into a page that is gone.
    board()->AddWidgetOPCallback(HeatTestOP, std::function<void(WidgetParam)>());
    delete ui;
}

void HeatTestWidget::showEvent(QShowEvent* event)
{
    m_shown = true;
    BaseWidget::showEvent(event);
}

void HeatTestWidget::hideEvent(QHideEvent* event)
{
    m_shown = false;
    endRun();
    BaseWidget::hideEvent(event);
}

void HeatTestWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        ui->retranslateUi(this);
        setBackCaption();
        showState(m_state);
    }
    BaseWidget::changeEvent(event);
}

void HeatTestWidget::on_pushButton_heatTest_clicked()
{
    if (TestVarSingleton::getInstance()->cardStatus == 0) {
        DialogSingleton::getInstance()->showOkDlg(
            QCoreApplication::translate("QObject", "请插入检测卡再进行温控测试"), BaseDialog::WarningType, true, true);
        return;
    }
    startHeatTest();
}

void HeatTestWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(AdvancedMaintenancePage, QVariant());
}

void HeatTestWidget::startHeatTest()
{
    LOG_INFO("main", QStringLiteral("Heat test start"));
    if (!m_canSendStart) {
        // The page shows a run only when it asked the board for one.
        LOG_INFO("main", QStringLiteral("Heat test start not sent: one was sent less than 1 s ago"));
        return;
    }
    ui->pushButton_heatTest->setEnabled(false);
    m_canSendStart = false;
    QTimer::singleShot(kStartGuardMs, this, [this] { m_canSendStart = true; });
    board()->elecHeatStartCmd(1, kTarget);
    ++m_run;
    m_reportLimit.start(int(BoardTiming::scaled(kReportLimitMs)));
    showState(State::Heating);
}

void HeatTestWidget::setTemp(WidgetParam param)
{
    if (!m_shown)
        return;
    LOG_INFO("main", QStringLiteral("Heat test temp:%1").arg(param.temp));
    // The labels belong to the GUI thread: the timer runs there, with the page.
    QTimer::singleShot(100, this, [this, param] { takeReport(param); });
}

void HeatTestWidget::takeReport(const WidgetParam& param)
{
    if (!isVisible())
        return;
    ui->label_temp->setText(param.temp);
    if (m_state != State::Heating)
        return; // a late report of a run already ended
    if (param.status.toInt() != 2) {
        m_reportLimit.start(int(BoardTiming::scaled(kReportLimitMs)));
        return;
    }
    m_reportLimit.stop();
    const int run = m_run;
    Config::msSleep(1000);
    // A hide or a pulled card during the wait has ended the run.
    if (!isVisible() || run != m_run || m_state != State::Heating)
        return;
    LOG_INFO("main", QStringLiteral("Heat test end"));
    showState(State::Reached);
}

void HeatTestWidget::pullCardSlot()
{
    if (!isVisible())
        return;
    endRun();
}

void HeatTestWidget::reportLimitPassed()
{
    if (!isVisible() || m_state != State::Heating)
        return;
    LOG_INFO("main", QStringLiteral("Heat test: no heater report for %1 ms").arg(BoardTiming::scaled(kReportLimitMs)));
    endRun();
}

void HeatTestWidget::endRun()
{
    m_reportLimit.stop();
    showState(State::Idle);
    board()->elecHeatStartCmd(2, kTarget);
}

void HeatTestWidget::showState(State state)
{
    m_state = state;
    ui->pushButton_heatTest->setEnabled(state != State::Heating);
    switch (state) {
    case State::Idle:
        ui->label_heat_status->setText(QCoreApplication::translate("QObject", "准备"));
        break;
    case State::Heating:
        ui->label_heat_status->setText(QCoreApplication::translate("QObject", "加热中..."));
        break;
    case State::Reached:
        ui->label_heat_status->setText(QCoreApplication::translate("QObject", "加热完成"));
        break;
    }
}
