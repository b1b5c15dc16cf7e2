#!/usr/bin/env bash
# Installs into a temporary prefix and checks that the program lands where a
# desktop looks for it: the executable, a valid menu entry that names it, and
# the icon the entry asks for; and that kazeruno-batch lands where a shell
# looks for it: the executable, its manual page and its bash completion. The
# Japanese manual pages render without a warning and the installed program
# finds its message catalogue. Then checks the portable archive's one folder,
# whose kazeruno-batch speaks Japanese too. Without the window (no-ui) only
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
    grep -qx 'Exec=kazeruno %f' "$entry" || fail "entry does not start kazeruno FOLDER"
    for item in kio/servicemenus/kazeruno.desktop nautilus-python/extensions/kazeruno.py \
        nemo/actions/kazeruno-folder.nemo_action nemo/actions/kazeruno-background.nemo_action \
        file-manager/actions/kazeruno.desktop; do
        test -f "$prefix/share/$item" || fail "no file-manager item share/$item"
    done
    grep -qx 'Icon=kazeruno' "$entry" || fail "entry names another icon"
    grep -q '^Name\[ja\]=' "$entry" && grep -q '^Comment\[ja\]=' "$entry" ||
        fail "entry has no Japanese name or comment"
    grep -q '^Categories=.*Utility;' "$entry" || fail "entry is not in Utility"
    # The window's manual page names the version of the build.
    header=$(zcat "$prefix/share/man/man1/kazeruno.1.gz" | head -n 1)
    expect_eq "$header" ".TH KAZERUNO 1 \"December 2026\" \"Kazeruno $version\" \"User Commands\"" \
        "the manual page's header"
    # The menu captions as the window shows them, not in their ampersand form.
    window_text=$(MANWIDTH=80 man -l "$prefix/share/man/man1/kazeruno.1.gz" 2>/dev/null)
    grep -q 'テンプレート(T)' <<<"$window_text" && ! grep -q '(&' <<<"$window_text" ||
        fail "kazeruno(1) shows menu captions as: $(grep -o '[^ ]*(&*[A-Z])' <<<"$window_text")"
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
# No word, path or command broken with a hyphen at the margin, however narrow.
for width in 40 50 60 80; do
    ! MANWIDTH=$width man -l "$page" 2>/dev/null | grep -E '[[:alnum:]][-‐]$' ||
        fail "the manual page hyphenates at width $width"
