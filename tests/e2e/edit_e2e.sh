#!/usr/bin/env bash
# End-to-end: under a real X server, choose Rectangle with the keyboard,
# pick a shape, type two lines of text, press Ok; the screenshot must show
# the new shape with its text at the window's centre and Move highlighted
# on the menu bar.
#   edit_e2e.sh ORVANE_BINARY CHECKER_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server or tool is available here.
set -u
orvane=$1
checker=$2
# A folder of this run's own, kept only when the test fails.
mkdir -p "${3:-/tmp}"
out=$(mktemp -d "${3:-/tmp}/e2e-edit.XXXXXX")

shots=e2e-edit
. "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool xwininfo import compare convert python3

start_xserver "$out/xvfb-edit.log"
app=""
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null; [ "${status:-1}" = 0 ] && rm -rf "$out"' EXIT

launch_orvane "$orvane" "$out/orvane-edit.log"
painted before

key alt+r        # Rectangle: "Selecting a New Object or Pen"
dialog 'Selecting a New Object or Pen'
key alt+o        # Select a New Object: the shape list
dialog 'Selecting a New Object'
key c Return     # shape c, Ok: back to the first dialog
closed 'Selecting a New Object'
dialog 'Selecting a New Object or Pen'
key Return       # Ok: the text dialog
closed 'Selecting a New Object or Pen'
dialog 'Entering the Text'
settled "$dlg" "$out/$shots-text.ppm"
type_text "Start"
key Return       # a new line in the edit box
type_text "here"
# The text in the edit box (the sample beside it grows too).
settled "$dlg" "$out/$shots-text-typed.ppm" "$out/$shots-text.ppm" "0 0 0.55 0.55"
# Tab to the alignment buttons (their focus does not show), where Return is the dialog's Ok.
key Tab
key Return       # Ok
closed 'Entering the Text'
focus "$win"
shot after before

python3 - "$out/$shots-before.ppm" "$out/$shots-after.ppm" <<'PY'
import subprocess, sys

def load(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    parts, pos = [], 0
    while len(parts) < 4:  # P6, width, height, maxval
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        parts.append(data[pos:end])
        pos = end
    pos += 1
    w, h = int(parts[1]), int(parts[2])
    return w, h, data[pos:pos + w * h * 3]

w, h, before = load(sys.argv[1])
w2, h2, after = load(sys.argv[2])
if (w, h) != (w2, h2):
    print("FAIL: the window changed size"); sys.exit(1)

def px(img, x, y):
    i = (y * w + x) * 3
    return img[i], img[i + 1], img[i + 2]

def dark(img, x, y):
    r, g, b = px(img, x, y)
    return r < 60 and g < 60 and b < 60

# The client area's top: the centre cross at its top-left corner.
top = -1
for y in range(5, h // 2):
    if all(dark(after, 0, y + i) and dark(after, i, y) for i in range(19)) and not dark(after, 0, y - 1):
        top = y
        break
if top < 0:
    print("FAIL: no centre cross found"); sys.exit(1)

# What the command changed below the menu bar: the new shape, nothing else.
xs, ys, n = [], [], 0
for y in range(top + 25, h - 20):
    for x in range(25, w - 20):
        if px(before, x, y) != px(after, x, y):
            xs.append(x); ys.append(y); n += 1
if n < 60:
    print("FAIL: no shape appeared (%d changed pixels)" % n); sys.exit(1)
left, right, upper, lower = min(xs), max(xs), min(ys), max(ys)
scroll = 17  # the vertical and horizontal scroll bars
cx, cy = (w - scroll) / 2, top + (h - top - scroll) / 2
mx, my = (left + right) / 2, (upper + lower) / 2
if abs(mx - cx) > 20 or abs(my - cy) > 20:
    print("FAIL: the shape is centred at (%d, %d), the window at (%d, %d)" % (mx, my, cx, cy)); sys.exit(1)
if right - left < 40 or lower - upper < 25:
    print("FAIL: the shape is only %d x %d pixels" % (right - left + 1, lower - upper + 1)); sys.exit(1)
# Its text: dark pixels well inside the outline, in two separate lines.
rows = [y for y in range(upper + 4, lower - 3) if any(dark(after, x, y) for x in range(left + 4, right - 3))]
bands = sum(1 for i, y in enumerate(rows) if i == 0 or rows[i - 1] != y - 1)
if bands < 2:
    print("FAIL: expected two lines of text inside the shape, found %d" % bands); sys.exit(1)

# The menu bar: one item newly highlighted, the eighth of twenty (Move).
cols = [x for x in range(w) if any(px(before, x, y) != px(after, x, y) for y in range(2, top - 2))]
if len(cols) < 15:
    print("FAIL: nothing highlighted on the menu bar"); sys.exit(1)
span = (min(cols), max(cols))
if max(cols) - min(cols) > w // 4:
    print("FAIL: the menu bar changed over %s, more than one item" % (span,)); sys.exit(1)
inked = [x for x in range(w) if any(dark(before, x, y) for y in range(2, top - 2))]
bar_left, bar_right = min(inked), max(inked)
share = ((span[0] + span[1]) / 2 - bar_left) / max(1, bar_right - bar_left)
if not 0.2 < share < 0.6:
    print("FAIL: the highlighted item at %s is not Move (%.2f of the bar)" % (span, share)); sys.exit(1)
print("ok: shape %dx%d at (%d, %d), %d bands of text, bar item %s highlighted" %
      (right - left + 1, lower - upper + 1, mx, my, bands, span))
PY
status=$?
if [ $status -ne 0 ]; then
  echo "screenshots kept in $out/$shots-before.ppm and $out/$shots-after.ppm"
fi
exit $status
