#!/usr/bin/env bash
# End-to-end: start orvane under a real X server, choose a menu item with the
# keyboard, take a screenshot and check what it shows.
#   run_e2e.sh ORVANE_BINARY CHECKER_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server can be started here.
set -u
orvane=$1
checker=$2
# A folder of this run's own, kept only when the test fails.
mkdir -p "${3:-/tmp}"
out=$(mktemp -d "${3:-/tmp}/e2e-main-window.XXXXXX")
shots=e2e-main-window

. "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool xwininfo xprop import compare convert

start_xserver "$out/xvfb.log"
app=""
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null; [ "${status:-1}" = 0 ] && rm -rf "$out"' EXIT

# With a display, the help and the version still answer on stdout and open
# no window.
for option in -h --help --version; do
  answer=$(DISPLAY=$display timeout 60 "$orvane" "$option" 2>"$out/option.err")
  code=$?
  if [ $code -ne 0 ] || [ -z "$answer" ] || [ -s "$out/option.err" ]; then
    echo "FAIL: orvane $option with a display: exit $code, stderr: $(cat "$out/option.err")"
    exit 1
  fi
done

launch_orvane "$orvane" "$out/orvane.log"
wait_title "$win" "Orvane - (untitled)"
painted start

# The window carries the program's icon for task bars.
if ! DISPLAY=$display xprop -id "$win" _NET_WM_ICON | grep -q 'Icon ([0-9]* x [0-9]*)'; then
  echo "FAIL: the main window has no _NET_WM_ICON"
  exit 1
fi

# Special > Display Grid through the keyboard: Alt+P opens the drop-down, G chooses the item.
windows=$(visible_windows)
key alt+p
wait_more_windows "$windows"
key g
shot grid start
"$checker" "$out/$shots-grid.ppm"
status=$?
if [ $status -ne 0 ]; then
  echo "screenshot kept in $out/$shots-grid.ppm"
fi
exit $status