done
completion="$prefix/share/bash-completion/completions/kazeruno-batch"
test -f "$completion" || fail "no bash completion"
offered=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
    COMP_WORDS=(kazeruno-batch --chi); COMP_CWORD=1; COMP_LINE="kazeruno-batch --chi"
    COMP_POINT=${#COMP_LINE}; _kazeruno_batch kazeruno-batch --chi kazeruno-batch
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion")
expect_eq "$offered" $'--child-count=\n--child-prefix=\n--child-suffix=' "the completion of --chi"

# Japanese: the catalogue found from the installed executable, English under
# C.UTF-8, and the Japanese manual pages: man -L ja finds them, they render,
# and groff has no warning about them.
japanese_error="kazeruno-batch: --count '0' は無効です: 1～9999 の数を指定してください"
speaks_japanese() {
    local program=$1 text
    text=$(cd "$work" && LC_ALL=ja_JP.UTF-8 "$program" -n 0 2>&1 | head -n 1 || true)
    expect_eq "$text" "$japanese_error" "$program under ja_JP.UTF-8"
    text=$(cd "$work" && LC_ALL=C.UTF-8 "$program" -n 0 2>&1 | head -n 1 || true)
    expect_eq "$text" "kazeruno-batch: invalid --count '0': give a number from 1 to 9999" \
        "$program under C.UTF-8"
}
test -f "$prefix/share/locale/ja/LC_MESSAGES/kazeruno.mo" || fail "no kazeruno.mo"
speaks_japanese "$prefix/bin/kazeruno-batch"
pages=(kazeruno-batch)
[ "$with_window" = ui ] && pages+=(kazeruno)
# Rendered for a terminal of 80 columns, no line is wider (a Japanese
# character takes two), not even an example set without filling.
fits_the_terminal() {  # FILE
    local widest
    widest=$(LC_ALL=ja_JP.UTF-8 MANWIDTH=80 man -l "$1" 2>/dev/null | LC_ALL=C.UTF-8 wc -L)
    [ "$widest" -le 80 ] || fail "$1 has a line $widest columns wide at 80"
}
fits_the_terminal "$prefix/share/man/man1/kazeruno-batch.1"
[ "$with_window" = ui ] && fits_the_terminal "$prefix/share/man/man1/kazeruno.1.gz"
check_japanese_page() {  # NAME FILE
    local text warnings
    text=$(LC_ALL=ja_JP.UTF-8 MANWIDTH=80 man -l "$2" 2>&1)
    grep -q "^名前" <<<"$text" && grep -q "^       $1 - 連番付きのフォルダをまとめて作成する" <<<"$text" ||
        fail "$2 does not render as a Japanese page: $(head <<<"$text")"
    warnings=$( (zcat -f "$2" | LC_ALL=C.UTF-8 groff -ww -k -man -Tutf8 >/dev/null) 2>&1
        LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$2" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "warnings from $2: $warnings"
    fits_the_terminal "$2"
}
for name in "${pages[@]}"; do
    page=$(ls "$prefix/share/man/ja/man1/$name".1* 2>/dev/null | head -n 1)
    [ -n "$page" ] || fail "no Japanese page $name in share/man/ja/man1"
    check_japanese_page "$name" "$page"
    found=$(LC_ALL=ja_JP.UTF-8 MANPATH="$prefix/share/man" man -L ja -w "$name" 2>&1)
    [ "$found" = "$page" ] || fail "man -L ja $name finds $found, not $page"
done

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pack" >/dev/null)
listing=$(tar tzf "$work"/pack/Kazeruno-*-Linux.tar.gz | grep -v '/$' | sort)
expected=(kazeruno-batch kazeruno-batch.1 kazeruno-batch.bash kazeruno-batch.ja.1
    locale/ja/LC_MESSAGES/kazeruno.mo)
[ "$with_window" = ui ] && expected+=(kazeruno kazeruno.svg kazeruno.1 kazeruno.ja.1
    share/kio/servicemenus/kazeruno.desktop share/nautilus-python/extensions/kazeruno.py
    share/nemo/actions/kazeruno-folder.nemo_action share/nemo/actions/kazeruno-background.nemo_action
    share/file-manager/actions/kazeruno.desktop)
expected=$(printf "Kazeruno-$version-Linux/%s\n" "${expected[@]}" | sort)
expect_eq "$listing" "$expected" "the archive's listing"
# KDE reads a service menu from a user's folder only when it is executable.
if [ "$with_window" = ui ]; then
    tar tvzf "$work"/pack/Kazeruno-*-Linux.tar.gz "Kazeruno-$version-Linux/share/kio/servicemenus/kazeruno.desktop" |
        grep -q '^-rwxr-xr-x ' || fail "the archive's service menu is not executable"
fi
# Unpacked anywhere, the archive's kazeruno-batch speaks Japanese, also when
# started through a link from a folder on PATH; its pages render.
mkdir "$work/unpacked" "$work/links"
tar xzf "$work"/pack/Kazeruno-*-Linux.tar.gz -C "$work/unpacked"
portable=$work/unpacked/Kazeruno-$version-Linux
speaks_japanese "$portable/kazeruno-batch"
ln -s "$portable/kazeruno-batch" "$work/links/kazeruno-batch"
speaks_japanese "$work/links/kazeruno-batch"
for name in "${pages[@]}"; do
    check_japanese_page "$name" "$portable/$name.ja.1"
done
echo "install layout and archive as expected"
