// How fast the pinyin keyboard answers, with the dictionary the program
// carries, on the offscreen platform:
//  - Keystroke/<pinyin>: the candidate bar refilled for a typed pinyin
//    (what every letter in Chinese mode costs); goal at most 5 ms;
//  - FirstOpening: the first pinyin keyboard of the process built, the
//    dictionary read from the resources included; goal at most 100 ms.
//  - DictionaryLoad: the reading alone, for comparison.
//
//     build/bench/keyboard/bench_pinyin

#include "Keyboard/Code/chinesewidget.h"
#include "Keyboard/Code/chnkeyboard.h"
#include "Resource/Resources.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>

namespace {

void BM_Keystroke(benchmark::State& state, const char* pinyin)
{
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

void BM_FirstOpening(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Tessel::ChineseWidget::resetDictionaryCache();
        state.ResumeTiming();
        Tessel::ChnKeyboard kb;
        kb.setGeometry(0, 880, 800, 400);
        kb.show();
        QApplication::processEvents();
        state.PauseTiming();
        kb.hide();
        state.ResumeTiming();
    }
}

void BM_DictionaryLoad(benchmark::State& state)
{
    int pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tessel::ChineseWidget::resetDictionaryCache();
        state.ResumeTiming();
        Tessel::ChineseWidget bar;
        pairs = 0;
        for (const auto& list : bar.dictionary())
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
BENCHMARK(BM_FirstOpening)->Unit(benchmark::kMillisecond)->Iterations(20);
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
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
