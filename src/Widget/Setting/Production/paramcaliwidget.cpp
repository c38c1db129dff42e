/*
 * Runs the pressure, NTC, LED and pump calibrations and keeps the status of each in the production
 * record. Showing the page fills the rows from that record and from the parameters last received
 * over the link. The four slots follow one path: test the card, read the record, identify or check
 * the card where needed, save the status as not known, run the driver, turn its outcome into a
 * status, show and save it. The page may be destroyed while a slot waits, so each keeps a QPointer
 * to it and returns once that is null.
 */
#include "Widget/Setting/Production/paramcaliwidget.h"

#include "ElecBox/electhreadctrl.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "Util/Production/iparamgeneration.h"
#include "Util/Production/paramgenerationimpl.h"
#include "Util/Production/productionboard.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Setting/Production/productionstep.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

using ProductionStep::warn;

namespace {

// found: the step's status when the run began. A run that changed nothing
// the board keeps leaves an earlier "not known" standing: the saved values
// are still the ones nobody confirmed.
quint8 recorded(CaliOutcome outcome, quint8 found)
{
    switch (outcome) {
    case CaliOutcome::Passed:
        return StatusButton::BtnPass;
    case CaliOutcome::Failed:
        // A plain fail whatever was found, even where a "not known" stood before.
        break;
    // With BtnFailUnknown found, the result is BtnFailUnknown again. With BtnPass found it is
    // BtnFail, so an unsuccessful run cancels an earlier pass even though nothing was stored.
    case CaliOutcome::NothingStored:
        if (found == StatusButton::BtnFailUnknown)
            return StatusButton::BtnFailUnknown;
        break;
    case CaliOutcome::StoredUnknown:
        return StatusButton::BtnFailUnknown;
    }
    return StatusButton::BtnFail;
}

// The failure text shown; a "not known" left standing from before says so.
QString failureText(const CaliResult& result, quint8 status)
{
    // Both conditions hold only when recorded has carried an earlier "not known" through a
    // NothingStored run. A StoredUnknown run shows its own text without the extra line.
    if (status == StatusButton::BtnFailUnknown && result.outcome != CaliOutcome::StoredUnknown)
        return result.text + QLatin1Char('\n') + ProductionBoard::storedUnknownText();
    return result.text;
}

// Before the driver runs, the step is recorded as not known: a run cut off
// after its saved write went out must not leave an earlier PASS standing.
// False when the record could not be written: the step does not run.
bool recordUnknown(ProductionStatus status, quint8 ProductionStatus::*field, StatusButton* row)
{
    // status is a copy, so the caller's record still holds the earlier value; the slots rely on
    // that when they read found after this call. The member pointer lets one function serve all
    // four fields.
    status.*field = StatusButton::BtnFailUnknown;
    return ProductionStep::save(status, row, StatusButton::BtnFailUnknown);
}

} // namespace

void Ui_ParamCaliWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ParamCaliWidget"));
    page->resize(800, 1064);
    label_status = new QLabel(page);
    label_status->setObjectName(QStringLiteral("label_status"));
    label_status->setGeometry(QRect(10, 20, 781, 120));
    label_status->setAlignment(Qt::AlignCenter);
    label_status->setWordWrap(true);
    label_status->setStyleSheet(ProductionStep::frameStyle());
    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(QRect(10, 170, 781, 501));
    verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget_pressureCali = ProductionStep::stepRow(layoutWidget, "widget_pressureCali", 760, 70);
    widget_ntcCali = ProductionStep::stepRow(layoutWidget, "widget_ntcCali", 760, 70);
    // Higher than the other rows because showLedCur spreads ten currents over three lines, where
    // pressure and pumps take two.
    widget_ledCali = ProductionStep::stepRow(layoutWidget, "widget_ledCali", 762, 120);
    widget_pumpCali = ProductionStep::stepRow(layoutWidget, "widget_pumpCali", 760, 80);
    for (StatusButton* r : {widget_pressureCali, widget_ntcCali, widget_ledCali, widget_pumpCali})
        verticalLayout->addWidget(r);
    retranslateUi(page);
}

