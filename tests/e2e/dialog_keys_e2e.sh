#!/usr/bin/env bash
# End-to-end: Alt+mnemonic presses a dialog's button while an edit has the
# focus, under a real X server with XTEST keys: in the text dialog (a
# multi-line edit that takes every other key) and in the Open dialog (a
# one-line edit). Alt+H opens the help reader.
#   dialog_keys_e2e.sh ORVANE_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server or tool is available here.
set -u
orvane=$1
mkdir -p "${2:-/tmp}"
out=$(mktemp -d "${2:-/tmp}/e2e-dialog-keys.XXXXXX")

. "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool import

start_xserver "$out/xvfb.log"
app=""
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null; [ "${status:-1}" = 0 ] && rm -rf "$out"' EXIT

launch_orvane "$orvane" "$out/orvane.log"

# help_from DIALOG KEY...: the edit of DIALOG has the focus and a letter goes
# in; then Alt+H must bring up the help reader over the dialog. Escape closes
# the reader, the KEYs the dialog.
help_from() {
  local title=$1
  shift
  type_text "x"
  key alt+h
  dialog 'Help - .*'
  key Escape
  closed 'Help - .*'
  dialog "$title"
  key "$@"
  closed "$title"
  focus "$win"
}

# File > Open: the name edit has the focus.
windows=$(visible_windows)
key alt+f
wait_more_windows "$windows"
key o
dialog 'Open'
help_from 'Open' Escape

# The text dialog: Rectangle, Ok on the shape choice, then the multi-line edit.
key alt+r
dialog 'Selecting a New Object or Pen'
key Return
closed 'Selecting a New Object or Pen'
dialog 'Entering the Text'
# Its edit keeps Escape: Tab goes to Ok first.
help_from 'Entering the Text' Tab Escape

echo "ok: Alt+H pressed Help from the multi-line and the one-line edit"
status=0
exit 0
