/*
 * Shows and saves the operator's preferences: how sample IDs are numbered, the FIB unit, the
 * add-sample reminder and the reference ranges per animal and item. Each show loads the controls
 * from the settings file, then a short timer fills the range table from the database, one page of
 * rows at a time. The slots mark edits in m_changed and m_pidChanged, which decide whether Back
 * asks first and whether Save writes the numbering. Save writes the settings file first and the
 * ranges only if that worked. Ranges are stored in g/L for FIB, so values are converted on the way
 * into the editors and back on the way out.
 */
#include "Widget/Setting/personalisewidget.h"

#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/rangelineedit.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "log/Log.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Section of the settings file that holds the keys this page reads and writes.
const QString kGroup = QStringLiteral("Personalise");
// Sets the table's row count, the LIMIT and OFFSET of the query and the page count together, so
// these cannot drift apart.
const int kRowsPerPage = 4;
// Longest sample ID prefix in characters; longer text is cut in the textChanged slot.
const int kPrefixMax = 21;
// FIB values shown in mg/dL are the stored g/L times this.
const double kMgdLPerGL = 100.0;

QString ini()
{
    return AppPaths::settingsFile();
}

// Two spellings of the item name are accepted, and the comparison is case sensitive, so "fib"
// would be treated as an ordinary item without unit conversion.
bool isFib(const QString& item)
{
    return item == QLatin1String("FIB") || item == QLatin1String("Fib");
}

// A value as the editors show it: written with the row's decimals. Limits
// are compared in this form, so a bound typed as the shown limit is the
// limit (0.15 g/L is 15.000001 mg/dL in single precision).
double atShown(double value, Decimals decimals)
{
    // Going through text drops what the operator cannot see: with no decimals, 15.000001 becomes
    // "15" and reads back as exactly 15.
    return decimals.fixed(value).toDouble();
}

// The parent owns the label. The text stays empty here because retranslateUi sets it, so that a
// language change can set it again.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& sheet)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(sheet);
    return l;
}

QRadioButton* makeRadio(QWidget* parent, const char* name, int minHeight)
{
    auto* b = new QRadioButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(minHeight);
    return b;
}

const char* const kCaption = "font-size: 24px;\ncolor: #4D4D4D;";
const char* const kHeading = "font-size: 24px;\nfont-weight: bold;\ncolor: #4D4D4D;";

} // namespace

