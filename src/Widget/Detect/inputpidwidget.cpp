/*
 * Collects the sample ID, the animal's details and its species, and writes them to the shared
 * sampleVar when Next passes its checks. Each show reloads the fields from that record and sends
 * the heat command, so the card warms while the user types. The species comes from a group of
 * radio tiles whose ids are the animal type values; initItemRadio decides which tiles may be
 * chosen, and getAnimalItemType applies the card's rules again when the choice is read. The
 * textChanged slots trim over-long input by setting the text again, which calls them once more. A
 * pulled card stops the heating and returns to the insert-card page.
 */
#include "Widget/Detect/inputpidwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "Widget/iconradio.h"
#include "log/Log.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// The length limits count QString units and are enforced in the textChanged slots, not by the line
// edits themselves.
constexpr int kPidMaxLength = 25;
constexpr int kNameMaxLength = 25;
// A second, tighter limit for names: it applies to what Config::chineseTextCount counts, within
// the 25 units allowed overall.
constexpr int kNameMaxChinese = 10;
constexpr int kAgeMaxLength = 3;
constexpr double kDimmedOpacity = 0.35;

const QString kWarningStyle = QStringLiteral("font-size: 18px;\nfont-weight: 400;\ncolor: #BE3731;");

} // namespace

// The page's form, built in code.
class Ui_InputPidWidget
{
public:
    // Null until setupUi has run. Qt parents own the widgets; this object merely points at them.
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    WarningLabel* label_imput_pw = nullptr;
    QLineEdit* lineEdit_pid = nullptr;
    QLabel* label_pid_warning = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* lineEdit_animalName = nullptr;
    QLabel* label_7 = nullptr;
    QComboBox* comboBox_sexual = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* lineEdit_animalAge = nullptr;
    QComboBox* comboBox_animalAge = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* label_itemName = nullptr;
    QLabel* label_11 = nullptr;
    QLabel* label_sampleType = nullptr;
    WarningLabel* label_imput_pw_2 = nullptr;
    QLabel* labelDetectProject_warning = nullptr;
    QWidget* widget_animalType = nullptr;
    IconButton* pushButton_next = nullptr;

