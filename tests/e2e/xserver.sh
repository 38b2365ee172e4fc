# Sourced by the end-to-end scripts: the tools check, a private X server, orvane on it, and input
# and screenshots that wait for the state they lead to (never for a fixed time).
#   require_tools TOOL...      exits 77 (skipped) when one is missing
#   start_xserver LOGFILE      starts Xvfb, sets $display and $xvfb; exits 77 when it cannot start
#   launch_orvane BINARY LOGFILE [ARG...]
#                              starts orvane in a fresh folder (also its HOME) on that server, sets
#                              $app, $work and $win; fails the test when no window appears
#   start_orvane LOGFILE [ARG...]
#                              starts $orvane in the current folder (HOME=$work); sets $!
#   xdo ARG...                 xdotool on the private server
#   poll TENTHS COMMAND...     runs COMMAND every 0.1 s until it succeeds; fails after TENTHS tries
#   find_window PID TITLE      prints the visible window of that process whose title matches (10 s)
#   wait_title WIN TITLE       until WIN's title is TITLE; fails the test otherwise
#   focus WIN                  gives WIN the keyboard and waits until it has it
#   dialog TITLE               waits for $app's visible window titled TITLE, focuses it, sets $dlg
#   closed TITLE               waits until $app shows no window titled TITLE
#   not_running PID            the process has ended
#   key KEY...                 key presses (XTEST) to the window with the keyboard
#   type_text TEXT             types TEXT the same way
#   snap WIN FILE              one screenshot of WIN (a .ppm, whose bytes hold only pixels)
#   settled WIN FILE [BEFORE ["X0 Y0 X1 Y1"]]
#                              a screenshot of WIN once it holds still (two looks alike); with
#                              BEFORE, once it also differs from that screenshot (inside the box,
#                              fractions of the window's size)
#   shot NAME [BEFORE]         settled $win to $out/$shots-NAME.ppm (BEFORE: a NAME taken earlier)
#   painted NAME               shot NAME once it shows the menu bar and the centre cross
#                              ("$checker" --frame): the window has painted
#   visible_windows            how many windows $app shows
#   wait_more_windows N        until $app shows more than N windows (a drop-down opened)
#   wait_chart FILE SIZE       until FILE is a whole chart file of SIZE bytes
set -u

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed (scripts/bootstrap installs it)"
      exit 77
    fi
  done
}

xdo() { DISPLAY=$display xdotool "$@"; }

