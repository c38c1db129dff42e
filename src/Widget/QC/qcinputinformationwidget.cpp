/*
 * Builds the QC settings form in code and carries its values between three places: the fields,
 * group QC of the settings file, and the shared record qcVar. On each show, the card's item list
 * decides which limit rows are visible, and the hidden flag of a row then decides whether it is
 * loaded, checked and saved. FIB passes through a unit conversion on its way from and to the file,
 * while the other limits go as text. OK checks everything before it writes anything, then fills
 * qcVar and switches the page. The two layout methods run again whenever the layout direction
 * changes.
 */
#include "Widget/QC/qcinputinformationwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "log/Log.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>
#include <QVBoxLayout>

namespace {

const QString kWarningStyle = QStringLiteral("font-size: 18px;\nfont-weight: 400;\ncolor: #BE3731;");
// Whole seconds without leading zeros, with at most one decimal: "12", "12.5" and "12." match,
// "012" and "12.55" do not.
const QString kSecondsPattern = QStringLiteral("^(([1-9]{1}\\d*)|([0]{1}))(\\.(\\d){0,1})?$");
// Used when the unit is mg/dL: "150" matches, "150.5" and "007" do not.
const QString kFibIntegerPattern = QStringLiteral("^(0|[1-9][0-9]*)$");
// Used for any other unit, with up to two decimals: "2.75" and "2." match, "2.755" does not.
const QString kFibDecimalPattern = QStringLiteral("^(0|[1-9][0-9]*)(\\.[0-9]{0,2})?$");
const QString kMgPerDl = QStringLiteral("mg/dL");
const QString kFib = QStringLiteral("FIB");

// The heater commands and the card-pulled signal all go through this one frame object, which
// belongs to the thread controller.
ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// FIB limits are kept in g/L and shown in the configured unit, as the
// reference ranges are, so a unit change keeps what they mean.
QString fibShown(const QString& stored)
{
    // A limit that was never saved stays empty, so the field shows blank and OK asks for it.
    if (stored.isEmpty())
        return stored;
    // The converter works on a range written "low~high". A single limit is therefore sent twice,
    // "2.5" as "2.5~2.5", and the part before the "~" of the answer is taken.
    return ResultInterface::getInstance()->refConverOfUnit(kFib, stored + QLatin1Char('~') + stored)
        .section(QLatin1Char('~'), 0, 0);
}

// The way back, with the same doubling as fibShown. It has no test for empty text because
// saveToIni runs only after OK has found both fields filled.
QString fibStored(const QString& shown)
{
    return ResultInterface::getInstance()->refConverToUnit(kFib, shown + QLatin1Char('~') + shown)
        .section(QLatin1Char('~'), 0, 0);
}

// Marks the one row whose unit can be configured, and which therefore needs its own validator and
// the conversion on load and save.
bool isFib(const Ui_QCInputInformationWidget::LimitRow& r) { return r.item == kFib; }

} // namespace

