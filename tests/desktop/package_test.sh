#!/usr/bin/env bash
# Builds the Debian package with cpack and checks it as a distribution
# would: its name and computed dependencies, lintian without errors, the
# desktop entry and the AppStream metadata valid, and, unpacked into a
# scratch root, the program answering --version and converting a chart,
# the large icons drawn rather than enlarged, and every file the README's
# "The Debian package" section promises.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli compare python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing (scripts/bootstrap installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

version=$(sed -n 's/^project(Orvane VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
arch=$(dpkg --print-architecture)
(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/pkg/orvane_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb") ($(ls "$work/pkg"))"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 zlib1g; do
  [[ $depends == *"$lib "* ]] || fail "Depends lacks $lib: $depends"
done
lintian --fail-on error "$deb" || fail "lintian reports errors"

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
desktop-file-validate "$usr/share/applications/orvane.desktop" || fail "desktop-file-validate"
grep -q '^Categories=Graphics;' "$usr/share/applications/orvane.desktop" || fail "the main category is not Graphics"
appstreamcli validate --no-net "$usr/share/metainfo/org.orvane.Orvane.metainfo.xml" || fail "appstreamcli validate"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/orvane" --version)
[ "$out" = "Orvane 1.0 Revision 15" ] || fail "--version says '$out'"
python3 "$src/tools/chartgen/make_chart.py" 3 "$work/chart.FLO"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/orvane" --export "$work/chart.pdf" "$work/chart.FLO" ||
  fail "the unpacked program did not export"
[ "$(head -c 5 "$work/chart.pdf")" = "%PDF-" ] || fail "the export is not a PDF"

# The large icon is drawn at its size: the small one enlarged would match it.
icons=$usr/share/icons/hicolor
convert "$icons/32x32/apps/orvane.png" -scale 256x256 "$work/enlarged.png"
differing=$(compare -metric AE "$icons/256x256/apps/orvane.png" "$work/enlarged.png" null: 2>&1 || true)
[ "${differing%%.*}" -gt 2000 ] || fail "the 256-pixel icon is the 32-pixel one enlarged ($differing pixels differ)"

# Each path in backticks in the README's package section is in the package.
promised=$(sed -n '/^## The Debian package/,/^## /p' "$src/README.md" | grep -o '`usr/[^`]*`' | tr -d '`' || true)
[ -n "$promised" ] || fail "the README's package section names no files"
for path in $promised; do
  [ -e "$root/$path" ] || fail "the README promises $path"
done
echo "PASS"
