// Shots of the preferences page: a full page of reference ranges in g/L and
// in mg/dL, and manual numbering with the reminder off.

#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Widget/Setting/personalisewidget.h"

#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QTimer>

namespace {

// The settings file as a shot found it, put back once its page is shown, so
// the pages of later shots propose the sample IDs they always did.
class KeptSettings
{
public:
    KeptSettings()
    {
        QFile f(AppPaths::settingsFile());
        m_had = f.open(QIODevice::ReadOnly);
        if (m_had)
            m_content = f.readAll();
    }
    ~KeptSettings()
    {
        if (!m_had) {
            QFile::remove(AppPaths::settingsFile());
            return;
        }
        QFile f(AppPaths::settingsFile());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(m_content);
    }

private:
    bool m_had = false;
    QByteArray m_content;
};

void setPreferences(const QStringList& keys, const QList<QVariant>& values)
{
    tqtest::writeIni(QStringLiteral("Personalise"), keys, values, AppPaths::settingsFile());
}

// The page once its deferred table fill has run.
PersonaliseWidget* shownPage(QWidget* host)
{
    static bool stored = false;
    if (!stored) {
        // The instrument's own reference ranges.
        sqlInit(QStringLiteral("TQ310.db"));
        stored = true;
    }
    auto* page = new PersonaliseWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    host->show();
    page->show();
    QElapsedTimer clock;
    clock.start();
    while (page->fills() == 0 && clock.elapsed() < 5000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return page;
}

} // namespace

TQ_SHOT(preferences_gL)
{
    const KeptSettings kept;
    setPreferences({"PidNumberType", "PidPrefix", "PidStartUpType", "SampleReminder", "ReminderFrequency", "FibUnit",
                    "FibUnitCoef"},
                   {0, "TQ2026", 0, true, 0, "g/L", 1.0});
    return shownPage(host);
}

TQ_SHOT(preferences_mgdL)
{
    const KeptSettings kept;
    setPreferences({"PidNumberType", "PidPrefix", "PidStartUpType", "SampleReminder", "ReminderFrequency", "FibUnit",
                    "FibUnitCoef"},
                   {0, "TQ2026", 1, true, 1, "mg/dL", 100.0});
    return shownPage(host);
}

TQ_SHOT(preferences_manual_reminder_off)
{
    const KeptSettings kept;
    setPreferences({"PidNumberType", "SampleReminder", "ReminderFrequency", "FibUnit", "FibUnitCoef"},
                   {1, false, 2, "g/L", 1.0});
    return shownPage(host);
}
