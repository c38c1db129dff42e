/*
 * Shows stored test reports a page at a time in a fixed table, with paging buttons, four action
 * buttons and a page total. A refill starts in slotShowTableInfo, which runs refreshOnce: the
 * subclass gives its conditions through recordSet, a count of them starts on a pool thread, and
 * readPage fetches the rows. Pages are found by the sort key of their first and last rows, not by
 * an offset, so m_first and m_last must belong to the page in m_keysPage, while m_curPage is the
 * page asked for. The count comes back later through slotCounted and changes only the page total,
 * never the rows.
 */
#include "Widget/Review/resulttablewidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Lis/listhread.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/itemwidget.h"
#include "Widget/RedefineWidget/RedefWidget/resultlabel.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/RedefineWidget/RedefWidget/tablepaging.h"
#include "log/Log.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

const char* const kButtonSheet = "border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;";
const char* const kExpiredNormal = ":/Icon/Common/expired_normal.png";
const char* const kExpiredClicked = ":/Icon/Common/expired_clicked.png";

// The order normal, clicked, grey is what setButtons counts on when it takes the icons three at a
// time.
QStringList iconsOf(const char* name)
{
    const QString base = QStringLiteral(":/Icon/Common/Button/pushButton_%1_").arg(QLatin1String(name));
    return {base + QStringLiteral("normal.png"), base + QStringLiteral("click.png"), base + QStringLiteral("grey.png")};
}

// Same three states in the same order as iconsOf, written out because these names do not follow
// its pattern.
QStringList uploadIcons()
{
    return {QStringLiteral(":/Icon/Review/lis_upload.png"), QStringLiteral(":/Icon/Review/lis_upload_down.png"),
            QStringLiteral(":/Icon/Review/lis_upload_gray.png")};
}

// The object name must be the one in the on_..._clicked slot, as connectSlotsByName joins the two
// by it.
IconButton* pageButton(QWidget* page, const char* name, int x)
{
    auto* b = new IconButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 874, 120, 56);
    b->setMinimumHeight(56);
    b->setMaximumHeight(56);
    return b;
}

void warn(const QString& text)
{
    DialogSingleton::getInstance()->showOkDlg(text, BaseDialog::WarningType, true, true);
}

// The lists' ordering; the review index (visible, testEndDT DESC) holds its
// rows in it, key after key within one end time, reports without an end
// time last.
const char* const kNewestFirst = " ORDER BY testEndDT DESC, id";

// One stretch of the ordering a page read walks: its bound and the order it
// is walked in; each is a seek. The bound goes before the record set's own
// conditions: of two bounds on the end time the database seeks by the first
// (a query's date range would otherwise be walked down to the page). The
// reports without an end time are found through the end-time index first:
// beside a date range the database would walk the range for them.
struct Stretch
{
    // Plain condition text without a leading AND, or empty for no bound. With noEndTime set it is
    // pasted after "IS NULL" and so has to begin with " AND " itself.
    const char* bound;
    const char* order;
    // Reads only reports whose end time is null; the order may then use pageRow, a name that
    // exists only in that form of the query.
    bool noEndTime = false;
};

// Builds the SQL for one stretch from the record set's conditions. The set must hold conditions
// only, since the order and the limit are appended behind it. For example the set "WHERE a = :a"
// with the bound "testEndDT < :pageEnd" becomes "WHERE testEndDT < :pageEnd AND (a = :a)", then
// the order and " LIMIT n".
QString stretchText(const QString& set, const Stretch& s, int limit)
{
    static const QLatin1String where("WHERE ");
    QString text;
    if (s.noEndTime) {
        // The inner select yields ids only, renamed to pageRow so that a bare id in the set's
        // conditions still means TestReport.id. In SQLite a CROSS JOIN keeps its left side as the
        // outer loop, so these few ids drive the read.
        text = QStringLiteral("SELECT TestReport.* FROM (SELECT id AS pageRow FROM TestReport WHERE testEndDT IS NULL%1) "
                              "CROSS JOIN TestReport ON TestReport.id = pageRow %2")
                   .arg(QLatin1String(s.bound), set);
    } else if (*s.bound && set.startsWith(where)) {
        // The brackets keep an OR among the set's conditions from reaching around the bound.
        text = where + QLatin1String(s.bound) + QStringLiteral(" AND (") + set.mid(where.size()) + QLatin1Char(')');
    } else {
        // With an empty bound the set is used unchanged. Otherwise the bound is joined by AND,
        // which needs a condition in front of it.
        text = set + (*s.bound ? QStringLiteral(" AND ") + QLatin1String(s.bound) : QString());
    }
    return text + QLatin1String(s.order) + QStringLiteral(" LIMIT %1").arg(limit);
}

} // namespace

