#!/usr/bin/env bash
# Installs Orvane into a temporary prefix with cmake --install and checks the
# desktop integration there: the file type is known by its magic (a chart
# renamed to .bin) and by its extension, the menu entry, icons and
# thumbnailer are in place, and the thumbnailer's command writes a PNG.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
for tool in update-mime-database xdg-mime mimetype python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
share=$work/prefix/share
update-mime-database "$share/mime"

python3 "$src/tools/chartgen/make_chart.py" 3 "$work/chart.FLO"
cp "$work/chart.FLO" "$work/x.bin"
printf 'CHRT9 not a chart\n' > "$work/other.bin"
export XDG_DATA_DIRS=$share XDG_DATA_HOME=$work/empty-home
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID || true

type=$(xdg-mime query filetype "$work/x.bin")
[ "$type" = application/x-orvane-chart ] || fail "x.bin is '$type'"
type=$(xdg-mime query filetype "$work/chart.FLO")
[ "$type" = application/x-orvane-chart ] || fail "chart.FLO is '$type'"
type=$(xdg-mime query filetype "$work/other.bin")
[ "$type" != application/x-orvane-chart ] || fail "a file without the magic counts as a chart"

[ -f "$share/applications/orvane.desktop" ] || fail "no menu entry"
grep -q '^MimeType=application/x-orvane-chart;' "$share/applications/orvane.desktop" || fail "entry lacks the type"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$share/applications/orvane.desktop"; fi
for size in 16 22 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/orvane.png
  [ -f "$icon" ] || fail "no ${size}px icon"
  python3 - "$icon" "$size" <<'PY' || fail "$icon is not a ${size}x${size} PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n"
assert struct.unpack(">II", data[16:24]) == (int(sys.argv[2]),) * 2
PY
done
[ -f "$share/icons/hicolor/48x48/mimetypes/application-x-orvane-chart.png" ] || fail "no type icon"

# The thumbnailer's own command line, as a file manager fills it in.
thumbnailer=$share/thumbnailers/orvane.thumbnailer
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
[ -n "$exec_line" ] || fail "no Exec in the thumbnailer"
exec_line=${exec_line//%s/128}
exec_line=${exec_line//%i/$work/x.bin}
exec_line=${exec_line//%o/$work/thumb.png}
exec_line=${exec_line/#orvane/$work/prefix/bin/orvane}
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $exec_line
# The same picture as the program's own --thumbnail, and it starts without
# the libraries of windows, printing and SVG.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/prefix/bin/orvane" --thumbnail 128 "$work/x.bin" "$work/own.png"
cmp "$work/thumb.png" "$work/own.png" || fail "the thumbnailer and orvane --thumbnail differ"
if ldd "$work/prefix/bin/orvane-thumbnailer" | grep -E 'libQt6(Widgets|PrintSupport|Svg)'; then
  fail "the thumbnailer loads libraries it never uses"
fi
python3 - "$work/thumb.png" <<'PY' || fail "the thumbnail is not a PNG of at most 128 pixels"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n"
w, h = struct.unpack(">II", data[16:24])
assert max(w, h) == 128, (w, h)
PY
echo "PASS"