    void setupUi(QWidget* page)
    {
        page->setObjectName(QStringLiteral("InputPidWidget"));
        page->resize(800, 1064);
        page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                           "background-color: transparent;\n}"));

        layoutWidget = new QWidget(page);
        layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
        layoutWidget->setGeometry(41, 53, 701, 475);
        gridLayout = new QGridLayout(layoutWidget);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(10);
        gridLayout->setContentsMargins(0, 0, 0, 0);

        // The three helpers below set the object name on each widget they make. For the line
        // edits, connectSlotsByName later depends on those names.
        auto caption = [&](const char* name) {
            auto* l = new QLabel(layoutWidget);
            l->setObjectName(QString::fromLatin1(name));
            l->setMinimumWidth(180);
            return l;
        };
        auto edit = [&](const char* name) {
            auto* e = new QLineEdit(layoutWidget);
            e->setObjectName(QString::fromLatin1(name));
            e->setMinimumHeight(56);
            return e;
        };
        // Warnings start hidden, and a hidden label takes no room in the grid, so the form moves
        // apart only when one is shown.
        auto warning = [&](const char* name) {
            auto* l = new QLabel(layoutWidget);
            l->setObjectName(QString::fromLatin1(name));
            l->setStyleSheet(kWarningStyle);
            l->hide();
            return l;
        };

        label_imput_pw = new WarningLabel(layoutWidget);
        label_imput_pw->setObjectName(QStringLiteral("label_imput_pw"));
        lineEdit_pid = edit("lineEdit_pid");
        gridLayout->addWidget(label_imput_pw, 0, 0);
        gridLayout->addWidget(lineEdit_pid, 0, 1);

        label_pid_warning = warning("label_pid_warning");
        gridLayout->addWidget(label_pid_warning, 1, 1);

        label_4 = caption("label_4");
        lineEdit_animalName = edit("lineEdit_animalName");
        gridLayout->addWidget(label_4, 2, 0);
        gridLayout->addWidget(lineEdit_animalName, 2, 1);

        label_7 = caption("label_7");
        comboBox_sexual = new QComboBox(layoutWidget);
        comboBox_sexual->setObjectName(QStringLiteral("comboBox_sexual"));
        comboBox_sexual->setMinimumHeight(56);
        // Adds four empty entries as places for retranslateUi, which sets texts by index;
        // setItemText does nothing for an index that does not exist. Keep the count in step with
        // the texts there.
        for (int i = 0; i < 4; ++i)
            comboBox_sexual->addItem(QString());
        gridLayout->addWidget(label_7, 3, 0);
        gridLayout->addWidget(comboBox_sexual, 3, 1);

        label_5 = caption("label_5");
        auto* ageRow = new QHBoxLayout();
        ageRow->setSpacing(10);
        lineEdit_animalAge = edit("lineEdit_animalAge");
        lineEdit_animalAge->setMaximumWidth(160);
        comboBox_animalAge = new QComboBox(layoutWidget);
        comboBox_animalAge->setObjectName(QStringLiteral("comboBox_animalAge"));
        comboBox_animalAge->setMinimumHeight(56);
        // As with the sex box, the number of entries must match the unit texts that retranslateUi
        // sets.
        for (int i = 0; i < 4; ++i)
            comboBox_animalAge->addItem(QString());
        ageRow->addWidget(lineEdit_animalAge);
        ageRow->addWidget(comboBox_animalAge);
        gridLayout->addWidget(label_5, 4, 0);
        gridLayout->addLayout(ageRow, 4, 1);

        label_9 = caption("label_9");
        label_itemName = caption("label_itemName");
        gridLayout->addWidget(label_9, 5, 0);
        gridLayout->addWidget(label_itemName, 5, 1);

        label_11 = caption("label_11");
        label_sampleType = caption("label_sampleType");
        gridLayout->addWidget(label_11, 6, 0);
        gridLayout->addWidget(label_sampleType, 6, 1);

        label_imput_pw_2 = new WarningLabel(layoutWidget);
        label_imput_pw_2->setObjectName(QStringLiteral("label_imput_pw_2"));
        gridLayout->addWidget(label_imput_pw_2, 7, 0, 1, 2);

        labelDetectProject_warning = warning("labelDetectProject_warning");
        gridLayout->addWidget(labelDetectProject_warning, 8, 0, 1, 2);
        gridLayout->setColumnStretch(1, 1);

        widget_animalType = new QWidget(page);
        widget_animalType->setObjectName(QStringLiteral("widget_animalType"));
        widget_animalType->setGeometry(40, 529, 701, 391);

        pushButton_next = new IconButton(page);
        pushButton_next->setObjectName(QStringLiteral("pushButton_next"));
        pushButton_next->setGeometry(280, 940, 240, 64);

        retranslateUi();
    }

    // Changes entry texts in place and so keeps the current selection of both boxes. It needs all
    // widgets and the empty box entries, which is why setupUi calls it last.
    void retranslateUi()
    {
        label_imput_pw->setText(QCoreApplication::translate("InputPidWidget", "样本编号"));
        label_pid_warning->setText(QCoreApplication::translate("InputPidWidget", "请输入样本编号"));
        label_4->setText(QCoreApplication::translate("InputPidWidget", "宠物昵称"));
        label_7->setText(QCoreApplication::translate("InputPidWidget", "宠物性别"));
        comboBox_sexual->setItemText(0, QCoreApplication::translate("InputPidWidget", "雄性"));
        comboBox_sexual->setItemText(1, QCoreApplication::translate("InputPidWidget", "雄性（已绝育）"));
        comboBox_sexual->setItemText(2, QCoreApplication::translate("InputPidWidget", "雌性"));
        comboBox_sexual->setItemText(3, QCoreApplication::translate("InputPidWidget", "雌性（已绝育）"));
        label_5->setText(QCoreApplication::translate("InputPidWidget", "宠物年龄"));
        comboBox_animalAge->setItemText(0, QCoreApplication::translate("InputPidWidget", "岁"));
        comboBox_animalAge->setItemText(1, QCoreApplication::translate("InputPidWidget", "月"));
        comboBox_animalAge->setItemText(2, QCoreApplication::translate("InputPidWidget", "周"));
        comboBox_animalAge->setItemText(3, QCoreApplication::translate("InputPidWidget", "天"));
        label_9->setText(QCoreApplication::translate("InputPidWidget", "检测项目:"));
        label_11->setText(QCoreApplication::translate("InputPidWidget", "样本类型:"));
        label_imput_pw_2->setText(QCoreApplication::translate("InputPidWidget", "动物种类"));
        labelDetectProject_warning->setText(QCoreApplication::translate("InputPidWidget", "请选择动物种类"));
    }
};