// Builds the form at fixed positions on an 800 by 1064 page. The object names matter:
// connectSlotsByName finds the on_..._... slots through them. Texts are left out until
// retranslateUi runs at the end.
void Ui_PersonaliseWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("PersonaliseWidget"));
    page->resize(800, 1064);
    page->setStyleSheet(QStringLiteral(
        "QCheckBox{font-size:24px;color:#4D4D4D;}"
        "QCheckBox::indicator{width:80px;height:40px;}"
        "QCheckBox::indicator:unchecked{border-image:url(:/Icon/Common/Control/switch-off.png);}"
        "QCheckBox::indicator:checked{border-image:url(:/Icon/Common/Control/switch-on.png);}"));

    label = makeLabel(page, "label", QStringLiteral("font-size: 32px;\ncolor: #4D4D4D;"));
    label->setGeometry(42, 31, 711, 40);
    label->setAlignment(Qt::AlignCenter);

    label_2 = makeLabel(page, "label_2", QString::fromLatin1(kHeading));
    label_2->setGeometry(40, 90, 691, 40);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(45, 130, 721, 221);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    label_3 = makeLabel(layoutWidget, "label_3", QString::fromLatin1(kCaption));
    comboBox = new QComboBox(layoutWidget);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setMinimumHeight(56);
    // Empty entries, because retranslateUi uses setItemText, which needs the entry to exist. Their
    // order is the stored numbering type: index 0 is automatic, index 1 is by hand.
    comboBox->addItem(QString());
    comboBox->addItem(QString());
    label_4 = makeLabel(layoutWidget, "label_4", QString::fromLatin1(kCaption));
    lineEdit_prefixLength = new QLineEdit(layoutWidget);
    lineEdit_prefixLength->setObjectName(QStringLiteral("lineEdit_prefixLength"));
    lineEdit_prefixLength->setMinimumHeight(56);
    lineEdit_prefixLength->setFocusPolicy(Qt::ClickFocus);
    lineEdit_prefixLength->setStyleSheet(
        QStringLiteral("background: #F5F5F5;\nborder: 1px solid #CCCCCC;\nborder-radius: 10px;"));
    radioButton_Next = makeRadio(layoutWidget, "radioButton_Next", 80);
    radioButton_Next->setChecked(true);
    radioButton_Previous = makeRadio(layoutWidget, "radioButton_Previous", 80);
    buttonGroup = new QButtonGroup(page);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->addButton(radioButton_Next);
    buttonGroup->addButton(radioButton_Previous);
    gridLayout->addWidget(label_3, 0, 0, 1, 2);
    gridLayout->addWidget(comboBox, 0, 2, 1, 2);
    gridLayout->addWidget(label_4, 1, 0, 1, 2);
    gridLayout->addWidget(lineEdit_prefixLength, 1, 2, 1, 2);
    gridLayout->addWidget(radioButton_Next, 2, 0, 1, 2);
    gridLayout->addWidget(radioButton_Previous, 2, 2, 1, 2);

    layoutWidget1 = new QWidget(page);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    layoutWidget1->setGeometry(45, 370, 661, 51);
    horizontalLayout = new QHBoxLayout(layoutWidget1);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    label_7 = makeLabel(layoutWidget1, "label_7", QString::fromLatin1(kCaption));
    radioButton_gL = makeRadio(layoutWidget1, "radioButton_gL", 40);
    radioButton_mgdL = makeRadio(layoutWidget1, "radioButton_mgdL", 40);
    // Exclusive by default, so choosing one unit clears the other and a single click makes both
    // radio buttons emit toggled.
    buttonGroup_2 = new QButtonGroup(page);
    buttonGroup_2->setObjectName(QStringLiteral("buttonGroup_2"));
    buttonGroup_2->addButton(radioButton_gL);
    buttonGroup_2->addButton(radioButton_mgdL);
    horizontalLayout->addWidget(label_7);
    horizontalLayout->addWidget(radioButton_gL);
    horizontalLayout->addWidget(radioButton_mgdL);

    label_6 = makeLabel(page, "label_6", QString::fromLatin1(kHeading));
    label_6->setGeometry(40, 430, 721, 40);

    table_range = new TableFrame(page);
    table_range->setObjectName(QStringLiteral("table_range"));
    table_range->setGeometry(44, 486, 660, 314);
    pushButton_Up = new IconButton(page);
    pushButton_Up->setObjectName(QStringLiteral("pushButton_Up"));
    pushButton_Up->setGeometry(704, 486, 56, 100);
    label_Page = makeLabel(page, "label_Page", QStringLiteral("border: 1px solid #CCCCCC;\nfont-size: 20px;\ncolor: #4D4D4D;"));
    label_Page->setGeometry(704, 586, 56, 114);
    label_Page->setAlignment(Qt::AlignCenter);
    pushButton_Down = new IconButton(page);
    pushButton_Down->setObjectName(QStringLiteral("pushButton_Down"));
    pushButton_Down->setGeometry(704, 700, 56, 100);

    checkBox_remind = new QCheckBox(page);
    checkBox_remind->setObjectName(QStringLiteral("checkBox_remind"));
    checkBox_remind->setGeometry(50, 810, 671, 56);
    label_5 = makeLabel(page, "label_5", QString::fromLatin1(kCaption));
    label_5->setGeometry(60, 880, 261, 56);
    comboBox_add = new QComboBox(page);
    comboBox_add->setObjectName(QStringLiteral("comboBox_add"));
    comboBox_add->setGeometry(340, 880, 251, 56);
    // Three empty entries for the intervals named in retranslateUi. The index is what
    // ReminderFrequency stores, so changing the order would change the meaning of saved settings.
    for (int i = 0; i < 3; ++i)
        comboBox_add->addItem(QString());

    const QString buttonSheet = QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\ncolor: #666666;");
    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(144, 960, 240, 64);
    pushButton_back->setStyleSheet(buttonSheet);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(416, 960, 240, 64);
    pushButton_OK->setStyleSheet(buttonSheet);

    // Last, because it touches widgets from the whole form and would meet null pointers if called
    // earlier.
    retranslateUi(page);
}

// Called once from setupUi and again on each language change. It replaces the texts of existing
// entries instead of adding new ones, so the selected indexes survive.
void Ui_PersonaliseWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("PersonaliseWidget", "Form"));
    label->setText(QCoreApplication::translate("PersonaliseWidget", "个性化"));
    label_2->setText(QCoreApplication::translate("PersonaliseWidget", "样本编号规则"));
    label_3->setText(QCoreApplication::translate("PersonaliseWidget", "样本编号录入方式"));
    comboBox->setItemText(0, QCoreApplication::translate("PersonaliseWidget", "自动递增"));
    comboBox->setItemText(1, QCoreApplication::translate("PersonaliseWidget", "手动输入"));
    label_4->setText(QCoreApplication::translate("PersonaliseWidget", "前缀"));
    radioButton_Next->setText(QCoreApplication::translate("PersonaliseWidget", "开机后下一个样本编号"));
    radioButton_Previous->setText(QCoreApplication::translate("PersonaliseWidget", "开机继续关机前的样本编号"));
    label_7->setText(QCoreApplication::translate("PersonaliseWidget", "FIB单位"));
    radioButton_gL->setText(QCoreApplication::translate("PersonaliseWidget", "g/L"));
    radioButton_mgdL->setText(QCoreApplication::translate("PersonaliseWidget", "mg/dL"));
    label_6->setText(QCoreApplication::translate("PersonaliseWidget", "参考范围"));
    checkBox_remind->setText(QCoreApplication::translate("PersonaliseWidget", "加样提醒"));
    label_5->setText(QCoreApplication::translate("PersonaliseWidget", "提醒频次"));
    comboBox_add->setItemText(0, QCoreApplication::translate("PersonaliseWidget", "2.5分钟"));
    comboBox_add->setItemText(1, QCoreApplication::translate("PersonaliseWidget", "5分钟"));
    comboBox_add->setItemText(2, QCoreApplication::translate("PersonaliseWidget", "10分钟"));
}

