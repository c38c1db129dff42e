// Shots of the system settings page: the stored levels on the sliders and a
// fixed time in the editor.

#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/RedefineWidget/RedefWidget/timewidget.h"
#include "Widget/Setting/systemsettingwidget.h"

#include <QDateTime>
#include <QTimer>

TQ_SHOT(system_settings)
{
    tqtest::writeIni(QStringLiteral("SystemSetting"),
                         {QStringLiteral("LightValue"), QStringLiteral("VoiceValue"), QStringLiteral("AddVoiceValue"),
                          QStringLiteral("KbVoiceValue")},
                         {70, 50, 20, 85}, AppPaths::settingsFile());
    auto* p = new SystemSettingWidget(host);
    p->setGeometry(0, 0, 800, 1064);
    // After the showing, which loads the clock.
    QTimer::singleShot(0, p, [p] {
        p->form().widget_time->setTime(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    });
    return p;
}
