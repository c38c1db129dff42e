/*
 * Shows the running test's details and a heating animation while the board warms the card, and
 * asks for another page on one of three events. Showing the page reads the shared sampleVar,
 * starts the time-out and sends the heat command. The board's answers reach setTemp on another
 * thread, which checks m_shown and queues heatingDone; that slot then picks the next page in the
 * GUI thread. A time-out or a pulled card sends heat command 2 and returns to the insert-card
 * page. The form must be built first in the constructor, since the steps after it write to its
 * labels.
 */
#include "Widget/Detect/heatingwidget.h"

#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>

namespace {

// In milliseconds: 180000 is 180 s. showEvent passes it through BoardTiming::scaled, so the wait
// in force is the scaled value.
constexpr unsigned kHeatTimeoutMs = 180000;

ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

} // namespace

// The page's form, built in code.
class Ui_HeatingWidget
{
public:
    // These pointers are null until setupUi runs. The widgets belong to their Qt parents, so
    // deleting this object frees just the pointers.
    QLabel* label_2 = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_detectProject = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_sampleNum = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_sampleType = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_animalName = nullptr;
    QLabel* label = nullptr;
    QLabel* label_animalType = nullptr;
    QLabel* label_10 = nullptr;
    QLabel* label_reagentLotNumber = nullptr;
    QLabel* label_temp = nullptr;

    // Captions and values alternate in row order, so that applyLayoutDirection can align both
    // columns in one loop. Call it after setupUi, or the list holds null pointers.
    QList<QLabel*> gridLabels() const
    {
        return {label_3, label_detectProject, label_7, label_sampleNum, label_5, label_sampleType,
                label_6, label_animalName, label, label_animalType, label_10, label_reagentLotNumber};
    }

    void setupUi(QWidget* page)
    {
        page->setObjectName(QStringLiteral("HeatingWidget"));
        page->resize(800, 1064);
        page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                           "background-color: transparent;\n}"));
        label_2 = new QLabel(page);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setGeometry(43, 32, 691, 50);
        label_2->setAlignment(Qt::AlignCenter);
        label_2->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));

        layoutWidget = new QWidget(page);
        layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
        layoutWidget->setGeometry(40, 102, 721, 321);
        gridLayout = new QGridLayout(layoutWidget);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setColumnStretch(1, 1);
        // The table holds the addresses of the member pointers, so the loop can store each new
        // label in its member. It must keep the same order as names: r = 1, c = 1 creates
        // label_sampleNum, names it so and puts it in row 1, column 1.
        QLabel** rows[][2] = {{&label_3, &label_detectProject}, {&label_7, &label_sampleNum},
                              {&label_5, &label_sampleType},    {&label_6, &label_animalName},
                              {&label, &label_animalType},      {&label_10, &label_reagentLotNumber}};
        const char* names[][2] = {{"label_3", "label_detectProject"}, {"label_7", "label_sampleNum"},
                                  {"label_5", "label_sampleType"},    {"label_6", "label_animalName"},
                                  {"label", "label_animalType"},      {"label_10", "label_reagentLotNumber"}};
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 2; ++c) {
                *rows[r][c] = new QLabel(layoutWidget);
                (*rows[r][c])->setObjectName(QString::fromLatin1(names[r][c]));
                gridLayout->addWidget(*rows[r][c], r, c);
            }
            (*rows[r][0])->setMinimumWidth(200);
        }

        label_temp = new QLabel(page);
        label_temp->setObjectName(QStringLiteral("label_temp"));
        label_temp->setGeometry(40, 440, 720, 480);
        label_temp->setAlignment(Qt::AlignCenter);
        label_temp->setStyleSheet(QStringLiteral("background-color: #F5F5F5;\nborder-radius: 20px;"));
        retranslateUi();
    }

    // Sets the title and the captions only; the value labels get their text from showTestInfo. The
    // translation context is spelled out because this class is no QObject and has no tr() of its
    // own.
    void retranslateUi()
    {
        label_2->setText(QCoreApplication::translate("HeatingWidget", "正在加热"));
        label_3->setText(QCoreApplication::translate("HeatingWidget", "检测项目"));
        label_7->setText(QCoreApplication::translate("HeatingWidget", "样本编号"));
        label_5->setText(QCoreApplication::translate("HeatingWidget", "样本类型"));
        label_6->setText(QCoreApplication::translate("HeatingWidget", "宠物昵称"));
        label->setText(QCoreApplication::translate("HeatingWidget", "动物种类"));
        label_10->setText(QCoreApplication::translate("HeatingWidget", "检测卡批号"));
    }
};

HeatingWidget::HeatingWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_HeatingWidget)
{
    ui->setupUi(this);
    initFace();
    applyLayoutDirection();
    // Queued: Qt does not fire a timer again while its own slot still runs,
    // and the time-out's box waits inside the slot; so the next round comes
    // even while the box is open.
    connect(&m_heatTimer, &QTimer::timeout, this, &HeatingWidget::heatTimerout, Qt::QueuedConnection);
    connect(board(), SIGNAL(sigPullCard()), this, SLOT(slotPullCard()));
    board()->AddWidgetOPCallback(SampleHeatWidget, [this](WidgetParam param) { setTemp(param); });
}