// Lays the page out by fixed coordinates for 800 by 1064; only the four action buttons sit in a
// layout. Everything is parented to the page, which therefore owns it. The object names are part
// of the behaviour, because the click slots are found by them.
void Ui_ResultTableWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ResultTableWidget"));
    page->resize(800, 1064);

    table_result = new TableFrame(page);
    table_result->setObjectName(QStringLiteral("table_result"));
    table_result->setGeometry(30, 10, 738, 864);
    table_result->setMinimumSize(738, 864);
    table_result->setMaximumSize(736, 864);
    table_result->setStyleSheet(QStringLiteral("border: 1px solid #FFFFFF;"));
    table_result->setFrameShape(QFrame::StyledPanel);
    table_result->setFrameShadow(QFrame::Raised);

    pushButton_Previous = pageButton(page, "pushButton_Previous", 30);

    label_Page = new QLabel(page);
    label_Page->setObjectName(QStringLiteral("label_Page"));
    label_Page->setGeometry(150, 874, 496, 56);
    label_Page->setMinimumHeight(56);
    label_Page->setMaximumHeight(56);
    label_Page->setFrameShape(QFrame::Box);
    label_Page->setAlignment(Qt::AlignCenter);
    label_Page->setStyleSheet(
        QStringLiteral("font-size: 20px;\nfont-weight: 400;\ncolor: #4D4D4D;\nborder: 1px solid #CCCCCC;"));

    pushButton_Next = pageButton(page, "pushButton_Next", 646);
    pushButton_Next->setAutoDefault(false);

    layoutWidget = new QWidget(page);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(31, 963, 731, 66);
    horizontalLayout = new QHBoxLayout(layoutWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(20);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // Addresses of the member pointers, so that the loop can store each new button in its field.
    // The first pass makes "pushButton_btn1" and puts it in pushButton_btn1.
    IconButton** buttons[] = {&pushButton_btn1, &pushButton_btn2, &pushButton_btn3, &pushButton_btn4};
    for (int i = 0; i < 4; ++i) {
        auto* b = new IconButton(layoutWidget);
        b->setObjectName(QStringLiteral("pushButton_btn%1").arg(i + 1));
        b->setMinimumSize(166, 64);
        b->setStyleSheet(QString::fromLatin1(kButtonSheet));
        horizontalLayout->addWidget(b);
        *buttons[i] = b;
    }

    retranslateUi(page);
}

// These captions are placeholders until initBtn1 or initBtn2 hands the buttons their icons and
// captions.
void Ui_ResultTableWidget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("ResultTableWidget", "Form"));
    pushButton_btn1->setText(QCoreApplication::translate("ResultTableWidget", "按键1"));
    pushButton_btn2->setText(QCoreApplication::translate("ResultTableWidget", "按键2"));
    pushButton_btn3->setText(QCoreApplication::translate("ResultTableWidget", "按键3"));
    pushButton_btn4->setText(QCoreApplication::translate("ResultTableWidget", "按键4"));
}

// The widgets have to exist before anything else here: connecting by name, the layout direction
// and initFace all reach into ui.
ResultTableWidget::ResultTableWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_ResultTableWidget)
{
    ui->setupUi(this);
    // Looks for children by object name, so it must follow setupUi. While this constructor runs
    // the object's meta-object is still that of ResultTableWidget, so only slots declared up to
    // this class are found; a subclass takes part by overriding them.
    QMetaObject::connectSlotsByName(this);
    // The buttons' order mirrors through their own box layout.
    ui->layoutWidget->setProperty("_tq310OwnChildLayout", true);
    updateButtonLayoutDirection();
    initFace();
    ui->pushButton_btn4->setVisible(
        Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("LisEn"), true, AppPaths::settingsFile()));

    // The page is the context: the LIS link reports from its own thread.
    connect(LisThread::getInstance(), &LisThread::sigSendEnd, this, &ResultTableWidget::slotSendEnd);
    // The watcher lives in the page's thread, so slotCounted runs there and may use the page's
    // fields without a lock.
    connect(&m_counting, &QFutureWatcher<qint64>::finished, this, &ResultTableWidget::slotCounted);
}

// Frees the struct of pointers only; the widgets are children of the page and go with it.
ResultTableWidget::~ResultTableWidget()
{
    delete ui;
}

