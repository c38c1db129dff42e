/*
 * Shows stored self-check reports from the database, loading just the rows of the current page. A
 * refresh runs in a fixed order: clear the table, count the records to get the page count, query
 * the page, fill the cells, then update the page label and buttons. Showing the page and stepping
 * through it both go through this refresh, so m_curPage and m_pageCount are brought up to date
 * with the table each time. The remaining buttons only ask for another page.
 */
#include "Widget/SelfCheck/selfcheckresultwidget.h"

#include "Database/DeviceSelfCheckReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/RedefineWidget/RedefWidget/tablepaging.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

using namespace selfchecklist;

// The Form on the heap holds a copy of the pointers that build() returns. Its table is 8 x 88 =
// 704 pixels high, and the names given in build() must be in place before connectSlotsByName()
// looks for them.
SelfCheckResultWidget::SelfCheckResultWidget(QWidget* parent) : BaseWidget(parent), ui(new Form)
{
    setObjectName(QStringLiteral("SelfCheckResultWidget"));
    *ui = build(this, QStringLiteral("table_self_check"), kRowsPerPage * 88,
                QStringLiteral("pushButton_instrumentSelfCheck"));
    retranslateUi();
    initFace();
    QMetaObject::connectSlotsByName(this);
}

SelfCheckResultWidget::~SelfCheckResultWidget()
{
    // Frees only the struct of pointers; the widgets in it are children of the page and go with
    // it.
    delete ui;
}

void SelfCheckResultWidget::retranslateUi()
{
    ui->title->setText(tr("自检"));
    ui->back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                            QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                            QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), tr("返回"));
    ui->action->setIconAndQss(QStringLiteral(":/Icon/QC/pushButton_qualityControlTest_normal.png"),
                              QStringLiteral(":/Icon/QC/pushButton_qualityControlTest_click.png"),
                              QStringLiteral(":/Icon/QC/pushButton_qualityControlTest_grey.png"), tr("仪器自检"));
}

void SelfCheckResultWidget::initFace()
{
    TableFrame* table = ui->table;
    QFont font = table->cellFont;
    font.setPixelSize(24);
    table->cellFont = font;
    // Four widths are given for five columns. They add up to 580 of the table's 738 pixels, which
    // leaves 158 for the detail button.
    table->createTable(kRowsPerPage, 5, {100, 140, 200, 140});
    table->setTechnicalColumns({0, 2, 3});
    table->setRadiusType(20, 20, 0, 0);
    table->initCellStyleSheet(TableFrame::HalfType);
}

void SelfCheckResultWidget::getAllPage()
{
    // Counted anew on every refresh, because runs may have been stored since the last one. A
    // database error is logged and the paging still goes ahead with the count as it stands.
    long count = 0;
    const QSqlError e = qx::dao::count<DeviceSelfCheckReport>(count);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
    // The only place where m_pageCount gets its value, so it has to run before the paging buttons
    // are set.
    tablepaging::countPages(count, kRowsPerPage, m_curPage, m_pageCount);
}

QList<QSharedPointer<DeviceSelfCheckReport>> SelfCheckResultWidget::getPageResults(int page)
{
    qx::QxSqlQuery query(
        QStringLiteral("select * from DeviceSelfCheckReport ORDER BY selfCheckTime DESC LIMIT :limit OFFSET :offset"));
    query.bind(QStringLiteral(":limit"), kRowsPerPage);
    // Page 0 starts at offset 0 and page 2 at 16, which gives the 17th to 24th newest runs. A
    // negative page is read as page 0.
    query.bind(QStringLiteral(":offset"), qMax(0, page) * kRowsPerPage);
    LOG_INFO("main", QStringLiteral("query:") + query.query());
    QList<QSharedPointer<DeviceSelfCheckReport>> rows;
    const QSqlError e = qx::dao::execute_query(query, rows);
    // An error is only logged; the caller gets whatever rows were filled, and an empty list simply
    // leaves the table cleared.
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
    return rows;
}