PersonaliseWidget::PersonaliseWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_PersonaliseWidget)
{
    // Created before initFace, which puts the start-up radio buttons into it. It has no parent, so
    // the destructor has to delete it.
    m_startUpGroup = new QButtonGroup;
    m_startUpGroup->setExclusive(true);
    ui->setupUi(this);
    initFace();
    updatePrefixInputAlignment();
    // Needs the named children to exist, so it follows setupUi. Signals emitted while the form is
    // being built do not yet reach the slots connected here.
    QMetaObject::connectSlotsByName(this);
}

PersonaliseWidget::~PersonaliseWidget()
{
    // Frees only the struct of pointers. The widgets are children of the page and are destroyed
    // later by the QWidget destructor, so the radio buttons still exist when their group is
    // deleted next.
    delete ui;
    delete m_startUpGroup;
}

void PersonaliseWidget::initFace()
{
    initKbEvent();
    initComboBoxStyle();
    initRadioButtonStyle();
    initCheckBoxSwitchStyle();
    setButtonCaptions();
    ui->pushButton_Up->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_up_normal.png"),
                                     QStringLiteral(":/Icon/Common/Paging/page_up_click.png"),
                                     QStringLiteral(":/Icon/Common/Paging/page_up_grey.png"), QString());
    ui->pushButton_Down->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_down_normal.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_down_click.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_down_grey.png"), QString());
    // Taken out of the form's own group.
    m_startUpGroup->addButton(ui->radioButton_Next, 0);
    // The ids 0 and 1 are the values stored as PidStartUpType: saveToConfigFile writes checkedId()
    // and initPidNumber looks the button up by the same number.
    m_startUpGroup->addButton(ui->radioButton_Previous, 1);
    initTable();
}

// Kept apart from initFace because the captions are passed in together with the icons, so a
// language change has to repeat these calls. The paging buttons have no caption and need no
// repeat.
void PersonaliseWidget::setButtonCaptions()
{
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), QObject::tr("返回"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"), QObject::tr("保存"));
}

// Fixes the column order the rest of the class relies on by number: 0 animal, 1 item, 2 lower
// bound, 3 upper bound. Moving a column means changing the fill, the check and the save as well.
void PersonaliseWidget::initTable()
{
    TableFrame* t = ui->table_range;
    t->cellFont.setPixelSize(24);
    t->setTableHeader(56, {QObject::tr("动物种类"), QObject::tr("项目"), QObject::tr("下限"), QObject::tr("上限")});
    t->createTable(kRowsPerPage, 4, {164, 164, 164, 164});
    t->setTechnicalColumns({2, 3});
    t->setRadiusType(10, 0, 10, 0);
    t->initCellStyleSheet(TableFrame::HalfType);
}

// --- Show and the numbering controls -----------------------------------------

void PersonaliseWidget::showEvent(QShowEvent* event)
{
    // Reads the file again on each show, so edits left unsaved on an earlier visit are replaced by
    // the stored values.
    initPidNumber();
    freshUnitBtn();
    // Must come after the two loads above: setting the controls can run the change slots, which
    // raise both flags although the operator has edited nothing.
    m_changed = false;
    m_pidChanged = false;
    m_curPage = 0;
    // Runs from the event loop after this handler has returned, and so sees the unit chosen by
    // freshUnitBtn and page 0.
    QTimer::singleShot(10, this, &PersonaliseWidget::slotShowTableInfo);
    BaseWidget::showEvent(event);
    updatePrefixInputAlignment();
}

void PersonaliseWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}

void PersonaliseWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (!ui)
        return;
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setButtonCaptions();
        // The header cells belong to the table and not to the form, so retranslateUi does not
        // reach them. Keep the texts and their order equal to those in initTable.
        const QStringList captions = {QObject::tr("动物种类"), QObject::tr("项目"), QObject::tr("下限"), QObject::tr("上限")};
        for (int col = 0; col < captions.size(); ++col)
            if (QLabel* cell = ui->table_range->findChild<QLabel*>(QStringLiteral("label_Row0_Col%1").arg(col)))
                cell->setText(captions.at(col));
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        // The alignment is set as absolute left or right and does not follow a direction change by
        // itself.
        updatePrefixInputAlignment();
    }
}

