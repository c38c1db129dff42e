#include "Widget/Setting/accesslevel.h"

#include "Widget/basewidget.h"

#include <atomic>

namespace AccessLevel {

namespace {
std::atomic<int> g_level{None};
}

void grant(Level level) { g_level = level; }
Level current() { return Level(g_level.load()); }
void drop() { g_level = None; }

bool allows(int page, const QVariant& param)
{
    const Level level = current();
    switch (page) {
    case BaseWidget::AdvancedMaintenancePage:
        if (param.isValid() && param.toInt() != 0)
            return level >= Extended;
        return level >= Basic;
    case BaseWidget::AreaConfigPage:
    case BaseWidget::McuParamPage:
    case BaseWidget::HeatTestPage:
        return level >= Extended;
    case BaseWidget::ProductionMainPage:
        return level == Production;
    default:
        return true;
    }
}

} // namespace AccessLevel
