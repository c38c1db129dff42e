/*
 * Builds the QC query form in code and turns its input into page switches. The constructor creates
 * the widgets, connects the buttons by object name and gives them their icons; showing the page
 * resets the panel and hiding it clears the dates. Back leaves with an empty payload, while search
 * compares the two dates and then sends panel, start and end as one list of texts. These texts are
 * what the form displays, so they carry the current language and date format with them. The field
 * alignment follows the layout direction and is renewed on show and on a direction change.
 */
#include "Widget/QC/qcquerywidget.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Review/datelineedit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace {

const char* const kTitleSheet = "font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;";
const char* const kLabelSheet = "font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;";
const char* const kEditSheet = "background: #F5F5F5;\nborder: 1px solid #CCCCCC;\nborder-radius: 10px;";
const char* const kButtonSheet = "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\n"
                                 "font-weight: 400;";
// Shared by the loop that adds the entries and the array that names them. Raising it without
// adding a text gives a blank entry at the end; lowering it below the number of texts does not
// compile.
const int kProjectEntries = 4;

QLabel* rowLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QString::fromLatin1(kLabelSheet));
    l->setMinimumWidth(150);
    return l;
}

DateLineEdit* dateField(QWidget* parent, const char* name)
{
    auto* edit = new DateLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumHeight(56);
    edit->setStyleSheet(QString::fromLatin1(kEditSheet));
    return edit;
}

// The name has to match a slot of the form on_<name>_clicked, as the constructor connects the
// buttons through it.
IconButton* button(QWidget* page, const char* name, const QRect& geometry)
{
    auto* b = new IconButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setStyleSheet(QString::fromLatin1(kButtonSheet));
    return b;
}

} // namespace

void Ui_QCQueryWidget::setupUi(QWidget* page)
{
    // A name already given by the creator of the page is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("QCQueryWidget"));
    page->resize(800, 1064);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(90, 31, 611, 40);
    label->setStyleSheet(QString::fromLatin1(kTitleSheet));
    label->setAlignment(Qt::AlignCenter);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(90, 171, 611, 240);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    label_2 = rowLabel(layoutWidget, "label_2");
    comboBox_qualityControlProject = new QComboBox(layoutWidget);
    comboBox_qualityControlProject->setObjectName(QStringLiteral("comboBox_qualityControlProject"));
    comboBox_qualityControlProject->setMinimumHeight(56);
    // The entries are added blank because retranslateUi sets their texts by index, and setItemText
    // does nothing for an index that does not exist.
    for (int i = 0; i < kProjectEntries; ++i)
        comboBox_qualityControlProject->addItem(QString());
    label_4 = rowLabel(layoutWidget, "label_4");
    lineEdit_startTime = dateField(layoutWidget, "lineEdit_startTime");
    label_5 = rowLabel(layoutWidget, "label_5");
    lineEdit_endTime = dateField(layoutWidget, "lineEdit_endTime");
    gridLayout->addWidget(label_2, 0, 0);
    gridLayout->addWidget(comboBox_qualityControlProject, 0, 1);
    gridLayout->addWidget(label_4, 1, 0);
    gridLayout->addWidget(lineEdit_startTime, 1, 1);
    gridLayout->addWidget(label_5, 2, 0);
    gridLayout->addWidget(lineEdit_endTime, 2, 1);
    // The input column takes the spare width, while the captions keep their minimum of 150.
    gridLayout->setColumnStretch(1, 1);

    pushButton_back = button(page, "pushButton_back", QRect(144, 960, 224, 64));
    pushButton_query = button(page, "pushButton_query", QRect(416, 960, 224, 64));

    // This has to come last, since it writes through the label and combo box pointers set above.
    retranslateUi(page);
}

void Ui_QCQueryWidget::retranslateUi(QWidget* page)
{
    label->setText(QCoreApplication::translate("QCQueryWidget", "查询"));
    label_2->setText(QCoreApplication::translate("QCQueryWidget", "项目"));
    label_4->setText(QCoreApplication::translate("QCQueryWidget", "开始时间"));
    label_5->setText(QCoreApplication::translate("QCQueryWidget", "结束时间"));
    // The report is found by the entry's text as the current language
    // shows it.
    const QString projects[kProjectEntries] = {QString(), QCoreApplication::translate("QCQueryWidget", "凝血一项"),
                                               QCoreApplication::translate("QCQueryWidget", "凝血二项"),
                                               QCoreApplication::translate("QCQueryWidget", "凝血四项")};
    // Renaming the entries in place keeps the selected index, which clearing and refilling the box
    // would lose.
    for (int i = 0; i < kProjectEntries; ++i)
        comboBox_qualityControlProject->setItemText(i, projects[i]);
}

