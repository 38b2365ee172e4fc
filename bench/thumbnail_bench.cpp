// The thumbnail a file manager asks for: `orvane-thumbnailer 256` (what the
// thumbnailer entry runs) of a chart of 100, 1000 and 2338 objects
// (tools/chartgen's boxes and arrows), against gdk-pixbuf-thumbnailer
// (librsvg) making the same size from the chart's own SVG export, each run
// as a process and timed in the same iteration. Counters: "ratio" is
// Orvane's time / the anchor's, "peak_MB" Orvane's peak resident size,
// "anchor_peak_MB" the anchor's, and "orvane_ratio" the same picture made by
// `orvane --thumbnail 256` (the whole program) / the anchor's time.
#include "bench/child_process.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Run {
    double seconds = -1;
    long peakKb = 0;
};

// One process to its end, its output thrown away; its own peak resident
// size (RunChild: not the benchmark's).
Run RunProcess(std::vector<std::string> words) {
    const bench::ChildRun child = bench::RunChild(words);
    Run r;
    if (child.status == 0) {
        r.seconds = child.seconds;
        r.peakKb = child.peakBytes / 1024;
    }
    return r;
}

std::string Folder() {
    static const std::string folder = [] {
        std::string f = (QDir::tempPath() + "/orvane-thumbnail-bench").toStdString();
        QDir().mkpath(QString::fromStdString(f));
        return f;
    }();
    return folder;
}

void BM_Thumbnail(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::string orvane = (QCoreApplication::applicationDirPath() + "/orvane").toStdString();
    const std::string thumbnailer = (QCoreApplication::applicationDirPath() + "/orvane-thumbnailer").toStdString();
    const std::string anchor = QStandardPaths::findExecutable("gdk-pixbuf-thumbnailer").toStdString();
    if (anchor.empty()) return state.SkipWithError("skipped: no gdk-pixbuf-thumbnailer");
    const std::string chart = Folder() + "/chart" + std::to_string(objects) + ".FLO";
    const std::string svg = Folder() + "/chart" + std::to_string(objects) + ".svg";
    // Half the objects are boxes, half their arrows.
    if (RunProcess({"/usr/bin/env", "python3", ORVANE_SOURCE_DIR "/tools/chartgen/make_chart.py",
                    std::to_string(objects / 2), chart})
                .seconds < 0 ||
        RunProcess({orvane, "--export", svg, chart}).seconds < 0)
        return state.SkipWithError("the chart or its SVG could not be made");
    double program = 0, reference = 0, whole = 0;
    long peak = 0, anchorPeak = 0;
    for (auto _ : state) {
        const Run own = RunProcess({thumbnailer, "256", chart, Folder() + "/own.png"});
        const Run other = RunProcess({anchor, "-s", "256", svg, Folder() + "/anchor.png"});
        const Run wholeRun = RunProcess({orvane, "--thumbnail", "256", chart, Folder() + "/whole.png"});
        if (own.seconds < 0 || other.seconds < 0 || wholeRun.seconds < 0)
            return state.SkipWithError("a thumbnailer failed");
        whole += wholeRun.seconds;
        state.SetIterationTime(own.seconds);
        program += own.seconds;
        reference += other.seconds;
        peak = std::max(peak, own.peakKb);
        anchorPeak = std::max(anchorPeak, other.peakKb);
    }
    state.counters["ratio"] = reference > 0 ? program / reference : 0;
    state.counters["orvane_ratio"] = reference > 0 ? whole / reference : 0;
    state.counters["peak_MB"] = peak / 1024.0;
    state.counters["anchor_peak_MB"] = anchorPeak / 1024.0;
}

}  // namespace

BENCHMARK(BM_Thumbnail)->Arg(100)->Arg(1000)->Arg(2338)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