// The order matters: the form first, then the tiles that live in its widget_animalType, then the
// alignment of the finished widgets.
InputPidWidget::InputPidWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_InputPidWidget)
{
    ui->setupUi(this);
    initFace();
    itemRadioInit();
    initKbEvent();
    initComboBoxStyle();
    updateInputAlignment();
    // Links the on_<object>_<signal> slots by object name, so it must follow setupUi. Renaming a
    // widget or such a slot on one side only breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, SIGNAL(sigPullCard()), this,
            SLOT(slotPullCard()));
}

InputPidWidget::~InputPidWidget()
{
    delete ui;
}

void InputPidWidget::initFace()
{
    ui->pushButton_next->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_next_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_next_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_next_grey.png"), tr("下一步"));
    // Lets the user type digits only. The validator does not filter setText, so text set from code
    // is checked by the textChanged slot alone.
    ui->lineEdit_animalAge->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), ui->lineEdit_animalAge));
    // Gives the shared record its ID once, at construction. The show handlers then read it from
    // there and do not ask for a new number.
    TestVarSingleton::getInstance()->sampleVar.pid = Config::pidAutoNumber(QString(), 0);
}

// Builds one tile per table row and registers its radio under the species value, so that checkedId
// can be cast straight back to EAnimalType. The tile names matter too: getAnimalType recognises
// the species by them.
void InputPidWidget::itemRadioInit()
{
    struct Tile
    {
        int id;
        const char* name;
        const char* caption;
        const char* icon;
        int row;
        int column;
    };
    // QT_TR_NOOP only marks the captions for translation; the tr() call in the loop looks them up.
    const Tile tiles[] = {
        {ANIMAL_CAT, "radio_cat", QT_TR_NOOP("猫"), "cat", 0, 1},
        {ANIMAL_DOG, "radio_dog", QT_TR_NOOP("狗"), "dog", 0, 2},
        {ANIMAL_HORSE, "radio_horse", QT_TR_NOOP("马"), "horse", 1, 1},
        {ANIMAL_OTHER, "radio_other", QT_TR_NOOP("其它"), "other", 1, 2},
    };
    m_animalGroup = new QButtonGroup(this);
    // The radios sit in separate tiles, so the group is what makes them exclude each other.
    m_animalGroup->setExclusive(true);
    auto* grid = new QGridLayout(ui->widget_animalType);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(3, 1);
    for (const Tile& t : tiles) {
        auto* tile = new IconRadio(ui->widget_animalType);
        tile->setObjectName(QString::fromLatin1(t.name));
        tile->setFixedSize(337, 187);
        // The icon word completes the path: "cat" gives ":/Icon/Detect/catFour_true.png" for the
        // chosen state and "catFour_false.png" for the other.
        const QString base = QStringLiteral(":/Icon/Detect/%1Four_").arg(QLatin1String(t.icon));
        tile->setTextAndRadioIcon(tr(t.caption), base + QStringLiteral("true.png"), base + QStringLiteral("false.png"));
        grid->addWidget(tile, t.row, t.column);
        m_animalGroup->addButton(tile->getRadio(), t.id);
        m_animalRadios.insert(t.id, tile);
        // The effect is attached once but switched off; initItemRadio turns it on for tiles that
        // must look dimmed. The tile owns it.
        auto* effect = new QGraphicsOpacityEffect(tile);
        effect->setOpacity(1.0);
        effect->setEnabled(false);
        tile->setGraphicsEffect(effect);
        if (t.id == ANIMAL_HORSE)
            m_horseRadio = tile;
    }
    // The signal comes for the radio being switched off as well as for the one switched on; only
    // the latter is a choice that settles the warning.
    connect(m_animalGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked)
            return;
        LOG_INFO("main", QStringLiteral("Animal %1 Button clicked").arg(id));
        ui->labelDetectProject_warning->hide();
    });
    // No tile has this id, so the page starts without a chosen species unless the card itself
    // fixes one.
    initItemRadio(ANIMAL_UNKNOWN);
}

