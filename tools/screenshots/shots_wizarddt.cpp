// Shots of the first-start wizard's date and time page: as it first shows
// for the run's language, and in a region without time synchronisation.

#include "shotregistry.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Setting/Start/startdtsettingwidget.h"
#include "Widget/Setting/Start/startsettingvar.h"

#include <QSettings>

namespace {

QWidget* datePage(QWidget* host, bool timeSync)
{
    *StartSettingVar::GetInstance() = StartSettingVar();
    StartSettingVar::GetInstance()->curLan = MultiLanguage::getInstance()->m_curLan;
    QSettings ini(AppPaths::settingsFile(), QSettings::IniFormat);
    if (timeSync)
        ini.remove(QStringLiteral("AreaConfig/TimeSync"));
    else
        ini.setValue(QStringLiteral("AreaConfig/TimeSync"), false);
    ini.sync();
    auto* page = new StartDtSettingWidget(host);
    page->setGeometry(0, 0, 800, 1280);
    return page;
}

} // namespace

TQ_SHOT(wizard_date)
{
    return datePage(host, true);
}

TQ_SHOT(wizard_date_no_sync)
{
    return datePage(host, false);
}
