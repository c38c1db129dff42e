/*
 * Runs the checks of a calibrated board and keeps their results. A slot tests its preconditions
 * against the board and a copy of the production record, marks its row as running, calls the
 * driver behind m_paramCheck, then puts the outcome on the row and in the copy, which goes to
 * ProductionStep::save. Exits before that last step save nothing. The driver reports failure
 * through a non-empty err string. The pump check first waits for a card check, whose result
 * arrives in slotCheckCardEnd and is passed on through m_cardCheckOwn and m_checkCardState.
 * Showing the page refills the rows from the record.
 */
#include "Widget/Setting/Production/paramcheckwidget.h"

#include "SingletonThreads/Card/checkcardthread.h"
#include "Util/Production/iparamcheck.h"
#include "Util/Production/paramcheckimpl.h"
#include "Util/Production/productionboard.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Setting/Production/productionstep.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cstddef>
#include <cstring>

using ProductionStep::warn;

namespace {

// Channels then the temperature, a line break after the first half.
QString pressureText(const QList<double>& values)
{
    QString text;
    // The last value is taken as the temperature, whatever the count. The break follows value
    // number size/2, rounded down: nine values break after ch4. A single value gets no break, as
    // size/2 is 0, and an empty list gives an empty text.
    for (int i = 0; i < values.size(); ++i) {
        if (i + 1 < values.size())
            text += QStringLiteral("ch%1:%2;").arg(i + 1).arg(values.at(i), 0, 'f', 2);
        else
            text += QStringLiteral("temp:%1℃;").arg(values.at(i), 0, 'f', 2);
        if (i + 1 == values.size() / 2)
            text += QLatin1Char('\n');
    }
    return text;
}

// Breaks after each fourth value, so ten values give lines of four, four and two.
QString ledText(const QList<int>& values)
{
    QString text;
    for (int i = 0; i < values.size(); ++i) {
        text += QStringLiteral("pd%1:%2;").arg(i + 1).arg(values.at(i));
        if ((i + 1) % 4 == 0)
            text += QLatin1Char('\n');
    }
    return text;
}

// Channels are numbered from 1 in list order, with two decimals and no line break; an empty list
// gives an empty text.
QString periodText(const QList<double>& values)
{
    QString text;
    for (int i = 0; i < values.size(); ++i)
        text += QStringLiteral("ch%1:%2;").arg(i + 1).arg(values.at(i), 0, 'f', 2);
    return text;
}

// The record is packed: its 16-bit values start at odd offsets, so they are
// copied in and out by bytes, never reached through a qint16 pointer (which
// may trap on the instrument's board). field: offsetof the array.
qint16 cell(const ProductionStatus& s, size_t field, int i)
{
    qint16 v = 0;
    // field counts bytes and i counts cells, so cell 3 starts six bytes past the start of the
    // array. i is not checked here: callers must keep it below the array's cell count.
    std::memcpy(&v, reinterpret_cast<const char*>(&s) + field + size_t(i) * sizeof v, sizeof v);
    return v;
}

void setCell(ProductionStatus& s, size_t field, int i, qint16 v)
{
    // Same address as in cell(), written instead of read. Only the caller's struct changes; the
    // stored record follows when that struct is saved.
    std::memcpy(reinterpret_cast<char*>(&s) + field + size_t(i) * sizeof v, &v, sizeof v);
}

// Stored hundredths as values.
QList<double> stored(const ProductionStatus& s, size_t field, int n)
{
    // Dividing by 100.0 rather than 100 keeps the decimals: a cell of 2537 comes out as 25.37. n
    // must not exceed the array's cell count.
    QList<double> out;
    for (int i = 0; i < n; ++i)
        out << cell(s, field, i) / 100.0;
    return out;
}

// Taken from the record's own arrays, so the counts follow a change of its layout. They cap the
// writes below when a driver returns more values than fit. kPressureCells also bounds access to
// highTempPressureValue, which therefore needs at least as many cells as pressureValue.
constexpr int kPressureCells = int(sizeof(ProductionStatus::pressureValue) / sizeof(qint16));
constexpr int kLedCells = int(sizeof(ProductionStatus::ledValue) / sizeof(qint16));
constexpr int kPumpCells = int(sizeof(ProductionStatus::pumpPeriodValue) / sizeof(qint16));

} // namespace

