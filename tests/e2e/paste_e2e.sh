#!/usr/bin/env bash
# End-to-end: two orvane processes on one X server. The first opens a chart,
# wraps it with the mouse and copies it (Ctrl+Insert); the second pastes it
# (Shift+Insert) and saves it through Save As; the saved file must hold the
# copied objects with their texts, moved together.
#   paste_e2e.sh ORVANE_BINARY CHECKER_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server or tool is available here.
set -u
orvane=$1
checker=$2
mkdir -p "${3:-/tmp}"
out=$(mktemp -d "${3:-/tmp}/e2e-paste.XXXXXX")

shots=e2e-paste
. "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool xwininfo import convert python3

start_xserver "$out/xvfb.log"
first=""
second=""
app=""
work=$(mktemp -d)
trap 'kill $first $second $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; [ "${status:-1}" = 0 ] && rm -rf "$out"' EXIT
cd "$work" || exit 1
log="$out/orvane.log"
: >"$log"

# --- the chart, byte by byte from the file layout --------------------------
. "$(dirname "$0")/chart_bytes.sh"
# obj LEFT TOP RIGHT BOTTOM TYPE CLASS STYLE X1 Y1 X2 Y2 TEXTOFFSET
obj() {
  le16 "$1"; le16 "$2"; le16 "$3"; le16 "$4"
  printf "\\x$(printf %02x "$5")\\x$(printf %02x "$6")\\x$(printf %02x "$7")"
  le16 "$8"; le16 "$9"; le16 "${10}"; le16 "${11}"
  le32 "${12}"
  printf '\x01\x00\x00\x14\x00'  # 1X, solid black pen of width 0, no fill pen
}
{
  chart_header 11 4
  obj 4 -2 16 -8   10 10 16   10 -5 0 0     1               # a rectangle with "Start"
  obj 16 -5 22 -5  100 13 13  16 -5 22 -5   0               # a line with an arrow to the right
  obj 22 -2 30 -8  40 12 16   26 -5 0 0     7               # a circle with "End"
  printf '\0Start\0End\0'                                   # the texts at offsets 1 and 7
} >SOURCE.FLO
size=$((12 + 346 + 38 + 4 * 28 + 11))
[ "$(stat -c %s SOURCE.FLO)" -eq "$size" ] || { echo "FAIL: the test chart has the wrong size"; exit 1; }

# client_top FILE: the row where the client area starts (the centre cross at its top-left corner).
client_top() {
  python3 - "$1" <<'PY'
import subprocess, sys
data = subprocess.run(["convert", sys.argv[1], "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
parts, pos = [], 0
while len(parts) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    parts.append(data[pos:end]); pos = end
w, h, img = int(parts[1]), int(parts[2]), data[pos + 1:]
def dark(x, y):
    i = (y * w + x) * 3
    return img[i] < 60 and img[i + 1] < 60 and img[i + 2] < 60
for y in range(5, h // 2):
    if all(dark(0, y + i) and dark(i, y) for i in range(19)) and not dark(0, y - 1):
        print(y, w, h); sys.exit(0)
sys.exit(1)
PY
}

# --- the first orvane: wrap everything and copy it -------------------------
start_orvane "$log" SOURCE.FLO
first=$!
app=$first
win=$(find_window "$first" '^Orvane')
[ -n "$win" ] || { echo "FAIL: the first window did not appear"; cat "$log"; exit 1; }
wait_title "$win" "Orvane - SOURCE.FLO"
focus "$win"
painted first-opened
read -r top width height < <(client_top "$out/$shots-first-opened.ppm") || { echo "FAIL: no client area found"; exit 1; }

key alt+w  # Wrap
shot first-wrap-mode first-opened
xdo mousemove --window "$win" 3 $((top + 3)) mousedown 1
xdo mousemove --window "$win" $((width / 2)) $((top + (height - top) / 2))
xdo mousemove --window "$win" $((width - 30)) $((height - 30)) mouseup 1
shot first-wrapped first-wrap-mode
key ctrl+Insert  # Clipboard Copy: the Wrap highlight leaves the bar
shot first-copied first-wrapped

# --- the second orvane: paste and save --------------------------------------
start_orvane "$log"
second=$!
app=$second
win=$(find_window "$second" '^Orvane')
[ -n "$win" ] || { echo "FAIL: the second window did not appear"; cat "$log"; exit 1; }
wait_title "$win" "Orvane - (untitled)"
focus "$win"
painted second-opened
key shift+Insert  # Clipboard Paste
shot second-pasted second-opened

windows=$(visible_windows)
key alt+f
wait_more_windows "$windows"
key Down Down Down Return  # Save As...
dialog 'Save As'
saveas=$dlg
settled "$saveas" "$out/$shots-saveas.ppm"
type_text pasted
# Tab to the OK button and press it with the space bar, once the name shows;
# keys are read in order, so the two need no wait between them.
settled "$saveas" "$out/$shots-saveas-typed.ppm" "$out/$shots-saveas.ppm"
key Tab space
closed 'Save As'
wait_title "$win" "Orvane - PASTED.FLO"
wait_chart PASTED.FLO "$size"

# --- the saved chart holds the copied objects ------------------------------
python3 - SOURCE.FLO PASTED.FLO <<'PY'
import struct, sys
def chart(path):
    data = open(path, "rb").read()
    size, n = struct.unpack_from("<IH", data, 6)
    base = 12 + 346 + 38
    text = data[base + n * 28:base + n * 28 + size]
    objs = []
    for i in range(1, n):
        r = data[base + i * 28:base + (i + 1) * 28]
        l, t, rt, b = struct.unpack_from("<4h", r, 0)
        x1, y1, x2, y2 = struct.unpack_from("<4h", r, 11)
        off, = struct.unpack_from("<I", r, 19)
        objs.append({"rect": (l, t, rt, b), "pts": (x1, y1, x2, y2), "kind": r[8:11], "pen": r[23:],
                     "text": text[off:text.index(b"\0", off)]})
    return objs
src, dst = chart(sys.argv[1]), chart(sys.argv[2])
if len(dst) != len(src):
    print("FAIL: %d objects saved, %d copied" % (len(dst), len(src))); sys.exit(1)
dx = dst[0]["rect"][0] - src[0]["rect"][0]
dy = dst[0]["rect"][1] - src[0]["rect"][1]
for s, d in zip(src, dst):
    if (s["kind"], s["pen"], s["text"]) != (d["kind"], d["pen"], d["text"]):
        print("FAIL: %r saved as %r" % (s, d)); sys.exit(1)
    if tuple(v + (dx if i % 2 == 0 else dy) for i, v in enumerate(s["rect"])) != d["rect"]:
        print("FAIL: the objects did not move together: %r, %r" % (s["rect"], d["rect"])); sys.exit(1)
print("ok: %d objects pasted, moved by (%d, %d)" % (len(dst), dx, dy))
PY
status=$?
[ $status -eq 0 ] || echo "screenshots kept in $out"
exit $status
