/*
 * Shows stored QC runs as a paged table and handles paging, selection, the jump to a run's details
 * and its deletion. Every refresh goes through slotShowTableInfo: it clears the table, has the
 * derived page recount its records, fetches the current page and fills it row by row. The report
 * id travels as a property on the widgets, and the detail and delete slots read it back to reach
 * the database. A derived page has to call initFace before the first refresh, because the table's
 * rows are created there.
 */
#include "Widget/QC/qcreporttablewidget.h"

#include "Config/Config.h"
#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Util/file/csvfile.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/RedefineWidget/RedefWidget/tablepaging.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const char* const kTitleSheet = "font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;";
const char* const kButtonSheet = "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;";

// The paging row is laid out by hand without gaps: the left button covers 30 to 150, the page
// label 150 to 646, and the right button starts at 646. A change of the width 120 has to be
// carried over to the other two.
IconButton* pageButton(QWidget* page, const char* name, int x)
{
    auto* b = new IconButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 874, 120, 56);
    b->setMinimumHeight(56);
    b->setMaximumHeight(56);
    b->setAutoDefault(false);
    return b;
}

} // namespace

void Ui_QCReportTableWidget::setupUi(QWidget* page)
{
    page->resize(800, 1064);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(90, 16, 620, 48);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromLatin1(kTitleSheet));

    table_qc = new TableFrame(page);
    table_qc->setObjectName(QStringLiteral("table_qc"));
    table_qc->setGeometry(30, 80, 738, 784);
    table_qc->setMinimumSize(738, 784);
    table_qc->setMaximumSize(738, 784);
    table_qc->setStyleSheet(QStringLiteral("border: 1px solid #FFFFFF;"));
    table_qc->setFrameShape(QFrame::StyledPanel);
    table_qc->setFrameShadow(QFrame::Raised);

    pushButton_Previous = pageButton(page, "pushButton_Previous", 30);

    label_Page = new QLabel(page);
    label_Page->setObjectName(QStringLiteral("label_Page"));
    label_Page->setGeometry(150, 874, 496, 56);
    label_Page->setFrameShape(QFrame::Box);
    label_Page->setAlignment(Qt::AlignCenter);
    label_Page->setStyleSheet(
        QStringLiteral("font-size: 20px;\nfont-weight: 400;\ncolor: #4D4D4D;\nborder: 1px solid #CCCCCC;"));

    pushButton_Next = pageButton(page, "pushButton_Next", 646);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(31, 963, 737, 66);
    horizontalLayout = new QHBoxLayout(layoutWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(20);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
}

// The button is only created and placed here; connecting it and giving it icons is left to the
// caller.
IconButton* Ui_QCReportTableWidget::addButton(const char* name)
{
    auto* b = new IconButton(layoutWidget);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(166, 64);
    b->setStyleSheet(QString::fromLatin1(kButtonSheet));
    horizontalLayout->addWidget(b);
    return b;
}

QCReportTableWidget::QCReportTableWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_QCReportTableWidget)
{
    ui->setupUi(this);
    // These two are connected explicitly although their names fit Qt's automatic scheme. A derived
    // page that also runs connectSlotsByName on itself would connect them twice, and one click
    // would call the slot twice.
    connect(ui->pushButton_Previous, &QPushButton::clicked, this, &QCReportTableWidget::on_pushButton_Previous_clicked);
    connect(ui->pushButton_Next, &QPushButton::clicked, this, &QCReportTableWidget::on_pushButton_Next_clicked);
}

QCReportTableWidget::~QCReportTableWidget()
{
    // Only the struct of pointers is freed here; the widgets belong to the page as its children.
    delete ui;
}

void QCReportTableWidget::initFace()
{
    ui->pushButton_Previous->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_left_normal.png"),
                                           QStringLiteral(":/Icon/Common/Paging/page_left_click.png"),
                                           QStringLiteral(":/Icon/Common/Paging/page_left_grey.png"), QString());
    ui->pushButton_Next->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_right_normal.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_right_click.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_right_grey.png"), QString());

    TableFrame* table = ui->table_qc;
    QFont font;
    font.setPixelSize(24);
    table->cellFont = font;
    table->setTableHeader(64, {QCoreApplication::translate("QObject", "序号"), QCoreApplication::translate("QObject", "项目"),
                               QCoreApplication::translate("QObject", "检测时间"),
                               QCoreApplication::translate("QObject", "质控结果"),
                               QCoreApplication::translate("QObject", "详细信息")});
    // The widths add up to 700, which fits the frame's fixed 738. The five columns must agree with
    // the header texts above and the cell indexes in showRow.
    table->createTable(kRowsPerPage, 5, {100, 200, 150, 140, 110});
    table->setTechnicalColumns({0, 2, 3});
    table->setRadiusType(20, 20, 0, 0);
    table->initCellStyleSheet(TableFrame::HalfType);
    connect(table, &TableFrame::sigClickCell, this, &QCReportTableWidget::slotClickCell);
}