void InputPidWidget::showEvent(QShowEvent* event)
{
    LOG_INFO("main", QStringLiteral("InputPidWidget::showEvent"));
    pidNumbering();
    initInputInfo();
    updateInputAlignment();
    ui->label_pid_warning->hide();
    ui->labelDetectProject_warning->hide();
    // Sent on every show, also when the user comes back to the page. hideEvent sends no stop, so
    // heating carries on when Next leads to the heating page.
    ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.elecHeatStartCmd(1, 3750);
    BaseWidget::showEvent(event);
}

void InputPidWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}

void InputPidWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateInputAlignment();
}

// Puts the record's ID in the field and locks the field when the setting is 0; any other value
// leaves it editable.
void InputPidWidget::pidNumbering()
{
    const int numberType =
        Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("PidNumberType"), 0, AppPaths::settingsFile());
    ui->lineEdit_pid->setEnabled(numberType != 0);
    ui->lineEdit_pid->setText(TestVarSingleton::getInstance()->sampleVar.pid);
}

// Refills the form from sampleVar, dropping entries that Next has not stored. Each setText that
// changes a field also runs its textChanged slot, so stored values pass the same limits as typed
// ones.
void InputPidWidget::initInputInfo()
{
    ui->label_pid_warning->hide();
    ui->labelDetectProject_warning->hide();
    const SampleTestVar& var = TestVarSingleton::getInstance()->sampleVar;
    ui->lineEdit_pid->setText(var.pid);
    ui->label_itemName->setText(var.itemName);
    ui->label_sampleType->setText(var.sampleType);
    ui->lineEdit_animalName->setText(var.animalName);
    const int sex = ui->comboBox_sexual->findText(var.animalSexual);
    // findText gives -1 for a text that is not in the box; that case and an empty record both
    // select the first entry.
    ui->comboBox_sexual->setCurrentIndex(var.animalSexual.isEmpty() || sex < 0 ? 0 : sex);
    // Next stores the age as digits followed by the unit, such as "3岁", so the two parts are taken
    // apart for the field and the box. An unknown or absent unit selects index 0.
    ui->lineEdit_animalAge->setText(Config::retainDigits(var.animalAge));
    const int unit = ui->comboBox_animalAge->findText(Config::retainChars(var.animalAge));
    ui->comboBox_animalAge->setCurrentIndex(unit < 0 ? 0 : unit);
    initItemRadio(var.animalType);
}

// Counts the names between slashes and skips empty ones: "A/B" and "A//B" both give 2, an empty
// name gives 0.
int InputPidWidget::subItemCount(const QString& itemName)
{
    return itemName.split(QLatin1Char('/'), Qt::SkipEmptyParts).size();
}