void ResultTableWidget::initFace()
{
    ui->pushButton_Previous->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_left_normal.png"),
                                           QStringLiteral(":/Icon/Common/Paging/page_left_click.png"),
                                           QStringLiteral(":/Icon/Common/Paging/page_left_grey.png"), QString());
    ui->pushButton_Next->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_right_normal.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_right_click.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_right_grey.png"), QString());

    TableFrame* table = ui->table_result;
    QFont font;
    font.setPixelSize(24);
    table->cellFont = font;
    table->setTableHeader(64, {tr("样本编号"), tr("检测项目"), tr("检测结果"), tr("检测时间")});
    table->createTable(kRowsPerPage, 4, {120, 150, 320, 160});
    table->setTechnicalColumns({0, 2, 3});
    table->setRadiusType(10, 10, 0, 0);
    table->initCellStyleSheet(TableFrame::HalfType);
    connect(table, &TableFrame::sigClickCell, this, &ResultTableWidget::slotClickCell);
}

// Takes twelve icon paths and four captions, both in button order. Button i uses the paths 3i to
// 3i + 2, so the third button (i = 2) gets 6, 7 and 8. Shorter lists would be read past their end.
void ResultTableWidget::setButtons(const QStringList& icons, const QStringList& captions)
{
    updateButtonLayoutDirection();
    IconButton* buttons[] = {ui->pushButton_btn1, ui->pushButton_btn2, ui->pushButton_btn3, ui->pushButton_btn4};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setIconAndQss(icons.at(3 * i), icons.at(3 * i + 1), icons.at(3 * i + 2), captions.at(i));
}

// The order delete, query, details, upload has to match what the subclass does in its btn1 to btn4
// click handlers.
void ResultTableWidget::initBtn1()
{
    setButtons(iconsOf("delete") + iconsOf("query") + iconsOf("details") + uploadIcons(),
               {QCoreApplication::translate("QObject", "删除"), QCoreApplication::translate("QObject", "查询"),
                QCoreApplication::translate("QObject", "详细信息"), QCoreApplication::translate("QObject", "上传LIS")});
}

// As initBtn1, but with Back first, which moves delete to the second button; the click handlers
// must follow the same order.
void ResultTableWidget::initBtn2()
{
    setButtons(iconsOf("back") + iconsOf("delete") + iconsOf("details") + uploadIcons(),
               {QCoreApplication::translate("QObject", "返回"), QCoreApplication::translate("QObject", "删除"),
                QCoreApplication::translate("QObject", "详细信息"), QCoreApplication::translate("QObject", "上传LIS")});
}

void ResultTableWidget::clearTable()
{
    ui->table_result->clearTable(false);
}

void ResultTableWidget::setBtnEnable1(bool enable)
{
    ui->pushButton_btn1->setEnabled(enable);
    setBtnEnable2(enable);
}

// Leaves the first button as it is. In the set of initBtn2 that is Back, which needs no row to
// work on.
void ResultTableWidget::setBtnEnable2(bool enable)
{
    ui->pushButton_btn2->setEnabled(enable);
    ui->pushButton_btn3->setEnabled(enable);
    ui->pushButton_btn4->setEnabled(enable);
}

void ResultTableWidget::showPageNumber()
{
    ui->label_Page->setText(tablepaging::pageText(m_curPage, m_pageCount));
}

// Next depends on the extra row that readPage fetched, not on the total, so paging works while a
// count is still running or has failed.
void ResultTableWidget::setPageButtonStatus()
{
    ui->pushButton_Previous->setEnabled(m_curPage > 0);
    ui->pushButton_Next->setEnabled(m_hasRows && m_hasNext);
}

// To be called when the conditions change. The raised generation makes slotCounted drop a count
// still running for the old conditions, and -1 marks the total as unknown, which showCount turns
// into 0 pages.
void ResultTableWidget::newRecordSet()
{
    ++m_setGeneration;
    m_count = -1;
}

// Makes the given key stand for the whole page, so the next read of that page takes the Move::Here
// way and starts with this key included. With a key that is not valid, getPageResults starts at
// the top and walks forward to the page instead.
void ResultTableWidget::placeAt(int page, const RowKey& first)
{
    m_curPage = page;
    m_curRow = 0;
    m_keysPage = page;
    m_first = first;
    m_last = first;
}

// Reads the end time as the database stores it, without a detour over a date type, because the
// bounds compare against that stored value. A null end time stays null and is still a valid key;
// valid is false only if the row could not be read.
ResultTableWidget::RowKey ResultTableWidget::keyOf(qlonglong id)
{
    RowKey key;
    QSqlQuery q(qx::QxSqlDatabase::getDatabase());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT testEndDT FROM TestReport WHERE id = ?"));
    q.addBindValue(id);
    if (q.exec() && q.next()) {
        key.end = q.value(0);
        key.id = id;
        key.valid = true;
    }
    return key;
}