void Ui_ParamCheckWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ParamCheckWidget"));
    page->resize(800, 1064);
    label_status = new QLabel(page);
    label_status->setObjectName(QStringLiteral("label_status"));
    label_status->setGeometry(QRect(10, 10, 781, 120));
    label_status->setAlignment(Qt::AlignCenter);
    label_status->setWordWrap(true);
    label_status->setStyleSheet(ProductionStep::frameStyle());
    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(QRect(10, 160, 781, 521));
    verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget_pressureChk = ProductionStep::stepRow(layoutWidget, "widget_pressureChk", 760, 70);
    widget_hTempPressureChk = ProductionStep::stepRow(layoutWidget, "widget_hTempPressureChk", 760, 70);
    widget_ntcChk = ProductionStep::stepRow(layoutWidget, "widget_ntcChk", 760, 70);
    widget_ledChk = ProductionStep::stepRow(layoutWidget, "widget_ledChk", 762, 120);
    widget_pumpChk = ProductionStep::stepRow(layoutWidget, "widget_pumpChk", 760, 80);
    // The list order is the order of the rows from top to bottom.
    for (StatusButton* r : {widget_pressureChk, widget_hTempPressureChk, widget_ntcChk, widget_ledChk, widget_pumpChk})
        verticalLayout->addWidget(r);
    // Has to come last, as it writes to the label and rows created above.
    retranslateUi(page);
}

// Also puts label_status back to its idle text, so calling this during a check would wipe the
// progress message.
void Ui_ParamCheckWidget::retranslateUi(QWidget*)
{
    label_status->setText(QStringLiteral("准备"));
    widget_pressureChk->setButtonName(QCoreApplication::translate("ParamCheckWidget", "常温压力检验"));
    widget_hTempPressureChk->setButtonName(QCoreApplication::translate("ParamCheckWidget", "高温压力检验"));
    widget_ntcChk->setButtonName(QCoreApplication::translate("ParamCheckWidget", "NTC检验"));
    widget_ledChk->setButtonName(QCoreApplication::translate("ParamCheckWidget", "LED检验"));
    widget_pumpChk->setButtonName(QCoreApplication::translate("ParamCheckWidget", "泵周期检验"));
}

ParamCheckWidget::ParamCheckWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_ParamCheckWidget), m_paramCheck(new ParamCheckImpl)
{
    ui->setupUi(this);
    connect(ui->widget_pressureChk, &StatusButton::sigButtonClick, this, &ParamCheckWidget::slotPressureChk);
    connect(ui->widget_hTempPressureChk, &StatusButton::sigButtonClick, this, &ParamCheckWidget::slothTempPressureChk);
    connect(ui->widget_ntcChk, &StatusButton::sigButtonClick, this, &ParamCheckWidget::slotNtcChk);
    connect(ui->widget_ledChk, &StatusButton::sigButtonClick, this, &ParamCheckWidget::slotLedChk);
    connect(ui->widget_pumpChk, &StatusButton::sigButtonClick, this, &ParamCheckWidget::slotPumpChk);
    // The connection lasts as long as the page, so results of card checks started elsewhere arrive
    // here too; slotCheckCardEnd drops them.
    connect(CheckCardThread::getInstance(), &CheckCardThread::sigCheckCardEnd, this,
            &ParamCheckWidget::slotCheckCardEnd);
}

// Deletes only the struct of pointers; the widgets themselves are children of the page and go with
// it. The destructor is defined here because the unique_ptr needs the complete IParamCheck, which
// the header only forward declares.
ParamCheckWidget::~ParamCheckWidget()
{
    delete ui;
}

// Deletes the previous driver at once, so it must not be called while a check is running inside
// that driver. The new one must come from new, have no other owner and not be null, since the
// slots call it without a test.
void ParamCheckWidget::setParamCheck(IParamCheck* driver)
{
    m_paramCheck.reset(driver);
}

