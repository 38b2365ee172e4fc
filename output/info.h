// orvane --info CHART.FLO...: what an archive's indexer needs to know of
// each chart, as JSON.
#pragma once

#include <string>
#include <vector>

// words[0] is "--info", the rest are chart files; prints a JSON array of
// one object per chart on stdout and returns the exit status.
int DoChartInfo(const std::vector<std::string>& words);
