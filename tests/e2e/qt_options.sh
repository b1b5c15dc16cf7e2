#!/usr/bin/env bash
# The table of Qt's own command-line options against the Qt in use: Qt takes
# out of the command line each option of the table, with its value exactly
# when the table says it has one, in its one-dash and two-dash forms and, for
# the joined ones, as "-name=value"; the word after it stays. Run on the X
# platform, which reads options of its own. A newer Qt that drifts from the
# table fails here rather than eating the FOLDER a user gave.
# Usage: qt_options.sh PROBE (tests/ui/qt_options_probe).
source "$(dirname "$0")/lib.sh" "$1"
probe=$1

e2e_start_xvfb

# A harmless value for each option that takes one.
value_for() {
    case "$1" in
        -platform) echo xcb ;;
        -display) echo "$DISPLAY" ;;
        -qwindowgeometry | -geometry) echo 300x200+10+10 ;;
        -style) echo fusion ;;
        -visual) echo 0 ;;
        *) echo "$E2E_TMP/none" ;;
    esac
}

# Fails unless Qt, given WORDS then "FOLDER", leaves "FOLDER" alone.
expect_taken() {
    local left
    left=$(QT_QPA_PLATFORM=xcb "$probe" "$@" FOLDER 2>>"$E2E_TMP/program.log") ||
        fail "Qt did not start with: $*"
    [ "$left" = FOLDER ] || fail "Qt, given '$* FOLDER', left '$(echo $left)'"
}

options=0
while read -r name takes; do
    if [ -z "$takes" ]; then
        # A joined prefix, "-name=".
        for dashes in "" -; do expect_taken "$dashes$name$(value_for "${name%=}")"; done
        continue
    fi
    options=$((options + 1))
    for dashes in "" -; do
        if [ "$takes" = 1 ]; then
            expect_taken "$dashes$name" "$(value_for "$name")"
        else
            expect_taken "$dashes$name"
        fi
    done
done < <("$probe" --table)
[ "$options" -gt 0 ] || fail "the probe listed no options"
echo PASS
