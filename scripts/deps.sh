#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs, and only
# those that are missing, so a second call costs a few milliseconds.
# Usage: scripts/deps.sh run|test|deb
set -euo pipefail

# librsvg2-bin: the build renders the bitmap icons with rsvg-convert.
run_packages=(
    cmake ninja-build g++ help2man qt6-base-dev qt6-base-private-dev libxcb1-dev
    qt6-translations-l10n fonts-ipafont-gothic librsvg2-bin
)
# Building the Debian package (scripts/deb.sh): dpkg-dev for dpkg-shlibdeps and
# dpkg-buildflags, file for CPack's look at the executables.
deb_packages=(
    "${run_packages[@]}" dpkg-dev file
)
# The package test also checks the package with lintian, appstreamcli and
# desktop-file-validate; the command-line test counts system calls with strace.
test_packages=(
    "${deb_packages[@]}" libgtest-dev clang clang-format libclang-rt-14-dev
    xvfb xauth xdotool xclip imagemagick desktop-file-utils bash-completion man-db lintian appstream
    qt6-gtk-platformtheme fonts-noto-cjk fonts-dejavu-core openbox x11-utils weston xwayland qt6-wayland
    strace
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
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
