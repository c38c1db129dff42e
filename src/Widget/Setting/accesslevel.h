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
// The main window shows page: the level is dropped unless it is one of the
// service pages, 29, 48, 49 and 51 to 55, or the cloud test (30) or the Wi-Fi
// configuration (58) reached from one of them.
void pageShown(int page);

} // namespace AccessLevel
