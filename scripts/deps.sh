#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs, and only
# those that are missing, so a second call costs a few milliseconds.
# Usage: scripts/deps.sh run|test|deb
set -euo pipefail

# librsvg2-bin: the build renders the bitmap icons with rsvg-convert; gettext:
# it compiles the message catalogue with msgfmt.
run_packages=(
    cmake ninja-build g++ help2man qt6-base-dev qt6-base-private-dev libxcb1-dev
    qt6-translations-l10n fonts-ipafont-gothic librsvg2-bin gettext
)
# Building the Debian package (scripts/deb.sh): dpkg-dev for dpkg-shlibdeps and
# dpkg-buildflags, file for CPack's look at the executables.
deb_packages=(
    "${run_packages[@]}" dpkg-dev file
)
# The package test also checks the package with lintian, appstreamcli and
# desktop-file-validate. The folder tests: a real file manager (PCManFM-Qt in
# a D-Bus session of its own; its test also holds with gvfs-fuse, which it
# recommends, loaded or not, but that is not installed here: twice, on a
# machine crowded with other test sessions, the file manager's window never
# showed with gvfs, for a cause not found),
# GLib's launcher (gio), the Nautilus
# introspection module for the GNOME Files extension, and a Japanese locale
# made with localedef (below) for the system's reasons in Japanese, with
# glibc's Japanese messages (libc-l10n). The command-line test counts system calls with strace.
# dbus-x11, which most desktops have: with it a D-Bus client that finds no
# session bus autolaunches one, so the tests meet that too. wmctrl closes a
# window through the window manager, as a taskbar does.
# ccache: the test command keeps what it compiled for the next run. The screen
# reader test: Orca with speech-dispatcher and espeak-ng, speaking through
# libao's null driver, on the accessibility bus (at-spi2-core).
# Its monitor of that bus: dbus-bin (dbus-monitor, dbus-send). The PCManFM-Qt
# test reads the file manager's folder view off that bus (python3-pyatspi).
# python3-fusepy: the command-line test puts a dead FUSE file system in a
# parent's place, wherever /dev/fuse is there to mount one.
test_packages=(
    "${deb_packages[@]}" libgtest-dev clang clang-format libclang-rt-14-dev
    xvfb xauth xdotool xclip imagemagick desktop-file-utils bash-completion man-db lintian appstream
    qt6-gtk-platformtheme fonts-noto-cjk fonts-dejavu-core openbox x11-utils weston xwayland qt6-wayland
    pcmanfm-qt dbus-daemon dbus-x11 libglib2.0-bin gir1.2-nautilus-4.0 python3-gi locales libc-l10n
    strace wmctrl ccache orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng libao4
    at-spi2-core dbus-bin python3-pyatspi python3-fusepy
)

case "${1:-}" in
    run) wanted=("${run_packages[@]}") ;;
    deb) wanted=("${deb_packages[@]}") ;;
    test) wanted=("${test_packages[@]}") ;;
    *) echo "usage: $0 run|test|deb" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$pkg")
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The locales are not made by installing locales: made once, here. Japanese
# for the translated texts; en_US for English, which must stay ungrouped
# where the locale itself groups digits.
if [ "$1" = test ]; then
    for locale in ja_JP en_US; do
        if ! locale -a 2>/dev/null | grep -qx "$locale\\.utf8"; then
            echo "Making the locale $locale.UTF-8"
            "${sudo[@]}" localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
        fi
    done
fi
