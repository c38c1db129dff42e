/*
 * Keeps one program-wide access level and decides from it whether a page may be shown. A typed
 * code grants the level, allows compares it with what the page needs, and pageShown drops it once
 * the operator leaves the service pages. pageShown judges a page by the one before it, so page
 * changes have to reach it in order.
 */
#include "Widget/Setting/accesslevel.h"

#include "Widget/basewidget.h"

#include <atomic>

namespace AccessLevel {

namespace {
std::atomic<int> g_level{None};
// The page shown last, as the main window reported it.
std::atomic<int> g_lastPage{-1};

bool isServicePage(int page)
{
    switch (page) {
    case BaseWidget::AdvancedMaintenancePage:
    case BaseWidget::AreaConfigPage:
    case BaseWidget::McuParamPage:
    case BaseWidget::HeatTestPage:
    case BaseWidget::ScreenCaliPage:
    case BaseWidget::ProductionMainPage:
    case BaseWidget::RNDPage:
    case BaseWidget::DebugPage:
        return true;
    default:
        return false;
    }
}

bool isSubPage(int page)
{
    return page == BaseWidget::CloudServerSettingPage || page == BaseWidget::WifiConfigPage;
}
} // namespace

void grant(Level level) { g_level = level; }
Level current() { return Level(g_level.load()); }
void drop() { g_level = None; }

bool allows(int page, const QVariant& param)
{
    const Level level = current();
    switch (page) {
    case BaseWidget::AdvancedMaintenancePage:
        // An empty parameter counts as 0: Basic is enough, while 1 needs Extended.
        if (param.isValid() && param.toInt() != 0)
            return level >= Extended;
        return level >= Basic;
    case BaseWidget::AreaConfigPage:
    case BaseWidget::McuParamPage:
    case BaseWidget::HeatTestPage:
        return level >= Extended;
    case BaseWidget::ProductionMainPage:
    case BaseWidget::RNDPage:
    case BaseWidget::DebugPage:
        return level == Production;
    default:
        return true;
    }
}

void pageShown(int page)
{
    // A sub page counts as coming from service because entering it from outside already dropped
    // the level.
    const int last = g_lastPage.exchange(page);
    const bool fromService = isServicePage(last) || isSubPage(last);
    if (isServicePage(page) || (isSubPage(page) && fromService))
        return;
    drop();
}

} // namespace AccessLevel
