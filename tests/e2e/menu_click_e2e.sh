#!/usr/bin/env bash
# End-to-end: a message box that a mouse click on a menu-bar command opens
# shows and waits for its answer, also while a key held down since before
# it opened keeps repeating (as Return left down by an earlier dialog does):
# Undo, a command item of the bar, with nothing to undo, under Xvfb with
# xdotool's real pointer and keys.
#   menu_click_e2e.sh ORVANE_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server or tool is available here.
set -u
orvane=$1
mkdir -p "${2:-/tmp}"
out=$(mktemp -d "${2:-/tmp}/e2e-menu-click.XXXXXX")
here=$(cd "$(dirname "$0")" && pwd)

. "$here/xserver.sh"
require_tools Xvfb xdotool import python3

start_xserver "$out/xvfb.log"
# Repeats every 10 ms after 100 ms: the box gets many while it is shown.
python3 "$here/x_clients.py" "$display" repeat-rate 100 10 || exit 1
app=""
trap 'xdo keyup Return 2>/dev/null; kill $app $xvfb 2>/dev/null; wait 2>/dev/null; [ "${status:-1}" = 0 ] && rm -rf "$out"' EXIT

launch_orvane "$orvane" "$out/orvane.log"
settled "$win" "$out/start.ppm"

xdo keydown Return
# "Undo" starts the bar's second row at the window's 960 pixels.
xdo mousemove --window "$win" 20 26 click 1
dialog 'Orvane'
# The box holds still with Return repeating into it, and is still there.
settled "$dlg" "$out/box.ppm"
if title_gone 'Orvane'; then
  echo "FAIL: the message box was answered by the held key"
  exit 1
fi
xdo keyup Return
# A fresh press answers it.
key Return
closed 'Orvane'
echo "ok: the box a menu click opened waited through the held key's repeats"
status=0
exit 0
