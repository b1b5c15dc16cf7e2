#!/usr/bin/env bash
# Typed characters pass the field filters: "?" never reaches a name field while
# Ctrl+V pastes there; in the count field letters and Ctrl+V do nothing.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
e2e_open_main "$E2E_TMP/start"
main=$E2E_MAIN

printf 'Z7' | xclip -i -selection clipboard 2>/dev/null &
E2E_PIDS+=($!)
clipboard_holds() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
e2e_wait_until "Z7 on the clipboard" clipboard_holds Z7
e2e_type "$main" 'a?b'
e2e_keys "$main" ctrl+v Tab Tab
e2e_type "$main" '3x'
e2e_keys "$main" ctrl+v
xdotool mousemove --window "$main" 140 280 click 1
notice=$(e2e_wait_windows Kazeruno 2)
e2e_keys "$notice" Return
e2e_wait_gone "$notice"
found=$(cd "$E2E_TMP/start" && find . -mindepth 1 -maxdepth 1 -type d | sort | tr '\n' ' ')
[ "$found" = "./abZ71 ./abZ72 ./abZ73 " ] || fail "found: $found"
echo PASS