// Resets the tiles for the current card and then selects a species. With cardType 2 the card
// decides: the type passed in is ignored, and only the card's own species stays enabled. Otherwise
// all tiles are enabled, with an extra rule for the horse, and the given type is selected if it
// may be chosen.
void InputPidWidget::initItemRadio(EAnimalType type)
{
    const SampleTestVar& var = TestVarSingleton::getInstance()->sampleVar;
    const bool bloodCard = var.cardType == 2;
    // Any project value other than BloodProjectDog counts as cat.
    const int cardSpecies = var.cardInfo.bloodTypeProject == BloodProjectDog ? ANIMAL_DOG : ANIMAL_CAT;
    const int wanted = bloodCard ? cardSpecies : int(type);

    for (auto it = m_animalRadios.constBegin(); it != m_animalRadios.constEnd(); ++it) {
        const bool enabled = !bloodCard || it.key() == cardSpecies;
        it.value()->setEnabled(enabled);
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(it.value()->graphicsEffect())) {
            effect->setOpacity(enabled ? 1.0 : kDimmedOpacity);
            // At full opacity the effect only costs an off-screen pass.
            effect->setEnabled(!enabled);
        }
    }

    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // radios are cleared. Without this the previous sample's species would stay selected.
    m_animalGroup->setExclusive(false);
    for (auto it = m_animalRadios.constBegin(); it != m_animalRadios.constEnd(); ++it) {
        QRadioButton* radio = it.value()->getRadio();
        radio->setChecked(false);
        radio->setEnabled(!bloodCard || it.key() == cardSpecies);
    }
    m_animalGroup->setExclusive(true);

    // The horse can be chosen for at most one sub-item: a list of two disables it, an empty list
    // or one entry does not. A failed lookup is only logged, and the list's size still decides.
    // Cards of type 2 skip this, as the loop above has already disabled the horse for them.
    if (!bloodCard) {
        QStringList items;
        if (!ResultInterface::getInstance()->getSubItemList(var.itemName, items))
            LOG_INFO("main", QStringLiteral("getSubItemList false"));
        m_horseRadio->setEnabled(items.size() <= 1);
    }

    if (IconRadio* tile = m_animalRadios.value(wanted)) {
        // Both are tested because the horse rule disables the radio but not its tile. A wanted
        // species that is disabled leaves nothing selected, so Next will ask for one.
        if (tile->isEnabled() && tile->getRadio()->isEnabled())
            tile->getRadio()->setChecked(true);
    }
}

// Gives the species that will be stored, or ANIMAL_UNKNOWN if there is no valid choice. For
// cardType 2 the answer comes from the card and the radios are not consulted.
EAnimalType InputPidWidget::getAnimalItemType()
{
    const SampleTestVar& var = TestVarSingleton::getInstance()->sampleVar;
    if (var.cardType == 2)
        return var.cardInfo.bloodTypeProject == BloodProjectDog ? ANIMAL_DOG : ANIMAL_CAT;
    const int id = m_animalGroup->checkedId();
    QAbstractButton* radio = m_animalGroup->checkedButton();
    // checkedId is -1 when nothing is selected. A radio that is checked but disabled also counts
    // as no choice.
    if (id < 0 || !radio || !radio->isEnabled())
        return ANIMAL_UNKNOWN;
    // Here the horse rule works on the item name itself, not on the list from ResultInterface:
    // "A/B" counts as two and rejects the horse.
    if (id == ANIMAL_HORSE && subItemCount(var.itemName) > 1)
        return ANIMAL_UNKNOWN;
    return EAnimalType(id);
}

// Reads the species from the object name of the first checked tile. Unlike getAnimalItemType it
// looks at neither the card nor the enabled state, so the two can differ.
int InputPidWidget::getAnimalType()
{
    // qAsConst keeps the loop from detaching, and so copying, the shared map.
    for (IconRadio* tile : qAsConst(m_animalRadios)) {
        if (!tile->getRadio()->isChecked())
            continue;
        const QString name = tile->objectName();
        LOG_INFO("main", QStringLiteral("objName:") + name);
        if (name.contains(QLatin1String("dog"), Qt::CaseInsensitive))
            return ANIMAL_DOG;
        if (name.contains(QLatin1String("cat"), Qt::CaseInsensitive))
            return ANIMAL_CAT;
        if (name.contains(QLatin1String("horse"), Qt::CaseInsensitive))
            return ANIMAL_HORSE;
        if (name.contains(QLatin1String("other"), Qt::CaseInsensitive))
            return ANIMAL_OTHER;
        return ANIMAL_UNKNOWN;
    }
    return ANIMAL_UNKNOWN;
}

// Stops at the first missing entry, so one call raises at most one warning. It hides none; the
// ID's text slot and the species toggle do that once the entry is made.
bool InputPidWidget::checkInput()
{
    if (ui->lineEdit_pid->text().isEmpty()) {
        ui->label_pid_warning->show();
        return false;
    }
    if (getAnimalItemType() == ANIMAL_UNKNOWN) {
        ui->labelDetectProject_warning->show();
        return false;
    }
    return true;
}

