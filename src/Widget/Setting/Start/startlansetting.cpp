/*
 * Builds the language choice and puts a chosen language in force while the page is showing. The
 * constructor lays out the form, then initLanBtn reads the configuration number, switches to the
 * preselected language and makes one checkable button per offered code. From then on a checked
 * button runs onLanToggled, which records the language in StartSettingVar, switches MultiLanguage
 * and has initUI write the captions again. StartSettingVar::curLan is the shared record;
 * applyChosenLanguage brings MultiLanguage into line with it on a toggle, on Next and on each
 * showing.
 */
#include "Widget/Setting/Start/startlansetting.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/Start/startsettingvar.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The configuration number of the mainland Chinese instrument.
const char kChineseConfigType[] = "001-6000-00";

} // namespace

// Creates the widgets without visible captions; initUI writes those, because they must follow each
// language change. connectSlotsByName finds pushButton_next by its object name, so renaming it
// here would cut off on_pushButton_next_clicked.
void Ui_StartLanSetting::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("StartLanSetting"));
    page->resize(800, 1280);
    page->setStyleSheet(QString());

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 30, 781, 90);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);

    pushButton_next = new IconButton(page);
    pushButton_next->setObjectName(QStringLiteral("pushButton_next"));
    pushButton_next->setGeometry(253, 1130, 271, 64);
    pushButton_next->setStyleSheet(
        QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;"));

    widget_lan = new QWidget(page);
    widget_lan->setObjectName(QStringLiteral("widget_lan"));
    widget_lan->setGeometry(240, 140, 300, 841);

    retranslateUi(page);
}

void Ui_StartLanSetting::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("StartLanSetting", "Form"));
}

StartLanSetting::StartLanSetting(QWidget* parent) : QWidget(parent), ui(new Ui_StartLanSetting)
{
    lanGroup.setExclusive(true);
    ui->setupUi(this);
    LayoutDirectionHelper::Install(this);
    // The list of languages reads the same in every language.
    setLayoutDirection(Qt::LeftToRight);
    ui->widget_lan->setLayoutDirection(Qt::LeftToRight);
    QMetaObject::connectSlotsByName(this);
    initUI();
    initLanBtn();
}

StartLanSetting::~StartLanSetting()
{
    // The form object only holds pointers; the widgets are children of the page and are destroyed
    // with it.
    delete ui;
}

void StartLanSetting::initUI()
{
    // The page itself is fixed left to right and the button would inherit that, so it gets the
    // direction of the language in force by hand.
    ui->pushButton_next->setLayoutDirection(LayoutDirectionHelper::IsRightToLeft() ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
    ui->label->setText(tr("请选择一种语言"));
    ui->pushButton_next->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_next_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_next_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_next_grey.png"),
                                       tr("下一步"));
}

void StartLanSetting::initLanBtn()
{
    // Checking the preselected button below fires onLanToggled just as a press would. This flag
    // lets it record the choice but skip the switch and the captions, which are handled here once.
    bInitLanBtn = true;
    const QString configType = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("ConfigType"),
                                                   QString(), AppPaths::settingsFile());
    // A missing ConfigType reads as an empty string, which does not match, so the choice falls to
    // EN.
    const int preselected = configType == QLatin1String(kChineseConfigType) ? CHN : EN;
    StartSettingVar::GetInstance()->curLan = preselected;
    MultiLanguage* language = MultiLanguage::getInstance();
    if (language->m_curLan != preselected)
        language->switchLanguage(preselected);
    // The constructor's own initUI call ran before the switch above, so the captions are written
    // again.
    initUI();

    auto* layout = new QVBoxLayout(ui->widget_lan);
    const QString preselectedCode = lanTypeToString(preselected);
    for (const QString& code : language->getSelectLanguages()) {
        auto* button = new QPushButton(languageTypeToName(code), ui->widget_lan);
        button->setObjectName(code);
        button->setMinimumHeight(60);
        button->setLayoutDirection(Qt::LeftToRight);
        button->setCheckable(true);
        setButtonStyle(button);
        lanGroup.addButton(button);
        layout->addWidget(button);
        // Connected before setChecked, so that the preselected button also sets bLanSelected. If
        // the offered codes do not include the preselected one, no button is checked and Next asks
        // for a choice.
        connect(button, &QPushButton::toggled, this, [this, button](bool checked) { onLanToggled(button, checked); });
        if (code == preselectedCode)
            button->setChecked(true);
    }
    bInitLanBtn = false;
}

void StartLanSetting::setButtonStyle(QPushButton* button)
{
    // The checked rule comes after the pressed rule with equal weight, so a button in both states
    // keeps the checked colours.
    button->setStyleSheet(QStringLiteral(
        "QPushButton {outline: 0px; border: 1px solid #666666; border-radius: 10px; padding: 6px 12px;"
        " background-color: #F5F5F5; color: #333333; font-size: 28px; font-weight: 400; min-width: 80px;"
        " text-align: center;}"
        "QPushButton:pressed {outline: 0px; background-color: #DADADA;}"
        "QPushButton:checked {outline: 0px; background-color: #BE3731; color: white; border-color: #3A5FCD;}"
        "QPushButton:disabled {outline: 0px; background-color: #F0F0F0; color: #AAAAAA; border-color: #DDDDDD;}"));
}

void StartLanSetting::onLanToggled(QPushButton* button, bool checked)
{
    // The group is exclusive: choosing another button toggles two, the old one off and the new one
    // on. Only the second carries a choice.
    if (!checked)
        return;
    bLanSelected = true;
    LOG_INFO("main", QStringLiteral("Select lan:%1").arg(button->objectName()));
    StartSettingVar::GetInstance()->curLan = lanStringToType(button->objectName());
    if (bInitLanBtn)
        return;
    applyChosenLanguage();
    initUI();
}

void StartLanSetting::applyChosenLanguage()
{
    MultiLanguage* language = MultiLanguage::getInstance();
    const int chosen = StartSettingVar::GetInstance()->curLan;
    if (language->m_curLan != chosen)
        language->switchLanguage(chosen);
}

void StartLanSetting::on_pushButton_next_clicked()
{
    if (!bLanSelected) {
        // Fixed English: the operator may not read the language in force.
        ui->label->setText(QStringLiteral("Please select a language and then proceed to the next step"));
        return;
    }
    applyChosenLanguage();
    // Comes after the language switch, since the keyboard is rebuilt for the language in force.
    GlobalKeyboard::GetInstance()->initKeyBoard();
    emit sigPageSw(0);
}

void StartLanSetting::showEvent(QShowEvent* event)
{
    // The language goes first: tr() in initUI looks the texts up in whatever language is in force
    // at that moment.
    applyChosenLanguage();
    initUI();
    QWidget::showEvent(event);
}