void Ui_ParamCaliWidget::retranslateUi(QWidget*)
{
    // The status line is a production text: Chinese in every language.
    label_status->setText(QStringLiteral("准备"));
    widget_pressureCali->setButtonName(QCoreApplication::translate("ParamCaliWidget", "压力校准"));
    widget_ntcCali->setButtonName(QCoreApplication::translate("ParamCaliWidget", "NTC校准"));
    widget_ledCali->setButtonName(QCoreApplication::translate("ParamCaliWidget", "LED校准"));
    widget_pumpCali->setButtonName(QCoreApplication::translate("ParamCaliWidget", "泵周期校准"));
}

ParamCaliWidget::ParamCaliWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_ParamCaliWidget), m_paramGeneration(new ParamGenerationImpl)
{
    ui->setupUi(this);
    connect(ui->widget_pressureCali, &StatusButton::sigButtonClick, this, &ParamCaliWidget::slotPressureCali);
    connect(ui->widget_ntcCali, &StatusButton::sigButtonClick, this, &ParamCaliWidget::slotNtcCali);
    connect(ui->widget_ledCali, &StatusButton::sigButtonClick, this, &ParamCaliWidget::slotLedCali);
    connect(ui->widget_pumpCali, &StatusButton::sigButtonClick, this, &ParamCaliWidget::slotPumpCali);
    connect(CheckCardThread::getInstance(), &CheckCardThread::sigCheckCardEnd, this,
            &ParamCaliWidget::slotCheckCardEnd);
}

ParamCaliWidget::~ParamCaliWidget()
{
    // Frees only the struct of pointers. The widgets are children of the page, and the smart
    // pointer m_paramGeneration lets go of the driver itself.
    delete ui;
}

void ParamCaliWidget::setParamGeneration(IParamGeneration* driver)
{
    // The page takes over the driver given here and releases the one it held, so this must not be
    // called while a calibration is running, nor may the caller delete the driver.
    m_paramGeneration.reset(driver);
}

void ParamCaliWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        // The status line keeps the last action's text.
        const QString status = ui->label_status->text();
        // Puts the status line back to its starting text, which is why the text is copied before
        // and set again after.
        ui->retranslateUi(this);
        ui->label_status->setText(status);
    }
    BaseWidget::changeEvent(event);
}

void ParamCaliWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    // Done on each show, so a record or parameter block that changed while the page was hidden is
    // picked up.
    initStatus();
    initParam();
}

void ParamCaliWidget::initStatus()
{
    const ProductionStatus s = StatusSave::getInstance()->getProStatus();
    ui->widget_pressureCali->setStatus(s.pressureCali);
    ui->widget_ntcCali->setStatus(s.ntcCali);
    ui->widget_ledCali->setStatus(s.ledCali);
    ui->widget_pumpCali->setStatus(s.pumpCali);
}

void ParamCaliWidget::initParam()
{
    const ProductionStatus s = StatusSave::getInstance()->getProStatus();
    // The block as the link last received it; the board is not asked.
    const McuParamBlock p = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.getElecParam();
    QList<float> offsets;
    for (int i = 0; i < 5; ++i)
        offsets << float(p.pressuerSensorCaliValue[i]);
    showPreParam(offsets);
    // The block holds tenths of a degree: 253 is shown as 25.3℃.
    ui->widget_ntcCali->setValue(QStringLiteral("%1℃").arg(double(p.ntcCaliValue) / 10.0, 0, 'f', 1));
    QList<int> currents;
    for (int i = 0; i < 10; ++i)
        currents << int(p.ledCtrlCurrennt[i]);
    showLedCur(currents);
    QList<QPair<int, int> > pumps;
    for (int i = 0; i < 4; ++i)
        pumps << qMakePair(int(p.pumpPeriod[i]), int(p.pumpStepWidth[i]));
    showPumpVT(pumps);
    // The link's copy is no account of what such a board keeps.
    const QList<QPair<int, StatusButton*> > rows{{s.pressureCali, ui->widget_pressureCali},
                                                 {s.ntcCali, ui->widget_ntcCali},
                                                 {s.ledCali, ui->widget_ledCali},
                                                 {s.pumpCali, ui->widget_pumpCali}};
    // Must come after the values are shown, because it replaces the text in each row whose status
    // is not known.
    for (const auto& row : rows)
        if (row.first == StatusButton::BtnFailUnknown)
            row.second->setValue(ProductionBoard::storedUnknownText());
}

