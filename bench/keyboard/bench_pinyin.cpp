// How fast the pinyin keyboard answers, with the dictionary the program
// carries, on the offscreen platform:
//  - Keystroke/<pinyin>: the candidate bar refilled for a typed pinyin
//    (what every letter in Chinese mode costs); goal at most 5 ms;
//  - FirstOpening: the first opening of the keyboard in a fresh process:
//    the dispatcher builds the pinyin keyboard (build_ms; the program does
//    this while it builds the main window) and opens it for a field, up to
//    its first paint (show_ms); the time is the two together. Nothing of
//    the keyboard is warm: its dictionary, style sheets, icons, fonts and
//    glyphs are all met for the first time; only the field's window has been
//    shown. One child process per iteration; goal at most 100 ms. The
//    dictionary is read in the background meanwhile: words_ms is when its
//    words are there, counted from the same start.
//  - DictionaryLoad: the reading alone, for comparison.
//
//     build/bench/keyboard/bench_pinyin

#include "Keyboard/Code/chinesewidget.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "Resource/Resources.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/multilanguage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <iostream>

namespace {

// Waits, bounded, for the dictionary read in the background.
bool dictionaryRead()
{
    Tessel::ChineseWidget::loadDictionaryInBackground();
    QElapsedTimer bound;
    bound.start();
    while (!Tessel::ChineseWidget::dictionaryLoaded() && bound.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return Tessel::ChineseWidget::dictionaryLoaded();
}

void BM_Keystroke(benchmark::State& state, const char* pinyin)
{
    if (!dictionaryRead()) {
        state.SkipWithError("the dictionary was not read");
        return;
    }
    Tessel::ChineseWidget bar;
    bar.resize(780, 60);
    bar.show();
    const QString text = QString::fromLatin1(pinyin);
    for (auto _ : state) {
        bar.setText(text);
        QApplication::processEvents();
    }
    state.counters["entries"] = bar.count();
}

const char* const kFirstOpeningChild = "--first-opening-child";

// Waits, bounded, for the widget's first paint.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool waitPainted()
    {
        QElapsedTimer bound;
        bound.start();
        while (!m_painted && bound.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

// The child: a fresh process, the field's window on screen, then the first
// opening timed. Prints the building and the showing in nanoseconds.
int firstOpeningChild()
{
    MultiLanguage::getInstance()->m_curLan = CHN;
    GlobalKeyboard* kb = GlobalKeyboard::GetInstance();
    kb->setScreenGeometry(QRect(0, 0, 800, 1280));
    QWidget window;
    window.setGeometry(0, 0, 800, 880);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(20, 20, 400, 60);
    PaintWatch fieldShown(edit);
    window.show();
    if (!fieldShown.waitPainted())
        return 2;
    edit->setFocus(Qt::OtherFocusReason);

    QElapsedTimer timer;
    timer.start();
    kb->initKeyBoard();
    const qint64 built = timer.nsecsElapsed();
    QWidget* keyboard = kb->currentKeyboard();
    if (!keyboard)
        return 3;
    PaintWatch keyboardShown(keyboard);
    kb->showkb(edit);
    if (!keyboardShown.waitPainted())
        return 4;
    const qint64 opened = timer.nsecsElapsed();
    if (!dictionaryRead())
        return 5;
    const qint64 words = timer.nsecsElapsed();
    QTextStream(stdout) << built << ' ' << (opened - built) << ' ' << words << '\n';
    return 0;
}

void BM_FirstOpening(benchmark::State& state)
{
    double buildMs = 0;
    double showMs = 0;
    double worstMs = 0;
    double wordsMs = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(kFirstOpeningChild) });
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        // The timing is the last line; log lines may come before it.
        const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
        const QList<QByteArray> parts = lines.last().trimmed().split(' ');
        if (parts.size() != 3) {
            state.SkipWithError("the child process printed no timing");
            break;
        }
        const double build = parts.at(0).toDouble() / 1e6;
        const double show = parts.at(1).toDouble() / 1e6;
        wordsMs += parts.at(2).toDouble() / 1e6;
        buildMs += build;
        showMs += show;
        worstMs = qMax(worstMs, build + show);
        state.SetIterationTime((build + show) / 1e3);
    }
    state.counters["build_ms"] = benchmark::Counter(buildMs, benchmark::Counter::kAvgIterations);
    state.counters["show_ms"] = benchmark::Counter(showMs, benchmark::Counter::kAvgIterations);
    state.counters["worst_ms"] = worstMs;
    state.counters["words_ms"] = benchmark::Counter(wordsMs, benchmark::Counter::kAvgIterations);
}

void BM_DictionaryLoad(benchmark::State& state)
{
    const QString path = Tessel::ChineseWidget::dictionaryPath();
    int pairs = 0;
    for (auto _ : state) {
        const Tessel::ChineseWidget::Dictionary dictionary = Tessel::ChineseWidget::readDictionary(path);
        pairs = 0;
        for (const auto& list : dictionary)
            pairs += list.size();
    }
    state.counters["pairs"] = pairs;
}

BENCHMARK_CAPTURE(BM_Keystroke, n, "n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, ni, "ni")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, z, "z")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, zh, "zh")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, zhong, "zhong")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, zhongguo, "zhongguo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    qputenv("TQ310_ROOT", root.path().toUtf8());
    QApplication app(argc, argv);
    initTQResources();
    if (argc > 1 && qstrcmp(argv[1], kFirstOpeningChild) == 0)
        return firstOpeningChild();
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
