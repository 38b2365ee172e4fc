#!/usr/bin/env bash
# Charts per second of `orvane --export-dir` on an archive made by
# tools/chartgen (COUNT charts of 10 to 2338 objects, evenly spread), at 1,
# 2, 4 and 8 jobs and one per processor, each rate also as a ratio to the
# number of jobs times the one-job rate measured in the same run.
#   bench/archive_jobs.sh ORVANE [COUNT] [FORMAT]
set -euo pipefail
orvane=$(realpath "$1")
count=${2:-10000}
format=${3:-svg}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$top/tools/chartgen" "$work/charts" "$count" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[1])
from make_chart import chart_bytes
out, count = sys.argv[2], int(sys.argv[3])
os.makedirs(out)
for i in range(count):
    objects = 10 + (2338 - 10) * i // max(1, count - 1)
    with open(os.path.join(out, "C%05d.FLO" % i), "wb") as f:
        f.write(chart_bytes(max(1, objects // 2)))
PY

cores=$(nproc)
one=""
printf '%-6s %10s %12s %8s\n' jobs seconds charts/s ratio
for jobs in 1 2 4 8 "$cores"; do
  rm -rf "$work/out"
  mkdir "$work/out"
  start=$(date +%s.%N)
  (cd "$work/charts" && "$orvane" --export-dir "$work/out" --format "$format" --jobs "$jobs" C*.FLO 2>/dev/null)
  end=$(date +%s.%N)
  rate=$(echo "$count / ($end - $start)" | bc -l)
  [ -z "$one" ] && one=$rate
  ratio=$(echo "$rate / ($jobs * $one)" | bc -l)
  printf '%-6s %10.1f %12.1f %8.2f\n' "$jobs" "$(echo "$end - $start" | bc -l)" "$rate" "$ratio"
done
