/*
 * Builds the search form and turns its fields into the five conditions of a search. setupUi()
 * creates the named widgets and retranslateUi() fills in their texts; the constructor then
 * connects the slots by object name and attaches icons and species keys. showEvent() blanks the
 * form, and on_pushButton_query_clicked() checks the date order and sends the conditions to
 * ResultCheckPage. The entry order of the two combo boxes is shared by the key table, the
 * translated lists and kBloodTypingEntry.
 */
#include "Widget/Review/querywidget.h"

#include "Config/AreaConfig.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Review/datelineedit.h"
#include "Widget/Review/resultqueryconditions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const char* const kTitleSheet = "font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;";
const char* const kLabelSheet = "font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 33px;";
const char* const kEditSheet = "background: #F5F5F5;\nborder: 1px solid #CCCCCC;\nborder-radius: 10px;\n"
                               "font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;";
const char* const kButtonSheet = "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\n"
                                 "font-weight: 400;";

// The species keys of the species entries, in entry order; the test entries
// carry no key: the results page matches their displayed text.
const char* const kSpeciesKeys[] = {"", "Cat", "Dog", "Horse", "Other"};
// Index of the blood typing entry in the tests list of retranslateUi(). It is the last one, so
// removing it shifts no other entry.
const int kBloodTypingEntry = 4;

QLabel* rowLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QString::fromLatin1(kLabelSheet));
    return l;
}

// Field must be a widget that can be built from its parent alone. Five fields of at least 56 px
// take 280 px of the 371 px high layoutWidget, which leaves 91 px for gaps and stretching.
template <typename Field>
Field* rowField(QWidget* parent, const char* name)
{
    auto* f = new Field(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setMinimumHeight(56);
    return f;
}

QComboBox* comboField(QWidget* parent, const char* name)
{
    auto* box = rowField<QComboBox>(parent, name);
    QFont font;
    font.setPointSize(16);
    box->setFont(font);
    // The blank entries are placeholders, since retranslateUi() only sets the texts of entries
    // that exist. Their number must not exceed that of kSpeciesKeys, which initFace() indexes by
    // entry.
    for (int i = 0; i < 5; ++i)
        box->addItem(QString());
    return box;
}

template <typename Edit>
Edit* editField(QWidget* parent, const char* name)
{
    auto* edit = rowField<Edit>(parent, name);
    edit->setStyleSheet(QString::fromLatin1(kEditSheet));
    return edit;
}

// The name decides which slot a press reaches: connectSlotsByName() pairs pushButton_query with
// on_pushButton_query_clicked().
IconButton* button(QWidget* page, const char* name, const QRect& geometry)
{
    auto* b = new IconButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setStyleSheet(QString::fromLatin1(kButtonSheet));
    return b;
}

} // namespace

void Ui_QueryWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("QueryWidget"));
    page->resize(800, 1064);

    label_6 = new QLabel(page);
    label_6->setObjectName(QStringLiteral("label_6"));
    label_6->setGeometry(90, 31, 611, 40);
    label_6->setStyleSheet(QString::fromLatin1(kTitleSheet));
    label_6->setAlignment(Qt::AlignCenter);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(90, 171, 611, 371);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    label = rowLabel(layoutWidget, "label");
    label->setMinimumWidth(150);
    comboBox_animalType = comboField(layoutWidget, "comboBox_animalType");
    label_3 = rowLabel(layoutWidget, "label_3");
    lineEdit_sampleNumber = editField<QLineEdit>(layoutWidget, "lineEdit_sampleNumber");
    label_2 = rowLabel(layoutWidget, "label_2");
    comboBox_detectType = comboField(layoutWidget, "comboBox_detectType");
    label_4 = rowLabel(layoutWidget, "label_4");
    lineEdit_startTime = editField<DateLineEdit>(layoutWidget, "lineEdit_startTime");
    label_5 = rowLabel(layoutWidget, "label_5");
    lineEdit_endTime = editField<DateLineEdit>(layoutWidget, "lineEdit_endTime");
    // The position in this list is the grid row, so moving a pair moves the caption and its field
    // together.
    const QList<QPair<QLabel*, QWidget*>> rows = {{label, comboBox_animalType},
                                                  {label_3, lineEdit_sampleNumber},
                                                  {label_2, comboBox_detectType},
                                                  {label_4, lineEdit_startTime},
                                                  {label_5, lineEdit_endTime}};
    for (int r = 0; r < rows.size(); ++r) {
        gridLayout->addWidget(rows.at(r).first, r, 0);
        gridLayout->addWidget(rows.at(r).second, r, 1);
    }
    // Spare width goes to the fields; the captions keep what they need, at least 150 px.
    gridLayout->setColumnStretch(1, 1);

    // QRect takes left, top, width and height: the back button ends 368 px from the left, 48 px
    // before the search button at 416.
    pushButton_back = button(page, "pushButton_back", QRect(144, 960, 224, 64));
    pushButton_query = button(page, "pushButton_query", QRect(416, 960, 224, 64));

    retranslateUi(page);
}

