#!/usr/bin/env bash
# Checks the message catalogue: each language's file passes msgfmt --check
# with every message translated (no fuzzy, no untranslated entry), and holds
# every text the sources mark today, so that a new message cannot ship in
# English alone; the template po/kazeruno.pot holds them too.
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
xgettext "$@" --output="$work/fresh.pot" cli/*.cpp cli/*.h ui/*.cpp ui/*.h ||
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
[ "$failures" -eq 0 ] && echo PASS
[ "$failures" -eq 0 ]
