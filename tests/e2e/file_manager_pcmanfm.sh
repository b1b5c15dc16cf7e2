#!/usr/bin/env bash
# 「連番フォルダを作成...」 in a real file manager, PCManFM-Qt, under openbox: it
# reads the freedesktop file-manager action that `cmake --install` installs.
# Chosen from the context menu of the open folder's background, and of a
# selected folder, it starts the program in that folder; both names hold a
# space, quotes and Japanese characters. The session leaves nothing behind,
# with gvfs-fuse installed (as PCManFM-Qt recommends) or not.
# Usage: file_manager_pcmanfm.sh PROGRAM BUILD_DIR
source "$(dirname "$0")/lib.sh" "$1"
build=$2

e2e_start_xvfb
e2e_install_launched_program
cmake --install "$build" --prefix "$E2E_TMP/prefix" --component desktop >/dev/null
# Its own data folder first, so that the action is the one just installed.
export XDG_DATA_DIRS=$E2E_TMP/prefix/share:/usr/share
export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/config XDG_CACHE_HOME=$E2E_TMP/cache
export XDG_DATA_HOME=$E2E_TMP/data-home
shown="$HOME/写真 'アルバム\" 2026"
selected="$shown/子 'フォルダ\" x"
mkdir -p "$selected"

# In a D-Bus session of its own, without which PCManFM-Qt ends at once. The
# session's gvfsd would start gvfsd-fuse on the runtime folder, a mount that
# outlives the session: the test needs no FUSE view of remote places. The
# file manager shows its widgets on the session's accessibility bus, whose
# address the session writes to pcmanfm.bus: its view is read there.
start_session() {
    : >"$E2E_TMP/pcmanfm.pid"
    (export GVFS_DISABLE_FUSE=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
     exec dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$3"; echo $$ >"$1"
        exec pcmanfm-qt "$2"' _ "$E2E_TMP/pcmanfm.pid" "$shown" "$E2E_TMP/pcmanfm.bus" \
        >"$E2E_TMP/pcmanfm.log" 2>&1) &
    session=$!
    E2E_PIDS+=("$session")
}
# However the test ends, the file manager goes first and its session then ends
# the bus and all the bus started; killing dbus-run-session itself would leave
# them running. The wait is bounded: a clean-up that hangs would leave more.
end_session() {
    [ -s "$E2E_TMP/pcmanfm.pid" ] && kill -KILL "$(cat "$E2E_TMP/pcmanfm.pid")" 2>/dev/null
    local i state
    for i in $(seq "$E2E_PATIENCE"); do
        state=$(ps -o stat= -p "$session" 2>/dev/null)
        if [ -z "$state" ] || [[ $state == Z* ]]; then
            wait "$session" 2>/dev/null
            return 0
        fi
        sleep 0.05
    done
    return 1
}
# Prints the id of the file manager's window once it shows, waiting at most
# STEPS steps; fails without a word.
wait_for_window() {
    local i window
    for i in $(seq "$1"); do
        window=$(xdotool search --onlyvisible --class pcmanfm 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.05
    done
    return 1
}
# What a start that shows no window leaves to look at: the file manager's log,
# where its threads wait, its windows whether mapped or not, and the window
# manager.
start_state() {
    local pid id
    pid=$(cat "$E2E_TMP/pcmanfm.pid")
    echo "its log: $(cat "$E2E_TMP/pcmanfm.log")"
    for id in /proc/"$pid"/task/*; do echo "thread ${id##*/} waits in $(cat "$id/wchan" 2>/dev/null)"; done
    for id in $(xdotool search --class pcmanfm 2>/dev/null); do
        echo "window $id: $(xwininfo -id "$id" | grep -E 'Map State|geometry' | tr -s ' \n' ' ')"
    done
    kill -0 "$E2E_WM_PID" 2>/dev/null && echo "openbox runs" || echo "openbox has ended"
}
trap 'end_session || true; e2e_cleanup' EXIT
start_session
# In three of some thirty runs of the whole test command, with gvfs and without,
# PCManFM-Qt showed no window at all, though it starts in seconds (its log
# ended at "isPrimaryInstance"). Such a start, no part of what is tested here,
# gets one more try in a fresh session; what it left is in the test's output.
if ! window=$(wait_for_window $((E2E_PATIENCE / 2))); then
    echo "PCManFM-Qt showed no window; starting it again. $(start_state)"
    end_session || fail "the D-Bus session did not end with the file manager"
    start_session
    window=$(wait_for_window "$E2E_PATIENCE") || fail "PCManFM-Qt showed no window. $(start_state)"
fi
E2E_PIDS=("$(cat "$E2E_TMP/pcmanfm.pid")" "${E2E_PIDS[@]}")

# Waits until the folder view shows the subfolder, with --selected until it is
# selected too, as read off the accessibility bus.
wait_view_shows() {
    DBUS_SESSION_BUS_ADDRESS=$(cat "$E2E_TMP/pcmanfm.bus") /usr/bin/python3 \
        "$(dirname "$0")/accessible_item.py" "$@" "$TEST_PATIENCE" pcmanfm-qt "${selected##*/}" ||
        fail "the folder view never showed the subfolder${1:+ selected}"
}
# Waits until a context menu is shown.
wait_menu() {
    e2e_wait_until "a context menu" e2e_shown_window_of_type POPUP_MENU >/dev/null
}
wait_view_shows

read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF}
    END {print w, h}')
# The background, in the view's empty lower right: the action stands just
# above "Folder Properties", the menu's last item, which Up reaches first.
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" $((width - 40)) $((height - 60)) click 3
wait_menu
xdotool key --delay 100 Up Up Return
e2e_expect_launched_in "$shown" "the background's menu"

# The selected folder, the view's first item: there the action stands above
# "Compress" and "Properties".
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" 230 120 click 1
wait_view_shows --selected
xdotool click 3
wait_menu
xdotool key --delay 100 Up Up Up Return
e2e_expect_launched_in "$selected" "the selected folder's menu"

# Nothing of the session is mounted on the test's folder while it runs, nor
# anything running or mounted once it has ended with the file manager. A mount
# found is undone before failing, so that the clean-up can remove the folder.
mounts_here() { awk -v tmp="$E2E_TMP/" 'index($2, tmp) == 1 {print $2}' /proc/mounts; }
expect_nothing_mounted() {
    local mounted mount
    mounted=$(mounts_here)
    [ -z "$mounted" ] && return 0
    for mount in $mounted; do fusermount3 -u -z "$mount" 2>/dev/null || umount -l "$mount"; done
    fail "$1 mounted: $mounted"
}
expect_nothing_mounted "the running session"
end_session || fail "the D-Bus session did not end with the file manager"
expect_nothing_mounted "the ended session"
left=$(pgrep -af "gvfsd-fuse $XDG_RUNTIME_DIR" || true)
[ -z "$left" ] || fail "the session left running: $left"
echo PASS