// Lets one count run at a time. Requests made meanwhile only replace m_countSet, so three
// refreshes during one count lead to a single further count, with the latest conditions.
void ResultTableWidget::getAllPage()
{
    qx::QxSqlQuery set;
    if (!recordSet(set))
        return;
    m_countSet = set;
    m_countAgain = true;
    if (!m_countOut)
        startCount();
}

// Clears the repeat request before starting, so that one arriving during the count is noticed
// again in slotCounted. The generation kept here tells which conditions the result belongs to.
void ResultTableWidget::startCount()
{
    m_countAgain = false;
    m_countOut = true;
    m_countGeneration = m_setGeneration;
    // The pool thread works on this copy; m_countSet may be replaced while it runs.
    const qx::QxSqlQuery set = m_countSet;
    // The pool thread's own connection; a page gone meanwhile takes its
    // watcher along, and the count is dropped.
    m_counting.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [set]() -> qint64 {
        long n = 0;
        const QSqlError e = qx::dao::count<TestReport>(n, set);
        if (e.type() != QSqlError::NoError) {
            LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
            // The same value newRecordSet uses for an unknown total, so a failed count simply
            // shows no pages.
            return -1;
        }
        return n;
    }));
}

// Takes the result only if the conditions are still the ones it was started for. m_countOut is
// cleared before a repeat starts, since startCount sets it again for the new run.
void ResultTableWidget::slotCounted()
{
    const qint64 n = m_counting.result();
    m_countOut = false;
    if (m_countGeneration == m_setGeneration) {
        m_count = n;
        showCount();
    }
    if (m_countAgain)
        startCount();
}

// Rounds the total up to whole pages: with 7 rows a page, 15 reports would make (15 + 6) / 7 = 3.
// Called at the end of a refill and again when the count arrives, so it has to work with either
// one first.
void ResultTableWidget::showCount()
{
    if (m_count >= 0)
        LOG_INFO("main", QStringLiteral("allCount:%1").arg(m_count));
    // The pages the count makes, but never fewer than the rows read show:
    // a count taken before a store or a delete elsewhere is one behind.
    int pages = m_count > 0 ? int((m_count + kRowsPerPage - 1) / kRowsPerPage) : 0;
    // m_curPage counts from 0. On page 2 with rows to follow there are at least 2 + 2 = 4 pages,
    // even if an older count says 3; without a next page, at least 3.
    if (m_hasRows && pages > 0)
        pages = qMax(pages, m_curPage + (m_hasNext ? 2 : 1));
    m_pageCount = m_hasRows ? pages : 0;
    LOG_INFO("main", QStringLiteral("m_pageCount:%1").arg(m_pageCount));
    showPageNumber();
    setPageButtonStatus();
}

// Chooses the cheapest way to a page from the keys at hand. With m_keysPage at 3, the pages 2, 3
// and 4 each take one read from m_first or m_last, while 1 or 5 is reached from the top. The page
// really reached is left in m_keysPage, which can differ from the one asked for.
QList<QSharedPointer<TestReport>> ResultTableWidget::getPageResults(int page)
{
    qx::QxSqlQuery set;
    if (!recordSet(set))
        return {};
    QList<QSharedPointer<TestReport>> rows;
    if (page <= 0 || !m_first.valid || page > m_keysPage + 1 || page < m_keysPage - 1) {
        // The top, and from there a page at a time to a page further off
        // (no page of the lists asks for one; a caller may).
        rows = readPage(set, Move::Top);
        // Ends early when the rows run out, so m_keysPage may stay below the page asked for.
        while (m_keysPage < page && m_hasNext)
            rows = readPage(set, Move::After);
    } else if (page == m_keysPage) {
        rows = readPage(set, Move::Here);
    } else if (page == m_keysPage + 1) {
        rows = readPage(set, Move::After);
    } else {
        rows = readPage(set, Move::Before);
        // Fewer than a page before it: rows came or went above; the first
        // page is the top again.
        if (rows.size() < kRowsPerPage)
            rows = readPage(set, Move::Top);
    }
    return rows;
}

