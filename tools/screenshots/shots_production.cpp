// Shots of the production menu: its first tab and a middle one, so both
// arrows are seen in their states.

#include "shotregistry.h"

#include "Widget/Setting/Production/productionmain.h"

#include <QTabWidget>

namespace {

ProductionMain* menu(QWidget* host, int tab)
{
    auto* p = new ProductionMain(host);
    p->setGeometry(0, 0, 800, 1064);
    p->form().tabWidget->setCurrentIndex(tab);
    return p;
}

} // namespace

TQ_SHOT(production_menu_first_tab)
{
    return menu(host, 0);
}

TQ_SHOT(production_menu_maintenance_tab)
{
    return menu(host, 5);
}

TQ_SHOT(production_menu_last_tab)
{
    return menu(host, 8);
}
