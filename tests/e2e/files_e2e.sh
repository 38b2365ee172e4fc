#!/usr/bin/env bash
# End-to-end: a chart opened from the command line, changed from the
# keyboard (Display Grid) and saved under a new name through the Save As
# dialog, then opened in a second orvane, which must show the same picture.
#   files_e2e.sh ORVANE_BINARY CHECKER_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server can be started here.
set -u
orvane=$1
checker=$2
# A folder of this run's own, kept only when the test fails.
mkdir -p "${3:-/tmp}"
out=$(mktemp -d "${3:-/tmp}/e2e-files.XXXXXX")

shots=e2e-files
. "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool xwininfo import compare convert python3

start_xserver "$out/files-xvfb.log"
first=""
second=""
work=$(mktemp -d)
trap 'kill $first $second $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; [ "${status:-1}" = 0 ] && rm -rf "$out"' EXIT
cd "$work" || exit 1
: >"$out/files-orvane.log"

# --- the chart, byte by byte from the file layout --------------------------
. "$(dirname "$0")/chart_bytes.sh"
# obj LEFT TOP RIGHT BOTTOM TYPE CLASS STYLE X1 Y1 X2 Y2 TEXTOFFSET
obj() {
  le16 "$1"; le16 "$2"; le16 "$3"; le16 "$4"
  printf "\\x$(printf %02x "$5")\\x$(printf %02x "$6")\\x$(printf %02x "$7")"
  le16 "$8"; le16 "$9"; le16 "${10}"; le16 "${11}"
  le32 "${12}"
  printf '\x01\x00\x00\x14\x00'  # 1X, solid black pen of width 0, no fill pen
}
{
  chart_header 11 4
  obj 4 -2 16 -8   10 10 16   10 -5 0 0     1               # a rectangle with "Start"
  obj 16 -5 22 -5  100 13 13  16 -5 22 -5   0               # a line with an arrow to the right
  obj 22 -2 30 -8  40 12 16   26 -5 0 0     7               # a circle with "End"
  printf '\0Start\0End\0'                                   # the texts at offsets 1 and 7
} >SOURCE.FLO
size=$(stat -c %s SOURCE.FLO)
if [ "$size" -ne $((12 + 346 + 38 + 4 * 28 + 11)) ]; then
  echo "FAIL: the test chart has $size bytes"
  exit 1
fi

# --- the first orvane: open, change, save as ---------------------------------
log="$out/files-orvane.log"
start_orvane "$log" SOURCE.FLO
first=$!
app=$first
win=$(find_window "$first" '^Orvane')
[ -n "$win" ] || { echo "FAIL: the first window did not appear"; cat "$log"; exit 1; }
wait_title "$win" "Orvane - SOURCE.FLO"
focus "$win"
painted first-opened
# Special > Display Grid, then File > Save As... by the arrow keys: the fourth item of the drop-down.
windows=$(visible_windows)
key alt+p
wait_more_windows "$windows"
key g
shot first-grid first-opened
key alt+f
wait_more_windows "$windows"
key Down Down Down Return
dialog 'Save As'
saveas=$dlg
settled "$saveas" "$out/$shots-saveas.ppm"
type_text saved
settled "$saveas" "$out/$shots-saveas-typed.ppm" "$out/$shots-saveas.ppm"
# Tab to the OK button and press it with the space bar.
key Tab
key space
closed 'Save As'
wait_title "$win" "Orvane - SAVED.FLO"
# The title changes before the file is written: wait for the whole file.
size=$(stat -c %s SOURCE.FLO)
wait_chart SAVED.FLO "$size"
# The same chart with Display Grid on: only the grid flag differs.
grid=$((12 + 346 + 12))
if ! cmp -s <(head -c $grid SOURCE.FLO) <(head -c $grid SAVED.FLO) ||
   ! cmp -s <(tail -c +$((grid + 3)) SOURCE.FLO) <(tail -c +$((grid + 3)) SAVED.FLO) ||
   [ "$(od -An -tx1 -j $grid -N 2 SAVED.FLO | tr -d ' ')" != "0100" ]; then
  echo "FAIL: SAVED.FLO is not SOURCE.FLO with the grid on"
  cmp -l SOURCE.FLO SAVED.FLO | head
  exit 1
fi
xdo mousemove --window "$win" 5 5 >/dev/null 2>&1
shot first-saved

# The chart is saved: closing asks nothing.
focus "$win"
key alt+F4
if ! poll 100 not_running "$first"; then
  echo "FAIL: the first orvane did not close"
  exit 1
fi
wait "$first" 2>/dev/null
first=""

# --- the second orvane: the saved chart from the command line ---------------
start_orvane "$log" SAVED.FLO
second=$!
app=$second
win=$(find_window "$second" '^Orvane')
[ -n "$win" ] || { echo "FAIL: the second window did not appear"; exit 1; }
wait_title "$win" "Orvane - SAVED.FLO"
focus "$win"
painted second

"$checker" "$out/$shots-second.ppm" || { echo "screenshot kept in $out/$shots-second.ppm"; exit 1; }
differ=$(compare -metric AE "$out/$shots-first-saved.ppm" "$out/$shots-second.ppm" "$out/$shots-diff.png" 2>&1)
if [ "$differ" != "0" ]; then
  echo "FAIL: the two windows differ in $differ pixels (see $out/$shots-diff.png)"
  exit 1
fi
echo "ok: SAVED.FLO written through Save As opens with the same picture"
status=0
exit 0
