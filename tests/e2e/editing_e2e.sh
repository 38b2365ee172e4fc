#!/usr/bin/env bash
# End-to-end: under a real X server, add a rectangle through its dialogs,
# drag it with the mouse in Move mode, draw two joined lines (the first
# loses its arrowhead), undo and redo the second line, erase the shape.
# A screenshot after each step must show what the user expects.
#   editing_e2e.sh ORVANE_BINARY CHECKER_BINARY OUTPUT_DIR
# Exits 77 (skipped) when no X server or tool is available here.
set -u
orvane=$1
checker=$2
# A folder of this run's own, kept only when the test fails.
mkdir -p "${3:-/tmp}"
out=$(mktemp -d "${3:-/tmp}/e2e-editing.XXXXXX")

shots=e2e-editing
. "$(dirname "$0")/xserver.sh"
require_tools Xvfb xdotool xwininfo import compare convert python3

start_xserver "$out/xvfb-editing.log"
app=""
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null; [ "${status:-1}" = 0 ] && rm -rf "$out"' EXIT

launch_orvane "$orvane" "$out/orvane-editing.log"

# Window-relative mouse actions; each event reaches the window under the pointer in order.
move_to() { xdo mousemove --window "$win" "$1" "$2"; }
drag() {  # x1 y1 x2 y2, through a few points on the way
  move_to "$1" "$2"
  xdo mousedown 1
  for i in 1 2 3 4; do
    move_to $(( $1 + ($3 - $1) * i / 4 )) $(( $2 + ($4 - $2) * i / 4 ))
  done
  xdo mouseup 1
}

