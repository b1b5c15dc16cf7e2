#!/usr/bin/env bash
# Started in a folder that its user may enter and write but not read, the
# program keeps that folder as the target: the batch is made there, and the
# process's current directory stays there. As root (CI) the program runs as
# nobody, since root may read any folder.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_xvfb
e2e_install_program
locked=$E2E_TMP/start/locked
mkdir -p "$locked/inner"
chmod 0333 "$locked"
trap 'chmod 0755 "$locked" 2>/dev/null; e2e_cleanup' EXIT

runtime=$E2E_TMP/runtime-program
mkdir -m 0700 "$runtime"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 0711 "$E2E_TMP"
    chown -R 65534:65534 "$E2E_TMP/app" "$runtime"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
(cd "$locked" && XDG_RUNTIME_DIR=$runtime exec "${as_user[@]}" "$E2E_TMP/app/kazeruno" \
    2>>"$E2E_TMP/program.log") &
E2E_PID=$!
E2E_PIDS+=("$E2E_PID")
main=$(e2e_wait_windows Kazeruno 1)

# In the list (five Tabs away), Down and Enter would open "inner" if it were
# listed; then back to the create button.
e2e_keys "$main" Tab Tab Tab Tab Tab Down Return shift+Tab shift+Tab Return
notice=$(e2e_wait_windows Kazeruno 2)
[ -d "$locked/1" ] || fail "no folder 1 in the start folder"
[ "$(readlink "/proc/$E2E_PID/cwd")" = "$locked" ] ||
    fail "the current directory moved to $(readlink "/proc/$E2E_PID/cwd")"
e2e_keys "$notice" Return
e2e_wait_gone "$notice"
[ "$(e2e_count_folders "$E2E_TMP/start" all)" -eq 3 ] ||
    fail "unexpected folders: $(find "$E2E_TMP/start" -mindepth 1 -type d)"
echo PASS
