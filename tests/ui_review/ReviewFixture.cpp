/*
 * Turns the deferred work of a ResultTableWidget into plain blocking calls: showPage returns true
 * once the table is filled and counted, and the cell, ID and selection readers rely on that.
 * Message boxes are answered from timers, so a BoxCloser or answerQuestion has to be in place
 * before the action that opens the box. The language switches work as a pair around one
 * translator, which the caller owns.
 */
#include "ReviewFixture.h"

#include "TestSupport.h"

#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Review/resulttablewidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

namespace review {

long store(const QSharedPointer<TestReport>& r)
{
    return qx::dao::insert(r).type() == QSqlError::NoError ? r->id : -1;
}

bool showPage(ResultTableWidget* page, const QVariant& param)
{
    // A count still out (of an earlier fill) would rewrite the indicator.
    if (!QTest::qWaitFor([page] { return !page->counting(); }, 30000))
        return false;
    page->hide();
    QLabel* indicator = page->form().label_Page;
    // A marker the page itself does not write, so any other text proves that the new fill has run.
    indicator->setText(QStringLiteral("?"));
    page->pageParam = param;
    page->show();
    // The fill runs 10 ms after the show and always rewrites the indicator;
    // the count it asked for comes back after it.
    return QTest::qWaitFor(
        [page, indicator] { return indicator->text() != QLatin1String("?") && !page->counting(); }, 30000);
}

QString cellText(ResultTableWidget* page, int row, int col)
{
    const QList<QLabel*> cells = page->form().table_result->getTableRow(row);
    return cells.size() > col ? cells.at(col)->text() : QStringLiteral("?");
}

QStringList shownPids(ResultTableWidget* page)
{
    QStringList pids;
    for (int r = 0; r < page->form().table_result->filledRows; ++r)
        pids << cellText(page, r, 0);
    return pids;
}

int selectedRow(ResultTableWidget* page)
{
    const TableFrame* t = page->form().table_result;
    // The grid counts header rows as well: with one header row, grid row 3 is data row 2.
    return t->selectedGridRow() < 0 ? -1 : t->selectedGridRow() - t->headerRows();
}

void tapCell(ResultTableWidget* page, int row, int col)
{
    QLabel* cell = page->form().table_result->getTableCell(row, col);
    QTest::mouseClick(cell, Qt::LeftButton);
}

BoxCloser::BoxCloser() : m_timer(new QTimer)
{
    m_timer->setInterval(50);
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        // Counted before the visibility check, so a test can wait for further looks and then
        // conclude that no box came up.
        ++looks;
        auto* ok = qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
        if (!ok || !ok->isVisible())
            return;
        SeenBox s;
        s.shown = true;
        s.text = ok->message();
        if (auto* icon = ok->findChild<QLabel*>(QStringLiteral("label_icon")))
            s.icon = icon->pixmap(Qt::ReturnByValue).toImage();
        seen << s;
        DialogSingleton::getInstance()->hideDlg();
    });
    m_timer->start();
}

BoxCloser::~BoxCloser()
{
    delete m_timer;
}

void answerQuestion(const char* buttonName, QString* text)
{
    // Fires once, 200 ms after the call, so the question must be open by then; otherwise the check
    // fails.
    QTimer::singleShot(200, [buttonName, text] {
        BaseDialog* box = DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg);
        QVERIFY(box && box->isVisible());
        if (auto* info = qobject_cast<InformationDialog*>(box))
            if (text)
                *text = info->message();
        auto* b = box->findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
        QVERIFY(b);
        b->click();
    });
}

QImage picture(const char* path)
{
    return QPixmap(QString::fromLatin1(path)).toImage();
}

QString EnglishTexts::translate(const char* context, const char* source, const char*, int) const
{
    const QString c = QString::fromUtf8(context);
    const QString s = QString::fromUtf8(source);
    if (s == QStringLiteral("血型检测") && (c == QLatin1String("ResultTableWidget") || c == QLatin1String("QObject")
                                          || c == QLatin1String("QueryWidget")))
        return QStringLiteral("Blood Typing");
    // A null string tells Qt that there is no translation here, and the next installed translator
    // is asked.
    return QString();
}

void switchToEnglish(EnglishTexts* extra)
{
    MultiLanguage::getInstance()->switchLanguage(EN);
    // Installed after the language switch because Qt asks the latest translator first.
    QCoreApplication::installTranslator(extra);
}

void switchToChinese(EnglishTexts* extra)
{
    QCoreApplication::removeTranslator(extra);
    MultiLanguage::getInstance()->switchLanguage(CHN);
}

} // namespace review
