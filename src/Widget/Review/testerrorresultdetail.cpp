/*
 * Shows why a stored patient or QC result ended in an error, and leads back to the list it was
 * opened from. The page parameter carries an origin and a record id. On each showing, showResult
 * uses the origin to choose the table, reads the record and splits its text at the first colon
 * into a code line and a message. The Back handler reads the same origin again to choose the
 * target page, so both depend on the parameter staying unchanged while the page is up.
 */
#include "Widget/Review/testerrorresultdetail.h"

#include "Database/QCReport.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

namespace {

const char* const kTitleSheet = "font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;";
const char* const kLineSheet = "font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 36px;";

// The label gets the page as its parent, so Qt deletes it with the page and callers must not.
QLabel* centredLabel(QWidget* page, const char* name, const QRect& geometry, const char* sheet)
{
    auto* l = new QLabel(page);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setStyleSheet(QString::fromLatin1(sheet));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Origins of the page parameter: the QC lists name a QC record.
enum Origin { FromResultList = 0, FromQueryResults = 1, FromQCResultList = 2, FromQCQueryResults = 3 };

} // namespace

void Ui_TestErrorDetailWidget::setupUi(QWidget* page)
{
    // A name set before setupUi is kept; the default goes only to an unnamed page.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("TestErrorDetailWidget"));
    page->resize(800, 1064);

    label = centredLabel(page, "label", QRect(103, 50, 591, 40), kTitleSheet);
    label_icon = new QLabel(page);
    label_icon->setObjectName(QStringLiteral("label_icon"));
    label_icon->setGeometry(340, 346, 120, 114);
    label_icon->setFrameShape(QFrame::NoFrame);
    label_icon->setAlignment(Qt::AlignCenter);
    label_error = centredLabel(page, "label_error", QRect(204, 490, 391, 40), kLineSheet);
    label_information = centredLabel(page, "label_information", QRect(16, 546, 761, 40), kLineSheet);

    pushButton_Back = new IconButton(page);
    pushButton_Back->setObjectName(QStringLiteral("pushButton_Back"));
    pushButton_Back->setGeometry(280, 958, 240, 64);
    pushButton_Back->setStyleSheet(QStringLiteral(
        "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;"));

    retranslateUi(page);
}

void Ui_TestErrorDetailWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("Form"));
    label->setText(QCoreApplication::translate("TestErrorDetailWidget", "检测异常"));
    label_error->setText(QCoreApplication::translate("TestErrorDetailWidget", "错误代码:"));
    label_information->setText(QString());
    pushButton_Back->setText(QCoreApplication::translate("TestErrorDetailWidget", "返回"));
}

TestErrorDetailWidget::TestErrorDetailWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_TestErrorDetailWidget)
{
    ui->setupUi(this);
    // Matches on_pushButton_Back_clicked to the child named pushButton_Back, so it has to come
    // after setupUi has created and named the button.
    QMetaObject::connectSlotsByName(this);
    ui->pushButton_Back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->label_icon->setPixmap(QPixmap(QStringLiteral(":/Icon/Common/Feedback/error_icon_big.png")));
}

TestErrorDetailWidget::~TestErrorDetailWidget()
{
    // Frees only the struct of pointers; the widgets it points to are children of the page and go
    // with it.
    delete ui;
}

void TestErrorDetailWidget::showEvent(QShowEvent* event)
{
    // The labels are filled before the base handles the event, so an earlier record's text is
    // replaced on each showing that has a complete parameter.
    showResult();
    BaseWidget::showEvent(event);
}

void TestErrorDetailWidget::hideEvent(QHideEvent* event)
{
    BaseWidget::hideEvent(event);
}

void TestErrorDetailWidget::showResult()
{
    const QVariantList param = pageParam.toList();
    // Without both origin and id there is nothing to look up, and the labels keep what they held.
    if (param.size() < 2)
        return;
    const int origin = param.at(0).toInt();
    const int id = param.at(1).toInt();

    // A missing record, or a failing read, leaves the text empty.
    QString text;
    // Patient and QC records are separate types with their own ids, so the origin must settle
    // which one the id means: 2 and 3 read a QC record, any other value a patient report.
    if (origin == FromQCResultList || origin == FromQCQueryResults) {
        QCReport report;
        report.id = id;
        qx::dao::fetch_by_id(report);
        text = report.detectResult;
    } else {
        TestReport report;
        report.id = id;
        qx::dao::fetch_by_id(report);
        text = report.testResult;
    }

    // For "E002.1:text" the colon is at index 6, so the title gets "E002.1" and the message
    // "text". Later colons stay in the message. With no colon (-1) or one at the very start (0)
    // there is no code to show, and the whole text goes to the message line.
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon <= 0) {
        ui->label_error->clear();
        ui->label_information->setText(text);
        return;
    }
    LayoutDirectionHelper::SetLeftToRight(ui->label_error);
    ui->label_error->setText(LayoutDirectionHelper::FormatErrorCodeTitle(
        text.left(colon).trimmed(), QCoreApplication::translate("QObject", "错误代码:")));
    ui->label_information->setText(text.mid(colon + 1));
}

void TestErrorDetailWidget::on_pushButton_Back_clicked()
{
    const QVariantList param = pageParam.toList();
    if (param.size() < 2)
        return;
    switch (param.at(0).toInt()) {
    case FromResultList:
        // The 1 tells the review list to keep its page and row; an empty parameter or 0 would send
        // it back to the top.
        emit sigSwithPage(ResultPage, 1);
        break;
    case FromQueryResults:
        emit sigSwithPage(ResultCheckPage, QVariant());
        break;
    case FromQCResultList:
        emit sigSwithPage(QCResultPage, 1);
        break;
    default:
        emit sigSwithPage(QCqueryResultsPage, QVariant());
        break;
    }
}
