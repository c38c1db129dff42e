/*
 * Shows one QC report: four caption and value lines on top, a table of its sub-items below and a
 * single button. Name, geometry and button come from the Look, and captions and icons from the
 * page built on it, so several pages can share the layout. Such a page calls initView once to
 * create the table rows, then gets a report from fetchReport and hands it to showTestInfo and
 * showTableInfo. The table is put together from four text lists in the report that run in
 * parallel, one entry per sub-item.
 */
#include "Widget/QC/qcreportview.h"

#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Util/result/resultinterface.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace {

const char* const kTextSheet = "font-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;";

QLabel* newLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QString::fromLatin1(kTextSheet));
    return l;
}

} // namespace

void Ui_QCReportView::setupUi(QWidget* page, const Look& look)
{
    page->setObjectName(QString::fromLatin1(look.pageName));
    page->resize(800, 1064);

    label_11 = new QLabel(page);
    label_11->setObjectName(QStringLiteral("label_11"));
    label_11->setGeometry(look.titleRect);
    label_11->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_11->setAlignment(Qt::AlignCenter);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(look.headerRect);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    label = newLabel(layoutWidget, "label");
    label->setFixedWidth(200);
    label_2 = newLabel(layoutWidget, "label_2");
    label_3 = newLabel(layoutWidget, "label_3");
    label_6 = newLabel(layoutWidget, "label_6");
    label_qualityControlProject = newLabel(layoutWidget, "label_qualityControlProject");
    label_qualityControlLotNumber = newLabel(layoutWidget, "label_qualityControlLotNumber");
    label_qualityControlCardLotNumber = newLabel(layoutWidget, "label_qualityControlCardLotNumber");
    label_qualityControlDetectTime = newLabel(layoutWidget, "label_qualityControlDetectTime");
    // Captions and values are paired by index, row by row. setTexts lists the same four captions
    // in the same order, so both places have to change together.
    QLabel* captions[] = {label, label_2, label_3, label_6};
    QLabel* values[] = {label_qualityControlProject, label_qualityControlLotNumber,
                        label_qualityControlCardLotNumber, label_qualityControlDetectTime};
    for (int row = 0; row < 4; ++row) {
        captions[row]->setMinimumWidth(200);
        gridLayout->addWidget(captions[row], row, 0);
        gridLayout->addWidget(values[row], row, 1);
    }
    gridLayout->setColumnStretch(1, 1);

    table_qc = new TableFrame(page);
    table_qc->setObjectName(QStringLiteral("table_qc"));
    table_qc->setGeometry(40, 440, 721, 320);
    // The fixed width of 721 leaves room for the four columns of 178 that initView creates, 712 in
    // all.
    table_qc->setFixedSize(721, 320);
    table_qc->setStyleSheet(QStringLiteral("border: 1px solid #FFFFFF;"));
    table_qc->setFrameShape(QFrame::NoFrame);

    // The button's object name comes from the Look, and no signal is connected here; that is up to
    // the page that uses the view.
    button = new IconButton(page);
    button->setObjectName(QString::fromLatin1(look.buttonName));
    button->setGeometry(280, 940, 240, 64);

}

void Ui_QCReportView::setTexts(const QString& title, const QStringList& captions)
{
    label_11->setText(title);
    QLabel* labels[] = {label, label_2, label_3, label_6};
    // A short list leaves the remaining captions as they were, and entries past the fourth are
    // ignored.
    for (int i = 0; i < 4 && i < captions.size(); ++i)
        labels[i]->setText(captions.at(i));
}

QCReportView::QCReportView(QWidget* parent, const Ui_QCReportView::Look& look)
    : BaseWidget(parent), ui(new Ui_QCReportView)
{
    ui->setupUi(this, look);
    // Codes, lots and dates read the same in every language.
    LayoutDirectionHelper::SetLeftToRight(ui->label_qualityControlProject);
    LayoutDirectionHelper::SetLeftToRight(ui->label_qualityControlLotNumber);
    LayoutDirectionHelper::SetLeftToRight(ui->label_qualityControlCardLotNumber);
    LayoutDirectionHelper::SetLeftToRight(ui->label_qualityControlDetectTime);
    updateInfoTextAlignment();
}

QCReportView::~QCReportView()
{
    // The struct holds only pointers; the widgets themselves are destroyed as children of the
    // page.
    delete ui;
}

// Must run before showTableInfo, which writes into the rows created here. The caption of the third
// column is passed in because it differs by caller, while the other three are fixed.
void QCReportView::initView(const QString& buttonNormal, const QString& buttonClick, const QString& buttonGrey,
                            const QString& caption, const QString& rangeCaption)
{
    ui->button->setIconAndQss(buttonNormal, buttonClick, buttonGrey, caption);
    TableFrame* table = ui->table_qc;
    QFont font;
    font.setPixelSize(23);
    table->cellFont = font;
    table->setTableHeader(56, {QCoreApplication::translate("QObject", "项目"),
                               QCoreApplication::translate("QObject", "检测结果"), rangeCaption,
                               QCoreApplication::translate("QObject", "质控结果")});
    // The four rows match the limit in showTableInfo; a panel with more sub-items needs both
    // raised.
    table->createTable(4, 4, {178, 178, 178, 178});
    table->setTechnicalColumns({1, 2});
    table->initCellStyleSheet(TableFrame::HalfType);
}