QCQueryWidget::QCQueryWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_QCQueryWidget)
{
    ui->setupUi(this);
    // This looks up children by object name, so it must follow setupUi. Renaming pushButton_query
    // in one place only would leave its slot unconnected without a compile error.
    QMetaObject::connectSlotsByName(this);
    initFace();
    initKbEvent();
    initComboBoxStyle();
    updateInputAlignment();
}

QCQueryWidget::~QCQueryWidget()
{
    // This frees only the struct of pointers. The widgets are children of the page and go with it.
    delete ui;
}

void QCQueryWidget::initFace()
{
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_query->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_query_normal.png"),
                                        QStringLiteral(":/Icon/Common/Button/pushButton_query_click.png"),
                                        QStringLiteral(":/Icon/Common/Button/pushButton_query_grey.png"),
                                        QCoreApplication::translate("QObject", "查询"));
}

void QCQueryWidget::updateInputAlignment()
{
    // Dates read left to right in every language; the text sits on the
    // reading side of the field.
    const Qt::Alignment side =
        Qt::AlignAbsolute | Qt::AlignVCenter | (LayoutDirectionHelper::IsRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    // AlignAbsolute keeps Qt from mirroring left and right on its own, so the side chosen above is
    // final for both fields.
    for (DateLineEdit* edit : {ui->lineEdit_startTime, ui->lineEdit_endTime}) {
        LayoutDirectionHelper::SetLeftToRight(edit);
        edit->setAlignment(side);
        LayoutDirectionHelper::SetLeadingTextMargins(edit, 24, 0, 0, 0);
    }
}

void QCQueryWidget::showEvent(QShowEvent* event)
{
    // Index 0 is the blank entry, which stands for any panel.
    ui->comboBox_qualityControlProject->setCurrentIndex(0);
    BaseWidget::showEvent(event);
    updateInputAlignment();
}

// Clearing here does not disturb a running search: on_pushButton_query_clicked copies both texts
// before it emits the page switch that may hide this page.
void QCQueryWidget::hideEvent(QHideEvent* event)
{
    ui->lineEdit_startTime->clear();
    ui->lineEdit_endTime->clear();
    BaseWidget::hideEvent(event);
}

void QCQueryWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateInputAlignment();
}

void QCQueryWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(QCResultPage, QVariant());
}

void QCQueryWidget::on_pushButton_query_clicked()
{
    const QString start = ui->lineEdit_startTime->text();
    const QString end = ui->lineEdit_endTime->text();
    // The order is checked only when both dates are given, so a range open at one end goes
    // straight through.
    if (!start.isEmpty() && !end.isEmpty()) {
        const QString format = MultiLanguage::getInstance()->m_dateFormat;
        // fromString returns an invalid date when the text does not fit the format; the comparison
        // below handles that case.
        const QDate startDate = QDate::fromString(start, format);
        const QDate endDate = QDate::fromString(end, format);
        // An unreadable date counts as earlier than every valid one.
        const bool endEarlier = endDate.isValid() ? startDate.isValid() && endDate < startDate : startDate.isValid();
        // With both dates readable, a start on the 10th and an end on the 9th of one month is
        // refused, and equal dates pass. A readable start with an unreadable end is refused too,
        // while an unreadable start passes whatever the end is.
        if (endEarlier) {
            DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "开始时间不能大于结束时间"),
                                                      BaseDialog::WarningType, true, true);
            // Returning without a page switch leaves the inputs in place to be corrected.
            return;
        }
    }
    // The list has three entries even when some are empty, in the order panel, start, end. The
    // results page tells a real set of conditions by that size, so an empty one must not be
    // dropped.
    emit sigSwithPage(QCqueryResultsPage,
                      QStringList{ui->comboBox_qualityControlProject->currentText(), start, end});
}