poll() {
  local tries=$1 i
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

start_xserver() {
  # Xvfb picks a free display itself and writes its number to the pipe. Without -noreset it
  # resets whenever its last client leaves (between two xdotool calls, or between one orvane and
  # the next), and a client that connects during the reset fails.
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$1" 2>&1 &
  xvfb=$!
  number=$(timeout 20 head -n 1 "$fifo")
  rm -f "$fifo"
  display=":$number"
  if [ -z "$number" ] || ! poll 50 xdo getmouselocation >/dev/null 2>&1; then
    echo "SKIP: Xvfb did not start"
    kill "$xvfb" 2>/dev/null
    exit 77
  fi
}

start_orvane() {
  local log=$1
  shift
  DISPLAY=$display QT_QPA_PLATFORM=xcb HOME="$work" XDG_CONFIG_HOME="$work/.config" "$orvane" "$@" >>"$log" 2>&1 &
}

find_window() {
  local w="" id i
  for i in $(seq 100); do
    for id in $(xdo search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null); do w=$id; done
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}

title_is() { [ "$(xdo getwindowname "$1" 2>/dev/null)" = "$2" ]; }
wait_title() {
  poll 100 title_is "$1" "$2" && return 0
  echo "FAIL: title is '$(xdo getwindowname "$1" 2>/dev/null)', expected '$2'"
  exit 1
}

launch_orvane() {
  orvane=$1
  local log=$2
  shift 2
  work=$(mktemp -d)
  cd "$work" || exit 1
  : >"$log"
  start_orvane "$log" "$@"
  app=$!
  win=$(find_window "$app" '^Orvane')
  if [ -z "$win" ]; then
    echo "FAIL: the Orvane window did not appear"
    cat "$log"
    exit 1
  fi
  focus "$win"
}

has_focus() { [ "$(xdo getwindowfocus 2>/dev/null)" = "$1" ]; }
take_focus() {
  has_focus "$1" && return 0
  xdo windowactivate "$1" >/dev/null 2>&1 || xdo windowfocus "$1" >/dev/null 2>&1
  has_focus "$1"
}
focus() {
  poll 100 take_focus "$1" && return 0
  local has
  has=$(xdo getwindowfocus 2>/dev/null)
  echo "FAIL: window $1 ('$(xdo getwindowname "$1" 2>/dev/null)') does not take the keyboard;" \
    "$has ('$(xdo getwindowname "$has" 2>/dev/null)') has it"
  exit 1
}

dialog() {
  dlg=$(find_window "$app" "^$1\$")
  if [ -z "$dlg" ]; then
    echo "FAIL: the dialog '$1' did not appear"
    exit 1
  fi
  focus "$dlg"
}

# No visible window of $app has that title (a dialog may change its window while it is shown,
# so dialogs are known by their titles).
title_gone() { [ -z "$(xdo search --all --onlyvisible --pid "$app" --name "^$1\$" 2>/dev/null)" ]; }
closed() {
  poll 100 title_gone "$1" && return 0
  echo "FAIL: the window '$1' is still shown"
  local id
  for id in $(xdo search --all --onlyvisible --pid "$app" --name "^$1\$" 2>/dev/null); do xwininfo -display "$display" -id "$id" | grep -E 'xwininfo|Map State|geometry'; done
  exit 1
}

running() { kill -0 "$1" 2>/dev/null; }
not_running() { ! running "$1"; }

key() { xdo key --clearmodifiers "$@"; }
type_text() { xdo type --delay 30 "$1"; }

snap() { DISPLAY=$display import -window "$1" "ppm:$2" 2>/dev/null; }

# differs_in A B X0 Y0 X1 Y1: screenshots A and B (of one size) differ inside the box given as
# fractions of their size. A box keeps out a caret that blinks elsewhere.
differs_in() {
  python3 - "$@" <<'PY'
import sys
def load(path):
    data = open(path, "rb").read()
    parts, pos = [], 0
    while len(parts) < 4:  # P6, width, height, maxval
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        parts.append(data[pos:end]); pos = end
    return int(parts[1]), int(parts[2]), data[pos + 1:]
try:
    (w, h, a), (w2, h2, b) = load(sys.argv[1]), load(sys.argv[2])
except (OSError, ValueError, IndexError):
    sys.exit(1)
if (w, h) != (w2, h2): sys.exit(0)
x0, y0, x1, y1 = (float(v) for v in sys.argv[3:7])
for y in range(int(y0 * h), int(y1 * h)):
    row = y * w * 3
    if a[row + int(x0 * w) * 3:row + int(x1 * w) * 3] != b[row + int(x0 * w) * 3:row + int(x1 * w) * 3]:
        sys.exit(0)
sys.exit(1)
PY
}

settled() {
  local win=$1 file=$2 before=${3:-} next="$2.next" last="$2.last" i
  local box=${4:-0 0 1 1}
  rm -f "$last"
  for i in $(seq 150); do
    if snap "$win" "$next"; then
      # shellcheck disable=SC2086
      if [ -n "$before" ] && ! differs_in "$before" "$next" $box; then
        rm -f "$last"  # not there yet
      elif [ -f "$last" ] && cmp -s "$last" "$next"; then
        mv "$next" "$file"
        rm -f "$last"
        return 0
      else
        mv "$next" "$last"
      fi
    fi
    sleep 0.15
  done
  rm -f "$next" "$last"
  echo "FAIL: window $win did not settle${before:+ into a change from $before}"
  local id
  for id in $(xdo search --all --onlyvisible --pid "$app" --name '' 2>/dev/null); do
    echo "  shown: $id '$(xdo getwindowname "$id" 2>/dev/null)'"
  done
  exit 1
}

shot() {
  settled "$win" "$out/$shots-$1.ppm" ${2:+"$out/$shots-$2.ppm"}
}

# A chart file is complete when it has its full size and starts with its signature.
chart_complete() { [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ] && [ "$(head -c 5 "$1")" = CHRT3 ]; }
wait_chart() {
  poll 100 chart_complete "$1" "$2" && return 0
  echo "FAIL: $1 is not a complete chart of $2 bytes ($(ls -l "$1" 2>&1))"
  exit 1
}

painted() {
  local i
  for i in $(seq 40); do
    shot "$1"
    "$checker" --frame "$out/$shots-$1.ppm" >/dev/null && return 0
    sleep 0.1
  done
  echo "FAIL: the window never showed its menu bar and centre cross ($out/$shots-$1.ppm)"
  exit 1
}

visible_windows() { xdo search --all --onlyvisible --pid "$app" --name '' 2>/dev/null | wc -l; }
more_windows() { [ "$(visible_windows)" -gt "$1" ]; }
wait_more_windows() {
  poll 100 more_windows "$1" && return 0
  echo "FAIL: no drop-down opened"
  exit 1
}
