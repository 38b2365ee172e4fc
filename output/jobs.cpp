// Converting a list of charts. With one job the charts are converted here,
// one after the other; with more, each chart is converted in a child
// process of its own (the chart store, the fonts and every other global are
// the child's), up to nJobs at once, and what each child wrote is passed on
// in the order of the list, so that the messages and the exit status are
// those of a run with one job. Runs of more than a second show their
// progress on stderr: on a terminal one line replaced in place, otherwise a
// line per chart.
#include "output/jobs.h"

#include "model/diagnostic.h"

#include <cstdio>
#include <cstring>

namespace {

struct Progress {
    size_t nAll = 0;
    size_t nDone = 0;
    DWORD dwStart = 0;
    BOOL bTerminal = FALSE;
    BOOL bShown = FALSE;  // a line is on the terminal

    // "12.5 charts/s, 40 s left" once the run has taken a second.
    BOOL Rate(char* lpsz, size_t nSize) const {
        DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwElapsed < 1000 || nDone == 0) return FALSE;
        double dRate = nDone * 1000.0 / dwElapsed;
        double dLeft = (nAll - nDone) / dRate;
        snprintf(lpsz, nSize, "%.1f charts/s, %.0f s left", dRate, dLeft);
        return TRUE;
    }
    void ClearLine() {
        if (bShown) fputs("\r\033[K", stderr);
        bShown = FALSE;
    }
    // The chart's own line (not on a terminal), before its messages.
    void ChartLine(size_t i, const CONVERSION& c) {
        if (bTerminal || nAll < 2) return;
        char szRate[64];
        if (Rate(szRate, sizeof(szRate)))
            fprintf(stderr, "[%u/%u] %s -> %s (%s)\n", (unsigned)(i + 1), (unsigned)nAll, c.chart.c_str(),
                    c.target.c_str(), szRate);
        else
            fprintf(stderr, "[%u/%u] %s -> %s\n", (unsigned)(i + 1), (unsigned)nAll, c.chart.c_str(), c.target.c_str());
    }
    // The line replaced in place, after a chart is done.
    void Update() {
        if (!bTerminal || nAll < 2) return;
        char szRate[64];
        if (!Rate(szRate, sizeof(szRate))) return;
        fprintf(stderr, "\r[%u/%u] %s\033[K", (unsigned)nDone, (unsigned)nAll, szRate);
        fflush(stderr);
        bShown = TRUE;
    }
    void Finish() {
        if (bShown) fputc('\n', stderr);
        bShown = FALSE;
    }
};

struct TaskContext {
    BOOL (*lpfnConvert)(size_t i, void* lpContext);
    void* lpContext;
    size_t i;
};

int ConvertInChild(void* lpContext) {
    TaskContext* lpTask = (TaskContext*)lpContext;
    return lpTask->lpfnConvert(lpTask->i, lpTask->lpContext) ? 0 : 1;
}

void ShowNotConverted(const CONVERSION& c) {
    // The reader's messages do not all name the file.
    fprintf(stderr, "%s: %s: not converted\n", szAppName, c.chart.c_str());
}

struct Outcome {
    BOOL bDone = FALSE;
    int nStatus = 0;
    std::string out, err;
};

}  // namespace

int ConvertCharts(const std::vector<CONVERSION>& list, int nJobs, BOOL (*lpfnConvert)(size_t i, void* lpContext),
                  void (*lpfnPrepare)(void* lpContext), void* lpContext) {
    Progress progress;
    progress.nAll = list.size();
    progress.dwStart = GetTickCount();
    progress.bTerminal = platform::IsTerminal(2);
    int nFailed = 0;

    if (nJobs <= 1 || list.size() < 2) {
        for (size_t i = 0; i < list.size(); i++) {
            progress.ClearLine();
            progress.ChartLine(i, list[i]);
            if (!lpfnConvert(i, lpContext)) {
                ShowNotConverted(list[i]);
                nFailed++;
            }
            progress.nDone++;
            progress.Update();
        }
        progress.Finish();
        return nFailed;
    }

    if (lpfnPrepare) lpfnPrepare(lpContext);
    std::vector<Outcome> outcomes(list.size());
    std::vector<TaskContext> contexts(list.size());
    std::vector<std::pair<int, size_t>> running;
    size_t iNext = 0, iFlush = 0;
    while (iFlush < list.size()) {
        // Keep nJobs children at work.
        while (iNext < list.size() && (int)running.size() < nJobs) {
            contexts[iNext] = TaskContext{lpfnConvert, lpContext, iNext};
            int nTask = platform::StartTask(ConvertInChild, &contexts[iNext]);
            if (nTask < 0) break;
            running.push_back({nTask, iNext++});
        }
        if (running.empty()) {
            // No child can be made: the next chart is converted here.
            Outcome& o = outcomes[iNext];
            progress.ClearLine();
            progress.ChartLine(iNext, list[iNext]);
            o.nStatus = lpfnConvert(iNext, lpContext) ? 0 : 1;
            o.bDone = TRUE;
            if (o.nStatus) ShowNotConverted(list[iNext]);
            nFailed += o.nStatus != 0;
            progress.nDone++;
            iNext++;
            iFlush++;
            progress.Update();
            continue;
        }
        int nStatus = 0;
        std::string out, err;
        int nTask = platform::WaitAnyTask(&nStatus, &out, &err);
        for (size_t k = 0; k < running.size(); k++) {
            if (running[k].first != nTask) continue;
            Outcome& o = outcomes[running[k].second];
            o.bDone = TRUE;
            o.nStatus = nStatus;
            o.out = std::move(out);
            o.err = std::move(err);
            running.erase(running.begin() + (long)k);
            break;
        }
        if (nTask < 0) {
            // The children are lost: what was not done failed.
            for (auto& r : running) outcomes[r.second].bDone = TRUE, outcomes[r.second].nStatus = 1;
            running.clear();
        }
        // What is done, in the order of the list.
        while (iFlush < list.size() && iFlush < iNext && outcomes[iFlush].bDone) {
            Outcome& o = outcomes[iFlush];
            progress.ClearLine();
            progress.ChartLine(iFlush, list[iFlush]);
            fwrite(o.out.data(), 1, o.out.size(), stdout);
            fflush(stdout);
            fwrite(o.err.data(), 1, o.err.size(), stderr);
            if (o.nStatus != 0) {
                ShowNotConverted(list[iFlush]);
                nFailed++;
            }
            o.out.clear();
            o.err.clear();
            progress.nDone++;
            iFlush++;
            progress.Update();
        }
    }
    progress.Finish();
    return nFailed;
}