// Creates all widgets at fixed positions on an 800 x 1064 page; the Qt parents own them, and this
// class only keeps pointers. The object names of the two buttons matter, since the page's slots
// are connected through them.
void Ui_QCInputInformationWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("QCInputInformationWidget"));
    page->resize(800, 1064);
    page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                       "background-color: transparent;\n}"));

    label_title = new QLabel(page);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setGeometry(40, 32, 721, 50);
    label_title->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_title->setAlignment(Qt::AlignCenter);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(40, 102, 721, 260);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    auto caption = [&](const char* name) {
        auto* l = new QLabel(layoutWidget);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(200);
        l->setMinimumHeight(56);
        return l;
    };
    label_imput_pw_3 = new WarningLabel(layoutWidget);
    label_imput_pw_3->setObjectName(QStringLiteral("label_imput_pw_3"));
    label_imput_pw_3->setMinimumWidth(200);
    lineEdit_qcLotNumber = new QLineEdit(layoutWidget);
    lineEdit_qcLotNumber->setObjectName(QStringLiteral("lineEdit_qcLotNumber"));
    lineEdit_qcLotNumber->setMinimumHeight(56);
    gridLayout->addWidget(label_imput_pw_3, 0, 0);
    gridLayout->addWidget(lineEdit_qcLotNumber, 0, 1);
    // The warning has grid row 1 to itself, straight below the field. While hidden it takes no
    // room there.
    labelLot_warning = new QLabel(layoutWidget);
    labelLot_warning->setObjectName(QStringLiteral("labelLot_warning"));
    labelLot_warning->setStyleSheet(kWarningStyle);
    labelLot_warning->hide();
    gridLayout->addWidget(labelLot_warning, 1, 1);
    label_14 = caption("label_14");
    label_cardLotNumber = caption("label_cardLotNumber");
    gridLayout->addWidget(label_14, 2, 0);
    gridLayout->addWidget(label_cardLotNumber, 2, 1);
    label_qcLevel = caption("label_qcLevel");
    comboBox_qcLevel = new QComboBox(layoutWidget);
    comboBox_qcLevel->setObjectName(QStringLiteral("comboBox_qcLevel"));
    comboBox_qcLevel->setMinimumHeight(56);
    gridLayout->addWidget(label_qcLevel, 3, 0);
    gridLayout->addWidget(comboBox_qcLevel, 3, 1);
    gridLayout->setColumnStretch(1, 1);

    // The column heads stand over the lower and upper fields.
    widget_head = new QWidget(page);
    widget_head->setObjectName(QStringLiteral("widget_head"));
    widget_head->setGeometry(35, 380, 730, 40);
    auto* head = new QHBoxLayout(widget_head);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(10);
    // The widths 120, 250, 250 and 80 repeat what updateRangeLayout gives the name, the two fields
    // and the unit. Change them together, or the heads no longer stand over their columns.
    head->addSpacing(120);
    label_12 = new QLabel(widget_head);
    label_12->setObjectName(QStringLiteral("label_12"));
    label_13 = new QLabel(widget_head);
    label_13->setObjectName(QStringLiteral("label_13"));
    for (QLabel* l : {label_12, label_13}) {
        l->setFixedWidth(250);
        // Over the numbers, which start 24 px into their fields.
        l->setAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter);
        l->setIndent(24);
        l->setStyleSheet(QStringLiteral("font-size: 24px;\nfont-weight: bold;\ncolor: #4D4D4D;"));
        head->addWidget(l);
    }
    head->addSpacing(80);

    widget_ranges = new QWidget(page);
    widget_ranges->setObjectName(QStringLiteral("widget_ranges"));
    widget_ranges->setGeometry(35, 430, 730, 490);
    rangesLayout = new QVBoxLayout(widget_ranges);
    rangesLayout->setContentsMargins(0, 0, 0, 0);
    rangesLayout->setSpacing(4);

    struct Names
    {
        const char *item, *widget, *name, *lower, *lowerWarning, *upper, *upperWarning, *unit, *minKey, *maxKey;
    };
    // The order here is the order of rows, and retranslateUi and label_fib_unit reach the rows by
    // index. An item put in between would shift the captions onto the wrong rows unless those
    // indexes follow.
    const Names names[] = {
        {"aPTT", "widget_APTT", "label_APTT_point", "lineEdit_APTTMin", "labelAPTTDown_warning", "lineEdit_APTTMax",
         "labelAPTTUp_warning", "label_4", "APTTMin", "APTTMax"},
        {"PT", "widget_PT", "label_PT_point", "lineEdit_PTMin", "labelPTDown_warning", "lineEdit_PTMax",
         "labelPTUp_warning", "label_5", "PTMin", "PTMax"},
        {"FIB", "widget_FIB", "label_FIB_point", "lineEdit_FibMin", "labelFibDown_warning", "lineEdit_FibMax",
         "labelFibUp_warning", "label_fib_unit", "FibMin", "FibMax"},
        {"TT", "widget_TT", "label_TT_point", "lineEdit_TTMin", "labelTTDown_warning", "lineEdit_TTMax",
         "labelTTUp_warning", "label_tt_unit", "TTMin", "TTMax"},
        {"ACT", "widget_ACT", "label_ACT_point", "lineEdit_ActMin", "labelActDown_warning", "lineEdit_ActMax",
         "labelActUp_warning", "label_act_unit", "ACTMin", "ACTMax"},
    };
    for (const Names& n : names) {
        LimitRow r;
        r.item = QString::fromLatin1(n.item);
        r.minKey = QString::fromLatin1(n.minKey);
        r.maxKey = QString::fromLatin1(n.maxKey);
        r.widget = new QWidget(widget_ranges);
        r.widget->setObjectName(QString::fromLatin1(n.widget));
        r.box = new QHBoxLayout(r.widget);
        // The box receives four entries in a fixed order: name column, lower box, upper box, unit
        // column. updateRangeLayout finds the two columns again at positions 0 and 3, so nothing
        // may be added before or between them.
        auto* nameColumn = new QVBoxLayout();
        r.name = new WarningLabel(r.widget);
        r.name->setObjectName(QString::fromLatin1(n.name));
        r.name->setMinimumHeight(56);
        nameColumn->addWidget(r.name);
        r.box->addLayout(nameColumn);
        // Makes one field with its warning below it and hands the three new widgets back through
        // the reference parameters, straight into the row. The box is named after the field, for
        // example "lineEdit_PTMin_box".
        auto field = [&](const char* edit, const char* warning, QWidget*& box, QLineEdit*& e, QLabel*& w) {
            box = new QWidget(r.widget);
            box->setObjectName(QString::fromLatin1(edit) + QStringLiteral("_box"));
            auto* v = new QVBoxLayout(box);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(2);
            e = new QLineEdit(box);
            e->setObjectName(QString::fromLatin1(edit));
            e->setMinimumHeight(56);
            w = new QLabel(box);
            w->setObjectName(QString::fromLatin1(warning));
            w->setStyleSheet(kWarningStyle);
            w->hide();
            v->addWidget(e);
            v->addWidget(w);
            r.box->addWidget(box);
        };
        field(n.lower, n.lowerWarning, r.lowerBox, r.lower, r.lowerWarning);
        field(n.upper, n.upperWarning, r.upperBox, r.upper, r.upperWarning);
        auto* unitColumn = new QVBoxLayout();
        r.unit = new QLabel(r.widget);
        r.unit->setObjectName(QString::fromLatin1(n.unit));
        unitColumn->addWidget(r.unit);
        r.box->addLayout(unitColumn);
        rangesLayout->addWidget(r.widget);
        // The row is copied into the list, so its pointers must all be set by now; later changes
        // to r would not reach the copy.
        rows << r;
    }
    // Takes up the height that hidden rows leave free, which keeps the visible ones together at
    // the top.
    rangesLayout->addStretch(1);
    // Index 2 is FIB in the table above. Its label is kept apart because the unit text comes from
    // the settings on each show.
    label_fib_unit = rows[2].unit;

    pushButton_cancel = new IconButton(page);
    pushButton_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    pushButton_cancel->setGeometry(120, 940, 240, 64);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(440, 940, 240, 64);

    // Must stay last: it writes to nearly every label made above and to rows 0 to 4 without
    // checking that they exist.
    retranslateUi();
}

