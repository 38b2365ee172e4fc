#!/usr/bin/env bash
# End-to-end: start orvane under a real X server, choose a menu item with the
# keyboard, take a screenshot and check what it shows.
#   run_e2e.sh ORVANE_BINARY CHECKER_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server can be started here.
set -u
orvane=$1
checker=$2
out=${3:-/tmp}
mkdir -p "$out"

. "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool import

start_xserver "$out/xvfb.log"
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
app=""

launch_orvane "$orvane" "$out/orvane.log"

title=""
for _ in $(seq 50); do
  title=$(DISPLAY=$display xdotool getwindowname "$win")
  [ "$title" = "Orvane - (untitled)" ] && break
  sleep 0.1
done
if [ "$title" != "Orvane - (untitled)" ]; then
  echo "FAIL: title is '$title'"
  exit 1
fi

# Special > Display Grid through the keyboard: Alt+P opens the drop-down, G chooses the item.
DISPLAY=$display xdotool windowactivate --sync "$win" >/dev/null 2>&1 || DISPLAY=$display xdotool windowfocus "$win"
sleep 0.5
DISPLAY=$display xdotool key --window "$win" --clearmodifiers alt+p
sleep 0.5
DISPLAY=$display xdotool key --window "$win" g
sleep 1

DISPLAY=$display import -window "$win" "$out/e2e-main-window.png"
"$checker" "$out/e2e-main-window.png"
status=$?
if [ $status -ne 0 ]; then
  echo "screenshot kept in $out/e2e-main-window.png"
fi
exit $status