// Refills the rows each time the page is shown, which also replaces interim texts such as the one
// left by a failed check with the stored values.
void ParamCheckWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    initStatus();
}

void ParamCheckWidget::initStatus()
{
    const ProductionStatus s = StatusSave::getInstance()->getProStatus();
    ui->widget_pressureChk->setStatus(s.pressureChk);
    ui->widget_hTempPressureChk->setStatus(s.highTempPressureChk);
    ui->widget_ntcChk->setStatus(s.ntcChk);
    ui->widget_ledChk->setStatus(s.ledChk);
    ui->widget_pumpChk->setStatus(s.pumpChk);
    ui->widget_pressureChk->setValue(pressureText(stored(s, offsetof(ProductionStatus, pressureValue), kPressureCells)));
    ui->widget_hTempPressureChk->setValue(
        pressureText(stored(s, offsetof(ProductionStatus, highTempPressureValue), kPressureCells)));
    // Read back as hundredths, so a stored 3712 shows as 37.120; a real third decimal is seen only
    // right after a check, when the driver's own float is shown.
    ui->widget_ntcChk->setValue(QStringLiteral("%1℃").arg(s.ntcValue / 100.0, 0, 'f', 3));
    QList<int> leds;
    // LED cells hold whole numbers, so they are read with cell() and not divided by 100 like the
    // pressures and periods.
    for (int i = 0; i < 10; ++i)
        leds << cell(s, offsetof(ProductionStatus, ledValue), i);
    ui->widget_ledChk->setValue(ledText(leds));
    ui->widget_pumpChk->setValue(periodText(stored(s, offsetof(ProductionStatus, pumpPeriodValue), 4)));
}

void ParamCheckWidget::slotPressureChk()
{
    pressureCheck(false);
}

void ParamCheckWidget::slothTempPressureChk()
{
    pressureCheck(true);
}

// Shared by both pressure slots: highTemp picks the row, the driver mode, the value array and the
// result field, which must all belong to the same check. Needs the card out, unlike the other
// checks, and the pressure calibration passed.
void ParamCheckWidget::pressureCheck(bool highTemp)
{
    if (!ProductionBoard::cardOut()) {
        warn(QStringLiteral("请拔卡再进行压力检验"));
        return;
    }
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    if (status.pressureCali != StatusButton::BtnPass) {
        warn(QStringLiteral("请先进行压力校准,再进行检验"));
        return;
    }
    // Declared after the refusals and alive until the method returns, so it spans the whole check
    // on whichever path it ends.
    WidgetDisable menu(this, 3);
    // The page may be gone when the driver returns. self turns null in that case, and the method
    // then leaves without touching ui or any other member.
    const QPointer<ParamCheckWidget> self(this);
    StatusButton* rowWidget = highTemp ? ui->widget_hTempPressureChk : ui->widget_pressureChk;
    const QString name = highTemp ? QStringLiteral("高温压力检验") : QStringLiteral("常温压力检验");
    rowWidget->setValue(QStringLiteral("检验中"));
    ui->label_status->setText(name + QStringLiteral("中,请稍候..."));
    QString err;
    const QList<float> values =
        m_paramCheck->startPressureChk(highTemp ? IParamCheck::HighTempChk : IParamCheck::NormalTempChk, err);
    if (!self)
        return;
    // The measured values are kept whatever the outcome; a check that
    // measured nothing leaves the last ones in the record and on the row.
    const size_t cells =
        highTemp ? offsetof(ProductionStatus, highTempPressureValue) : offsetof(ProductionStatus, pressureValue);
    for (int i = 0; i < qMin(values.size(), kPressureCells); ++i)
        setCell(status, cells, i, productionScaled(values.at(i)));
    QList<double> shown;
    for (float v : values)
        shown << double(v);
    // The row shows the full list the driver returned, even where the record kept only the first
    // kPressureCells of it.
    rowWidget->setValue(pressureText(values.isEmpty() ? stored(status, cells, kPressureCells) : shown));
    // Refers into the local copy, so assigning result below also updates the status that is then
    // saved.
    quint8& result = highTemp ? status.highTempPressureChk : status.pressureChk;
    if (!err.isEmpty()) {
        ui->label_status->setText(name + QStringLiteral("失败;\n") + err);
        result = StatusButton::BtnFail;
    } else {
        ui->label_status->setText(name + QStringLiteral("成功"));
        result = StatusButton::BtnPass;
    }
    ProductionStep::save(status, rowWidget, result);
}

