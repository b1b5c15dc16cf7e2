#!/usr/bin/env bash
# Checks the message catalogue: each language's file passes msgfmt --check
# with every message translated (no fuzzy, no untranslated entry), and holds
# every text the sources mark today, so that a new message cannot ship in
# English alone; the template po/kazeruno.pot holds them too. And every
# Japanese text of ours (the catalogue, the manual pages, the file-manager
# items and menu entry, the window's own texts) uses the window's words:
# フォルダ (never ディレクトリ), and loanwords without the final long mark
# (コンピュータ, ユーザ); the manual pages show menu captions as the window does.
# Usage: po_catalogue.sh SOURCE_DIR XGETTEXT_OPTION...
set -uo pipefail
source_dir=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cd "$source_dir" || exit 1
shopt -s nullglob
xgettext "$@" --output="$work/fresh.pot" cli/*.cpp cli/*.h platform/*.cpp platform/*.h ui/*.cpp ui/*.h ||
    fail "xgettext could not read the sources"
msgcmp --use-untranslated po/kazeruno.pot "$work/fresh.pot" >"$work/pot.log" 2>&1 ||
    fail "po/kazeruno.pot is out of date (cmake --build BUILD --target kazeruno-pot): $(cat "$work/pot.log")"

languages=$(grep -v '^#' po/LINGUAS)
[ -n "$languages" ] || fail "po/LINGUAS names no language"
for language in $languages; do
    statistics=$(LC_ALL=C msgfmt --check --statistics --output-file=/dev/null "po/$language.po" 2>&1) ||
        fail "$language.po: msgfmt --check: $statistics"
    echo "$language.po: $statistics"
    [[ "$statistics" =~ ^[0-9]+\ translated\ messages?\.$ ]] ||
        fail "$language.po has fuzzy or untranslated entries: $statistics"
    msgcmp "po/$language.po" "$work/fresh.pot" >"$work/cmp.log" 2>&1 ||
        fail "$language.po lacks texts of the sources: $(cat "$work/cmp.log")"
done
# The forms left behind. ディレクトリ stands only inside the system's own
# reasons (glibc's texts, quoted as they stand), which are taken out first.
forbidden='フォルダー|ディレクトリ|コンピューター|ユーザー|サーバー|ドライバー|プリンター|メモリー|パラメーター|ブラウザー|マネージャー'
system_reasons='そのようなファイルやディレクトリはありません|ディレクトリは空ではありません|ディレクトリではありません|ディレクトリです'
japanese_texts=(po/*.po packaging/*.ja.1.in cli/*.ja.1.in packaging/kazeruno.desktop
    packaging/file-managers/* ui/*.cpp ui/*.h)
for file in "${japanese_texts[@]}"; do
    # The catalogue's English originals are not ours to word in Japanese.
    found=$(if [[ $file == *.po ]]; then sed '/^msgid/,/^msgstr/{/^msgstr/!d}' "$file"; else cat "$file"; fi |
        sed -E "s/$system_reasons//g" | grep -nE "$forbidden")
    [ -z "$found" ] || fail "$file uses a word the window does not: $found"
done
# Japanese words are listed with 、 never with an ASCII comma, in whatever
# markup stands between them (a manual page's ".BR 先頭文字列 ", " 後尾文字列").
for file in "${japanese_texts[@]}"; do
    found=$(if [[ $file == *.po ]]; then sed '/^#/d; /^msgid/,/^msgstr/{/^msgstr/!d}' "$file"; else cat "$file"; fi |
        LC_ALL=C.UTF-8 perl -CSD -ne 'print "$.: $_" if /[\p{Han}\p{Hiragana}\p{Katakana}][" ]*,[" ]*[\p{Han}\p{Hiragana}\p{Katakana}]/')
    [ -z "$found" ] || fail "$file puts an ASCII comma between Japanese words: $found"
done
# The software centre and the menu find the program by the same words.
keywords_of_entry() {  # KEY
    grep "^$1=" packaging/kazeruno.desktop | cut -d= -f2- | tr ';' '\n' | sed '/^$/d'
}
keywords_of_metainfo() {  # LANG_ATTRIBUTE
    grep -E "<keyword$1>" packaging/org.example.kazeruno.metainfo.xml.in | sed -E 's/.*<keyword[^>]*>([^<]*)<.*/\1/'
}
[ "$(keywords_of_entry Keywords)" = "$(keywords_of_metainfo '')" ] ||
    fail "the desktop entry's Keywords differ from the metainfo's"
[ "$(keywords_of_entry 'Keywords\[ja\]')" = "$(keywords_of_metainfo ' xml:lang="ja"')" ] ||
    fail "the desktop entry's Keywords[ja] differ from the metainfo's"
# Menu captions as the window shows them, テンプレート(T), not as they are written (&T).
for page in packaging/*.1.in cli/*.1.in; do
    found=$(grep -nE '\(&[A-Za-z]\)' "$page")
    [ -z "$found" ] || fail "$page shows a menu caption's markup: $found"
done
[ "$failures" -eq 0 ] && echo PASS
[ "$failures" -eq 0 ]