void ParamCaliWidget::showPreParam(const QList<float>& values)
{
    QString text;
    for (int i = 0; i < values.size(); ++i) {
        text += QStringLiteral("ch%1:%2;").arg(i + 1).arg(double(values.at(i)), 0, 'f', 2);
        // The break falls after the integer half: with five values 5 / 2 is 2, so ch1 and ch2
        // stand on the first line and ch3 to ch5 on the second. An empty list gives an empty text.
        if (i + 1 == values.size() / 2)
            text += QLatin1Char('\n');
    }
    ui->widget_pressureCali->setValue(text);
}

void ParamCaliWidget::showLedCur(const QList<int>& currents)
{
    QString text;
    for (int i = 0; i < currents.size(); ++i) {
        text += QStringLiteral("Led%1:%2;").arg(i + 1).arg(currents.at(i));
        // Breaks after every fourth entry, so ten currents make lines of 4, 4 and 2.
        if ((i + 1) % 4 == 0)
            text += QLatin1Char('\n');
    }
    ui->widget_ledCali->setValue(text);
}

void ParamCaliWidget::showPumpVT(const QList<QPair<int, int> >& pairs)
{
    QString text;
    for (int i = 0; i < pairs.size(); ++i) {
        // The first of the pair is printed as T and the second as V, the order in which initParam
        // pairs pumpPeriod with pumpStepWidth. A first pair of 120 and 30 reads ch1:T:120;V:30;
        // and four channels split into two lines of two.
        text += QStringLiteral("ch%1:T:%2;V:%3;").arg(i + 1).arg(pairs.at(i).first).arg(pairs.at(i).second);
        if (i + 1 == pairs.size() / 2)
            text += QLatin1Char('\n');
    }
    ui->widget_pumpCali->setValue(text);
}

void ParamCaliWidget::slotPressureCali()
{
    // The only step that wants the card out; the other three refuse to start without one.
    if (!ProductionBoard::cardOut()) {
        warn(QStringLiteral("请拔卡再进行压力校准"));
        return;
    }
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    WidgetDisable menu(this, 3);
    // Taken before the first call that may wait. After the driver returns it is tested before any
    // member or row is used, since the page may be gone by then.
    const QPointer<ParamCaliWidget> self(this);
    if (!recordUnknown(status, &ProductionStatus::pressureCali, ui->widget_pressureCali))
        return;
    ui->label_status->setText(QStringLiteral("压力校准中,请稍候..."));
    ui->widget_pressureCali->setValue(QStringLiteral("校准中"));
    const quint8 found = status.pressureCali;
    QList<float> offsets;
    // offsets is filled by the driver and shown only after a pass; for other outcomes the row says
    // just that the run has ended.
    const CaliResult result = m_paramGeneration->startPressureCali(offsets);
    if (!self)
        return;
    status.pressureCali = recorded(result.outcome, found);
    if (result.outcome != CaliOutcome::Passed) {
        ui->widget_pressureCali->setValue(QStringLiteral("校准结束"));
        ui->label_status->setText(QStringLiteral("压力校准失败\n") + failureText(result, status.pressureCali));
    } else {
        showPreParam(offsets);
        ui->label_status->setText(QStringLiteral("压力校准成功"));
    }
    // Replaces the "not known" saved before the run, after a pass and after a failure alike. That
    // mark therefore outlasts a completed run only when recorded returns it.
    ProductionStep::save(status, ui->widget_pressureCali, status.pressureCali);
}