// Loads the numbering and reminder controls from the settings file. The enabled states are set
// here directly as well, because the change slots run only when a value really changes.
void PersonaliseWidget::initPidNumber()
{
    // Any type but automatic numbers by hand, as the numbering service reads it.
    const int numberType = Config::readIniPara(kGroup, QStringLiteral("PidNumberType"), 0, ini());
    ui->comboBox->setCurrentIndex(numberType == 0 ? 0 : 1);
    const bool automatic = ui->comboBox->currentIndex() == 0;
    if (automatic)
        ui->lineEdit_prefixLength->setText(Config::readIniPara(kGroup, QStringLiteral("PidPrefix"), QString(), ini()));
    else
        ui->lineEdit_prefixLength->clear();
    ui->lineEdit_prefixLength->setEnabled(automatic);
    ui->radioButton_Next->setEnabled(automatic);
    ui->radioButton_Previous->setEnabled(automatic);

    const int startUp = Config::readIniPara(kGroup, QStringLiteral("PidStartUpType"), 0, ini());
    // button() returns null for an id that is not in the group, so an unknown stored value falls
    // back to the "next number" choice.
    if (QAbstractButton* b = m_startUpGroup->button(startUp))
        b->setChecked(true);
    else
        ui->radioButton_Next->setChecked(true);

    ui->checkBox_remind->setChecked(Config::readIniPara(kGroup, QStringLiteral("SampleReminder"), true, ini()));
    // The toggle handler runs only on a change; the first show needs it too.
    ui->comboBox_add->setEnabled(ui->checkBox_remind->isChecked());
    // The add-sample pages take any other value as the first.
    const int frequency = Config::readIniPara(kGroup, QStringLiteral("ReminderFrequency"), 0, ini());
    // With three entries, a stored 2 is kept, while 3 or -1 selects entry 0.
    ui->comboBox_add->setCurrentIndex(frequency >= 0 && frequency < ui->comboBox_add->count() ? frequency : 0);
}

void PersonaliseWidget::freshUnitBtn()
{
    // A missing key counts as g/L, but any other text than "g/L" selects mg/dL.
    const QString unit = Config::readIniPara(kGroup, QStringLiteral("FibUnit"), QStringLiteral("g/L"), ini());
    // Without the blockers the toggled slots would mark the page as changed and schedule a table
    // fill, which showEvent does itself. The group still clears the other button, since that does
    // not depend on the signals.
    const QSignalBlocker gL(ui->radioButton_gL);
    const QSignalBlocker mgdL(ui->radioButton_mgdL);
    if (unit == QLatin1String("g/L"))
        ui->radioButton_gL->setChecked(true);
    else
        ui->radioButton_mgdL->setChecked(true);
}

void PersonaliseWidget::updatePrefixInputAlignment()
{
    QLineEdit* edit = ui->lineEdit_prefixLength;
    LayoutDirectionHelper::SetLeftToRight(edit);
    const Qt::Alignment side = LayoutDirectionHelper::IsRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    // AlignAbsolute stops Qt from mirroring left and right in a right-to-left layout, so the side
    // worked out above is the side that is used.
    edit->setAlignment(Qt::AlignAbsolute | side | Qt::AlignVCenter);
    LayoutDirectionHelper::SetLeadingTextMargins(edit, 24, 0, 0, 0);
    // A label aligns by its text's own direction; the headings start on the
    // page's leading side whatever the language of their text.
    for (QLabel* heading : {ui->label_2, ui->label_6})
        heading->setAlignment(Qt::AlignAbsolute | side | Qt::AlignVCenter);
}

// A prefix and a start-up rule apply only to automatic numbering. Choosing manual entry empties
// and disables the field; going back to automatic reads the stored prefix from the settings file
// again.
void PersonaliseWidget::on_comboBox_currentIndexChanged(int index)
{
    m_changed = true;
    m_pidChanged = true;
    const bool automatic = index == 0;
    ui->radioButton_Next->setEnabled(automatic);
    ui->radioButton_Previous->setEnabled(automatic);
    ui->lineEdit_prefixLength->setEnabled(automatic);
    if (automatic)
        ui->lineEdit_prefixLength->setText(Config::readIniPara(kGroup, QStringLiteral("PidPrefix"), QString(), ini()));
    else
        ui->lineEdit_prefixLength->clear();
}

void PersonaliseWidget::on_lineEdit_prefixLength_textChanged(const QString& text)
{
    m_changed = true;
    // This flag is separate from m_changed because it makes Save write the numbering keys and
    // renew the next proposed ID, which other edits on the page must not do.
    m_pidChanged = true;
    // setText emits textChanged again, so this slot calls itself once: 25 pasted characters are
    // cut to 21, and the second pass finds 21 and stops.
    if (text.size() > kPrefixMax)
        ui->lineEdit_prefixLength->setText(text.left(kPrefixMax));
}

