/*
 * Shows the control board's pump periods and LED brightness values. Each show starts a short
 * timer, after which showElecParam takes one copy of the parameters from the board link and writes
 * it into the fields. There is no refresh while the page stays open, so newer values appear at the
 * next show. Nothing here reads the fields back, so text typed into them reaches neither the board
 * nor a file.
 */
#include "Widget/Setting/mcuparamwidget.h"

#include "ElecBox/electhreadctrl.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// The macro only marks the texts for the translation tools; the lookup happens in retranslateUi
// with the same context. Index i belongs to LED i + 1, the same order as ledLabels and ledFields.
const char* const kLedCaptions[10] = {
    QT_TRANSLATE_NOOP("McuParamWidget", "LED1亮度"), QT_TRANSLATE_NOOP("McuParamWidget", "LED2亮度"),
    QT_TRANSLATE_NOOP("McuParamWidget", "LED3亮度"), QT_TRANSLATE_NOOP("McuParamWidget", "LED4亮度"),
    QT_TRANSLATE_NOOP("McuParamWidget", "LED5亮度"), QT_TRANSLATE_NOOP("McuParamWidget", "LED6亮度"),
    QT_TRANSLATE_NOOP("McuParamWidget", "LED7亮度"), QT_TRANSLATE_NOOP("McuParamWidget", "LED8亮度"),
    QT_TRANSLATE_NOOP("McuParamWidget", "LED9亮度"), QT_TRANSLATE_NOOP("McuParamWidget", "LED10亮度")};

// Used for pump and LED values alike. The object name is built by the caller, and the parent owns
// the field.
QLineEdit* valueField(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumHeight(40);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

// The minimum width also sets the width of the grid column the caption is placed in.
QLabel* caption(QWidget* parent, const QString& name, int minWidth)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(minWidth);
    return label;
}

// The top margin of 2ex makes room for the title, which is positioned from the margin's edge and
// so sits above the frame line's contents. Both group boxes use this sheet.
QString groupStyle()
{
    return QStringLiteral("QGroupBox {\nborder: 1px solid #666666;\nborder-radius: 5px;\nmargin-top: 2ex;\n}\n"
                          "QGroupBox::title {\nsubcontrol-origin: margin;\nsubcontrol-position: top center;\n"
                          "font-size: 20px;\nfont-weight: bold;\n}");
}

} // namespace

void Ui_McuParamWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("McuParamWidget"));
    page->resize(800, 1064);
    page->setStyleSheet(QStringLiteral("font-size: 20px;\ncolor: #4D4D4D;"));

    label_15 = new QLabel(page);
    label_15->setObjectName(QStringLiteral("label_15"));
    label_15->setGeometry(30, 30, 741, 40);
    label_15->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_15->setAlignment(Qt::AlignCenter);

    groupBox = new QGroupBox(page);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setGeometry(20, 110, 751, 171);
    groupBox->setStyleSheet(groupStyle());
    groupBox->setAlignment(Qt::AlignHCenter);
    // One font object serves both group boxes, so a change here affects the two alike.
    QFont bold = groupBox->font();
    bold.setBold(true);
    bold.setPixelSize(20);
    groupBox->setFont(bold);
    layoutWidget1 = new QWidget(groupBox);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    layoutWidget1->setGeometry(10, 50, 681, 88);
    gridLayout_pump = new QGridLayout(layoutWidget1);
    // The object name differs from the member name, here and for the LED grid, so a search by name
    // has to use gridLayout and gridLayout_2.
    gridLayout_pump->setObjectName(QStringLiteral("gridLayout"));
    gridLayout_pump->setContentsMargins(0, 0, 0, 0);
    label = caption(layoutWidget1, QStringLiteral("label"), 250);
    label_2 = caption(layoutWidget1, QStringLiteral("label_2"), 250);
    label_3 = caption(layoutWidget1, QStringLiteral("label_3"), 250);
    label_4 = caption(layoutWidget1, QStringLiteral("label_4"), 250);
    lineEdit_pump1_per = valueField(layoutWidget1, QStringLiteral("lineEdit_pump1_per"));
    lineEdit_pump2_per = valueField(layoutWidget1, QStringLiteral("lineEdit_pump2_per"));
    lineEdit_pump3_per = valueField(layoutWidget1, QStringLiteral("lineEdit_pump3_per"));
    lineEdit_pump4_per = valueField(layoutWidget1, QStringLiteral("lineEdit_pump4_per"));
    // Captions go into columns 0 and 2, their fields into 1 and 3, with pumps 1 and 2 in the upper
    // row and 3 and 4 in the lower.
    gridLayout_pump->addWidget(label, 0, 0);
    gridLayout_pump->addWidget(lineEdit_pump1_per, 0, 1);
    gridLayout_pump->addWidget(label_2, 0, 2);
    gridLayout_pump->addWidget(lineEdit_pump2_per, 0, 3);
    gridLayout_pump->addWidget(label_3, 1, 0);
    gridLayout_pump->addWidget(lineEdit_pump3_per, 1, 1);
    gridLayout_pump->addWidget(label_4, 1, 2);
    gridLayout_pump->addWidget(lineEdit_pump4_per, 1, 3);

    groupBox_2 = new QGroupBox(page);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setGeometry(20, 290, 751, 361);
    groupBox_2->setStyleSheet(groupStyle());
    groupBox_2->setAlignment(Qt::AlignHCenter);
    groupBox_2->setFont(bold);
    layoutWidget = new QWidget(groupBox_2);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(10, 50, 651, 291);
    gridLayout_led = new QGridLayout(layoutWidget);
    gridLayout_led->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_led->setContentsMargins(0, 0, 0, 0);
    // The captions are named label_5 to label_14, following on from the four pump captions and
    // ending just before label_15, the page title. The two captions of the first row get 200 as
    // minimum width, which is enough to widen both caption columns.
    for (int i = 0; i < 10; ++i) {
        // LEDs 1, 3, 5, 7, 9 on the left, 2, 4, 6, 8, 10 on the right.
        ledLabels[i] = caption(layoutWidget, QStringLiteral("label_%1").arg(5 + i), i < 2 ? 200 : 160);
        ledFields[i] = valueField(layoutWidget, QStringLiteral("lineEdit_led%1_light").arg(i + 1));
        ledFields[i]->setMaximumWidth(100);
        // i / 2 gives the row and i % 2 the side, doubled because each side takes two columns. For
        // LED 6, i is 5: row 2, caption in column 2 and field in column 3.
        gridLayout_led->addWidget(ledLabels[i], i / 2, (i % 2) * 2);
        gridLayout_led->addWidget(ledFields[i], i / 2, (i % 2) * 2 + 1);
    }

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(270, 940, 224, 64);
    pushButton_back->setStyleSheet(
        QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;"));

    // Runs last, since it writes to every caption created above.
    retranslateUi(page);
}