void ParamCaliWidget::slotNtcCali()
{
    // Refused before the record is touched, so a missing card leaves the saved status as it was.
    if (ProductionBoard::cardOut()) {
        warn(QStringLiteral("请插入NTC检测卡再进行校准"));
        return;
    }
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    WidgetDisable menu(this, 3);
    const QPointer<ParamCaliWidget> self(this);
    if (!recordUnknown(status, &ProductionStatus::ntcCali, ui->widget_ntcCali))
        return;
    ui->label_status->setText(QStringLiteral("NTC校准中,请稍候..."));
    ui->widget_ntcCali->setValue(QStringLiteral("校准中"));
    const quint8 found = status.ntcCali;
    float value = 0.0f;
    const CaliResult result = m_paramGeneration->startNtcCali(value);
    if (!self)
        return;
    status.ntcCali = recorded(result.outcome, found);
    if (result.outcome != CaliOutcome::Passed) {
        ui->widget_ntcCali->setValue(QStringLiteral("校准结束"));
        ui->label_status->setText(QStringLiteral("NTC校准失败;\n") + failureText(result, status.ntcCali));
    } else {
        // The driver's value is already in degrees and is shown undivided, unlike the tenths that
        // initParam reads from the block.
        ui->widget_ntcCali->setValue(QStringLiteral("%1℃").arg(double(value), 0, 'f', 1));
        ui->label_status->setText(QStringLiteral("NTC校准成功;"));
    }
    ProductionStep::save(status, ui->widget_ntcCali, status.ntcCali);
}

void ParamCaliWidget::slotLedCali()
{
    if (ProductionBoard::cardOut()) {
        warn(QStringLiteral("请插入检测卡再进行校准"));
        return;
    }
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    WidgetDisable menu(this, 3);
    const QPointer<ParamCaliWidget> self(this);
    ui->label_status->setText(QStringLiteral("正在扫码..."));
    // The card's code decides the target value handed to the driver. Reading it takes time, so the
    // page is tested again before the target is used.
    const int target = ProductionStep::ledTarget(ProductionStep::readCardCode(QPointer<QWidget>(this)));
    if (!self)
        return;
    // 0 means the code belongs to no LED calibration card. The slot leaves ahead of recordUnknown,
    // so a wrong card does not cost an earlier pass.
    if (target == 0) {
        ui->label_status->setText(QStringLiteral("LED校准卡错误"));
        return;
    }
    if (!recordUnknown(status, &ProductionStatus::ledCali, ui->widget_ledCali))
        return;
    ui->label_status->setText(QStringLiteral("LED校准中,请稍候..."));
    ui->widget_ledCali->setValue(QStringLiteral("校准中"));
    const quint8 found = status.ledCali;
    QList<QPair<int, int> > leds;
    const CaliResult result = m_paramGeneration->startLedCali(target, leds);
    if (!self)
        return;
    status.ledCali = recorded(result.outcome, found);
    if (result.outcome != CaliOutcome::Passed) {
        ui->widget_ledCali->setValue(QStringLiteral("校准结束"));
        ui->label_status->setText(QStringLiteral("LED校准失败;\n") + failureText(result, status.ledCali));
    } else {
        QString pd;
        QList<int> currents;
        // Each entry holds the current first and the pd reading second. The readings go into the
        // status line and the currents into the row, in the same form initParam shows them.
        for (int i = 0; i < leds.size(); ++i) {
            pd += QStringLiteral("pd%1:%2;").arg(i + 1).arg(leds.at(i).second);
            if (i + 1 == leds.size() / 2)
                pd += QLatin1Char('\n');
            currents << leds.at(i).first;
        }
        showLedCur(currents);
        ui->label_status->setText(QStringLiteral("LED校准成功;\n") + pd);
    }
    ProductionStep::save(status, ui->widget_ledCali, status.ledCali);
}

