#!/usr/bin/env bash
# End-to-end: a held key is one press, its auto-repeats and one release,
# also when the machine is busy and the program reads its input late. In
# Erase mode the space bar stands in for the left button: held over four
# nested rectangles (XTEST, as a keyboard holds it, while the test keeps
# every core busy), it must erase exactly one of them. A repeat delivered as
# a release and a press erases one more each time.
#   held_keys_e2e.sh ORVANE_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server or tool is available here.
set -u
orvane=$1
mkdir -p "${2:-/tmp}"
out=$(mktemp -d "${2:-/tmp}/e2e-held-keys.XXXXXX")

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xserver.sh"
require_tools Xvfb xdotool import od stat nproc python3

start_xserver "$out/xvfb.log"
# A fast keyboard: auto-repeats after 100 ms, then every 2 ms, so that one
# hold gives a few hundred chances to split a repeat.
python3 "$here/x_clients.py" "$display" repeat-rate 100 2 || exit 1
app=""
burners=()
stop_burners() {
  local pid
  for pid in "${burners[@]}"; do kill "$pid" 2>/dev/null; done
  burners=()
}
trap 'stop_burners; kill $app $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "${work:-}"; [ "${status:-1}" = 0 ] && rm -rf "$out"' EXIT

# --- the chart, from the file layout: four rectangles around one point ------
. "$here/chart_bytes.sh"
rect() {  # rect X Y HALFWIDTH HALFHEIGHT TEXT: a rectangle around (X, Y), its empty text at TEXT
  le16 $(($1 - $3)); le16 $(($2 + $4)); le16 $(($1 + $3)); le16 $(($2 - $4))
  printf '\x0a\x0a\x10'
  le16 "$1"; le16 "$2"; le16 0; le16 0
  le32 "$5"
  printf '\x01\x00\x00\x14\x00'
}
chart() {
  chart_header 5 5
  rect 30 -20 6 4 1
  rect 30 -20 10 7 2
  rect 30 -20 14 10 3
  rect 30 -20 18 13 4
  zeros 5  # the text area: an empty text of its own for each
}
# The number of records in a chart file (the first is the header's).
records() { od -A n -t u2 -j 10 -N 2 "$1" 2>/dev/null | tr -d ' '; }

work=$(mktemp -d)
cd "$work" || exit 1
chart >NESTED.FLO
: >"$out/orvane.log"
DISPLAY=$display QT_QPA_PLATFORM=xcb HOME="$work" XDG_CONFIG_HOME="$work/.config" \
  "$orvane" NESTED.FLO >>"$out/orvane.log" 2>&1 &
app=$!
win=$(find_window "$app" '^Orvane - NESTED.FLO')
[ -n "$win" ] || { echo "FAIL: the window did not appear"; cat "$out/orvane.log"; exit 1; }
focus "$win"
settled "$win" "$out/start.ppm"

key alt+s  # Erase
# The rectangles' common centre, 30 and 20 grid units from the chart's corner.
xdo mousemove --window "$win" 202 171
settled "$win" "$out/erase-mode.ppm" "$out/start.ppm"

# hold: the space bar held for 3 s (over a thousand auto-repeats) while
# every core is busy, so that the program's threads read its input late and
# in pieces; then the erase shows.
hold() {
  local before=$1 after=$2
  for _ in $(seq "$(($(nproc) * 2))"); do
    sh -c 'while :; do :; done' &
    burners+=($!)
  done
  xdo keydown space
  sleep 3
  xdo keyup space
  stop_burners
  settled "$win" "$out/$after.ppm" "$out/$before.ppm"
}
# Each hold is one click: it erases one rectangle.
hold erase-mode erased-1
hold erased-1 erased-2

# The chart saved shows what it holds.
inode=$(stat -c %i NESTED.FLO)
windows=$(visible_windows)
key alt+f
wait_more_windows "$windows"
key s
# A save puts a new file in place of the old one once it is complete.
saved() { [ "$(stat -c %i NESTED.FLO 2>/dev/null)" != "$inode" ]; }
if ! poll 100 saved; then
  echo "FAIL: the chart was not saved"
  exit 1
fi
count=$(records NESTED.FLO)
if [ "$count" != 3 ]; then
  echo "FAIL: holding the space bar twice erased $((5 - count)) rectangles, expected 2 (see $out/erased-*.ppm)"
  exit 1
fi
echo "ok: each hold of the space bar erased one rectangle under load"
status=0
exit 0
