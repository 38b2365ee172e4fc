#!/usr/bin/env bash
# Copy and Cut as other programs see them: the clipboard suite's xclip test
# under Xvfb, where xclip (another process) fetches each offered target.
#   foreign_clipboard_e2e.sh TEST_BINARY OUTPUT_DIR
set -u
binary=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/xserver.sh"
require_tools Xvfb xclip
start_xserver "$out/foreign_clipboard_e2e_xvfb.log"
trap 'kill $xvfb 2>/dev/null' EXIT
DISPLAY=$display QT_QPA_PLATFORM=xcb "$binary" --gtest_filter='ClipTest.AnotherProcessFetchesEachOfferWithXclip' \
  >"$out/foreign_clipboard_e2e.log" 2>&1
rc=$?
grep -E "OK|FAILED|SKIPPED|Failure|Expected|Which|in " "$out/foreign_clipboard_e2e.log" || true
if grep -q "SKIPPED" "$out/foreign_clipboard_e2e.log"; then
  echo "FAIL: the test did not see the X clipboard"
  exit 1
fi
exit $rc
