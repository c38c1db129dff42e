#pragma once

// What the paged lists of stored records share: the page count, the page
// label, and a fill that cannot run inside itself.

#include <QString>

#include <utility>

namespace tablepaging {

// "%1/%2" with the 1-based current page, empty without pages.
QString pageText(int curPage, int pageCount);

// The pages that count rows need at rowsPerPage a page (logged); a current
// page past the end goes back to the first.
void countPages(long count, int rowsPerPage, int& curPage, int& pageCount);

// A table fill waits between rows with events running, so a tap or the
// fill of a showing can ask for a refresh during it. Such a refresh runs
// once the current fill stops, never inside it, so the rows of two fills
// never mix. The fill checks againAsked() between rows and stops early.
class RefillGate
{
public:
    template <class Fill>
    void run(Fill&& fill)
    {
        if (m_running) {
            m_again = true;
            return;
        }
        m_running = true;
        do {
            m_again = false;
            std::forward<Fill>(fill)();
        } while (m_again);
        m_running = false;
    }

    bool againAsked() const { return m_again; }

private:
    bool m_running = false;
    bool m_again = false;
};

} // namespace tablepaging