// Reads one page next to or at the kept keys by walking the stretches of the ordering in turn
// until enough rows are found. Afterwards m_keysPage, m_first, m_last, m_hasRows and m_hasNext
// describe what was read. The rows come back in display order whichever way they were walked.
QList<QSharedPointer<TestReport>> ResultTableWidget::readPage(const qx::QxSqlQuery& set, Move move)
{
    static const Stretch top[] = {{"", kNewestFirst}};
    // After an end time: its later keys, the earlier end times, those without.
    static const Stretch after[] = {{"testEndDT = :pageEnd AND id > :pageId", " ORDER BY id"},
                                    {"testEndDT < :pageEnd", kNewestFirst},
                                    {"", " ORDER BY pageRow", true}};
    static const Stretch here[] = {{"testEndDT = :pageEnd AND id >= :pageId", " ORDER BY id"},
                                   {"testEndDT < :pageEnd", kNewestFirst},
                                   {"", " ORDER BY pageRow", true}};
    // Reports without an end time are the tail of the list, ordered by id alone, so nothing but
    // higher ids can follow one of them.
    static const Stretch afterNone[] = {{" AND id > :pageId", " ORDER BY pageRow", true}};
    static const Stretch hereNone[] = {{" AND id >= :pageId", " ORDER BY pageRow", true}};
    // Backwards: the earlier keys of the end time, then the later end times.
    static const Stretch before[] = {{"testEndDT = :pageEnd AND id < :pageId", " ORDER BY id DESC"},
                                     {"testEndDT > :pageEnd", " ORDER BY testEndDT, id DESC"}};
    // Backwards out of the tail: first the lower ids without an end time, then the reports with
    // one, starting from the oldest.
    static const Stretch beforeNone[] = {{" AND id < :pageId", " ORDER BY pageRow DESC", true},
                                         {"testEndDT IS NOT NULL", " ORDER BY testEndDT, id DESC"}};

    // Only a step forward leaves from the last row shown; the others start at the first. Move::Top
    // has no bound and does not use the key for reading.
    const RowKey from = move == Move::After ? m_last : m_first;
    // In SQL a comparison with NULL is never true, so a key without an end time needs its own
    // stretches.
    const bool none = from.end.isNull();
    const Stretch* stretches = top;
    int count = 1;
    switch (move) {
    case Move::Top: break;
    // The count must equal the length of the array chosen beside it, as the loop below has nothing
    // else to stop it at the end.
    case Move::Here: stretches = none ? hereNone : here; count = none ? 1 : 3; break;
    case Move::After: stretches = none ? afterNone : after; count = none ? 1 : 3; break;
    case Move::Before: stretches = none ? beforeNone : before; count = 2; break;
    }
    // One row past the page tells whether another follows.
    const int wanted = move == Move::Before ? kRowsPerPage : kRowsPerPage + 1;
    QList<QSharedPointer<TestReport>> rows;
    for (int i = 0; i < count && rows.size() < wanted; ++i) {
        // Each stretch asks only for what is still lacking: if 8 rows are wanted and the first
        // gives 2, the second gets LIMIT 6, and a third is not queried once 8 are there.
        qx::QxSqlQuery q(stretchText(set.query(), stretches[i], wanted - rows.size()));
        for (const auto& v : set.boundValues())
            q.bind(v.first, v.second);
        // Not every stretch has both placeholders, so each is bound only where the text holds it.
        // A record set must not use these two names for values of its own.
        if (q.query().contains(QLatin1String(":pageEnd")))
            q.bind(QStringLiteral(":pageEnd"), from.end);
        if (q.query().contains(QLatin1String(":pageId")))
            q.bind(QStringLiteral(":pageId"), from.id);
        LOG_INFO("main", QStringLiteral("query:") + q.query());
        QList<QSharedPointer<TestReport>> part;
        const QSqlError e = qx::dao::fetch_by_query(q, part);
        if (e.type() != QSqlError::NoError)
            LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
        rows += part;
    }
    // The rows before the key were read nearest first, which is upside down for the table.
    if (move == Move::Before)
        std::reverse(rows.begin(), rows.end());

    // The page number follows the move even when no row came back; refreshOnce then sees the empty
    // list and goes to the first page.
    switch (move) {
    case Move::Top: m_keysPage = 0; break;
    case Move::Here: break;
    case Move::After: ++m_keysPage; break;
    case Move::Before: --m_keysPage; break;
    }
    // After a step back the page just left lies behind this one, so no extra row is read for it.
    m_hasNext = move == Move::Before || rows.size() > kRowsPerPage;
    // The extra row goes before the keys are taken. If m_last pointed to it, the next page would
    // start behind it and that report would never be shown.
    if (rows.size() > kRowsPerPage)
        rows.erase(rows.begin() + kRowsPerPage, rows.end());
    m_hasRows = !rows.isEmpty();
    if (m_hasRows) {
        // The keys as stored: an end time written by an older version
        // (a blank for the "T") sorts where its text does.
        auto keyOfRow = [](const TestReport& r) {
            RowKey k = keyOf(r.id);
            if (!k.valid) { // gone meanwhile: its place by the time read
                k.end = r.testEndDT.isValid() ? QVariant(r.testEndDT.toString(Qt::ISODateWithMs)) : QVariant();
                k.id = r.id;
                k.valid = true;
            }
            return k;
        };
        m_first = keyOfRow(*rows.first());
        m_last = keyOfRow(*rows.last());
    } else if (move != Move::Here) {
        // Nothing there: the place stays where it was read from.
        m_last = m_first = from;
    }
    return rows;
}