// One switch between the two start-up choices runs this slot and the one for the other button.
// Both only raise flags, so running twice does no harm.
void PersonaliseWidget::on_radioButton_Next_toggled(bool)
{
    m_changed = true;
    m_pidChanged = true;
}

void PersonaliseWidget::on_radioButton_Previous_toggled(bool)
{
    m_changed = true;
    m_pidChanged = true;
}

void PersonaliseWidget::on_checkBox_remind_toggled(bool checked)
{
    // Leaves m_pidChanged alone, since saving a reminder setting must not renew the next sample
    // ID.
    m_changed = true;
    ui->comboBox_add->setEnabled(checked);
}

void PersonaliseWidget::on_comboBox_add_currentIndexChanged(int)
{
    m_changed = true;
}

void PersonaliseWidget::on_radioButton_gL_toggled(bool checked)
{
    // The button that loses the check also emits toggled; ignoring it leaves one refill per switch
    // of unit.
    if (!checked)
        return;
    m_changed = true;
    m_curPage = 0;
    // Until this refill the editors still hold numbers in the old unit. Their mgdL property
    // records that, and slotEditFinished uses it to skip the check in between.
    QTimer::singleShot(10, this, &PersonaliseWidget::slotShowTableInfo);
}

void PersonaliseWidget::on_radioButton_mgdL_toggled(bool checked)
{
    if (!checked)
        return;
    m_changed = true;
    m_curPage = 0;
    QTimer::singleShot(10, this, &PersonaliseWidget::slotShowTableInfo);
}

// --- Back and Save ----------------------------------------------------------

void PersonaliseWidget::on_pushButton_back_clicked()
{
    // Asks only when something was edited. A false answer from the dialog keeps the operator on
    // the page with the edits in place.
    if (m_changed
        && !DialogSingleton::getInstance()->showInfoDlg(QObject::tr("确认不保存？"), QObject::tr("确定"), QObject::tr("取消")))
        return;
    emit sigSwithPage(SettingPage, QVariant());
}

void PersonaliseWidget::on_pushButton_OK_clicked()
{
    // Off until the save has ended, so a second press cannot start another one. Each way out of
    // this function has to switch it on again.
    ui->pushButton_OK->setEnabled(false);
    Config::msSleep(200);
    // Left meanwhile: leaving discards the edits.
    if (!isVisible()) {
        ui->pushButton_OK->setEnabled(true);
        return;
    }
    // Settings not written store no ranges either: the page's edits stay
    // for another try.
    const bool stored = saveToConfigFile() && saveRefRangeToDb();
    // The numbering counts as saved only when the whole save succeeded.
    if (stored)
        m_pidChanged = false;
    // Ranges not stored are still edits of the page.
    m_changed = !stored;
    ui->pushButton_OK->setEnabled(true);
    if (stored)
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("保存成功"), BaseDialog::OkType, true, true);
    else
        DialogSingleton::getInstance()->showOkDlg(QObject::tr("保存失败"), BaseDialog::WarningType, true, true);
}

// Writes the settings in one call and returns false if that fails, in which case the proposed
// sample ID is left as it was. Keys and values are matched by position, so each key added needs
// its value at the same place.
bool PersonaliseWidget::saveToConfigFile()
{
    // One write: a unit without its coefficient, or a prefix without its
    // numbering type, would be read by the next start.
    QStringList keys;
    QList<QVariant> values;
    const int index = ui->comboBox->currentIndex();
    // Untouched numbering is not written, so saving only a unit or a reminder leaves it alone.
    if (m_pidChanged) {
        LOG_INFO("main", QStringLiteral("Save number seq"));
        keys << QStringLiteral("PidNumberType");
        values << index;
        // Manual numbering leaves the stored prefix and start-up rule in the file, from where they
        // return when automatic is chosen again.
        if (index == 0) {
            keys << QStringLiteral("PidPrefix") << QStringLiteral("PidStartUpType");
            values << ui->lineEdit_prefixLength->text() << m_startUpGroup->checkedId();
        }
    }
    const bool mgdL = ui->radioButton_mgdL->isChecked();
    keys << QStringLiteral("SampleReminder") << QStringLiteral("ReminderFrequency") << QStringLiteral("FibUnit")
         << QStringLiteral("FibUnitCoef");
    // FibUnitCoef is the factor from the stored g/L to the chosen unit, 100 for mg/dL and 1 for
    // g/L, and has to agree with FibUnit beside it.
    values << ui->checkBox_remind->isChecked() << ui->comboBox_add->currentIndex()
           << (mgdL ? QStringLiteral("mg/dL") : QStringLiteral("g/L")) << (mgdL ? float(kMgdLPerGL) : 1.0f);
    if (!Config::writeIniPara(kGroup, keys, values, ini())) {
        LOG_INFO("main", QStringLiteral("preferences not saved"));
        return false;
    }
    // The next proposed ID follows the numbering only once it is stored.
    if (m_pidChanged) {
        // Manual numbering clears the proposed ID; automatic numbering asks for a new one, which
        // has to happen after the write so that the stored rule is the one in force.
        SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
        if (index != 0)
            test.pid.clear();
        else
            test.pid = Config::pidAutoNumber(QString(), 2);
    }
    return true;
}

