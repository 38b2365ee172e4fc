// Converting a list of charts. With one job the charts are converted here,
// one after the other; with more, by a pool of worker processes made once
// (the chart store, the fonts and every other global are each worker's own,
// and a worker converts one chart at a time, as a run with one job does),
// and what each chart wrote is passed on in the order of the list, so that
// the messages and the exit status are those of a run with one job. Runs of
// more than a second show their progress on stderr: on a terminal one line
// replaced in place, otherwise a line per chart.
#include "output/jobs.h"

#include "model/diagnostic.h"

#include <algorithm>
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

struct Run {
    BOOL (*lpfnConvert)(size_t i, void* lpContext);
    void* lpContext;
};

int ConvertInWorker(size_t i, void* lpContext) {
    const Run* lpRun = (const Run*)lpContext;
    return lpRun->lpfnConvert(i, lpRun->lpContext) ? 0 : 1;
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
    Run run = {lpfnConvert, lpContext};
    platform::StartWorkers(std::min<int>(nJobs, (int)list.size()), ConvertInWorker, &run);
    std::vector<Outcome> outcomes(list.size());
    size_t iNext = 0, iFlush = 0;
    while (iFlush < list.size()) {
        // Every idle worker gets the next chart.
        while (iNext < list.size() && platform::GiveWorkItem(iNext)) iNext++;
        size_t i = 0;
        int nStatus = 0;
        std::string out, err;
        if (platform::WaitWorkItem(&i, &nStatus, &out, &err)) {
            Outcome& o = outcomes[i];
            o.bDone = TRUE;
            o.nStatus = nStatus;
            o.out = std::move(out);
            o.err = std::move(err);
        } else {
            // No worker is left: the next chart is converted here (every
            // chart before it has been passed on).
            if (iNext >= list.size()) break;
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
        // What is done, in the order of the list.
        while (iFlush < iNext && outcomes[iFlush].bDone) {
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
            std::string().swap(o.out);
            std::string().swap(o.err);
            progress.nDone++;
            iFlush++;
            progress.Update();
        }
    }
    platform::StopWorkers();
    progress.Finish();
    return nFailed;
}