// Sets the captions by row index, in the order of the table in setupUi. The FIB unit is left out
// on purpose of its being configurable; showEvent fills it in.
void Ui_QCInputInformationWidget::retranslateUi()
{
    label_title->setText(QCoreApplication::translate("QCInputInformationWidget", "质控设置"));
    label_imput_pw_3->setText(QCoreApplication::translate("QCInputInformationWidget", "质控品批号"));
    labelLot_warning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入质控品批号"));
    label_14->setText(QCoreApplication::translate("QCInputInformationWidget", "检测卡批号"));
    label_qcLevel->setText(QCoreApplication::translate("QCInputInformationWidget", "质控品水平"));
    label_12->setText(QCoreApplication::translate("QCInputInformationWidget", "下限"));
    label_13->setText(QCoreApplication::translate("QCInputInformationWidget", "上限"));
    rows[0].name->setText(QCoreApplication::translate("QCInputInformationWidget", "aPTT"));
    rows[0].lowerWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入aPTT下限"));
    rows[0].upperWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入aPTT上限"));
    rows[0].unit->setText(QCoreApplication::translate("QCInputInformationWidget", "s"));
    rows[1].name->setText(QCoreApplication::translate("QCInputInformationWidget", "PT"));
    rows[1].lowerWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入PT下限"));
    rows[1].upperWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入PT上限"));
    rows[1].unit->setText(QCoreApplication::translate("QCInputInformationWidget", "s"));
    rows[2].name->setText(QCoreApplication::translate("QCInputInformationWidget", "FIB"));
    rows[2].lowerWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入FIB下限"));
    rows[2].upperWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入FIB上限"));
    rows[3].name->setText(QCoreApplication::translate("QCInputInformationWidget", "TT"));
    rows[3].lowerWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入TT下限"));
    rows[3].upperWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入TT上限"));
    rows[3].unit->setText(QCoreApplication::translate("QCInputInformationWidget", "s"));
    rows[4].name->setText(QStringLiteral("ACT"));
    rows[4].lowerWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入ACT下限"));
    rows[4].upperWarning->setText(QCoreApplication::translate("QCInputInformationWidget", "请输入ACT上限"));
    rows[4].unit->setText(QCoreApplication::translate("QCInputInformationWidget", "s"));
}