// --- The range table ----------------------------------------------------------

void PersonaliseWidget::getAllPage()
{
    // Has to select the same rows as the filter in getPageRanges, or the page count would not fit
    // the pages fetched.
    const QString filter = IsVarnelEdition() ? QStringLiteral("WHERE subItemName <> 'ACT'") : QString();
    long count = 0;
    const QSqlError e = qx::dao::count<ReferenceRangeTable>(count, qx::QxSqlQuery(filter));
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
        count = 0;
    }
    LOG_INFO("main", QStringLiteral("allCount:%1").arg(count));
    // Rounds up: 9 rows give 2 full pages and 1 more, 8 rows give 2, and no rows give 0.
    m_pageCount = int(count / kRowsPerPage) + (count % kRowsPerPage ? 1 : 0);
    LOG_INFO("main", QStringLiteral("m_pageCount:%1").arg(m_pageCount));
    // The table may have fewer rows than at the last count. Falling back to the first page also
    // covers a count of 0.
    if (m_curPage >= m_pageCount)
        m_curPage = 0;
}

// Fetches one page, counted from 0, so page 2 skips 8 rows. Animals come in a fixed order with
// unknown ones last, and the id settles ties; without it a row could turn up on two pages or on
// none. An error is logged and the list returned as it stands.
QList<QSharedPointer<ReferenceRangeTable>> PersonaliseWidget::getPageRanges(int page)
{
    // Fixed texts and numbers only: nothing typed reaches the query.
    const QString filter = IsVarnelEdition() ? QStringLiteral("WHERE subItemName <> 'ACT' ") : QString();
    const QString text = filter
                         + QStringLiteral(" ORDER BY CASE animalType WHEN 'Horse' THEN 0 WHEN 'Cat' THEN 1 "
                                          "WHEN 'Dog' THEN 2 WHEN 'Other' THEN 3 ELSE 4 END, id LIMIT %1 OFFSET %2")
                               .arg(kRowsPerPage)
                               .arg(page * kRowsPerPage);
    LOG_INFO("main", QStringLiteral("query:") + text);
    QList<QSharedPointer<ReferenceRangeTable>> rows;
    const QSqlError e = qx::dao::fetch_by_query(qx::QxSqlQuery(text), rows);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
    return rows;
}

void PersonaliseWidget::slotShowTableInfo()
{
    // Before the fetch, because it can set m_curPage back to 0.
    getAllPage();
    const QList<QSharedPointer<ReferenceRangeTable>> rows = getPageRanges(m_curPage);
    const int n = rows.size();
    LOG_INFO("main", QStringLiteral("resultCount:%1").arg(n));
    if (n > kRowsPerPage) {
        LOG_INFO("main", QStringLiteral("page result count error:%1").arg(n));
        return;
    }
    TableFrame* t = ui->table_range;
    // The editors are made anew on each fill, since their validator, decimals and unit depend on
    // the item and on the unit chosen now.
    t->clearTable(false);
    // Covers all the rows, so on a last page with fewer than four ranges the unused rows do not
    // keep ids from the page before.
    for (int i = 0; i < kRowsPerPage; ++i)
        if (QLabel* first = t->getTableCell(i, 0))
            first->setProperty("id", QVariant());
    for (int i = 0; i < n; ++i) {
        const ReferenceRangeTable& r = *rows.at(i);
        const QList<QLabel*> cells = t->getTableRow(i);
        if (cells.size() < 4)
            break;
        cells.at(0)->setText(ResultInterface::getInstance()->getAnimalTypeShow(r.animalType));
        // The database key of the row. The check and the save read it from this first cell to
        // fetch the record again.
        cells.at(0)->setProperty("id", qlonglong(r.id));
        cells.at(1)->setText(r.subItemName);
        const Decimals d = shownDecimals(r.subItemName, r.decPrecision);
        const float values[2] = {r.lowwerReference, r.upperReference};
        for (int k = 0; k < 2; ++k) {
            QLabel* cell = cells.at(2 + k);
            // The cell is the parent, which lets slotEditFinished and saveRefRangeToDb find the
            // editor with findChild.
            auto* edit = new RangeLineEdit(cell);
            edit->setValidator(new QRegExpValidator(rangeInputRegExp(r.subItemName), edit));
            // Style sheet colours reach the palette when the widget is polished, so this has to
            // come before the palette is read for the editor's background.
            cell->ensurePolished();
            initLineEdit(edit, cell->palette().color(QPalette::Window).name());
            // Set before textChanged is connected, so filling the table does not count as an edit.
            edit->setText(d.fixed(fibValueToShow(r.subItemName, values[k])));
            // Here "id" is the table row from 0 to 3, not the database key that the first cell
            // holds under the same name.
            edit->setProperty("id", i);
            edit->setProperty("mgdL", ui->radioButton_mgdL->isChecked());
            connect(edit, &RangeLineEdit::editFinshed, this, &PersonaliseWidget::slotEditFinished);
            connect(edit, &QLineEdit::textChanged, this, &PersonaliseWidget::slot_table_lineEdit_textChanged);
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(edit);
        }
    }
    t->filledRows = n;
    showPageNumber();
    setPageButtonStatus();
    ++m_fills;
}

