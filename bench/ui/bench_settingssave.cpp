// How long a settings save holds up the GUI thread, where the pages run it:
//  - PreferencesSave: Save on the preferences page with the start-up
//    numbering choice changed (every key of the page written, the shown
//    ranges stored);
//  - SystemSettingsSave: Save on the system settings page with the four
//    sliders and the language changed (the language set without its
//    handler, so no restart follows; the zone stays, so no clock is
//    written);
//  - WriteIniPara: one write of two keys; ReadIniPara: one read of a key.
// All on a settings file as an instrument in use holds it. For the two pages
// the time is the longest stall of one save: the longest time the GUI thread
// handles no event from the tap to 50 ms after the save returns, as a probe
// timer due every millisecond sees it. The pause before the writes and the
// message box run the event loop and so are no stall; answering the box is
// the probe's own work and is left out. The goal is no stall above 50 ms.
// Each run is one save; nine runs unless --benchmark_repetitions says.
//
// The "sync" after a write is the stand-in of tests/fakebin; with
// --real-sync it is the system's (a flush of every file system), the other
// tools stay stand-ins.
//
//     build/bench/ui/bench_settingssave [--real-sync] [benchmark options]

#include "DesktopIni.h"
#include "TestSupport.h"
#include "../../tests/ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/personalisewidget.h"
#include "Widget/Setting/systemsettingwidget.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString iniFile() { return AppPaths::settingsFile(); }

// The longest time between two ticks of a 1-ms timer on the GUI thread while
// it probes, the probe's own work (answering a box) left out.
class StallProbe
{
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            mark();
            if (m_probing && onTick)
                onTick();
            m_lastNs = m_clock.nsecsElapsed();
        });
        m_clock.start();
        m_timer.start();
    }

    void begin()
    {
        m_longestNs = 0;
        m_lastNs = m_clock.nsecsElapsed();
        m_probing = true;
    }
    // Marks the moment the measured code returned.
    void mark()
    {
        if (m_probing)
            m_longestNs = qMax(m_longestNs, m_clock.nsecsElapsed() - m_lastNs);
    }
    qint64 end()
    {
        mark();
        m_probing = false;
        return m_longestNs;
    }

    std::function<void()> onTick;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
    bool m_probing = false;
};

StallProbe* g_probe = nullptr;
samplepages::PageHost* g_host = nullptr;
PersonaliseWidget* g_preferences = nullptr;
SystemSettingWidget* g_system = nullptr;

void runEvents(int ms)
{
    tqtest::waitUntil([] { return false; }, ms);
}

struct Save
{
    double stallMs = 0;
    double wholeMs = 0;
    QStringList boxes; // the texts of the boxes answered
    QString error;
};

// Taps Save and answers each message box at the next probe tick.
Save pressSave(QAbstractButton* save)
{
    Save run;
    g_probe->onTick = [&run] {
        OKInformationDialog* box = samplepages::okBox();
        if (!box || !box->isVisible())
            return;
        run.boxes << box->message();
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->isVisible()) {
                b->click();
                return;
            }
        run.error = QStringLiteral("a box without a button: ") + box->message();
        box->hide();
    };
    QElapsedTimer whole;
    whole.start();
    g_probe->begin();
    save->click();
    g_probe->mark();
    run.wholeMs = whole.nsecsElapsed() / 1e6;
    // Work the save leaves queued is part of it.
    runEvents(50);
    run.stallMs = g_probe->end() / 1e6;
    g_probe->onTick = nullptr;
    return run;
}

bool report(benchmark::State& state, const Save& run, const QString& wrong)
{
    const QString error = !run.error.isEmpty()                               ? run.error
                          : run.boxes != QStringList{QObject::tr("保存成功")} ? QStringLiteral("boxes: ") + run.boxes.join('|')
                                                                             : wrong;
    if (!error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return false;
    }
    state.SetIterationTime(run.stallMs / 1e3);
    state.counters["save_ms"] = run.wholeMs;
    return true;
}

void BM_PreferencesSave(benchmark::State& state)
{
    g_host->switchTo(BaseWidget::PersonalisePage);
    const int fills = g_preferences->fills();
    tqtest::waitUntil([fills] { return g_preferences->fills() > fills; }, 5000);
    runEvents(100);
    const Ui_PersonaliseWidget& ui = g_preferences->form();
    for (auto _ : state) {
        // The other start-up choice: the numbering keys are written as well.
        (ui.radioButton_Next->isChecked() ? ui.radioButton_Previous : ui.radioButton_Next)->setChecked(true);
        const int startUp = g_preferences->startUpGroup()->checkedId();
        const Save run = pressSave(ui.pushButton_OK);
        const int stored = Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("PidStartUpType"), -1, iniFile());
        if (!report(state, run, stored == startUp ? QString() : QStringLiteral("PidStartUpType not stored")))
            break;
    }
}

