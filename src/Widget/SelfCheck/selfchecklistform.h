#pragma once

// The form shared by the two paged list pages (stored faults, stored
// self-check runs): title, table, paging row and two buttons at the bottom.

#include <QString>

class IconButton;
class QLabel;
class QWidget;
class TableFrame;

namespace selfchecklist {

constexpr int kRowsPerPage = 8;

struct Form
{
    QLabel* title = nullptr;
    TableFrame* table = nullptr;
    IconButton* previous = nullptr;
    QLabel* pageLabel = nullptr;
    IconButton* next = nullptr;
    IconButton* back = nullptr;
    IconButton* action = nullptr;
};

// Builds the form on an 800 x 1064 page. The table gets the object name
// tableName and the given height; the right-hand button actionName.
Form build(QWidget* page, const QString& tableName, int tableHeight, const QString& actionName);

// The page label and the two paging buttons for the current page.
void showPage(const Form& form, int curPage, int pageCount);
void enablePaging(const Form& form, int curPage, int pageCount);

// One page back or on; false, with nothing changed, at either end.
bool stepPage(int& curPage, int pageCount, int step);

} // namespace selfchecklist