// The table's selected row counts the header rows too: with one header row, grid row 3 is table
// row 2. An empty list means no usable selection, and the callers warn on it.
QList<QLabel*> ResultTableWidget::getCurRowLabels()
{
    const int row = ui->table_result->selectedGridRow() - ui->table_result->headerRows();
    LOG_INFO("main", QStringLiteral("curRow:%1").arg(row));
    if (row < 0 || row >= kRowsPerPage) {
        LOG_INFO("main", QStringLiteral("curRow outrange"));
        return {};
    }
    return ui->table_result->getTableRow(row);
}

// The container itself is kept left to right, because Qt mirrors a box layout inside a
// right-to-left widget on its own; together with the RightToLeft set here the two would cancel
// out.
void ResultTableWidget::updateButtonLayoutDirection()
{
    LayoutDirectionHelper::SetLeftToRight(ui->layoutWidget);
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    for (IconButton* b : {ui->pushButton_btn1, ui->pushButton_btn2, ui->pushButton_btn3, ui->pushButton_btn4})
        b->setLayoutDirection(QApplication::layoutDirection());
    ui->horizontalLayout->setDirection(rtl ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
}

void ResultTableWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateButtonLayoutDirection();
}

// All refills pass through m_refill, which refreshOnce asks between rows whether another one has
// been requested.
void ResultTableWidget::slotShowTableInfo()
{
    m_refill.run([this] { refreshOnce(); });
}

// Clears the table, starts the count, reads the page and fills the rows one by one. Selection and
// page total come last, when all rows are in place.
void ResultTableWidget::refreshOnce()
{
    clearTable();
    getAllPage();
    QList<QSharedPointer<TestReport>> reports = getPageResults(m_curPage);
    // Nothing left on a later page (its only rows deleted): the first page.
    if (reports.isEmpty() && m_curPage > 0)
        reports = getPageResults(0);
    // The page read may not be the one asked for, after a fallback to the top or a walk that ended
    // early, so the shown number follows the keys.
    m_curPage = m_keysPage;
    enableActions(!reports.isEmpty());
    const int n = reports.size();
    LOG_INFO("main", QStringLiteral("resultCount:%1").arg(n));
    if (n > kRowsPerPage) {
        LOG_INFO("main", QStringLiteral("page result count error:%1").arg(n));
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (reports.at(i))
            showRow(i, *reports.at(i));
        Config::msSleep(1);
        // A newer request makes the rest of this fill pointless, so it stops before selection and
        // page total are set from outdated rows.
        if (m_refill.againAsked())
            return;
    }
    ui->table_result->filledRows = n;
    // Deleting the last of five rows leaves rows 0 to 3 with m_curRow at 4, so the selection
    // returns to row 0.
    if (m_curRow >= n)
        m_curRow = 0;
    ui->table_result->setRowSelected(m_curRow);
    showCount();
    // Called as if the row had been clicked, to give an expired test in it the clicked icon.
    slotClickCell(m_curRow, 0);
}

