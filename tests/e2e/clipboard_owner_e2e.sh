#!/usr/bin/env bash
# End-to-end: another program holds the clipboard and never answers. Opening
# the Edit menu asks it once what it offers: the menu opens after at most one
# wait, the window repaints during that wait, and later menus and Shift+Ins
# do not ask again.
#   clipboard_owner_e2e.sh ORVANE_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server or tool is available here.
set -u
orvane=$1
mkdir -p "${2:-/tmp}"
out=$(mktemp -d "${2:-/tmp}/e2e-clipboard-owner.XXXXXX")
here=$(cd "$(dirname "$0")" && pwd)

. "$here/xserver.sh"
require_tools Xvfb xdotool import python3

start_xserver "$out/xvfb.log"
app=""
owner=""
trap 'kill $app $owner $xvfb 2>/dev/null; wait 2>/dev/null; [ "${status:-1}" = 0 ] && rm -rf "$out"' EXIT

launch_orvane "$orvane" "$out/orvane.log"
shots=clipboard-owner
settled "$win" "$out/$shots-start.ppm"

python3 "$here/x_clients.py" "$display" hung-owner >"$out/owner.log" 2>&1 &
owner=$!
said() { grep -c "^$1\$" "$out/owner.log" 2>/dev/null; }
owns() { [ "$(said owner)" = 1 ]; }
poll 100 owns || { echo "FAIL: the helper did not take the clipboard"; cat "$out/owner.log"; exit 1; }

# In fractions of the window: a part of the client area well away from the
# Edit drop-down, and the same part in screen pixels for the cover.
box="0.6 0.6 0.9 0.9"
read -r wx wy ww wh < <(xdo getwindowgeometry --shell "$win" | awk -F= '
  /^X=/ { x = $2 } /^Y=/ { y = $2 } /^WIDTH=/ { w = $2 } /^HEIGHT=/ { h = $2 }
  END { print x, y, w, h }')
cover() { python3 "$here/x_clients.py" "$display" cover $((wx + ww * 6 / 10)) $((wy + wh * 6 / 10)) $((ww * 3 / 10)) $((wh * 3 / 10)); }
# The box shows what it showed at the start (the cover is painted over).
repainted() {
  snap "$win" "$out/$shots-now.ppm" && ! differs_in "$out/$shots-start.ppm" "$out/$shots-now.ppm" $box
}

# The Edit menu: its enabling asks the owner for its targets.
windows=$(visible_windows)
key alt+e
asked() { [ "$(said asked)" -ge 1 ]; }
poll 100 asked || { echo "FAIL: the Edit menu did not ask the clipboard's owner"; exit 1; }
# While the owner keeps Orvane waiting, a window that came and went over it
# is painted over again.
cover
poll 30 repainted || { echo "FAIL: the window did not repaint while the owner was asked ($out/$shots-now.ppm)"; exit 1; }
# One wait of at most five seconds, then the drop-down.
wait_more_windows "$windows"
key Escape
poll 100 repainted || { echo "FAIL: the window did not repaint after the menu ($out/$shots-now.ppm)"; exit 1; }
requests=$(said asked)

# The same owner is not asked again: Shift+Ins and the menu answer at once.
key shift+Insert
windows=$(visible_windows)
key alt+e
wait_more_windows "$windows"
key Escape
poll 100 repainted || { echo "FAIL: the window did not repaint after the second menu ($out/$shots-now.ppm)"; exit 1; }
if [ "$(said asked)" != "$requests" ]; then
  echo "FAIL: the owner was asked $(( $(said asked) - requests )) more times after it did not answer"
  exit 1
fi
echo "ok: one request to the silent owner ($requests), the window painted meanwhile"
status=0
exit 0