// Needs the NTC card inserted and the NTC calibration passed. On failure only ntcChk changes, so
// the record keeps the value of the last successful check.
void ParamCheckWidget::slotNtcChk()
{
    if (ProductionBoard::cardOut()) {
        warn(QStringLiteral("请插入NTC检测卡再进行检验"));
        return;
    }
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    if (status.ntcCali != StatusButton::BtnPass) {
        warn(QStringLiteral("请先进行NTC校准,再进行检验"));
        return;
    }
    WidgetDisable menu(this, 3);
    const QPointer<ParamCheckWidget> self(this);
    ui->widget_ntcChk->setValue(QStringLiteral("检验中"));
    ui->label_status->setText(QStringLiteral("NTC检验中,请稍候..."));
    QString err;
    const float value = m_paramCheck->startNtcChk(err);
    if (!self)
        return;
    if (!err.isEmpty()) {
        ui->widget_ntcChk->setValue(QStringLiteral("检验结束"));
        ui->label_status->setText(QStringLiteral("NTC检验失败;\n") + err);
        status.ntcChk = StatusButton::BtnFail;
    } else {
        ui->widget_ntcChk->setValue(QStringLiteral("%1℃").arg(double(value), 0, 'f', 3));
        ui->label_status->setText(QStringLiteral("NTC检验成功;"));
        status.ntcChk = StatusButton::BtnPass;
        // Assigned by name, without setCell: for direct member access the compiler knows the
        // packed layout and handles the odd offset itself.
        status.ntcValue = productionScaled(value);
    }
    ProductionStep::save(status, ui->widget_ntcChk, status.ntcChk);
}

void ParamCheckWidget::slotLedChk()
{
    if (ProductionBoard::cardOut()) {
        warn(QStringLiteral("请插入检测卡再进行检验"));
        return;
    }
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    WidgetDisable menu(this, 3);
    const QPointer<ParamCheckWidget> self(this);
    // The card is read before the calibration is looked at.
    ui->label_status->setText(QStringLiteral("正在扫码..."));
    // The code on the card decides the target the driver checks against. A target of 0 means no
    // usable card: the slot ends there, with the row and the record unchanged.
    const int target = ProductionStep::ledTarget(ProductionStep::readCardCode(QPointer<QWidget>(this)));
    if (!self)
        return;
    if (target == 0) {
        ui->label_status->setText(QStringLiteral("LED校准卡错误"));
        return;
    }
    if (status.ledCali != StatusButton::BtnPass) {
        warn(QStringLiteral("请先进行LED校准,再进行检验"));
        return;
    }
    ui->widget_ledChk->setValue(QStringLiteral("检验中"));
    ui->label_status->setText(QStringLiteral("LED检验中,请稍候..."));
    QString err;
    const QList<QPair<int, int> > leds = m_paramCheck->startLedChk(target, err);
    if (!self)
        return;
    if (!err.isEmpty()) {
        ui->widget_ledChk->setValue(QStringLiteral("检验结束"));
        ui->label_status->setText(QStringLiteral("LED检验失败;\n") + err);
        status.ledChk = StatusButton::BtnFail;
    } else {
        QList<int> values;
        for (const auto& led : leds)
            values << led.second;
        ui->widget_ledChk->setValue(ledText(values));
        ui->label_status->setText(QStringLiteral("LED检验成功;"));
        status.ledChk = StatusButton::BtnPass;
        // Only the second number of each pair is kept, as a whole number and not in hundredths,
        // matching how initStatus reads it back.
        for (int i = 0; i < qMin(values.size(), kLedCells); ++i)
            setCell(status, offsetof(ProductionStatus, ledValue), i, productionClamped(values.at(i)));
    }
    ProductionStep::save(status, ui->widget_ledChk, status.ledChk);
}

