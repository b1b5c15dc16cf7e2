#!/usr/bin/env bash
# Installs into a temporary prefix and checks that the program lands where a
# desktop looks for it: the executable, a valid menu entry that names it, and
# the icon the entry asks for; and that kazeruno-batch lands where a shell
# looks for it: the executable, its manual page and its bash completion. Then
# checks the portable archive's one folder. Without the window (no-ui) only
# kazeruno-batch is looked for.
# Usage: install_layout.sh BUILD_DIR ui|no-ui
set -euo pipefail
build=$1
with_window=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix

if [ "$with_window" = ui ]; then
    entry="$prefix/share/applications/kazeruno.desktop"
    test -x "$prefix/bin/kazeruno" || { echo "no executable in bin/"; exit 1; }
    test -f "$prefix/share/icons/hicolor/scalable/apps/kazeruno.svg" || { echo "no icon"; exit 1; }
    desktop-file-validate "$entry"
    grep -qx 'Exec=kazeruno' "$entry" || { echo "entry does not start kazeruno"; exit 1; }
    grep -qx 'Icon=kazeruno' "$entry" || { echo "entry names another icon"; exit 1; }
    grep -q '^Name\[ja\]=' "$entry" && grep -q '^Comment\[ja\]=' "$entry" ||
        { echo "entry has no Japanese name or comment"; exit 1; }
    grep -q '^Categories=.*Utility;' "$entry" || { echo "entry is not in Utility"; exit 1; }
    # The menu captions as the window shows them, not in their ampersand form.
    window_page=$(find "$prefix/share/man/man1" -name 'kazeruno.1*' | head -n1)
    window_text=$(MANWIDTH=80 man -l "$window_page" 2>/dev/null)
    grep -q 'テンプレート(T)' <<<"$window_text" && ! grep -q '(&' <<<"$window_text" ||
        { echo "kazeruno(1) shows menu captions as: $(grep -o '[^ ]*(&*[A-Z])' <<<"$window_text")"; exit 1; }
fi

# kazeruno-batch: runs from the prefix, its manual page reads and its
# completion, loaded as bash-completion loads it, completes the options.
"$prefix/bin/kazeruno-batch" --version | grep -qx 'kazeruno-batch 1.11' ||
    { echo "no working kazeruno-batch in bin/"; exit 1; }
page="$prefix/share/man/man1/kazeruno-batch.1"
test -f "$page" || { echo "no manual page in share/man/man1"; exit 1; }
page_text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
grep -q -- '--child-count' <<<"$page_text" && grep -q 'kazeruno-batch - ' <<<"$page_text" ||
    { echo "manual page lacks the options or its name line"; exit 1; }
# No word, path or command broken with a hyphen at the margin, however narrow.
for width in 40 50 60 80; do
    ! MANWIDTH=$width man -l "$page" 2>/dev/null | grep -E '[[:alnum:]][-‐]$' ||
        { echo "the manual page hyphenates at width $width"; exit 1; }
done
completion="$prefix/share/bash-completion/completions/kazeruno-batch"
test -f "$completion" || { echo "no bash completion"; exit 1; }
offered=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
    COMP_WORDS=(kazeruno-batch --chi); COMP_CWORD=1; COMP_LINE="kazeruno-batch --chi"
    COMP_POINT=${#COMP_LINE}; _kazeruno_batch kazeruno-batch --chi kazeruno-batch
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion")
[ "$offered" = $'--child-count=\n--child-prefix=\n--child-suffix=' ] ||
    { echo "completion of --chi offers:"; echo "$offered"; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pack" >/dev/null)
listing=$(tar tzf "$work"/pack/Kazeruno-*-Linux.tar.gz | sort)
expected=(kazeruno-batch kazeruno-batch.1 kazeruno-batch.bash)
[ "$with_window" = ui ] && expected+=(kazeruno kazeruno.svg)
expected=$(printf 'Kazeruno-1.11-Linux/%s\n' "${expected[@]}" | sort)
if [ "$listing" != "$expected" ]; then
    echo "archive holds:"; echo "$listing"; exit 1
fi
echo "install layout and archive as expected"
