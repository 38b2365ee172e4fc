# Sourced by the end-to-end scripts: the tools check and a private X server.
#   require_tools TOOL...     exits 77 (skipped) when one is missing
#   start_xserver LOGFILE     starts Xvfb, sets $display and $xvfb; exits 77 when it cannot start
#   launch_orvane BINARY LOGFILE [ARG...]
#                             starts orvane in a fresh folder (also its HOME) on that server, sets
#                             $app, $work and $win; fails the test when no window appears

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed (scripts/bootstrap installs it)"
      exit 77
    fi
  done
}

start_xserver() {
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$1" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "SKIP: Xvfb did not start"
  kill "$xvfb" 2>/dev/null
  exit 77
}

# wait_for_window TITLE_REGEX: sets $win to the first visible window with such a title (empty after 10 s).
wait_for_window() {
  win=""
  for _ in $(seq 100); do
    win=$(DISPLAY=$display xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$win" ] && return 0
    sleep 0.1
  done
  return 1
}

launch_orvane() {
  local binary=$1 log=$2
  shift 2
  work=$(mktemp -d)
  cd "$work" || exit 1
  DISPLAY=$display QT_QPA_PLATFORM=xcb HOME="$work" XDG_CONFIG_HOME="$work/.config" "$binary" "$@" >"$log" 2>&1 &
  app=$!
  if ! wait_for_window '^Orvane'; then
    echo "FAIL: the Orvane window did not appear"
    cat "$log"
    exit 1
  fi
}