void SelfCheckResultWidget::slotShowTableInfo()
{
    // Clearing the rows also removes the detail buttons of the last refresh.
    ui->table->clearTable(false);
    getAllPage();
    const QList<QSharedPointer<DeviceSelfCheckReport>> rows = getPageResults(m_curPage);
    LOG_INFO("main", QStringLiteral("resultCount:%1").arg(rows.size()));
    // The table has just kRowsPerPage rows. The early return leaves it empty and the page label
    // and buttons as they were.
    if (rows.size() > kRowsPerPage) {
        LOG_INFO("main", QStringLiteral("page result count error:%1").arg(rows.size()));
        return;
    }
    const MultiLanguage* lang = MultiLanguage::getInstance();
    for (int i = 0; i < rows.size(); ++i) {
        const DeviceSelfCheckReport& r = *rows.at(i);
        const QList<QLabel*> cells = ui->table->getTableRow(i);
        // The code below uses cells 0 to 4, so a row with fewer ends the filling.
        if (cells.size() < 5)
            break;
        // Numbers the row within the page, starting at 1 again on each page; it is not the
        // record's key.
        cells.at(0)->setText(QString::number(i + 1));
        QString kind;
        // A stored kind outside these three leaves the cell blank instead of stopping the list.
        switch (int(r.checkType)) {
        case DeviceSelfCheckReport::SelfCheckCard:
            kind = QCoreApplication::translate("QObject", "插卡自检");
            break;
        case DeviceSelfCheckReport::BootSelfCheck:
            kind = QCoreApplication::translate("QObject", "开机自检");
            break;
        case DeviceSelfCheckReport::TestSelfCheck:
            kind = QCoreApplication::translate("QObject", "测试自检");
            break;
        default:
            break;
        }
        cells.at(1)->setWordWrap(true);
        cells.at(1)->setText(kind);
        cells.at(2)->setText(r.selfCheckTime.date().toString(lang->m_dateFormat) + QLatin1Char('\n')
                             + r.selfCheckTime.time().toString(lang->m_timeFormat));
        cells.at(3)->setText(r.selfCheckResult ? QCoreApplication::translate("QObject", "成功")
                                               : QCoreApplication::translate("QObject", "失败"));

        // Created without a parent; adding it to the cell's layout below makes it a child of that
        // cell.
        auto* details = new IconButton;
        details->setObjectName(QStringLiteral("pushButton_details"));
        details->setFixedSize(48, 48);
        details->setIconAndQss(QStringLiteral(":/Icon/Common/Feedback/fault_normal.png"),
                               QStringLiteral(":/Icon/Common/Feedback/fault_click.png"),
                               QStringLiteral(":/Icon/Common/Feedback/fault_grey.png"), QString());
        // All detail buttons share one slot, so each carries its record's key along as a property,
        // which showResultDetails() reads back under the same name.
        details->setProperty("id", qlonglong(r.check_id));
        // Only a failed run can be tapped.
        details->setEnabled(!r.selfCheckResult);
        connect(details, &QAbstractButton::clicked, this, &SelfCheckResultWidget::showResultDetails);
        // A widget takes only one layout at a time, so this depends on the clearTable() call at
        // the top having emptied the cell.
        auto* box = new QHBoxLayout(cells.at(4));
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(details, 0, Qt::AlignCenter);
    }
    ui->table->filledRows = rows.size();
    showPageNumber();
    setPageButtonStatus();
}

void SelfCheckResultWidget::showResultDetails()
{
    // sender() is null when the slot is called directly and not through a signal; there is no key
    // to read then.
    const QObject* button = sender();
    if (!button)
        return;
    LOG_INFO("main", QStringLiteral("row id:%1").arg(button->property("id").toLongLong()));
}

void SelfCheckResultWidget::showPageNumber()
{
    showPage(*ui, m_curPage, m_pageCount);
}

void SelfCheckResultWidget::setPageButtonStatus()
{
    enablePaging(*ui, m_curPage, m_pageCount);
}

void SelfCheckResultWidget::on_pushButton_Previous_clicked()
{
    // At the first page nothing changes and no query is run; otherwise the whole refresh follows,
    // including a new count.
    if (stepPage(m_curPage, m_pageCount, -1))
        slotShowTableInfo();
}

void SelfCheckResultWidget::on_pushButton_Next_clicked()
{
    if (stepPage(m_curPage, m_pageCount, 1))
        slotShowTableInfo();
}

void SelfCheckResultWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(DailyMaintenancePage, QVariant());
}

void SelfCheckResultWidget::on_pushButton_instrumentSelfCheck_clicked()
{
    emit sigSwithPage(SelfCheckInsertCardPage, QVariant());
}

void SelfCheckResultWidget::showEvent(QShowEvent* event)
{
    // Leaves the database work to the event loop, so that the show event finishes first. The timer
    // is bound to the page and does not fire once the page is destroyed.
    QTimer::singleShot(10, this, &SelfCheckResultWidget::slotShowTableInfo);
    BaseWidget::showEvent(event);
}

void SelfCheckResultWidget::hideEvent(QHideEvent* event)
{
    // Drops the rows and their buttons but leaves m_curPage alone, so the next visit starts from
    // the page last viewed.
    ui->table->clearTable(false);
    BaseWidget::hideEvent(event);
}
