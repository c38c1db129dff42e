/*
 * Turns a row count into pages and a page label: 21 rows at 10 a page give 2 full pages plus 1 for
 * the remainder, and curPage 2 reads "3/3".
 */
#include "Widget/RedefineWidget/RedefWidget/tablepaging.h"

#include "log/Log.h"

namespace tablepaging {

QString pageText(int curPage, int pageCount)
{
    if (pageCount <= 0)
        return QString();
    return QStringLiteral("%1/%2").arg(curPage + 1).arg(pageCount);
}

void countPages(long count, int rowsPerPage, int& curPage, int& pageCount)
{
    LOG_INFO("main", QStringLiteral("allCount:%1").arg(count));
    // rowsPerPage must not be zero, as it is the divisor.
    pageCount = int(count / rowsPerPage + (count % rowsPerPage != 0 ? 1 : 0));
    LOG_INFO("main", QStringLiteral("m_pageCount:%1").arg(pageCount));
    if (curPage >= pageCount)
        curPage = 0;
}

} // namespace tablepaging
