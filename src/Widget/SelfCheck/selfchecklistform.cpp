/*
 * Builds the widgets of a paged list page and does its page arithmetic. Nothing is stored here:
 * the caller keeps the returned Form, the zero-based current page and the page count, and passes
 * them in on each call. A page change goes through stepPage() first; when it succeeds, the caller
 * reloads its rows and then refreshes the label and the buttons.
 */
#include "Widget/SelfCheck/selfchecklistform.h"

#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/RedefineWidget/RedefWidget/tablepaging.h"
#include "log/Log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace selfchecklist {

// All widgets become children of page, which deletes them; Form is only a set of pointers and may
// be copied freely. The title, back and action captions stay empty here, so the caller has to set
// them.
Form build(QWidget* page, const QString& tableName, int tableHeight, const QString& actionName)
{
    Form f;
    page->resize(800, 1064);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(31, 30, 31, 40);
    column->setSpacing(24);

    f.title = new QLabel(page);
    f.title->setObjectName(QStringLiteral("label_title"));
    f.title->setStyleSheet(QStringLiteral("font-size: 32px; color: #4D4D4D;"));
    f.title->setAlignment(Qt::AlignCenter);
    column->addWidget(f.title);

    f.table = new TableFrame(page);
    f.table->setObjectName(tableName);
    f.table->setFixedSize(738, tableHeight);
    column->addWidget(f.table, 0, Qt::AlignHCenter);

    auto* paging = new QHBoxLayout;
    paging->setSpacing(1);
    f.previous = new IconButton(page);
    f.previous->setObjectName(QStringLiteral("pushButton_Previous"));
    f.previous->setFixedSize(120, 56);
    f.previous->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_left_normal.png"),
                              QStringLiteral(":/Icon/Common/Paging/page_left_click.png"),
                              QStringLiteral(":/Icon/Common/Paging/page_left_grey.png"), QString());
    f.pageLabel = new QLabel(page);
    f.pageLabel->setObjectName(QStringLiteral("label_Page"));
    // The paging row is as wide as the table: 120 + 1 + 496 + 1 + 120 = 738. A change to one width
    // or to the spacing needs another to balance it.
    f.pageLabel->setFixedSize(496, 56);
    f.pageLabel->setAlignment(Qt::AlignCenter);
    f.pageLabel->setStyleSheet(QStringLiteral("font-size: 20px; color: #4D4D4D; border: 1px solid #CCCCCC;"));
    f.next = new IconButton(page);
    f.next->setObjectName(QStringLiteral("pushButton_Next"));
    f.next->setFixedSize(120, 56);
    f.next->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_right_normal.png"),
                          QStringLiteral(":/Icon/Common/Paging/page_right_click.png"),
                          QStringLiteral(":/Icon/Common/Paging/page_right_grey.png"), QString());
    paging->addStretch();
    paging->addWidget(f.previous);
    paging->addWidget(f.pageLabel);
    paging->addWidget(f.next);
    paging->addStretch();
    column->addLayout(paging);
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(60);
    f.back = new IconButton(page);
    f.back->setObjectName(QStringLiteral("pushButton_back"));
    f.back->setFixedSize(240, 64);
    f.action = new IconButton(page);
    // The caller's click slot is found by this name, so actionName must match the middle part of
    // its on_..._clicked slot.
    f.action->setObjectName(actionName);
    f.action->setFixedSize(240, 64);
    buttons->addStretch();
    buttons->addWidget(f.back);
    buttons->addWidget(f.action);
    buttons->addStretch();
    column->addLayout(buttons);
    return f;
}

void showPage(const Form& form, int curPage, int pageCount)
{
    form.pageLabel->setText(tablepaging::pageText(curPage, pageCount));
}

void enablePaging(const Form& form, int curPage, int pageCount)
{
    // With three pages, page 0 enables only next, page 1 both and page 2 only previous. With no
    // pages or a single one, page 0 leaves both disabled.
    form.previous->setEnabled(curPage > 0);
    form.next->setEnabled(curPage < pageCount - 1);
}

bool stepPage(int& curPage, int pageCount, int step)
{
    const int next = curPage + step;
    // Checked before curPage is written, so a refused step leaves it as it was: from page 2 of 3,
    // a step of 1 gives 3, which is above 2. With a count of 0 both directions are refused.
    if (next < 0 || next > pageCount - 1)
        return false;
    curPage = next;
    return true;
}

} // namespace selfchecklist