// Fills the four cells of one row. It adds layouts and child widgets to the labels, so the row
// must have been cleared before; a widget can hold only one layout.
void ResultTableWidget::showRow(int row, const TestReport& r)
{
    const QList<QLabel*> cells = ui->table_result->getTableRow(row);
    if (cells.size() < 4)
        return;

    QLabel* pidCell = cells.at(0);
    // The only link from a table row back to its report: delete, details and upload all read the
    // id from this property.
    pidCell->setProperty("id", int(r.id));
    pidCell->setText(r.pid);
    omitLabelText(pidCell);

    QLabel* testCell = cells.at(1);
    const QString test = r.testCardType == 2 ? tr("血型检测") : r.itemShortName;
    // An expired test is drawn by a child widget with an icon instead of the label's own text. The
    // layout and that widget make two children, by which slotClickCell recognises the cell.
    if (r.isExpired) {
        auto* item = new ItemWidget(testCell, test, QString::fromLatin1(kExpiredNormal));
        item->setTextFont(testCell->font());
        auto* box = new QHBoxLayout(testCell);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(item, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    } else {
        testCell->setText(test);
    }

    QLabel* resultCell = cells.at(2);
    LayoutDirectionHelper::SetLeftToRight(resultCell);
    const QString t = r.testResult;
    if (r.testCardType == 2 && !r.isError) {
        resultCell->setText(t);
    } else if (t.contains(QLatin1String("E0")) || r.isError) {
        // For right to left the lines are rebuilt by hand, since the code at the front of a line
        // has to change sides.
        if (LayoutDirectionHelper::IsRightToLeft()) {
            resultCell->setText(errorLinesRightToLeft(t, resultCell));
        } else {
            resultCell->setText(LayoutDirectionHelper::FormatErrorInfo(t));
            omitLabelText(resultCell);
        }
    } else {
        // Values and names are paired by position. Empty parts are dropped, so "5;7;" and "A;B"
        // both give two entries.
        const QStringList values = t.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QStringList names = r.subItemName.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // With unequal numbers no value can be matched to its name; the row is left here, with its
        // result and time cells not filled.
        if (values.size() != names.size()) {
            LOG_INFO("main", QStringLiteral("subIem subResult error %1 %2").arg(t, r.subItemName));
            return;
        }
        showSubResults(resultCell, names, values);
    }

    const MultiLanguage* lang = MultiLanguage::getInstance();
    cells.at(3)->setText(r.testEndDT.date().toString(lang->m_dateFormat) + QLatin1Char('\n')
                         + r.testEndDT.time().toString(lang->m_timeFormat));
}

// Writes one "name=value" text per sub-result, two to a line: five of them make lines of two, two
// and one. Names and values must have the same length, which showRow checks. A single result goes
// straight into the cell.
void ResultTableWidget::showSubResults(QLabel* cell, const QStringList& names, const QStringList& values)
{
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(10, 10, 0, 10);
    QString sheet = cell->styleSheet();
    // The inner labels take over the cell's style sheet, but without its border, or each value
    // would get a frame of its own.
    sheet.replace(QLatin1String("border-style:solid;"), QLatin1String("border-style:none;"));

    ResultInterface* ri = ResultInterface::getInstance();
    QStringList texts;
    for (int k = 0; k < names.size(); ++k) {
        const QString value = ri->resultConverOfUnit(names.at(k), values.at(k));
        // A value that carries its own comparison sign gets no equals sign: "A" with ">100" reads
        // "A>100", with "12" it reads "A=12".
        const bool compared = value.contains(QLatin1Char('>')) || value.contains(QLatin1Char('<'));
        texts << (compared ? names.at(k) + value : names.at(k) + QLatin1Char('=') + value);
    }
    if (texts.size() == 1) {
        cell->setText(texts.first());
        return;
    }
    QHBoxLayout* pair = nullptr;
    for (int k = 0; k < texts.size(); ++k) {
        auto* label = new ResultLabel(cell);
        label->setFontSize(cell->font().pixelSize());
        label->setStyleSheet(sheet);
        label->setText(texts.at(k));
        // No minimum width and an expanding policy leave the split of the line to the stretch
        // factors 10 and 7 below.
        label->setMinimumWidth(0);
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        if (!pair) {
            pair = new QHBoxLayout();
            pair->setContentsMargins(0, 0, 0, 0);
            pair->setSpacing(20);
            pair->addWidget(label, 10);
        } else {
            pair->addWidget(label, 7);
            column->addLayout(pair);
            // Null means that the next label opens a new line.
            pair = nullptr;
        }
    }
    // An odd last one stands alone in its row.
    if (pair)
        column->addLayout(pair);
}

// Turns a line such as "E012:message" around, so that the message is followed by ":E012". Lines
// without a colon, or with something other than a code before it, stay as they are.
QString ResultTableWidget::errorLinesRightToLeft(const QString& text, const QLabel* cell) const
{
    // An E with exactly three digits and an optional decimal part: "E012" and "E012.3" match,
    // "E12" does not.
    static const QRegularExpression codeRe(QStringLiteral("^E[0-9]{3}(\\.[0-9]+)?$"));
    const QFontMetrics metrics(cell->font());
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString code = line.left(colon).trimmed();
        if (!codeRe.match(code).hasMatch())
            continue;
        const QString tail = QLatin1Char(':') + code;
        const int room = qMax(0, cell->contentsRect().width() - 2 * cell->margin() - metrics.horizontalAdvance(tail));
        // Only the message is shortened, to the width the code leaves free, so the code stays
        // readable. This happens before the direction marks are added; a cut through them would
        // leave an embedding open.
        const QString message = metrics.elidedText(line.mid(colon + 1), Qt::ElideRight, room);
        // The message a right-to-left run, the colon with the code a
        // left-to-right run after it.
        line = QString(QChar(0x202A)) + QChar(0x202B) + message + QChar(0x200F) + QChar(0x202C) + QChar(0x200E)
               + tail + QChar(0x202C);
    }
    return lines.join(QLatin1Char('\n'));
}

