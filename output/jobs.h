// Converting a list of charts, one after the other or several at once,
// in worker processes, with the same messages in the same
// order either way and a progress line on stderr.
#pragma once

#include "platform/win16.h"

#include <string>
#include <vector>

typedef struct tagCONVERSION {
    std::string chart;   // the chart file
    std::string target;  // what it becomes
} CONVERSION;

// Converts every entry with lpfnConvert(i, lpContext) (FALSE: not
// converted, after its message), nJobs at a time; returns how many failed.
// With more than one job, lpfnPrepare(lpContext) runs first, once, here:
// what it loads the worker processes share from the start.
int ConvertCharts(const std::vector<CONVERSION>& list, int nJobs, BOOL (*lpfnConvert)(size_t i, void* lpContext),
                  void (*lpfnPrepare)(void* lpContext), void* lpContext);
