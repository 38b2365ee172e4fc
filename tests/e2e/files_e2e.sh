#!/usr/bin/env bash
# End-to-end: a chart opened from the command line, changed from the
# keyboard (Display Grid) and saved under a new name through the Save As
# dialog, then opened in a second orvane, which must show the same picture.
#   files_e2e.sh ORVANE_BINARY CHECKER_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server can be started here.
set -u
orvane=$1
checker=$2
out=${3:-/tmp}
mkdir -p "$out"

. "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool import compare

start_xserver "$out/files-xvfb.log"
first=""
second=""
work=$(mktemp -d)
trap 'kill $first $second $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
: >"$out/files-orvane.log"

# --- the chart, byte by byte from the file layout --------------------------
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
zeros() { head -c "$1" /dev/zero; }
# obj LEFT TOP RIGHT BOTTOM TYPE CLASS STYLE X1 Y1 X2 Y2 TEXTOFFSET
obj() {
  le16 "$1"; le16 "$2"; le16 "$3"; le16 "$4"
  printf "\\x$(printf %02x "$5")\\x$(printf %02x "$6")\\x$(printf %02x "$7")"
  le16 "$8"; le16 "$9"; le16 "${10}"; le16 "${11}"
  le32 "${12}"
  printf '\x01\x00\x00\x14\x00'  # 1X, solid black pen of width 0, no fill pen
}
{
  printf 'CHRT3\0'; le32 11; le16 4
  zeros $((81 + 31 + 81))                                   # no output device
  le16 12; le16 6; zeros $((6 + 8 + 32)); zeros 50          # the 1X and title fonts
  le16 6; le16 12                                           # 1X width and height
  for type in 10 70 40 100 130 160 160; do printf "\\x$(printf %02x $type)\\x10\\x01\\x00\\x00\\x14\\x00"; done
  le16 0; le16 0; le16 0; le16 0                            # page size, print scale, boundaries
  le16 1; le16 0; le16 0; le16 0; le16 1; le16 0; le16 1    # the Special toggles
  zeros 16
  zeros 28                                                  # slot 0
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

# --- helpers ---------------------------------------------------------------
xdo() { DISPLAY=$display xdotool "$@"; }
# find_window PID TITLE: the visible window of that process with that title.
find_window() {
  local w=""
  for _ in $(seq 100); do
    for id in $(xdo search --onlyvisible --pid "$1" --name "$2" 2>/dev/null); do w=$id; done
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}
wait_title() {
  local t=""
  for _ in $(seq 100); do
    t=$(xdo getwindowname "$1" 2>/dev/null)
    [ "$t" = "$2" ] && return 0
    sleep 0.1
  done
  echo "FAIL: title is '$t', expected '$2'"
  return 1
}
start() {
  DISPLAY=$display QT_QPA_PLATFORM=xcb HOME="$work" XDG_CONFIG_HOME="$work/.config" "$orvane" "$@" \
    >>"$out/files-orvane.log" 2>&1 &
}

# --- the first orvane: open, change, save as ---------------------------------
start SOURCE.FLO
first=$!
win1=$(find_window "$first" '^Orvane')
[ -n "$win1" ] || { echo "FAIL: the first window did not appear"; cat "$out/files-orvane.log"; exit 1; }
wait_title "$win1" "Orvane - SOURCE.FLO" || exit 1
xdo windowactivate --sync "$win1" >/dev/null 2>&1 || xdo windowfocus "$win1"
sleep 0.5
xdo key --window "$win1" --clearmodifiers alt+p
sleep 0.5
xdo key --window "$win1" g
sleep 0.5
# File > Save As... by the arrow keys: the fourth item of the drop-down.
xdo key --window "$win1" --clearmodifiers alt+f
sleep 0.5
for key in Down Down Down Return; do xdo key --window "$win1" "$key"; sleep 0.1; done
dialog=$(find_window "$first" '^Save As$')
[ -n "$dialog" ] || { echo "FAIL: the Save As dialog did not appear"; exit 1; }
xdo windowfocus "$dialog" >/dev/null 2>&1
sleep 0.3
for key in s a v e d; do xdo key --window "$dialog" "$key"; sleep 0.1; done
# Tab to the OK button and press it with the space bar.
xdo key --window "$dialog" Tab
sleep 0.2
xdo key --window "$dialog" space 2>/dev/null  # the dialog may be gone before the key is released
wait_title "$win1" "Orvane - SAVED.FLO" || exit 1
# The title changes when the dialog closes, before the chart is written:
# wait for the whole file (Save As made it empty first).
for _ in $(seq 50); do
  [ "$(stat -c %s SAVED.FLO 2>/dev/null || echo 0)" = "$size" ] && break
  sleep 0.1
done
if [ ! -f SAVED.FLO ]; then
  echo "FAIL: SAVED.FLO was not written ($(ls))"
  exit 1
fi
# The same chart with Display Grid on: only the grid flag differs.
grid=$((12 + 346 + 12))
if ! cmp -s <(head -c $grid SOURCE.FLO) <(head -c $grid SAVED.FLO) ||
   ! cmp -s <(tail -c +$((grid + 3)) SOURCE.FLO) <(tail -c +$((grid + 3)) SAVED.FLO) ||
   [ "$(od -An -tx1 -j $grid -N 2 SAVED.FLO | tr -d ' ')" != "0100" ]; then
  echo "FAIL: SAVED.FLO is not SOURCE.FLO with the grid on"
  cmp -l SOURCE.FLO SAVED.FLO | head
  exit 1
fi
sleep 0.5
xdo mousemove --window "$win1" 5 5 >/dev/null 2>&1
DISPLAY=$display import -window "$win1" "$out/e2e-files-first.png"

# The chart is saved: closing asks nothing.
xdo key --window "$win1" --clearmodifiers alt+F4 >/dev/null 2>&1
for _ in $(seq 50); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
first=""

# --- the second orvane: the saved chart from the command line ---------------
start SAVED.FLO
second=$!
win2=$(find_window "$second" '^Orvane')
[ -n "$win2" ] || { echo "FAIL: the second window did not appear"; exit 1; }
wait_title "$win2" "Orvane - SAVED.FLO" || exit 1
xdo windowactivate --sync "$win2" >/dev/null 2>&1 || xdo windowfocus "$win2"
sleep 1
DISPLAY=$display import -window "$win2" "$out/e2e-files-second.png"

"$checker" "$out/e2e-files-second.png" || { echo "screenshot kept in $out/e2e-files-second.png"; exit 1; }
differ=$(compare -metric AE "$out/e2e-files-first.png" "$out/e2e-files-second.png" "$out/e2e-files-diff.png" 2>&1)
if [ "$differ" != "0" ]; then
  echo "FAIL: the two windows differ in $differ pixels (see $out/e2e-files-diff.png)"
  exit 1
fi
echo "ok: SAVED.FLO written through Save As opens with the same picture"
exit 0