void InputPidWidget::on_pushButton_next_clicked()
{
    if (!checkInput())
        return;
    const QString pid = ui->lineEdit_pid->text();
    // Matches IDs made of zeros alone: "000" is refused, "010" passes. The expression is static,
    // so it is built once.
    static const QRegularExpression zeros(QStringLiteral("^0+$"));
    if (zeros.match(pid).hasMatch()) {
        DialogSingleton::getInstance()->showOkDlg(tr("样本编号输入错误，不能全部为0"), BaseDialog::WarningType, true,
                                                  true);
        return;
    }
    // The record is written only after all checks, so a refused entry leaves it unchanged. It must
    // be complete before the page switch, because the heating page reads it when shown.
    SampleTestVar& var = TestVarSingleton::getInstance()->sampleVar;
    var.pid = pid;
    var.animalName = ui->lineEdit_animalName->text();
    var.animalSexual = ui->comboBox_sexual->currentText();
    const QString age = ui->lineEdit_animalAge->text();
    // Without digits the age is stored as empty, so that the unit alone never appears as an age.
    var.animalAge = age.isEmpty() ? QString() : age + ui->comboBox_animalAge->currentText();
    var.animalType = getAnimalItemType();
    emit sigSwithPage(HeatingPage, QVariant());
}

void InputPidWidget::on_lineEdit_pid_textChanged(const QString& text)
{
    // Setting the cut text calls this slot again with 25 units, which is no longer too long. The
    // inner call deals with the warning, so the outer one returns.
    if (text.size() > kPidMaxLength) {
        ui->lineEdit_pid->setText(text.left(kPidMaxLength));
        return;
    }
    if (!text.isEmpty())
        ui->label_pid_warning->hide();
}

void InputPidWidget::on_lineEdit_animalName_textChanged(const QString& text)
{
    if (text.size() > kNameMaxLength) {
        ui->lineEdit_animalName->setText(text.left(kNameMaxLength));
        return;
    }
    // Takes one character off the end; the slot then runs again until the count fits, so 12
    // Chinese characters go to 11 and then 10. The cut is at the end even if the typing was in the
    // middle.
    if (Config::chineseTextCount(text) > kNameMaxChinese)
        ui->lineEdit_animalName->setText(text.left(text.size() - 1));
}

void InputPidWidget::on_lineEdit_animalAge_textChanged(const QString& text)
{
    // A leading zero clears the whole field, for "0" as well as "05". The slot then runs again
    // with empty text and does nothing.
    if (text.startsWith(QLatin1Char('0'))) {
        ui->lineEdit_animalAge->clear();
        return;
    }
    if (text.size() > kAgeMaxLength)
        ui->lineEdit_animalAge->setText(text.left(kAgeMaxLength));
}

void InputPidWidget::slotPullCard()
{
    // The signal arrives whichever page is open; only the visible one may act. Entries not yet
    // confirmed with Next are not stored on this path.
    if (!isVisible())
        return;
    ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.elecHeatStartCmd(2, 3750);
    emit sigSwithPage(InsertCardPage, QVariant());
}

// Runs at construction, on each show and on a change of layout direction. The ID and age fields
// are set left to right, yet their text sits on the side the interface language uses.
void InputPidWidget::updateInputAlignment()
{
    LayoutDirectionHelper::SetLeftToRight(ui->lineEdit_pid);
    LayoutDirectionHelper::SetLeftToRight(ui->lineEdit_animalAge);
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    for (QLineEdit* e : {ui->lineEdit_pid, ui->lineEdit_animalName, ui->lineEdit_animalAge})
        e->setAlignment(align);
    for (QLabel* l : {ui->label_itemName, ui->label_sampleType, ui->label_pid_warning, ui->labelDetectProject_warning})
        l->setAlignment(align);
    for (QComboBox* box : {ui->comboBox_sexual, ui->comboBox_animalAge}) {
        box->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // Each entry carries its own alignment as item data, so the loop needs the entries from
        // setupUi to be there already.
        for (int i = 0; i < box->count(); ++i)
            box->setItemData(i, int(align), Qt::TextAlignmentRole);
    }
}
