/*
 * Lists the faults not yet solved, a page at a time, and offers the ways to clear them. Showing
 * the page schedules slotShowTableInfo, which empties the table, counts the faults, reads the
 * current page and then updates the page number and buttons. The paging buttons change m_curPage
 * and run the same refill, so the rows come from the database each time. The solve button either
 * asks for a reboot or moves on to the self-check card page, leaving a flag that the self-check
 * reads when it ends.
 */
#include "Widget/SelfCheck/selfcheckfaultwidget.h"

#include "Config/Config.h"
#include "Database/FaultInfoTable.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Util/Language/multilanguage.h"
#include "Util/result/errorcodeinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/RedefineWidget/RedefWidget/tablepaging.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

using namespace selfchecklist;

namespace {

// Binds the "not solved" value for both the count and the page read, so the SQL passed in must
// contain :isSolve. Sharing it keeps the total and the rows on the same condition.
qx::QxSqlQuery openFaults(const QString& sql)
{
    qx::QxSqlQuery query(sql);
    query.bind(QStringLiteral(":isSolve"), false);
    return query;
}

} // namespace

SelfCheckFaultWidget::SelfCheckFaultWidget(QWidget* parent) : BaseWidget(parent), ui(new Form)
{
    setObjectName(QStringLiteral("SelfCheckFaultWidget"));
    *ui = build(this, QStringLiteral("table_fault_code"), 64 + kRowsPerPage * 80, QStringLiteral("pushButton_solve"));
    // Writes through the pointers in ui, so it can only run once build has filled them.
    retranslateUi();
    initFace();
    // Finds the buttons by object name, so it must follow build; the name pushButton_solve given
    // there has to match on_pushButton_solve_clicked.
    QMetaObject::connectSlotsByName(this);
}

SelfCheckFaultWidget::~SelfCheckFaultWidget()
{
    delete ui;
}

void SelfCheckFaultWidget::retranslateUi()
{
    ui->title->setText(tr("故障信息"));
    ui->back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                            QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                            QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"), tr("返回"));
    ui->action->setIconAndQss(QStringLiteral(":/Icon/Common/clear_unpressed.png"),
                              QStringLiteral(":/Icon/Common/clear_pressed.png"),
                              QStringLiteral(":/Icon/Common/clear_unpressed.png"), tr("清除"));
}

void SelfCheckFaultWidget::initFace()
{
    TableFrame* table = ui->table;
    QFont font = table->cellFont;
    font.setPixelSize(24);
    table->cellFont = font;
    table->setTableHeader(64, {QCoreApplication::translate("QObject", "故障编号"),
                               QCoreApplication::translate("QObject", "故障描述"),
                               QCoreApplication::translate("QObject", "触发时间")});
    table->createTable(kRowsPerPage, 3, {160, 400, 160});
    // Marks the fault number and the time, columns 0 and 2, but not the description, which is
    // translated text.
    table->setTechnicalColumns({0, 2});
    table->setRadiusType(20, 20, 0, 0);
    table->initCellStyleSheet(TableFrame::HalfType);
}

// A failed count is only logged, and the paging is still worked out from the value count then
// holds.
void SelfCheckFaultWidget::getAllPage()
{
    long count = 0;
    const QSqlError e = qx::dao::count<FaultInfoTable>(count, openFaults(QStringLiteral("WHERE isSolve = :isSolve")));
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
    tablepaging::countPages(count, kRowsPerPage, m_curPage, m_pageCount);
}

QList<QSharedPointer<FaultInfoTable>> SelfCheckFaultWidget::getPageResults(int page)
{
    // The paging numbers travel as bound integers like every other value.
    qx::QxSqlQuery query =
        openFaults(QStringLiteral("WHERE isSolve = :isSolve ORDER BY occurTime DESC LIMIT :limit OFFSET :offset"));
    query.bind(QStringLiteral(":limit"), kRowsPerPage);
    // A negative page is read as page 0. With eight rows to a page, page 2 skips 16 rows and
    // returns the 17th to the 24th newest faults.
    query.bind(QStringLiteral(":offset"), qMax(0, page) * kRowsPerPage);
    LOG_INFO("main", QStringLiteral("query:") + query.query());
    QList<QSharedPointer<FaultInfoTable>> rows;
    const QSqlError e = qx::dao::fetch_by_query(query, rows);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
    // After a failed read the caller gets whatever rows hold, with no sign of the error but the
    // log entry.
    return rows;
}