// Changes texts only, so a repeated call keeps the selection and the species keys. The two entry
// lists must stay in the order that kSpeciesKeys and kBloodTypingEntry rely on.
void Ui_QueryWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("QueryWidget", "Form"));
    label_6->setText(QCoreApplication::translate("QueryWidget", "查询"));
    label->setText(QCoreApplication::translate("QueryWidget", "动物种类"));
    label_3->setText(QCoreApplication::translate("QueryWidget", "样本编号"));
    label_2->setText(QCoreApplication::translate("QueryWidget", "检测项目"));
    label_4->setText(QCoreApplication::translate("QueryWidget", "开始时间"));
    label_5->setText(QCoreApplication::translate("QueryWidget", "结束时间"));
    const QStringList species = {QString(), QCoreApplication::translate("QueryWidget", "猫"),
                                 QCoreApplication::translate("QueryWidget", "狗"),
                                 QCoreApplication::translate("QueryWidget", "马"),
                                 QCoreApplication::translate("QueryWidget", "其它")};
    const QStringList tests = {QString(), QCoreApplication::translate("QueryWidget", "凝血一项"),
                               QCoreApplication::translate("QueryWidget", "凝血二项"),
                               QCoreApplication::translate("QueryWidget", "凝血四项"),
                               QCoreApplication::translate("QueryWidget", "血型检测")};
    for (int i = 0; i < comboBox_animalType->count() && i < species.size(); ++i)
        comboBox_animalType->setItemText(i, species.at(i));
    // Bounded by both counts, as initFace() can leave the test box with four entries while the
    // list has five.
    for (int i = 0; i < comboBox_detectType->count() && i < tests.size(); ++i)
        comboBox_detectType->setItemText(i, tests.at(i));
    pushButton_back->setText(QCoreApplication::translate("QueryWidget", "返回"));
    pushButton_query->setText(QCoreApplication::translate("QueryWidget", "查询"));
}

QueryWidget::QueryWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_QueryWidget)
{
    ui->setupUi(this);
    // Needs the object names given in setupUi(), so it cannot run earlier.
    QMetaObject::connectSlotsByName(this);
    initKbEvent();
    initFace();
    initComboBoxStyle();
    updateInputAlignment();
}

// Frees only the struct of pointers; the widgets are children of the page and go with it.
QueryWidget::~QueryWidget()
{
    delete ui;
}

void QueryWidget::initFace()
{
    ui->pushButton_query->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_query_normal.png"),
                                        QStringLiteral(":/Icon/Common/Button/pushButton_query_click.png"),
                                        QStringLiteral(":/Icon/Common/Button/pushButton_query_grey.png"),
                                        QCoreApplication::translate("QObject", "查询"));
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    // Stores a key that does not change with the language behind each displayed name: entry 1
    // shows the translated word for cat and carries "Cat".
    for (int i = 0; i < ui->comboBox_animalType->count(); ++i)
        ui->comboBox_animalType->setItemData(i, QString::fromLatin1(kSpeciesKeys[i]), Qt::UserRole);
    if (IsVarnelEdition())
        ui->comboBox_detectType->removeItem(kBloodTypingEntry);
}

// AlignAbsolute keeps the side chosen here; without it Qt would swap left and right in a field
// laid out right to left. The constructor, each show and a direction change all come through here.
void QueryWidget::updateInputAlignment()
{
    // Sample IDs and dates read left to right in every language; the text
    // sits on the reading side of the field.
    const Qt::Alignment side =
        Qt::AlignAbsolute | Qt::AlignVCenter | (LayoutDirectionHelper::IsRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    // The casts give the list one element type; a mix of QLineEdit* and DateLineEdit* would not
    // compile here.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui->lineEdit_sampleNumber),
                            static_cast<QLineEdit*>(ui->lineEdit_startTime),
                            static_cast<QLineEdit*>(ui->lineEdit_endTime)}) {
        LayoutDirectionHelper::SetLeftToRight(edit);
        edit->setAlignment(side);
        LayoutDirectionHelper::SetLeadingTextMargins(edit, 24, 0, 0, 0);
    }
}

void QueryWidget::showEvent(QShowEvent* event)
{
    ui->lineEdit_sampleNumber->clear();
    ui->lineEdit_startTime->clear();
    ui->lineEdit_endTime->clear();
    // Entry 0 is the blank one in both boxes, and a blank condition does not narrow the search.
    ui->comboBox_animalType->setCurrentIndex(0);
    ui->comboBox_detectType->setCurrentIndex(0);
    BaseWidget::showEvent(event);
    // Takes up the reading direction in force on this visit.
    updateInputAlignment();
}

void QueryWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}

void QueryWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateInputAlignment();
}

void QueryWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(ResultPage, QVariant());
}

// The dates are compared only when both are filled in and parse. Equal dates pass, giving a search
// over that one day; an end before the start brings up the warning and no search is sent.
void QueryWidget::on_pushButton_query_clicked()
{
    const QString start = ui->lineEdit_startTime->text();
    const QString end = ui->lineEdit_endTime->text();
    if (!start.isEmpty() && !end.isEmpty()) {
        const QString format = MultiLanguage::getInstance()->m_dateFormat;
        const QDate startDate = QDate::fromString(start, format);
        const QDate endDate = QDate::fromString(end, format);
        if (startDate.isValid() && endDate.isValid() && endDate < startDate) {
            DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "开始时间不能大于结束时间"),
                                                      BaseDialog::WarningType, true, true);
            return;
        }
    }
    ResultQueryConditions conditions;
    // The order is fixed, because the results page reads the entries by position. Species travels
    // as its key, the test as its displayed text. A search for cats with sample 12 sends "Cat",
    // "12" and three blanks.
    conditions << ui->comboBox_animalType->currentData(Qt::UserRole).toString()
               << ui->lineEdit_sampleNumber->text() << ui->comboBox_detectType->currentText() << start << end;
    emit sigSwithPage(ResultCheckPage, QVariant(conditions));
}