void PersonaliseWidget::showPageNumber()
{
    ui->label_Page->setText(m_pageCount > 0 ? QStringLiteral("%1/%2").arg(m_curPage + 1).arg(m_pageCount) : QString());
}

// With no pages both comparisons fail, 0 > 0 and 0 < -1, so both buttons are off.
void PersonaliseWidget::setPageButtonStatus()
{
    ui->pushButton_Up->setEnabled(m_curPage > 0);
    ui->pushButton_Down->setEnabled(m_curPage < m_pageCount - 1);
}

void PersonaliseWidget::on_pushButton_Up_clicked()
{
    if (m_curPage <= 0)
        return;
    --m_curPage;
    slotShowTableInfo();
}

void PersonaliseWidget::on_pushButton_Down_clicked()
{
    if (m_curPage >= m_pageCount - 1)
        return;
    // The fill counts the rows again, so if the table has shrunk in the meantime it shows the
    // first page.
    ++m_curPage;
    slotShowTableInfo();
}

void PersonaliseWidget::initLineEdit(QLineEdit* edit, const QString& colour)
{
    edit->setStyleSheet(QStringLiteral("outline: none;\nborder: none;\nbackground: %1;\nfont-size: 24px;\n"
                                       "color: #4D4D4D;\nfont-weight: 400;\nline-height: 33px;")
                            .arg(colour));
    edit->installEventFilter(this);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFocusPolicy(Qt::ClickFocus);
}

// Converts a stored value to the unit selected on the page, saved or not: FIB 2.5 g/L becomes 250
// in mg/dL. Other items pass through unchanged in either unit.
float PersonaliseWidget::fibValueToShow(const QString& item, float value) const
{
    if (isFib(item) && ui->radioButton_mgdL->isChecked())
        return float(value * kMgdLPerGL);
    return value;
}

// Inverse of fibValueToShow, so an editor showing 400 mg/dL is stored as 4 g/L. Both have to look
// at the same radio button.
float PersonaliseWidget::fibValueToDb(const QString& item, float value) const
{
    if (isFib(item) && ui->radioButton_mgdL->isChecked())
        return float(value / kMgdLPerGL);
    return value;
}

Decimals PersonaliseWidget::shownDecimals(const QString& item, Decimals decPrecision) const
{
    // FIB in mg/dL is shown in whole numbers, in line with the digits-only pattern of
    // rangeInputRegExp. Otherwise the row's own precision applies.
    return isFib(item) && ui->radioButton_mgdL->isChecked() ? Decimals(0) : decPrecision;
}

QRegExp PersonaliseWidget::rangeInputRegExp(const QString& item) const
{
    // FIB takes digits only in mg/dL, and up to two decimals in g/L, so "2", "2." and "2.25" all
    // pass.
    if (isFib(item))
        return ui->radioButton_mgdL->isChecked() ? QRegExp(QStringLiteral("^\\d+$"))
                                                 : QRegExp(QStringLiteral("^\\d+(\\.\\d{0,2})?$"));
    // Other items need exactly three decimals. "12.5" is a partial match, which the validator lets
    // the operator type but does not accept as complete; "12.500" is.
    return QRegExp(QStringLiteral("^([0-9]\\d*|0)\\.\\d{3}$"));
}

void PersonaliseWidget::slot_table_lineEdit_textChanged(const QString&)
{
    m_changed = true;
}

