#!/usr/bin/env bash
# Folders whose names are not UTF-8 (bad\xff, as unpacked from an old
# Shift-JIS archive), beside a look-alike named with the replacement character
# itself: started in one, given it as FOLDER (a path, or a file:// URI with
# %FF), or opening it in the folder list, the program stands in those very
# bytes and the batch lands there, never in the look-alike.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
root=$E2E_TMP/names
bad=$root/bad$'\xff'
lookalike=$root/bad$'\xef\xbf\xbd'
mkdir -p "$bad" "$lookalike"

expect_lookalike_untouched() {
    [ "$(e2e_count_folders "$lookalike")" -eq 0 ] ||
        fail "$1: the batch went to the look-alike folder"
}

e2e_open_main "$bad"
e2e_expect_batch_lands_in "$E2E_MAIN" "$bad" "started in bad\\xff"
expect_lookalike_untouched "started in bad\\xff"

uri=file://$(/usr/bin/python3 -c 'import os, sys, urllib.parse
print(urllib.parse.quote(os.fsencode(sys.argv[1])))' "$bad")
[ "${uri%bad%FF}" != "$uri" ] || fail "the URI does not end in bad%FF: $uri"
for folder in "$bad" "$uri"; do
    e2e_expect_opened_in "$root" "$bad" "$folder"
    expect_lookalike_untouched "FOLDER $folder"
done

# In the folder list (five Tabs away), below the start folder: the look-alike,
# then bad\xff (same shown text, in byte order). Down Down Return opens
# bad\xff; then back to the create button.
e2e_open_main "$root"
e2e_keys "$E2E_MAIN" Tab Tab Tab Tab Tab Down Down Return shift+Tab shift+Tab Return
e2e_wait_windows Kazeruno 2 >/dev/null  # the notice "完了"
[ -d "$bad/1" ] || fail "picker: the batch did not land in bad\\xff: $(find "$root" -mindepth 1)"
[ "$(readlink "/proc/$E2E_PID/cwd")" = "$bad" ] ||
    fail "picker: current directory $(readlink "/proc/$E2E_PID/cwd")"
expect_lookalike_untouched picker
[ "$(e2e_count_folders "$root" all)" -eq 3 ] ||
    fail "picker: unexpected folders: $(find "$root" -mindepth 1 -type d)"
e2e_end_program
echo PASS