QString QCReportTableWidget::projectText(const QCReport& r)
{
    // A stored short name wins; the full name is cut down only when there is none.
    if (!r.qualityControlDetectProjectShortName.isEmpty())
        return r.qualityControlDetectProjectShortName;
    QString text = r.qualityControlDetectProject;
    // The longer names must come before their own beginnings. Removing "APTT/PT" first would turn
    // "APTT/PT/Fib/TT" into "/Fib/TT", which no later entry matches. A name that consists of the
    // panel alone ends up empty.
    for (const char* panel : {"APTT/PT/Fib/TT", "APTT/PT", "aPTT/PT/FIB/TT", "aPTT/PT"})
        text.remove(QLatin1String(panel), Qt::CaseSensitive);
    return text.simplified();
}

// A failed run gives "_Failed_", fourteen digits and ".csv". The serial is left out because the
// report is matched by verdict and time.
QString QCReportTableWidget::csvNameFragment(const QCReport& r)
{
    // The run's file is "QC_<serial>_<Pass|Failed>_<yyyyMMddHHmmss>.csv",
    // written with the verdict and the time that the report keeps.
    return QLatin1Char('_') + QLatin1String(r.qualityControlDetectExperimentResult ? "Pass" : "Failed")
           + QLatin1Char('_') + r.qualityControlDetectTime.toString(QStringLiteral("yyyyMMddHHmmss"))
           + QLatin1String(".csv");
}

void QCReportTableWidget::setPageCount(long count)
{
    tablepaging::countPages(count, kRowsPerPage, m_currentPage, m_pageCount);
}

void QCReportTableWidget::showPageNumber()
{
    ui->label_Page->setText(tablepaging::pageText(m_currentPage, m_pageCount));
}

void QCReportTableWidget::setPageButtonStatus()
{
    // Pages count from 0. With no records m_pageCount is 0 and both buttons are disabled, since 0
    // < -1 is false.
    ui->pushButton_Previous->setEnabled(m_currentPage > 0);
    ui->pushButton_Next->setEnabled(m_currentPage < m_pageCount - 1);
}

// The gate wraps the whole fill, and refreshOnce asks it after each row whether another refresh
// was requested meanwhile.
void QCReportTableWidget::slotShowTableInfo()
{
    m_refill.run([this] { refreshOnce(); });
}

void QCReportTableWidget::refreshOnce()
{
    ui->table_qc->clearTable(false);
    // The recount must come before the fetch, because it can move m_currentPage. With 21 runs and
    // page index 2 shown, deleting the last one leaves two pages, so the index goes back to 0 and
    // that page is fetched.
    getAllPage();
    const QList<QSharedPointer<QCReport>> reports = getPageResults(m_currentPage);
    const int n = reports.size();
    LOG_INFO("main", QStringLiteral("resultCount:%1").arg(n));
    // More than ten reports break the contract of getPageResults. The table then stays cleared,
    // and the page text and buttons keep their former state.
    if (n > kRowsPerPage) {
        LOG_INFO("main", QStringLiteral("page result count error:%1").arg(n));
        return;
    }
    for (int i = 0; i < n; ++i) {
        // A null entry leaves its row unfilled but keeps its place, so later reports do not move
        // up.
        if (reports.at(i))
            showRow(i, *reports.at(i));
        Config::msSleep(1);
        // A fill overtaken by a newer request stops here and skips the selection, page text and
        // buttons below, which would describe an outdated page.
        if (m_refill.againAsked())
            return;
    }
    ui->table_qc->filledRows = n;
    // The selection is restored by position, not by report: after a delete it falls on whichever
    // run moved into that row.
    ui->table_qc->setRowSelected(m_selectedRow);
    showPageNumber();
    setPageButtonStatus();
}

void QCReportTableWidget::showRow(int row, const QCReport& r)
{
    const QList<QLabel*> cells = ui->table_qc->getTableRow(row);
    if (cells.size() < 5)
        return;
    const int id = int(r.id);

    // on_pushButton_delete_clicked reads the id from this first cell, so the property must stay on
    // column 0.
    cells.at(0)->setProperty("id", id);
    // The numbering runs on across pages: row 4 of page index 2 shows 2 * 10 + 4 + 1 = 25.
    cells.at(0)->setText(QString::number(m_currentPage * kRowsPerPage + row + 1));
    cells.at(1)->setText(projectText(r));
    const MultiLanguage* lang = MultiLanguage::getInstance();
    cells.at(2)->setText(r.qualityControlDetectTime.date().toString(lang->m_dateFormat) + QLatin1Char('\n')
                         + r.qualityControlDetectTime.time().toString(lang->m_timeFormat));
    cells.at(3)->setText(r.qualityControlDetectExperimentResult ? QCoreApplication::translate("QObject", "成功")
                                                                : QCoreApplication::translate("QObject", "失败"));

    // A new button and layout are made on each fill. A widget takes only one layout, so this
    // relies on the clearing at the start of refreshOnce.
    auto* details = new IconButton(cells.at(4));
    details->setFixedSize(48, 48);
    details->setIconAndQss(QStringLiteral(":/Icon/Common/Feedback/fault_normal.png"),
                           QStringLiteral(":/Icon/Common/Feedback/fault_click.png"),
                           QStringLiteral(":/Icon/Common/Feedback/fault_grey.png"), QString());
    // showResultDetails finds its report through this property of the clicked button.
    details->setProperty("id", id);
    connect(details, &QPushButton::clicked, this, &QCReportTableWidget::showResultDetails);
    auto* box = new QHBoxLayout(cells.at(4));
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(details, 0, Qt::AlignCenter);
}