// Hands over both members that slotCheckCardEnd works on: it clears the first when the result
// arrives and sets the second to 1 for passed or 2 for refused.
int ParamCheckWidget::runCardCheck()
{
    return ProductionStep::runCardCheck(this, m_cardCheckOwn, m_checkCardState);
}

// Works in two stages: the card check, during which the operator is asked to add the sample, then
// the measurement. The calibration is tested before either, so an uncalibrated board uses up no
// sample.
void ParamCheckWidget::slotPumpChk()
{
    if (ProductionBoard::cardOut()) {
        warn(QStringLiteral("请插入检测卡再进行检验"));
        return;
    }
    ProductionStatus status = StatusSave::getInstance()->getProStatus();
    if (status.pumpCali != StatusButton::BtnPass) {
        warn(QStringLiteral("请先进行周期校准,再进行检验"));
        return;
    }
    WidgetDisable menu(this, 3);
    const QPointer<ParamCheckWidget> self(this);
    ui->label_status->setText(QStringLiteral("泵周期检验中,正在检卡"));
    const int card = runCardCheck();
    if (!self)
        return;
    // Anything but 1 ends the slot before the row or the record is touched, so an earlier pump
    // result stays valid.
    if (card != 1) {
        ui->label_status->setText(QStringLiteral("泵周期检验,卡错误"));
        return;
    }
    ui->widget_pumpChk->setValue(QStringLiteral("检验中"));
    ui->label_status->setText(QStringLiteral("泵周期检验中,请稍候..."));
    QString err;
    const QList<QPair<QPair<int, int>, float> > pumps = m_paramCheck->startPumpPeriodChk(err);
    if (!self)
        return;
    // Logged for both outcomes; nothing after the colon means the check passed.
    LOG_INFO("main", QStringLiteral("PumpPeriodChk res:") + err);
    if (!err.isEmpty()) {
        ui->widget_pumpChk->setValue(QStringLiteral("检验结束"));
        ui->label_status->setText(QStringLiteral("泵周期检验失败;") + err);
        status.pumpChk = StatusButton::BtnFail;
    } else {
        QList<double> periods;
        for (const auto& p : pumps)
            periods << double(p.second);
        // The record takes at most kPumpCells periods, while the row below shows all that were
        // measured.
        for (int i = 0; i < qMin(pumps.size(), kPumpCells); ++i)
            setCell(status, offsetof(ProductionStatus, pumpPeriodValue), i, productionScaled(pumps.at(i).second));
        ui->widget_pumpChk->setValue(periodText(periods));
        ui->label_status->setText(QStringLiteral("泵周期检验成功;"));
        status.pumpChk = StatusButton::BtnPass;
    }
    ProductionStep::save(status, ui->widget_pumpChk, status.pumpChk);
}

// Receives the end of a card check; an empty stateInfo means the card passed, otherwise it holds
// the text to show the operator.
void ParamCheckWidget::slotCheckCardEnd(QString stateInfo)
{
    if (!m_cardCheckOwn) {
        LOG_INFO("main", QStringLiteral("ParamCheckWidget: card check result not ours: ") + stateInfo);
        return;
    }
    // Cleared before any message is shown, so a further result arriving meanwhile is not taken for
    // this check.
    m_cardCheckOwn = false;
    const QPointer<ParamCheckWidget> self(this);
    // Tested first, so a card pulled out in the meantime counts as refused even if its check had
    // passed.
    if (ProductionBoard::cardOut()) {
        ui->label_status->setText(QStringLiteral("已拔卡;"));
        m_checkCardState = 2;
    } else if (stateInfo.isEmpty()) {
        // The state turns 1 only after the message returns, so the pump check does not go on
        // before the operator has answered. The page may have gone by then, hence the test of self
        // before the member is written.
        warn(QStringLiteral("请加样,然后点击确定开始泵检验"));
        if (self)
            m_checkCardState = 1;
    } else {
        LOG_INFO("main", QStringLiteral("stateInfo:") + stateInfo);
        warn(stateInfo);
        if (self)
            m_checkCardState = 2;
    }
}