void BM_SystemSettingsSave(benchmark::State& state)
{
    g_host->switchTo(BaseWidget::SystemSettingPage);
    runEvents(100);
    const Ui_SystemSettingWidget& ui = g_system->form();
    const QList<QSlider*> sliders = {ui.horizontalSlider_lignt, ui.horizontalSlider_sound, ui.horizontalSlider_add_sound,
                                     ui.horizontalSlider_kb_sound};
    tqtest::ToolCalls::clear();
    for (auto _ : state) {
        const int level = sliders.first()->value() == 60 ? 40 : 60;
        for (QSlider* s : sliders)
            s->setValue(level);
        const int language =
            Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("CurLan"), 0, iniFile()) == EN ? CHN : EN;
        {
            // Without its handler: a chosen language restarts the program.
            const QSignalBlocker block(ui.comboBox_language);
            ui.comboBox_language->setCurrentText(languageTypeToName(lanTypeToString(language)));
        }
        const Save run = pressSave(ui.pushButton_OK);
        QString wrong;
        if (Config::readIniPara(QStringLiteral("SystemSetting"), QStringLiteral("LightValue"), -1, iniFile()) != level
            || Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("CurLan"), -1, iniFile()) != language)
            wrong = QStringLiteral("sliders or language not stored");
        else if (!tqtest::ToolCalls::of(QStringLiteral("hwclock")).isEmpty())
            wrong = QStringLiteral("the clock was written");
        if (!report(state, run, wrong))
            break;
    }
}

void BM_WriteIniPara(benchmark::State& state)
{
    bool mgdL = false;
    for (auto _ : state) {
        mgdL = !mgdL;
        if (!Config::writeIniPara(QStringLiteral("Personalise"), {QStringLiteral("FibUnit"), QStringLiteral("FibUnitCoef")},
                                  {mgdL ? QStringLiteral("mg/dL") : QStringLiteral("g/L"), mgdL ? 100.0 : 1.0}, iniFile())) {
            state.SkipWithError("writeIniPara failed");
            break;
        }
    }
}

void BM_ReadIniPara(benchmark::State& state)
{
    for (auto _ : state) {
        QString unit = Config::readIniPara(QStringLiteral("Personalise"), QStringLiteral("FibUnit"), "", iniFile());
        benchmark::DoNotOptimize(unit);
    }
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(BM_PreferencesSave)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(BM_SystemSettingsSave)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(BM_WriteIniPara)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(BM_ReadIniPara)->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);

// The system's sync alone in front of the stand-ins; false when none is found.
bool putRealSyncFirst(const QString& folder)
{
    const QString fakebin = QDir(tqtest::fakebinDir()).canonicalPath();
    for (const QString& dir : QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QFileInfo tool(dir + QStringLiteral("/sync"));
        if (QDir(dir).canonicalPath() == fakebin || !tool.isExecutable() || tool.isDir())
            continue;
        if (!QDir().mkpath(folder) || !QFile::link(tool.canonicalFilePath(), folder + QStringLiteral("/sync")))
            return false;
        qputenv("PATH", folder.toLocal8Bit() + ':' + qgetenv("PATH"));
        std::fprintf(stderr, "sync: %s\n", qPrintable(tool.canonicalFilePath()));
        return true;
    }
    return false;
}

void noBacklight(unsigned long) {}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    const auto realSync = std::find_if(args.begin(), args.end(), [](char* a) { return !std::strcmp(a, "--real-sync"); });
    const bool useRealSync = realSync != args.end();
    if (useRealSync)
        args.erase(realSync);
    const auto given = [&args](const char* option) {
        return std::any_of(args.begin(), args.end(), [option](char* a) { return !std::strncmp(a, option, std::strlen(option)); });
    };
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregates[] = "--benchmark_display_aggregates_only=true";
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!given("--benchmark_display_aggregates_only") && !given("--benchmark_report_aggregates_only"))
        args.push_back(aggregates);
    int count = int(args.size());
    args.push_back(nullptr);

    tqtest::putFakebinFirstOnPath();
    tqtest::SentSignals::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tqtest::TestRoot root;
    if (useRealSync && !putRealSyncFirst(root.path(QStringLiteral("realsync")))) {
        std::fprintf(stderr, "no system sync found on PATH\n");
        return 1;
    }
    QApplication app(count, args.data());
    initTQResources();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    spdlog_init();
    Config::setBacklightSender(&noBacklight);
    setDbPauseMs(0);
    sqlInit(QStringLiteral("TQ310.db"));
    if (!tqtest::writeFile(iniFile(), tqtest::desktopIni())) {
        std::fprintf(stderr, "%s could not be written\n", qPrintable(iniFile()));
        return 1;
    }
    // Every zone of the table has its file below the system root.
    for (const QString& id : MultiLanguage::zoneIds())
        tqtest::writeFile(AppPaths::sysPath(QStringLiteral("/usr/share/zoneinfo/") + id), tqtest::zoneFileData({}));
    QDir().mkpath(AppPaths::sysPath(QStringLiteral("/etc")));
    // The stored language, as a start installs it.
    MultiLanguage::getInstance()->switchLanguage(
        Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("CurLan"), 0, iniFile()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    StallProbe probe;
    g_probe = &probe;
    samplepages::PageHost host;
    g_host = &host;
    g_preferences = new PersonaliseWidget(&host);
    host.add(BaseWidget::PersonalisePage, g_preferences);
    g_system = new SystemSettingWidget(&host);
    g_system->setGeometry(0, 0, 800, 1064);
    host.add(BaseWidget::SystemSettingPage, g_system);
    host.show();
    runEvents(200);

    benchmark::Initialize(&count, args.data());
    // The log lines that reach standard output go nowhere (writing them is
    // part of the time); the table goes to standard error.
    std::fflush(stdout);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    close(devnull);
    // Colours only for a terminal.
    benchmark::ConsoleReporter reporter(isatty(2) ? benchmark::ConsoleReporter::OO_Defaults
                                                  : benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    host.hideAll();
    return 0;
}