// Hands the helper the flag and the state that slotCheckCardEnd works on: that slot clears the
// flag and sets the state to 1 for a usable card or 2 for a refused one.
int ParamCaliWidget::runCardCheck()
{
    return ProductionStep::runCardCheck(this, m_cardCheckOwn, m_checkCardState);
}

void ParamCaliWidget::slotPumpCali()
{
    if (ProductionBoard::cardOut()) {
        warn(QStringLiteral("请插入检测卡再进行校准"));
        return;
    }
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    WidgetDisable menu(this, 3);
    const QPointer<ParamCaliWidget> self(this);
    ui->label_status->setText(QStringLiteral("泵周期校准,正在检卡"));
    const int card = runCardCheck();
    if (!self)
        return;
    // Only 1 lets the pumps run. Any other result ends the slot before recordUnknown, so the saved
    // status stands.
    if (card != 1) {
        ui->label_status->setText(QStringLiteral("泵周期校准,卡错误"));
        return;
    }
    if (!recordUnknown(status, &ProductionStatus::pumpCali, ui->widget_pumpCali))
        return;
    ui->label_status->setText(QStringLiteral("泵周期校准中,请稍候..."));
    ui->widget_pumpCali->setValue(QStringLiteral("校准中"));
    const quint8 found = status.pumpCali;
    QList<QPair<QPair<int, int>, float> > pumps;
    const CaliResult result = m_paramGeneration->startPumpPeriodCali(pumps);
    if (!self)
        return;
    status.pumpCali = recorded(result.outcome, found);
    if (result.outcome != CaliOutcome::Passed) {
        ui->widget_pumpCali->setValue(QStringLiteral("校准结束"));
        ui->label_status->setText(QStringLiteral("泵周期校准失败;") + failureText(result, status.pumpCali));
    } else {
        QString periods;
        QList<QPair<int, int> > drives;
        // Each entry is split: the inner pair goes to the row through showPumpVT, the float to the
        // status line with two decimals. An entry of (120, 30) and 1.5 gives T:120;V:30; in the
        // row and ch1:1.50; in the status line.
        for (int i = 0; i < pumps.size(); ++i) {
            periods += QStringLiteral("ch%1:%2;").arg(i + 1).arg(double(pumps.at(i).second), 0, 'f', 2);
            drives << pumps.at(i).first;
        }
        showPumpVT(drives);
        ui->label_status->setText(QStringLiteral("泵周期校准成功;\n") + periods);
    }
    ProductionStep::save(status, ui->widget_pumpCali, status.pumpCali);
}

void ParamCaliWidget::slotCheckCardEnd(QString stateInfo)
{
    // Every page is told of every card check; this page takes only the
    // result of the check it started, shown or not.
    if (!m_cardCheckOwn) {
        LOG_INFO("main", QStringLiteral("ParamCaliWidget: card check result not ours: ") + stateInfo);
        return;
    }
    // Cleared before the messages below, which wait for the operator: another page's result
    // arriving meanwhile is then not taken for ours.
    m_cardCheckOwn = false;
    const QPointer<ParamCaliWidget> self(this);
    // Tested ahead of stateInfo, because even a good result is worth nothing once the card has
    // been pulled. No message is shown on this branch, so the page cannot vanish and self needs no
    // test.
    if (ProductionBoard::cardOut()) {
        ui->label_status->setText(QStringLiteral("已拔卡;"));
        m_checkCardState = 2;
    } else if (stateInfo.isEmpty()) {
        // An empty stateInfo is the good result. The state becomes 1 only after the operator has
        // closed this request to add the sample, so the pumps do not start before it.
        warn(QStringLiteral("请加样,然后点击确定开始泵校准"));
        if (self)
            m_checkCardState = 1;
    } else {
        LOG_INFO("main", QStringLiteral("stateInfo:") + stateInfo);
        // The text is the reason for the refusal. Once it is closed, the state 2 makes
        // slotPumpCali stop with a card error.
        warn(stateInfo);
        if (self)
            m_checkCardState = 2;
    }
}
