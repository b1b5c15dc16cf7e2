#!/usr/bin/env bash
# Installs into a temporary prefix and checks that the program lands where a
# desktop looks for it: the executable, a valid menu entry that names it, and
# the icon the entry asks for. Then checks the portable archive's one folder.
# Usage: install_layout.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
entry="$work/prefix/share/applications/kazeruno.desktop"
test -x "$work/prefix/bin/kazeruno" || { echo "no executable in bin/"; exit 1; }
test -f "$work/prefix/share/icons/hicolor/scalable/apps/kazeruno.svg" || { echo "no icon"; exit 1; }
desktop-file-validate "$entry"
grep -qx 'Exec=kazeruno' "$entry" || { echo "entry does not start kazeruno"; exit 1; }
grep -qx 'Icon=kazeruno' "$entry" || { echo "entry names another icon"; exit 1; }
grep -q '^Name\[ja\]=' "$entry" && grep -q '^Comment\[ja\]=' "$entry" ||
    { echo "entry has no Japanese name or comment"; exit 1; }
grep -q '^Categories=.*Utility;' "$entry" || { echo "entry is not in Utility"; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pack" >/dev/null)
listing=$(tar tzf "$work"/pack/Kazeruno-*-Linux.tar.gz | sort)
expected=$(printf '%s\n' Kazeruno-1.11-Linux/kazeruno Kazeruno-1.11-Linux/kazeruno.svg)
if [ "$listing" != "$expected" ]; then
    echo "archive holds:"; echo "$listing"; exit 1
fi
echo "install layout and archive as expected"