// Sets the expired icon back to normal in the row left and to clicked in the new one. If both are
// the same row, as after a refill, it gets the clicked icon. m_curRow changes last because the
// loop still needs the old row.
void ResultTableWidget::slotClickCell(int row, int col)
{
    LOG_INFO("main", QStringLiteral("click result table row:%1 col:%2").arg(row).arg(col));
    for (int r : {m_curRow, row}) {
        LOG_INFO("main", QStringLiteral("curRow:%1").arg(r));
        const QList<QLabel*> cells = ui->table_result->getTableRow(r);
        // More than one child means the cell holds the layout and widget of an expired test; a
        // plain text cell has no icon to change.
        if (cells.size() < 2 || cells.at(1)->children().size() <= 1)
            continue;
        if (ItemWidget* item = cells.at(1)->findChild<ItemWidget*>())
            item->setLabelIcon(QString::fromLatin1(r == row ? kExpiredClicked : kExpiredNormal));
    }
    m_curRow = row;
}

// Lowers m_curPage first and leaves the reading to the refill, which finds the page just before
// its keys. The static flag ignores a second click that arrives while the refill is still running.
void ResultTableWidget::on_pushButton_Previous_clicked()
{
    static bool bIsBusy = false;
    if (bIsBusy || m_curPage <= 0)
        return;
    m_curRow = 0;
    --m_curPage;
    bIsBusy = true;
    slotShowTableInfo();
    bIsBusy = false;
}

// Goes by what the last read found, not by the page total, which may be unknown or outdated.
void ResultTableWidget::on_pushButton_Next_clicked()
{
    static bool bIsBusy = false;
    if (bIsBusy || !m_hasRows || !m_hasNext)
        return;
    m_curRow = 0;
    ++m_curPage;
    bIsBusy = true;
    slotShowTableInfo();
    bIsBusy = false;
}

// Deletes after a confirmation and then reads the same page again from its old first key. That key
// may belong to the report just deleted: the bounds compare values and need no existing row.
void ResultTableWidget::deleteSelected()
{
    const QList<QLabel*> cells = getCurRowLabels();
    if (cells.isEmpty()) {
        warn(QCoreApplication::translate("QObject", "选中检测数据后再删除"));
        return;
    }
    if (!DialogSingleton::getInstance()->showInfoDlg(QCoreApplication::translate("QObject", "请确认是否删除"),
                                                     QCoreApplication::translate("QObject", "确定"),
                                                     QCoreApplication::translate("QObject", "取消")))
        return;
    TestReport report;
    report.id = cells.first()->property("id").toInt();
    // The total shows one less at once; the recount of the refresh has the
    // last word.
    if (qx::dao::delete_by_id(report).type() == QSqlError::NoError && m_count > 0)
        --m_count;
    slotShowTableInfo();
}

// Reads the report again, because the page to open depends on its error state, by the same test
// showRow uses. The origin and then the id go along as page parameters, in that order.
void ResultTableWidget::openSelectedDetails(int origin)
{
    const QList<QLabel*> cells = getCurRowLabels();
    if (cells.isEmpty()) {
        warn(QCoreApplication::translate("QObject", "先选择结果再查看详细信息"));
        return;
    }
    const int id = cells.first()->property("id").toInt();
    TestReport report;
    report.id = id;
    qx::dao::fetch_by_id(report);
    const bool error = report.testResult.contains(QLatin1String("E0")) || report.isError;
    emit sigSwithPage(error ? TestErrorDetailPage : QueryDetailsPage, QVariantList{QVariant(origin), QVariant(id)});
}

// Loads the whole report, as the table keeps only its id, and passes it on as a list of one. A
// false return is reported at once; the outcome of the sending comes later through slotSendEnd.
void ResultTableWidget::uploadSelected()
{
    const QList<QLabel*> cells = getCurRowLabels();
    if (cells.isEmpty()) {
        warn(QCoreApplication::translate("QObject", "先选择结果再上传"));
        return;
    }
    auto report = QSharedPointer<TestReport>::create();
    report->id = cells.first()->property("id").toInt();
    qx::dao::fetch_by_id(report);
    if (!LisThread::getInstance()->sendResultToLis({report}, true))
        warn(QCoreApplication::translate("QObject", "仪器未连接LIS"));
}

// Runs in the page's thread although the signal comes from the link's thread, which is what allows
// it to open a dialog.
void ResultTableWidget::slotSendEnd(bool ok, QString message)
{
    DialogSingleton::getInstance()->showOkDlg(message, ok ? BaseDialog::OkType : BaseDialog::WarningType, true, true);
}