// Looks for an exact, case-sensitive name and gives nullptr for an unknown one. The pointer leads
// into rows, so it holds only as long as the list is not changed.
const Ui_QCInputInformationWidget::LimitRow* Ui_QCInputInformationWidget::row(const QString& item) const
{
    for (const LimitRow& r : rows)
        if (r.item == item)
            return &r;
    return nullptr;
}

QCInputInformationWidget::QCInputInformationWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_QCInputInformationWidget)
{
    ui->setupUi(this);
    // The mirroring leaves a field and its warning where they are.
    for (const auto& r : qAsConst(ui->rows)) {
        r.lowerBox->setProperty("_tq310OwnChildLayout", true);
        r.upperBox->setProperty("_tq310OwnChildLayout", true);
    }
    initFace();
    initKbEvent();
    initComboBoxStyle();
    // The second argument is the level number itself. showEvent looks it up with findData and OK
    // reads it back with currentData, so the visible text can change without harm.
    ui->comboBox_qcLevel->addItem(QStringLiteral("Level1"), 1);
    ui->comboBox_qcLevel->addItem(QStringLiteral("Level2"), 2);
    updateInputLayout();
    updateRangeLayout();
    // Connects on_pushButton_OK_clicked and on_pushButton_cancel_clicked by matching the object
    // names set in setupUi. Renaming a button or a slot alone breaks the connection without a
    // compile error.
    QMetaObject::connectSlotsByName(this);
    // This connection lasts as long as the page object, so the signal also arrives while another
    // page is shown; slotPullCard sorts that out.
    connect(board(), SIGNAL(sigPullCard()), this, SLOT(slotPullCard()));
}

QCInputInformationWidget::~QCInputInformationWidget()
{
    // Frees only the struct of pointers. The widgets are children of the page and go with it.
    delete ui;
}

// Gives the seconds fields a fixed pattern each, while both FIB fields share one validator kept as
// a member, because its pattern depends on the unit.
void QCInputInformationWidget::initFace()
{
    for (const auto& r : qAsConst(ui->rows)) {
        if (isFib(r))
            continue;
        r.lower->setValidator(new QRegExpValidator(QRegExp(kSecondsPattern), this));
        r.upper->setValidator(new QRegExpValidator(QRegExp(kSecondsPattern), this));
    }
    // Without a pattern this validator accepts any text; showEvent sets the right one each time
    // the page appears.
    m_fibValidator = new QRegExpValidator(this);
    ui->row(kFib)->lower->setValidator(m_fibValidator);
    ui->row(kFib)->upper->setValidator(m_fibValidator);

    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                     QCoreApplication::translate("QObject", "确定"));
    ui->pushButton_cancel->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_cancel_normal.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_cancel_click.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_cancel_grey.png"),
                                         QCoreApplication::translate("QObject", "取消"));
}

void QCInputInformationWidget::showRows()
{
    // A row for every item the card measures, the single-item cards included,
    // so no QC run is judged against an empty range.
    const QStringList items = TestVarSingleton::getInstance()->qcVar.qcProject.split(QLatin1Char('/'));
    LOG_INFO("main", QStringLiteral("itemCount:%1").arg(items.size()));
    for (auto& r : ui->rows) {
        // Whole names are compared, without regard to case or outer blanks. A search for a part of
        // the name would not do, as "PT" is also contained in "aPTT".
        bool measured = false;
        for (const QString& item : items)
            measured = measured || item.trimmed().compare(r.item, Qt::CaseInsensitive) == 0;
        // Sets the row's own hidden flag, which readFromIni, saveToIni and the OK check all use to
        // skip items that the card does not measure.
        r.widget->setVisible(measured);
    }
}

