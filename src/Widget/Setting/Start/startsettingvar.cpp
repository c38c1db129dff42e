/*
 * Hands out one shared record of wizard choices, created on first use.
 */
#include "Widget/Setting/Start/startsettingvar.h"

StartSettingVar* StartSettingVar::GetInstance()
{
    static StartSettingVar instance;
    return &instance;
}
