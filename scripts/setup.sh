#!/usr/bin/env bash
# Installs every system package QOLT needs to build, run and test. Nothing else is downloaded.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config python3 ccache
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  libqt6webenginecore6-bin qt6-l10n-tools
  # Qt's own dialogs and buttons in Japanese
  qt6-translations-l10n
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  libicu-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev clang-format
  dbus dbus-x11 xvfb xauth
  # the end-to-end tests look at the real program's windows on Xvfb (xwininfo, xprop)
  x11-utils
  # sound: files of every kind, MIDI with a General MIDI sound font, audio CDs
  gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  gstreamer1.0-alsa gstreamer1.0-pulseaudio fluid-soundfont-gm
  # the program's look: Japanese fonts
  fonts-noto-cjk
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # Windows version resources for the message-channel tests
  binutils-mingw-w64-x86-64
  # programs under Wine: the relay and the Windows stand-ins (64-bit Wine only)
  wine wine64 g++-mingw-w64-x86-64
  # rig control: the radio library, and its dummy rig server and client for the tests
  libhamlib-dev libhamlib-utils
  # the spot history's database (SQLite, used directly)
  libsqlite3-dev
  # desktop notifications under test (a real notification server), the install files' checks
  dunst desktop-file-utils appstream dpkg-dev
  # the country file, its entity numbers and the list of contest calls (cty.dat, cty.csv, MASTER.SCP)
  hamradio-files
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