void QCReportTableWidget::slotClickCell(int row, int col)
{
    m_selectedRow = row;
    LOG_INFO("main", QStringLiteral("click result table row:%1 col:%2").arg(row).arg(col));
}

void QCReportTableWidget::showResultDetails()
{
    // Without a sender, or with one that has no "id" property, the id becomes 0.
    const int id = sender() ? sender()->property("id").toInt() : 0;
    LOG_INFO("main", QStringLiteral("row id:%1").arg(id));
    QCReport report;
    report.id = id;
    // A report that cannot be read keeps its empty texts: the QC detail
    // page deals with a missing one.
    qx::dao::fetch_by_id(report);
    // One "E0" anywhere in the joined results is enough to choose the error page. Both pages
    // expect the origin first and the id second. An unread report has empty results and so goes to
    // the QC detail page.
    if (report.detectResult.contains(QLatin1String("E0"), Qt::CaseSensitive))
        emit sigSwithPage(TestErrorDetailPage, QVariantList{errorDetailOrigin(), id});
    else
        emit sigSwithPage(QCResultDetailPage, QVariantList{detailOrigin(), id});
}

void QCReportTableWidget::on_pushButton_Previous_clicked()
{
    // The busy flag drops clicks on this button that arrive while its own fill is still running.
    // It does not hold back the other button; such a request goes through the refill gate.
    if (m_previousBusy || m_currentPage <= 0)
        return;
    m_selectedRow = 0;
    --m_currentPage;
    m_previousBusy = true;
    slotShowTableInfo();
    m_previousBusy = false;
}

void QCReportTableWidget::on_pushButton_Next_clicked()
{
    // With no pages the limit is -1, so the index can never leave 0.
    if (m_nextBusy || m_currentPage >= m_pageCount - 1)
        return;
    m_selectedRow = 0;
    ++m_currentPage;
    m_nextBusy = true;
    slotShowTableInfo();
    m_nextBusy = false;
}

void QCReportTableWidget::on_pushButton_delete_clicked()
{
    const TableFrame* table = ui->table_qc;
    // The table counts its header in the selected grid row. With one header row, grid row 3 is
    // data row 2; a negative value means that nothing is selected.
    const int row = table->selectedGridRow() < 0 ? -1 : table->selectedGridRow() - table->headerRows();
    LOG_INFO("main", QStringLiteral("curRow:%1").arg(row));
    // A selected header row comes out negative as well and is refused like no selection.
    if (row < 0 || row >= kRowsPerPage) {
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "选中检测数据后再删除"),
                                                  BaseDialog::WarningType, true, true);
        return;
    }
    if (!DialogSingleton::getInstance()->showInfoDlg(QCoreApplication::translate("QObject", "请确认是否删除"),
                                                     QCoreApplication::translate("QObject", "确定"),
                                                     QCoreApplication::translate("QObject", "取消")))
        return;
    const QList<QLabel*> cells = ui->table_qc->getTableRow(row);
    if (cells.isEmpty())
        return;
    QCReport report;
    report.id = cells.first()->property("id").toInt();
    // The report must be read before it is deleted, since the file name is built from its time and
    // verdict. The record is deleted even when this read fails; only the file is then left alone.
    const bool read = qx::dao::fetch_by_id(report).type() == QSqlError::NoError;
    qx::dao::delete_by_id(report);
    // Without the stored time and verdict no file can be told as this run's.
    if (read && report.qualityControlDetectTime.isValid())
        CsvFile::getInstance()->delCsvFile(CsvFile::qcRoot(), csvNameFragment(report), false);
    // The refill recounts the records, so the page count and the page index follow the deletion.
    slotShowTableInfo();
}

// Only the rows are dropped. The page index and the selected row stay, so the next refresh comes
// back to the same position.
void QCReportTableWidget::hideEvent(QHideEvent* event)
{
    ui->table_qc->clearTable(false);
    BaseWidget::hideEvent(event);
}