// Leaves out the Back button, whose text is set by setBackCaption; a language change needs both
// calls.
void Ui_McuParamWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("McuParamWidget", "Form"));
    label_15->setText(QCoreApplication::translate("McuParamWidget", "底层参数"));
    groupBox->setTitle(QCoreApplication::translate("McuParamWidget", "泵参数"));
    label->setText(QCoreApplication::translate("McuParamWidget", "泵1周期"));
    label_2->setText(QCoreApplication::translate("McuParamWidget", "泵2周期"));
    label_3->setText(QCoreApplication::translate("McuParamWidget", "泵3周期"));
    label_4->setText(QCoreApplication::translate("McuParamWidget", "泵4周期"));
    groupBox_2->setTitle(QCoreApplication::translate("McuParamWidget", "LED参数"));
    for (int i = 0; i < 10; ++i)
        ledLabels[i]->setText(QCoreApplication::translate("McuParamWidget", kLedCaptions[i]));
}

McuParamWidget::McuParamWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_McuParamWidget)
{
    ui->setupUi(this);
    // Needs the button that setupUi has just created.
    setBackCaption();
    QMetaObject::connectSlotsByName(this);
}

// The caption is handed over already translated, so the button has to be given it again after each
// language change. The pictures are passed along with it because one call sets them all.
void McuParamWidget::setBackCaption()
{
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
}

void McuParamWidget::changeEvent(QEvent* event)
{
    // Value fields are not touched here, so the numbers shown survive a change of language.
    if (event->type() == QEvent::LanguageChange && ui) {
        ui->retranslateUi(this);
        setBackCaption();
    }
    BaseWidget::changeEvent(event);
}

McuParamWidget::~McuParamWidget()
{
    delete ui;
}

void McuParamWidget::showEvent(QShowEvent* event)
{
    // Lets the show finish before the fields are filled; until then they keep the text of the
    // previous visit. Passing this as context cancels the call if the page is destroyed first.
    QTimer::singleShot(50, this, &McuParamWidget::showElecParam);
    BaseWidget::showEvent(event);
}

// Does not stop a pending fill: a page hidden within the 50 ms still gets its fields set.
void McuParamWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}

void McuParamWidget::showElecParam()
{
    LOG_INFO("main", QStringLiteral("showElecParam"));
    // One whole copy: never two replies mixed.
    const McuParamBlock block = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.getElecParam();
    // Dividing by 1000.0 keeps the fraction, and one decimal is shown: 1500 appears as 1.5 and
    // 12340 as 12.3. The decimal sign is a point in every language, because QString::number
    // ignores the locale.
    for (int i = 0; i < 4; ++i)
        ui->pumpField(i)->setText(QString::number(block.pumpOscPeriod[i] / 1000.0, 'f', 1));
    // Brightness is shown as the board's own number, without scaling.
    for (int i = 0; i < 10; ++i)
        ui->ledFields[i]->setText(QString::number(block.ledFbBrightness[i]));
}

void McuParamWidget::on_pushButton_back_clicked()
{
    // Returns to the advanced maintenance page, not to the settings page, and asks nothing because
    // this page has nothing to save.
    emit sigSwithPage(AdvancedMaintenancePage, QVariant());
}