void QCInputInformationWidget::showEvent(QShowEvent* event)
{
    // Has to come before readFromIni, which loads only the rows that are not hidden.
    showRows();
    const QCTestVar& qc = TestVarSingleton::getInstance()->qcVar;
    ui->label_cardLotNumber->setText(qc.cardLot);
    ui->lineEdit_qcLotNumber->setText(qc.qcLotNumber);
    // findData gives -1 for a level that is not in the list; the first entry, Level1, is chosen
    // then.
    const int level = ui->comboBox_qcLevel->findData(qc.qcLevel);
    ui->comboBox_qcLevel->setCurrentIndex(level < 0 ? 0 : level);
    hideAllWarningLabel();
    readFromIni();
    // The first argument tells the heater what to do: 1 starts it here, 2 ends it in the cancel
    // and card-pulled paths.
    board()->elecHeatStartCmd(1, 3750);

    // Read anew on each show, so a unit changed in the settings meanwhile takes effect here; g/L
    // applies when none is stored.
    const QString unit =
        Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("FibUnit"), QStringLiteral("g/L"),
                            AppPaths::settingsFile());
    ui->label_fib_unit->setText(unit);
    // The same validator object serves both FIB fields, so one call switches both. OK runs it
    // again over the loaded or typed texts.
    m_fibValidator->setRegExp(QRegExp(unit == kMgPerDl ? kFibIntegerPattern : kFibDecimalPattern));

    BaseWidget::showEvent(event);
    updateInputLayout();
    updateRangeLayout();
}

// The heater is left alone here. Hiding also happens on the way to the heating page, so only the
// paths that give up the run send the end command.
void QCInputInformationWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}

void QCInputInformationWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    // The fields and rows are aligned by hand rather than mirrored by Qt, so both layouts must be
    // worked out again for the new direction.
    if (event->type() == QEvent::LayoutDirectionChange) {
        updateInputLayout();
        updateRangeLayout();
    }
}

bool QCInputInformationWidget::checkQcLot(const QString& lot) const
{
    // exactMatch wants the whole text to fit, so a lower-case "l1", a blank or a ninth digit is
    // refused.
    static const QRegExp pattern(QStringLiteral("[0-9]{8}L[12]"));
    if (!pattern.exactMatch(lot))
        return false;
    // The pattern alone lets impossible days through: "20240229L1" passes both tests, "20230229L1"
    // fails here because 2023 has no 29 February.
    return QDate::fromString(lot.left(8), QStringLiteral("yyyyMMdd")).isValid();
}

// The last two characters of the lot must agree with the chosen level: "20240229L1" fits level 1
// and is refused for level 2.
bool QCInputInformationWidget::checkQcLotLevel(const QString& lot, int level) const
{
    if (!checkQcLot(lot))
        return false;
    if (level == 1)
        return lot.endsWith(QLatin1String("L1"));
    if (level == 2)
        return lot.endsWith(QLatin1String("L2"));
    // Any level other than 1 or 2 is refused, including the 0 that toInt gives when the box has no
    // current entry.
    return false;
}

// Clears the warnings of all rows, hidden ones too, since another card on the next visit may bring
// those rows back.
void QCInputInformationWidget::hideAllWarningLabel()
{
    ui->labelLot_warning->hide();
    for (const auto& r : qAsConst(ui->rows)) {
        r.lowerWarning->hide();
        r.upperWarning->hide();
    }
}

void QCInputInformationWidget::readFromIni()
{
    for (const auto& r : qAsConst(ui->rows)) {
        // isHidden reads the flag set by showRows and does not depend on the page being on screen,
        // as isVisible would.
        if (r.widget->isHidden())
            continue;
        QString lo = Config::readIniPara(QStringLiteral("QC"), r.minKey, QString(), AppPaths::settingsFile());
        QString hi = Config::readIniPara(QStringLiteral("QC"), r.maxKey, QString(), AppPaths::settingsFile());
        // Only FIB is converted to the shown unit; the seconds are displayed exactly as stored.
        if (isFib(r)) {
            lo = fibShown(lo);
            hi = fibShown(hi);
        }
        r.lower->setText(lo);
        r.upper->setText(hi);
    }
}

