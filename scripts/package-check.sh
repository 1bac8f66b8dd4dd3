#!/usr/bin/env bash
# Builds the Debian package of a build folder (default build/, or QOLT_BUILD_DIR), checks its desktop
# entry (desktop-file-validate) and AppStream metadata (appstreamcli validate), unpacks it into a
# scratch root and starts the installed program there with --version and --help, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QOLT_BUILD_DIR:-build}
echo "== package (cpack, .deb)"
rm -f "$build"/qolt_*.deb
cmake --build "$build" --target package
deb=$(ls "$build"/qolt_*.deb)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
echo "== $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "no Debian runtime dependencies" >&2; exit 1; }
desktop-file-validate "$scratch/usr/share/applications/jp.qolt.QOLT.desktop"
appstreamcli validate --no-net "$scratch/usr/share/metainfo/jp.qolt.QOLT.metainfo.xml"
for f in usr/bin/qolt usr/bin/qolt-probe usr/share/icons/hicolor/scalable/apps/jp.qolt.QOLT.svg \
  usr/share/qolt/help/QOLTHelp.html; do
  test -e "$scratch/$f" || { echo "missing in the package: /$f" >&2; exit 1; }
done
installed=("env" "-u" "DISPLAY" "-u" "WAYLAND_DISPLAY" "-u" "QT_QPA_PLATFORM" "$scratch/usr/bin/qolt")
version=$("${installed[@]}" --version)
echo "== installed: $version"
grep -q '^qolt [0-9]' <<<"$version"
"${installed[@]}" --help | grep -q -- '--action NAME'
# Installed, the program keeps a user's files in the user's data folder, never beside itself.
home="$scratch/home"
mkdir -p "$home"
if HOME="$home" XDG_DATA_HOME= "${installed[@]}" --action reload 2>"$scratch/err"; then
  echo "--action succeeded with no program running" >&2; exit 1
fi
grep -q "program folder $home/.local/share/qolt\$" "$scratch/err" \
  || { cat "$scratch/err" >&2; exit 1; }
echo "== package checked"
