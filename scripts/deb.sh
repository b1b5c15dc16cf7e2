#!/usr/bin/env bash
# Installs what is missing and builds the Debian package: a release build that
# keeps the setting in the user's configuration folder, compiled with Debian's
# hardening flags, packed by CPack into BUILD_DIR/kazeruno_VERSION_amd64.deb,
# VERSION being the project's (CMakeLists.txt). Prints the package's path.
# Usage: scripts/deb.sh [BUILD_DIR]   (default build/deb)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh deb
build=${1:-build/deb}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# ccache where it is installed (the test command installs it).
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAZERUNO_UI=ON -DKAZERUNO_TESTS=OFF "${launcher[@]}" \
    -DKAZERUNO_SETTINGS_IN_CONFIG_HOME=ON \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/kazeruno_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
# The version as the configured build has it, which is what CPack named the file after.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$build/kazeruno_${version}_$(dpkg --print-architecture).deb"
[ -n "$version" ] && [ -f "$deb" ] || { echo "deb.sh: no $deb after cpack" >&2; exit 1; }
echo "$deb"