void SelfCheckFaultWidget::slotShowTableInfo()
{
    ui->table->clearTable(false);
    // Counting comes before reading, so the page total is worked out anew on each refill, also
    // after faults were solved or added elsewhere.
    getAllPage();
    const QList<QSharedPointer<FaultInfoTable>> rows = getPageResults(m_curPage);
    LOG_INFO("main", QStringLiteral("faultCount:%1").arg(rows.size()));
    // More rows than the table has lines means the limit did not hold; the table then stays empty
    // and the page number and buttons are left as they were.
    if (rows.size() > kRowsPerPage) {
        LOG_INFO("main", QStringLiteral("page result count error:%1").arg(rows.size()));
        return;
    }
    const MultiLanguage* lang = MultiLanguage::getInstance();
    for (int i = 0; i < rows.size(); ++i) {
        const FaultInfoTable& f = *rows.at(i);
        const QList<QLabel*> cells = ui->table->getTableRow(i);
        if (cells.size() < 3)
            break;
        cells.at(0)->setText(f.faultCode);
        QLabel* desc = cells.at(1);
        desc->setWordWrap(true);
        QFont font = desc->font();
        // Text in other languages than Chinese gets the smaller 20 px font; the size is set on
        // each fill, so it follows a change of language.
        font.setPixelSize(lang->isChnLanguage() ? 24 : 20);
        desc->setFont(font);
        // The stored description serves as the key for the translation, so it is looked up at
        // display time in the language then in use. A text without a translation appears as
        // stored.
        desc->setText(QCoreApplication::translate("QObject", f.faultDesc.toUtf8().constData()));
        cells.at(2)->setText(f.occurTime.date().toString(lang->m_dateFormat) + QLatin1Char('\n')
                             + f.occurTime.time().toString(lang->m_timeFormat));
    }
    ui->table->filledRows = rows.size();
    showPageNumber();
    setPageButtonStatus();
}

void SelfCheckFaultWidget::showPageNumber()
{
    showPage(*ui, m_curPage, m_pageCount);
}

void SelfCheckFaultWidget::setPageButtonStatus()
{
    enablePaging(*ui, m_curPage, m_pageCount);
}

void SelfCheckFaultWidget::on_pushButton_Previous_clicked()
{
    // The table is refilled only when stepPage reports that the step was taken.
    if (stepPage(m_curPage, m_pageCount, -1))
        slotShowTableInfo();
}

void SelfCheckFaultWidget::on_pushButton_Next_clicked()
{
    if (stepPage(m_curPage, m_pageCount, 1))
        slotShowTableInfo();
}

void SelfCheckFaultWidget::on_pushButton_back_clicked()
{
    bool ok = false;
    // A parameter that is no number leads to page 0. The self-checking page is among those
    // replaced by daily maintenance, since showing it again would start another run.
    const int from = pageParam.toInt(&ok);
    const int n = ok ? from : 0;
    if (n == SelfCheckingPage || n == SelfCheckInsertCardPage || n == QCTestErrorPage)
        emit sigSwithPage(DailyMaintenancePage, QVariant());
    else
        emit sigSwithPage(n, QVariant());
}

void SelfCheckFaultWidget::on_pushButton_solve_clicked()
{
    const bool cardClear = ErrorCodeInterface::checkFaultCode(DeviceSelfCheckReport::SelfCheckCard);
    const bool bootClear = ErrorCodeInterface::checkFaultCode(DeviceSelfCheckReport::BootSelfCheck);
    const bool testClear = ErrorCodeInterface::checkFaultCode(DeviceSelfCheckReport::TestSelfCheck);
    // True from checkFaultCode means no open fault of that kind. A reboot is offered only when
    // boot faults alone are left; if a card or test fault is open too, the card run comes first.
    // Declining the question leaves the list on screen.
    if (cardClear && testClear && !bootClear) {
        if (DialogSingleton::getInstance()->showInfoDlg(
                QCoreApplication::translate("QObject", "仪器发生故障,请重启仪器清除故障?"),
                QCoreApplication::translate("QObject", "确定"), QCoreApplication::translate("QObject", "取消")))
            Config::reboot();
        return;
    }
    emit sigSwithPage(SelfCheckInsertCardPage, QVariant());
    // SelfCheckingWidget::checkStartFault reads this after the card run and, if boot faults
    // remain, asks for the reboot there.
    TestVarSingleton::getInstance()->fromFaultPage = true;
}

void SelfCheckFaultWidget::showEvent(QShowEvent* event)
{
    QTimer::singleShot(10, this, &SelfCheckFaultWidget::slotShowTableInfo);
    BaseWidget::showEvent(event);
}

void SelfCheckFaultWidget::hideEvent(QHideEvent* event)
{
    // Rows are dropped on hiding and read again on the next showing, but m_curPage is not reset,
    // so the list starts from the page number left here.
    ui->table->clearTable(false);
    BaseWidget::hideEvent(event);
}