// Expects entries that OK has checked. Rows of items not on this card are skipped, so their stored
// limits survive for a later card.
void QCInputInformationWidget::saveToIni()
{
    for (const auto& r : qAsConst(ui->rows)) {
        if (r.widget->isHidden())
            continue;
        QString lo = r.lower->text();
        QString hi = r.upper->text();
        if (isFib(r)) {
            lo = fibStored(lo);
            hi = fibStored(hi);
        }
        // The run takes its limits from the fields; the stored pair only
        // fills them in next time. The run's start waits for it: the file
        // alone is flushed, not all storage.
        (void)Config::writeIniPara(QStringLiteral("QC"), {r.minKey, r.maxKey}, {lo, hi}, AppPaths::settingsFile(),
                                   Config::IniFlush::FileOnly);
    }
}

// Checks in order the lot's presence, its form, its match with the level, and then each visible
// row. The first failure ends the slot, so nothing has been saved, handed over or switched by
// then.
void QCInputInformationWidget::on_pushButton_OK_clicked()
{
    DialogSingleton* dlg = DialogSingleton::getInstance();
    auto refuse = [dlg](const QString& text) { dlg->showOkDlg(text, BaseDialog::WarningType, true, true); };

    const QString lot = ui->lineEdit_qcLotNumber->text();
    if (lot.isEmpty()) {
        ui->labelLot_warning->show();
        return;
    }
    ui->labelLot_warning->hide();
    if (!checkQcLot(lot)) {
        refuse(QCoreApplication::translate("QCInputInformationWidget", "质控品批号不存在"));
        return;
    }
    const int level = ui->comboBox_qcLevel->currentData().toInt();
    if (!checkQcLotLevel(lot, level)) {
        refuse(QCoreApplication::translate("QCInputInformationWidget", "质控品水平和批次不一致"));
        return;
    }

    QString ranges;
    // Builds the range text while checking, and uses it only if the loop gets through every
    // visible row.
    for (const auto& r : qAsConst(ui->rows)) {
        if (r.widget->isHidden())
            continue;
        // Only the first empty field is pointed out; the user fills it and presses OK again to
        // hear of the next.
        if (r.lower->text().isEmpty()) {
            r.lowerWarning->show();
            return;
        }
        r.lowerWarning->hide();
        if (r.upper->text().isEmpty()) {
            r.upperWarning->show();
            return;
        }
        r.upperWarning->hide();
        if (isFib(r)) {
            // validate takes its text and position by non-const reference, so it needs copies. The
            // check is needed because text put in with setText, as readFromIni does, is not held
            // back by the validator.
            QString lo = r.lower->text();
            QString hi = r.upper->text();
            int pos = 0;
            if (m_fibValidator->validate(lo, pos) != QValidator::Acceptable
                || m_fibValidator->validate(hi, pos) != QValidator::Acceptable) {
                refuse(ui->label_fib_unit->text() == kMgPerDl ? QCoreApplication::translate("QCInputInformationWidget", "FIB上下限必须为非负整数")
                                                              : QCoreApplication::translate("QCInputInformationWidget", "FIB上下限最多保留两位小数"));
                return;
            }
        }
        // Compared as numbers, since as text "9.5" would come after "12". Equal limits are refused
        // as well.
        if (r.lower->text().toFloat() >= r.upper->text().toFloat()) {
            refuse(QCoreApplication::translate("QObject", "上限值必须大于下限值"));
            return;
        }
        // Limits of 9.5 to 14 for PT and 2 to 4 for FIB give "9.5~14;2~4;". The pairs carry no
        // names and follow the order of rows, and FIB stands here in the shown unit, unlike in the
        // file.
        ranges += QStringLiteral("%1~%2;").arg(r.lower->text(), r.upper->text());
    }
    saveToIni();

    // The shared record is filled before the signal goes out, so the lot, level and ranges are in
    // place when the page changes.
    QCTestVar& qc = TestVarSingleton::getInstance()->qcVar;
    qc.qcLotNumber = lot;
    qc.qcLevel = level;
    qc.qcRanges = ranges;
    emit sigSwithPage(QCHeatingPage, QVariant());
}