painted 0-start
# Where the client area is: the centre cross at its top-left corner.
geometry=$(python3 - "$out/$shots-0-start.ppm" <<'PY'
import subprocess, sys
data = subprocess.run(["convert", sys.argv[1], "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
parts, pos = [], 0
while len(parts) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    parts.append(data[pos:end]); pos = end
pos += 1
w, h = int(parts[1]), int(parts[2])
img = data[pos:pos + w * h * 3]
def dark(x, y):
    i = (y * w + x) * 3
    return img[i] < 60 and img[i + 1] < 60 and img[i + 2] < 60
for y in range(5, h // 2):
    if all(dark(0, y + i) and dark(i, y) for i in range(19)) and not dark(0, y - 1):
        print(w, h, y, (w - 17) // 2, y + (h - y - 17) // 2)
        break
PY
)
if [ -z "$geometry" ]; then
  echo "FAIL: no centre cross found at start"
  exit 1
fi
read -r W H TOP CX CY <<<"$geometry"

# 1. A rectangle: the pen dialog's Ok, its text, Ok. It lands at the centre
#    in Move mode.
key alt+r
dialog 'Selecting a New Object or Pen'
key Return
closed 'Selecting a New Object or Pen'
dialog 'Entering the Text'
settled "$dlg" "$out/$shots-text.ppm"
type_text "Hi"
# The text in the edit box (the sample beside it grows too).
settled "$dlg" "$out/$shots-text-typed.ppm" "$out/$shots-text.ppm" "0 0 0.55 0.55"
# Tab to the alignment buttons (their focus does not show), where Return is the dialog's Ok.
key Tab
key Return
closed 'Entering the Text'
focus "$win"
shot 1-added 0-start

# 2. Dragged with the mouse 150 pixels right and 60 down.
SX=$((CX + 150)); SY=$((CY + 60))
drag "$CX" "$CY" "$SX" "$SY"
shot 2-moved 1-added

# 3. Two joined lines: right, then down from the first one's head.
key alt+l
dialog 'Selecting a New Object or Pen'
key Return
closed 'Selecting a New Object or Pen'
focus "$win"
shot 2b-lines-mode 2-moved  # Lines highlighted on the menu bar
AX=$((CX - 250)); BX=$((CX - 100)); LY=$((CY + 100)); CY2=$((CY + 220))
drag "$AX" "$LY" "$BX" "$LY"
shot 3a-one-line 2b-lines-mode
drag "$BX" "$LY" "$BX" "$CY2"
shot 3b-two-lines 3a-one-line

# 4. Undo takes the second line away; Undo again brings it back.
key alt+u
shot 4-undone 3b-two-lines
key alt+u
shot 5-redone 4-undone

# 6. Erase the moved rectangle with a click.
key alt+s
shot 5b-erase-mode 5-redone  # Erase highlighted on the menu bar
move_to "$SX" "$SY"
xdo click 1
shot 6-erased 5b-erase-mode

python3 - "$out" "$W" "$H" "$TOP" "$CX" "$CY" "$SX" "$SY" "$AX" "$BX" "$LY" "$CY2" <<'PY'
import subprocess, sys
out = sys.argv[1]
W, H, TOP, CX, CY, SX, SY, AX, BX, LY, CY2 = map(int, sys.argv[2:])

def load(name):
    path = "%s/e2e-editing-%s.ppm" % (out, name)
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    parts, pos = [], 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        parts.append(data[pos:end]); pos = end
    pos += 1
    w, h = int(parts[1]), int(parts[2])
    if (w, h) != (W, H):
        fail("%s: the window changed size" % name)
    return data[pos:pos + w * h * 3]

def fail(text):
    print("FAIL: " + text); sys.exit(1)

def dark(img, x, y):
    i = (y * W + x) * 3
    return img[i] < 100 and img[i + 1] < 100 and img[i + 2] < 100

def ink(img, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if dark(img, x, y))

added, moved = load("1-added"), load("2-moved")
if ink(added, CX - 12, CY - 12, CX + 12, CY + 12) < 10:
    fail("no shape at the centre after adding it")
if ink(moved, CX - 12, CY - 12, CX + 12, CY + 12) > 0:
    fail("the shape is still at the centre after the drag")
if ink(moved, SX - 12, SY - 12, SX + 12, SY + 12) < 10:
    fail("the shape did not arrive where it was dragged")

one, two = load("3a-one-line"), load("3b-two-lines")
# The lines as drawn (their ends snapped to the grid).
row = max(range(LY - 6, LY + 7), key=lambda y: ink(one, AX + 20, y, BX - 30, y))
if ink(one, AX + 20, row, BX - 30, row) < BX - AX - 60:
    fail("no horizontal line")
col = max(range(BX - 6, BX + 7), key=lambda x: ink(two, x, LY + 20, x, CY2 - 30))
if ink(two, col, LY + 20, col, CY2 - 30) < CY2 - LY - 60:
    fail("no vertical line")
end = max(y for y in range(LY, CY2 + 8) if dark(two, col, y))

def head_right(img):  # a rightward head: ink just above and below the line, left of its tip
    return ink(img, col - 14, row - 7, col - 2, row - 2) + ink(img, col - 14, row + 2, col - 2, row + 7)

def head_down(img):
    return ink(img, col - 7, end - 14, col - 2, end - 2) + ink(img, col + 2, end - 14, col + 7, end - 2)

if head_right(one) == 0:
    fail("the first line has no arrowhead")
if head_right(two) != 0:
    fail("the first line kept its arrowhead after the second joined it")
if head_down(two) == 0:
    fail("the second line has no arrowhead")

undone, redone = load("4-undone"), load("5-redone")
for name, img in (("3a", one), ("3b", two), ("4", undone), ("5", redone)):
    if ink(img, SX - 12, SY - 12, SX + 12, SY + 12) < 10:
        fail("the moved shape is missing in step %s" % name)
if ink(undone, col, row + 6, col, end - 3) > 0:
    fail("Undo left the second line")
if head_right(undone) != 0:
    fail("Undo brought the first line's arrowhead back")
if ink(undone, AX + 20, row, BX - 30, row) < BX - AX - 60:
    fail("Undo took the first line too")
client = [(x, y) for y in range(TOP, H - 17) for x in range(0, W - 17)]
if any(dark(redone, x, y) != dark(two, x, y) for (x, y) in client):
    fail("the redo does not look like the two lines as drawn")

erased = load("6-erased")
if ink(erased, SX - 12, SY - 12, SX + 12, SY + 12) > 0:
    fail("the shape is still there after Erase")
if ink(erased, col, LY + 20, col, CY2 - 30) < CY2 - LY - 60:
    fail("Erase took a line too")
print("ok: added, moved, two lines (one head), undo, redo and erase as expected")
PY
status=$?
if [ $status -ne 0 ]; then
  echo "screenshots kept in $out/$shots-*.ppm"
fi
exit $status
