#!/usr/bin/env bash
# Installs into a temporary prefix and checks that the program lands where a
# desktop looks for it: the executable, a valid menu entry that names it, and
# the icon the entry asks for; and that kazeruno-batch lands where a shell
# looks for it: the executable, its manual page and its bash completion. Then
# checks the portable archive's one folder. Without the window (no-ui) only
# kazeruno-batch is looked for.
# Usage: install_layout.sh BUILD_DIR ui|no-ui VERSION
set -euo pipefail
source "$(dirname "$0")/../support/assert.sh"
build=$1
with_window=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix

if [ "$with_window" = ui ]; then
    entry="$prefix/share/applications/kazeruno.desktop"
    test -x "$prefix/bin/kazeruno" || fail "no executable in bin/"
    test -f "$prefix/share/icons/hicolor/scalable/apps/kazeruno.svg" || fail "no icon"
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
    grep -qx 'Exec=kazeruno' "$entry" || fail "entry does not start kazeruno"
    grep -qx 'Icon=kazeruno' "$entry" || fail "entry names another icon"
    grep -q '^Name\[ja\]=' "$entry" && grep -q '^Comment\[ja\]=' "$entry" ||
        fail "entry has no Japanese name or comment"
    grep -q '^Categories=.*Utility;' "$entry" || fail "entry is not in Utility"
    # The window's manual page names the version of the build.
    header=$(zcat "$prefix/share/man/man1/kazeruno.1.gz" | head -n 1)
    expect_eq "$header" ".TH KAZERUNO 1 \"December 2026\" \"Kazeruno $version\" \"User Commands\"" \
        "the manual page's header"
fi

# kazeruno-batch: runs from the prefix, its manual page reads and its
# completion, loaded as bash-completion loads it, completes the options.
"$prefix/bin/kazeruno-batch" --version | grep -qxF "kazeruno-batch $version" ||
    fail "no working kazeruno-batch in bin/"
page="$prefix/share/man/man1/kazeruno-batch.1"
test -f "$page" || fail "no manual page in share/man/man1"
page_text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
grep -q -- '--child-count' <<<"$page_text" && grep -q 'kazeruno-batch - ' <<<"$page_text" ||
    fail "manual page lacks the options or its name line"
completion="$prefix/share/bash-completion/completions/kazeruno-batch"
test -f "$completion" || fail "no bash completion"
offered=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
    COMP_WORDS=(kazeruno-batch --chi); COMP_CWORD=1; COMP_LINE="kazeruno-batch --chi"
    COMP_POINT=${#COMP_LINE}; _kazeruno_batch kazeruno-batch --chi kazeruno-batch
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion")
expect_eq "$offered" $'--child-count=\n--child-prefix=\n--child-suffix=' "the completion of --chi"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pack" >/dev/null)
listing=$(tar tzf "$work"/pack/Kazeruno-*-Linux.tar.gz | sort)
expected=(kazeruno-batch kazeruno-batch.1 kazeruno-batch.bash)
[ "$with_window" = ui ] && expected+=(kazeruno kazeruno.svg)
expected=$(printf "Kazeruno-$version-Linux/%s\n" "${expected[@]}" | sort)
expect_eq "$listing" "$expected" "the archive's listing"
echo "install layout and archive as expected"