void QCInputInformationWidget::on_pushButton_cancel_clicked()
{
    const bool confirmed = DialogSingleton::getInstance()->showInfoDlg(
        QCoreApplication::translate("QObject", "确定要取消检测吗？"), QCoreApplication::translate("QObject", "确定"),
        QCoreApplication::translate("QObject", "取消"));
    // On refusal the page stays as it is, with the heater running and the entries kept.
    if (!confirmed)
        return;
    // The card is abandoned warm: the heater stops as on every road out.
    board()->elecHeatStartCmd(2, 3750);
    emit sigSwithPage(QCResultPage, QVariant());
}

void QCInputInformationWidget::slotPullCard()
{
    // The board reports a pulled card whatever page is open; a hidden page must neither stop the
    // heater nor switch pages.
    if (!isVisible())
        return;
    // No question is asked as with cancel, because without the card there is nothing left to go on
    // with.
    board()->elecHeatStartCmd(2, 3750);
    emit sigSwithPage(QCResultPage, QVariant());
}

void QCInputInformationWidget::updateInputLayout()
{
    // Also called from changeEvent, so it first makes sure that there is a form to align.
    if (!ui || !ui->lineEdit_qcLotNumber)
        return;
    // AlignAbsolute stops Qt from swapping left and right by itself, so the side picked here is
    // the one that is used.
    const Qt::Alignment a = Qt::AlignAbsolute | Qt::AlignVCenter
                            | (LayoutDirectionHelper::IsRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    // The lot number is read from left to right in every language; only its alignment moves to the
    // other side.
    LayoutDirectionHelper::SetLeftToRight(ui->lineEdit_qcLotNumber);
    ui->lineEdit_qcLotNumber->setAlignment(a);
    LayoutDirectionHelper::SetLeadingTextMargins(ui->lineEdit_qcLotNumber, 24, 0, 0, 0);
    ui->label_qcLevel->setAlignment(a);
    LayoutDirectionHelper::SetLeftToRight(ui->label_cardLotNumber);
    ui->label_cardLotNumber->setAlignment(a);
    ui->label_imput_pw_3->setLayoutDirection(QApplication::layoutDirection());
    ui->label_imput_pw_3->refreshLayout();
}

void QCInputInformationWidget::updateRangeLayout()
{
    if (!ui || ui->rows.isEmpty())
        return;
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    // Goes through hidden rows too, so a row is already laid out correctly when showRows brings it
    // up.
    for (auto& r : ui->rows) {
        for (QWidget* box : {r.lowerBox, r.upperBox}) {
            LayoutDirectionHelper::SetLeftToRight(box);
            // With 120 for the name, 80 for the unit and three gaps of 10, a row comes to 120 +
            // 250 + 250 + 80 + 30 = 730, the width of widget_ranges.
            box->setFixedWidth(250);
            box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        }
        r.name->setLayoutDirection(QApplication::layoutDirection());
        r.name->refreshLayout();
        r.name->setFixedWidth(120);
        // The row itself stays left to right and setDirection below turns the order round. If the
        // widget were mirrored as well, the two reversals would cancel out.
        LayoutDirectionHelper::SetLeftToRight(r.widget);
        r.box->setContentsMargins(0, 0, 0, 0);
        r.box->setSpacing(10);
        r.box->setAlignment(Qt::AlignAbsolute | Qt::AlignRight);
        r.box->setDirection(rtl ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
        if (r.box->count() > 3) {
            // Positions 0 and 3 are the name and unit columns added in setupUi; the entries
            // between them are plain widgets without a layout of their own to adjust.
            for (int k : {0, 3}) {
                QLayout* column = r.box->itemAt(k)->layout();
                if (!column)
                    continue;
                const QMargins m = column->contentsMargins();
                column->setContentsMargins(m.left(), 12, m.right(), m.bottom());
                column->setSizeConstraint(QLayout::SetFixedSize);
                // Held at the top, name and unit keep their height when a warning opens below a
                // field and makes the row taller.
                column->setAlignment(Qt::AlignTop);
            }
        }
        r.unit->setFixedSize(80, 56);
    }
}