// The result is never null, so callers can pass it straight on.
QSharedPointer<QCReport> QCReportView::fetchReport(int id)
{
    auto report = QSharedPointer<QCReport>::create();
    report->id = id;
    // After a failed read a fresh object replaces the old one, so that neither the requested id
    // nor a partly filled field survives.
    if (qx::dao::fetch_by_id(report).type() != QSqlError::NoError) {
        // Not reported: the view shows empty fields.
        report = QSharedPointer<QCReport>::create();
    }
    return report;
}

void QCReportView::showTestInfo(QSharedPointer<QCReport> report)
{
    if (!report)
        return;
    // The report stores the panel as a code, and the name to display is looked up from it.
    ui->label_qualityControlProject->setText(
        ResultInterface::getInstance()->getItemName(report->qualityControlDetectProject));
    ui->label_qualityControlLotNumber->setText(report->qualityControlLotNumber);
    ui->label_qualityControlCardLotNumber->setText(report->qualityControlCardLotNumber);
    const MultiLanguage* lang = MultiLanguage::getInstance();
    // Date and time formats are joined with a space. An invalid time, as in an empty report, gives
    // an empty text.
    ui->label_qualityControlDetectTime->setText(
        report->qualityControlDetectTime.toString(lang->m_dateFormat + QLatin1Char(' ') + lang->m_timeFormat));
    updateInfoTextAlignment();
}

void QCReportView::showTableInfo(QSharedPointer<QCReport> report)
{
    if (!report)
        return;
    // SkipEmptyParts swallows a trailing separator: "a;b;" gives two entries, not three. It also
    // drops an empty entry in the middle, so index i means the same sub-item in all four lists
    // only when each field is filled.
    const QStringList subItems = report->subItemName.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList results = report->detectResult.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList ranges = report->referenceRange.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList verdicts = report->QCResult.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const int n = subItems.size();
    // The sub-items set the length; longer lists are accepted and their surplus ignored. If one is
    // too short, the table keeps what it showed before, as it is cleared only further down. An
    // empty report has n = 0, passes this check and just empties the table.
    if (results.size() < n || ranges.size() < n || verdicts.size() < n) {
        LOG_INFO("main", QStringLiteral("resultValueList size:%1").arg(results.size()));
        LOG_INFO("main", QStringLiteral("refRangeList size:%1").arg(ranges.size()));
        LOG_INFO("main", QStringLiteral("qcResultList size:%1").arg(verdicts.size()));
        LOG_INFO("main", QStringLiteral("subItemList size:%1").arg(n));
        return;
    }
    TableFrame* table = ui->table_qc;
    table->clearTable(false);
    ResultInterface* results2 = ResultInterface::getInstance();
    // Declared outside the loop because its final value is the number of rows written.
    int row = 0;
    for (; row < n && row < 4; ++row) {
        const QList<QLabel*> cells = table->getTableRow(row);
        if (cells.size() < 4)
            break;
        const QString& sub = subItems.at(row);
        const QString shown = results2->resultConverOfUnit(sub, results.at(row));
        cells.at(0)->setText(sub);
        // The converted text is compared with the stored one to see whether a conversion took
        // place; if both are equal, the stored range is shown untouched.
        cells.at(1)->setText(shown);
        // A range changes unit exactly when its result did.
        cells.at(2)->setText(shown != results.at(row) ? results2->refConverOfUnit(sub, ranges.at(row))
                                                      : ranges.at(row));
        // Only the exact text "1" counts as passed; any other entry shows as failed.
        cells.at(3)->setText(verdicts.at(row) == QLatin1String("1") ? QCoreApplication::translate("QObject", "成功")
                                                                    : QCoreApplication::translate("QObject", "失败"));
    }
    // Two sub-items give 2 and six give 4, while stopping early at row 1 gives 1, so rows that
    // were not written are not counted.
    table->filledRows = row;
}

void QCReportView::updateInfoTextAlignment()
{
    if (!ui)
        return;
    // AlignAbsolute switches off Qt's own mirroring, so the side must be chosen here from the
    // current direction.
    const Qt::Alignment a = Qt::AlignAbsolute | Qt::AlignVCenter
                            | (LayoutDirectionHelper::IsRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    for (QLabel* l : {ui->label_qualityControlProject, ui->label_qualityControlLotNumber,
                      ui->label_qualityControlCardLotNumber, ui->label_qualityControlDetectTime})
        l->setAlignment(a);
}

// Because the alignment is absolute, the labels would stay on the old side after a direction
// change unless it is worked out again.
void QCReportView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateInfoTextAlignment();
}