HeatingWidget::~HeatingWidget()
{
    // The callback given in the constructor captured this, so an empty function is handed over
    // under the same id before the object goes.
    board()->AddWidgetOPCallback(SampleHeatWidget, std::function<void(WidgetParam)>());
    delete ui;
}

void HeatingWidget::initFace()
{
    m_movie = new QMovie(QStringLiteral(":/Icon/Detect/detect_heating.gif"), QByteArray(), this);
    // Stretches each frame of the animation to the label's 720 x 480 area, whatever the size of
    // the picture.
    ui->label_temp->setScaledContents(true);
    ui->label_temp->setMovie(m_movie);
}

void HeatingWidget::showEvent(QShowEvent* event)
{
    LOG_INFO("main", QStringLiteral("HeatingWidget::showEvent"));
    showTestInfo();
    applyLayoutDirection();
    // Set before the heat command goes out, because setTemp drops every report that arrives while
    // this is false.
    m_shown = true;
    m_heatTimer.start(int(BoardTiming::scaled(kHeatTimeoutMs)));
    m_movie->start();
    board()->elecHeatStartCmd(1, 3750);
    BaseWidget::showEvent(event);
}

void HeatingWidget::hideEvent(QHideEvent* event)
{
    // Cleared first, so that reports arriving during the rest of the hiding are already ignored.
    m_shown = false;
    m_heatTimer.stop();
    m_movie->stop();
    BaseWidget::hideEvent(event);
}

void HeatingWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyLayoutDirection();
}

void HeatingWidget::showTestInfo()
{
    const SampleTestVar& var = TestVarSingleton::getInstance()->sampleVar;
    ui->label_detectProject->setText(var.itemName);
    ui->label_sampleNum->setText(var.pid);
    ui->label_sampleType->setText(var.sampleType);
    ui->label_animalName->setText(var.animalName);
    ui->label_animalType->setText(ResultInterface::getInstance()->getAnimalTypeShow(var.animalType));
    ui->label_reagentLotNumber->setText(var.cardLot);
}

// Empties the value labels and leaves the captions; the next showEvent fills the values again from
// sampleVar.
void HeatingWidget::clearAllLabel()
{
    for (QLabel* l : {ui->label_detectProject, ui->label_sampleNum, ui->label_sampleType, ui->label_animalName,
                      ui->label_animalType, ui->label_reagentLotNumber})
        l->clear();
}

// Status 1 is just logged and status 2 ends the wait. Any other status, including text that toInt
// turns into 0, is ignored.
void HeatingWidget::setTemp(WidgetParam param)
{
    if (!m_shown.load())
        return;
    const int status = param.status.toInt();
    if (status == 1) {
        LOG_INFO("main", QStringLiteral("It is heating; temp is ") + param.temp);
    } else if (status == 2) {
        LOG_INFO("main", QStringLiteral("heating is done"));
        // The page and the test record belong to the GUI thread.
        QMetaObject::invokeMethod(this, "heatingDone", Qt::QueuedConnection);
    }
}

void HeatingWidget::heatingDone()
{
    // The call was queued, so the page may have been left between the report and this point; a
    // late one must not switch pages.
    if (!isVisible())
        return;
    const SampleTestVar& var = TestVarSingleton::getInstance()->sampleVar;
    int page = AddSamplePage;
    // The item name is tested before the sample type: a "FIB" test on anticoagulated whole blood
    // still goes to AddFibPage. Two spellings are listed because the comparison is case-sensitive.
    if (var.itemName == QLatin1String("FIB") || var.itemName == QLatin1String("Fib"))
        page = AddFibPage;
    // The card-code parser's own translation of the sample type.
    else if (var.sampleType == QCoreApplication::translate("QObject", "抗凝全血"))
        page = AddAntiBloodPage;
    emit sigSwithPage(page, QVariant());
}

void HeatingWidget::heatTimerout()
{
    if (!isVisible())
        return;
    LOG_INFO("main", QStringLiteral("E017"));
    // The error code stays outside tr(), so it reads the same in every language.
    DialogSingleton::getInstance()->showOkDlg(QStringLiteral("E017:") + tr("加热超时，请拔卡重试或联系客服"),
                                              BaseDialog::WarningType, true, true);
    // The card is given up: no heater may be left on.
    board()->elecHeatStartCmd(2, 3750);
    emit sigSwithPage(InsertCardPage, QVariant());
}

// The input page listens to the same signal. The visibility test lets only the page on screen send
// the stop command and switch.
void HeatingWidget::slotPullCard()
{
    if (!isVisible())
        return;
    board()->elecHeatStartCmd(2, 3750);
    emit sigSwithPage(InsertCardPage, QVariant());
}

void HeatingWidget::applyLayoutDirection()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    // AlignAbsolute keeps Qt from mirroring left and right a second time in a right-to-left
    // layout; the side has already been chosen here.
    const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    for (QLabel* l : ui->gridLabels())
        l->setAlignment(align);
    LayoutDirectionHelper::SetLeftToRight(ui->label_detectProject);
    LayoutDirectionHelper::SetLeftToRight(ui->label_sampleNum);
    LayoutDirectionHelper::SetLeftToRight(ui->label_reagentLotNumber);
}