// Checks a row's two bounds together once either editor is finished. Bounds that pass are
// rewritten with the row's decimals; otherwise both go back to the stored values and a warning
// follows. Nothing is written to the database here.
void PersonaliseWidget::slotEditFinished()
{
    LOG_INFO("main", QStringLiteral("slotEditFinished"));
    // Null when the slot is called directly and not through a signal; there is then no row to
    // check.
    QObject* from = sender();
    if (!from)
        return;
    const int row = from->property("id").toInt();
    LOG_INFO("main", QStringLiteral("row:%1").arg(row));
    const QList<QLabel*> cells = ui->table_range->getTableRow(row);
    if (cells.size() < 4)
        return;
    QLineEdit* lowEdit = cells.at(2)->findChild<QLineEdit*>();
    if (!lowEdit) {
        LOG_INFO("main", QStringLiteral("can not find low edit"));
        return;
    }
    QLineEdit* upEdit = cells.at(3)->findChild<QLineEdit*>();
    if (!upEdit) {
        LOG_INFO("main", QStringLiteral("can not find up edit"));
        return;
    }
    // Filled in the other unit: the table is being filled again and drops
    // the edit, which must not be checked against limits in the new unit.
    if (lowEdit->property("mgdL").toBool() != ui->radioButton_mgdL->isChecked()) {
        LOG_INFO("main", QStringLiteral("unit changed"));
        return;
    }
    const float low = lowEdit->text().toFloat();
    const float up = upEdit->text().toFloat();

    // Read fresh from the database for the permitted limits and for the values to restore. All
    // four are converted to the shown unit below, because the typed numbers are in that unit.
    ReferenceRangeTable r;
    r.id = long(cells.at(0)->property("id").toLongLong());
    const QSqlError e = qx::dao::fetch_by_id(r);
    if (e.type() != QSqlError::NoError) {
        // Nothing to check against: Save reads the row again and refuses it.
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
        return;
    }
    const Decimals d = shownDecimals(r.subItemName, r.decPrecision);
    const float refLow = fibValueToShow(r.subItemName, r.lowwerReference);
    const float refUp = fibValueToShow(r.subItemName, r.upperReference);
    const float limLow = fibValueToShow(r.subItemName, r.lowwerLimit);
    const float limUp = fibValueToShow(r.subItemName, r.upperLimit);

    QString message;
    // Empty text has to be tested first, since toFloat turns it into 0. As an example, limits of
    // 0.5 and 8 g/L are 50 and 800 in mg/dL: bounds of 40 and 400 are in order, but 40 is below
    // 50, so the message names 50.
    if (lowEdit->text().isEmpty() || upEdit->text().isEmpty())
        message = QObject::tr("下限或上限输入不能为空");
    else if (atShown(low, d) >= atShown(up, d))
        message = QObject::tr("下限不能大于或等于上限");
    else if (atShown(low, d) < atShown(limLow, d))
        message = QObject::tr("下限不能小于XX").replace(QLatin1String("XX"), d.fixed(limLow));
    else if (atShown(up, d) > atShown(limUp, d))
        message = QObject::tr("上限不能大于XX").replace(QLatin1String("XX"), d.fixed(limUp));

    if (!message.isEmpty()) {
        // The fields are restored at once and the warning comes 100 ms later. The message is
        // captured by copy because the local is gone by then, and passing this as context cancels
        // the call if the page is destroyed.
        QTimer::singleShot(100, this, [this, message] {
            // Not over a page the operator has gone to.
            if (isVisible())
                DialogSingleton::getInstance()->showOkDlg(message, BaseDialog::WarningType, true, false);
        });
        lowEdit->setText(d.fixed(refLow));
        upEdit->setText(d.fixed(refUp));
        return;
    }
    // Brings the text to the row's decimals, so with two decimals "2" becomes "2.00".
    lowEdit->setText(d.fixed(low));
    upEdit->setText(d.fixed(up));
}

// Saves the rows now in the table. A row that cannot be read is skipped and makes the result
// false, but the other rows are still written.
bool PersonaliseWidget::saveRefRangeToDb()
{
    QList<QSharedPointer<ReferenceRangeTable>> list;
    bool ok = true;
    for (int i = 0; i < kRowsPerPage; ++i) {
        const QList<QLabel*> cells = ui->table_range->getTableRow(i);
        if (cells.size() < 4)
            break;
        QLineEdit* lowEdit = cells.at(2)->findChild<QLineEdit*>();
        QLineEdit* upEdit = cells.at(3)->findChild<QLineEdit*>();
        // Rows are filled from the top, so the first one without editors ends a short page.
        if (!lowEdit || !upEdit)
            break;
        auto r = QSharedPointer<ReferenceRangeTable>::create();
        r->id = long(cells.at(0)->property("id").toLongLong());
        // The record is read first so that the columns not edited here, such as the limits and the
        // precision, keep their values when it is written back.
        const QSqlError e = qx::dao::fetch_by_id(r);
        if (e.type() != QSqlError::NoError) {
            // A row that cannot be read is not written back from defaults.
            LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
            ok = false;
            continue;
        }
        // In the unit the editors show, not the one the file reads back.
        r->lowwerReference = fibValueToDb(r->subItemName, lowEdit->text().toFloat());
        r->upperReference = fibValueToDb(r->subItemName, upEdit->text().toFloat());
        list << r;
    }
    // True when the table holds no rows, false when there were rows but none could be read.
    if (list.isEmpty())
        return ok;
    const QSqlError e = qx::dao::update(list);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
        return false;
    }
    return ok;
}
