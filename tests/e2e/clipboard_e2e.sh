#!/usr/bin/env bash
# The clipboard between two processes of one X session: the clipboard suite's
# cross-process test, which starts its own second process, under Xvfb.
#   clipboard_e2e.sh TEST_BINARY OUTPUT_DIR
set -u
binary=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool
start_xserver "$out/clipboard_e2e_xvfb.log"
trap 'kill $xvfb 2>/dev/null' EXIT
DISPLAY=$display QT_QPA_PLATFORM=xcb "$binary" --gtest_filter='ClipboardAcrossProcesses.AnotherProcessReadsWhatThisOnePut' \
  >"$out/clipboard_e2e.log" 2>&1
rc=$?
cat "$out/clipboard_e2e.log" | grep -E "OK|FAILED|SKIPPED|Failure|Expected|Which" || true
if grep -q "SKIPPED" "$out/clipboard_e2e.log"; then
  echo "FAIL: the test did not see the X clipboard"
  exit 1
fi
exit $rc
