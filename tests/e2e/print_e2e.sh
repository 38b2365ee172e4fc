#!/usr/bin/env bash
# End-to-end: File > Print from the keyboard on a chart of 2 x 2 pages, with
# the platform's PDF printer as the default device: the DEFAULT question,
# view-page mode (white sheets on black), Ok, and a PDF of four pages.
#   print_e2e.sh ORVANE_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server can be started here, or when this
# build has no PDF printer.
set -u
orvane=$1
out=${2:-/tmp}
mkdir -p "$out"

. "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool import convert pdfinfo

start_xserver "$out/print-xvfb.log"
app=""
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
: >"$out/print-orvane.log"
mkdir -p .config/orvane
printf '[windows]\ndevice=PDF Printer,PDF,%s/out.pdf\n[devices]\nPDF Printer=PDF,%s/out.pdf\n' "$work" "$work" \
  >.config/orvane/win.ini

# --- the chart, byte by byte from the file layout: three boxes at corners
# of a chart 170 x 230 grid units, more than a page each way ------------------
. "$(dirname "$0")/chart_bytes.sh"
box() {  # box X Y: a rectangle 12 x 6 around (X, Y), no text
  le16 $(($1 - 6)); le16 $(($2 + 3)); le16 $(($1 + 6)); le16 $(($2 - 3))
  printf '\x0a\x0a\x10'
  le16 "$1"; le16 "$2"; le16 0; le16 0
  le32 0
  printf '\x01\x00\x00\x14\x00'
}
{
  chart_header 1 4
  box -80 110
  box 80 110
  box 80 -110
  printf '\0'
} >PAGES.FLO

start_orvane "$out/print-orvane.log" PAGES.FLO
app=$!
win=$(find_window "$app" '^Orvane - PAGES.FLO')
[ -n "$win" ] || { echo "FAIL: the window did not appear"; cat "$out/print-orvane.log"; exit 1; }
focus "$win"

# File > Print...: the fifth item of the drop-down.
windows=$(visible_windows)
key alt+f
wait_more_windows "$windows"
key Down Down Down Down Return
# "Use existing printing parameters." is marked: Enter takes the default
# printer. (Keys go to the window that has the keyboard: a key sent to a
# dialog that closes on its press would stay down in the server.)
dialog 'Printing Parameters'
key Return
closed 'Printing Parameters'
focus "$win"

xdo mousemove --window "$win" 2 2 >/dev/null 2>&1
# The client area's corner turns black and most of the middle third is white
# sheet once view-page mode has painted.
viewpage() {
  DISPLAY=$display import -window "$win" "$out/e2e-print-viewpage.png" || return 1
  white=$(convert "$out/e2e-print-viewpage.png" -gravity center -crop 33%x33%+0+0 -threshold 50% \
    -format '%[fx:mean]' info:)
  corner=$(convert "$out/e2e-print-viewpage.png" -crop 1x1+4+60 -format '%[fx:mean]' info:)
  awk -v w="$white" -v c="$corner" 'BEGIN { exit !(w > 0.9 && c < 0.1) }'
}
if ! poll 120 viewpage; then
  # A message box captioned with the program's name alone: the device
  # could not be opened in this build.
  if [ -n "$(xdo search --onlyvisible --pid "$app" --name '^Orvane$' 2>/dev/null)" ]; then
    echo "SKIP: this build cannot open its PDF printer"
    exit 77
  fi
  echo "FAIL: no white sheets on black (middle $white, corner $corner; see $out/e2e-print-viewpage.png)"
  exit 1
fi

# Ok in the view-page menu prints: a PDF of four pages, once it is written whole.
key alt+o
pdf_pages() { pdfinfo out.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
pages_are() { [ "$(pdf_pages)" = "$1" ]; }
poll 100 pages_are 4
pages=$(pdf_pages)
if [ "$pages" != "4" ]; then
  echo "FAIL: the PDF has '${pages}' pages, expected 4"
  exit 1
fi
echo "ok: File > Print showed the chart on four sheets and printed four pages"
exit 0
