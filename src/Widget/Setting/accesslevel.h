#pragma once

#include <QVariant>

// The level an access code granted, held by the program until the operator
// leaves the service pages.
namespace AccessLevel {

enum Level
{
    None = 0,
    Basic = 1,
    Extended = 2,
    Production = 3,
};

void grant(Level level);
Level current();
void drop();
// May the page be shown with that parameter at the current level? Pages
// outside the service pages are always allowed.
bool allows(int page, const QVariant& param);

} // namespace AccessLevel
