// Shots of the first-start wizard's language page: as it first shows, with
// the run's language checked, and with the hint of a Next pressed before any
// choice (a region offering only German and Italian).

#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/Start/startlansetting.h"
#include "Widget/Setting/Start/startsettingvar.h"

#include <QAbstractButton>
#include <QSettings>
#include <QTimer>

namespace {

// The page switches to the language it preselects while it is built; the
// run's language is put back (and chosen) so the rest of the run keeps it.
StartLanSetting* languagePage(QWidget* host, const QString& offered)
{
    const int runLanguage = MultiLanguage::getInstance()->m_curLan;
    *StartSettingVar::GetInstance() = StartSettingVar();
    if (!offered.isEmpty())
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("Languages")}, {offered},
                             AppPaths::settingsFile());
    auto* page = new StartLanSetting(host);
    page->setGeometry(0, 0, 800, 1280);
    if (!offered.isEmpty()) {
        QSettings ini(AppPaths::settingsFile(), QSettings::IniFormat);
        ini.remove(QStringLiteral("AreaConfig/Languages"));
        ini.sync();
    }
    if (auto* own = page->form().widget_lan->findChild<QAbstractButton*>(lanTypeToString(runLanguage)))
        own->click();
    // Chosen or not, the page shows in the run's language.
    StartSettingVar::GetInstance()->curLan = runLanguage;
    MultiLanguage::getInstance()->switchLanguage(runLanguage);
    page->initUI();
    return page;
}

} // namespace

TQ_SHOT(wizard_language)
{
    return languagePage(host, QString());
}

TQ_SHOT(wizard_language_hint)
{
    StartLanSetting* page = languagePage(host, QStringLiteral("DE;IT"));
    // After the showing, which puts the prompt back.
    QTimer::singleShot(0, page, [page] { page->form().pushButton_next->click(); });
    return page;
}
