#!/usr/bin/env bash
# 「連番フォルダを作成」 in a real file manager, PCManFM-Qt, under openbox: it
# reads the freedesktop file-manager action that `cmake --install` installs.
# Chosen from the context menu of the open folder's background, and of a
# selected folder, it starts the program in that folder; both names hold a
# space, quotes and Japanese characters.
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

# In a D-Bus session of its own, without which PCManFM-Qt ends at once.
(exec dbus-run-session -- sh -c 'echo $$ >"$1"; exec pcmanfm-qt "$2"' _ \
    "$E2E_TMP/pcmanfm.pid" "$shown" >"$E2E_TMP/pcmanfm.log" 2>&1) &
E2E_PIDS+=($!)
for i in $(seq 200); do
    window=$(xdotool search --onlyvisible --class pcmanfm 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || fail "PCManFM-Qt showed no window: $(cat "$E2E_TMP/pcmanfm.log")"
E2E_PIDS=("$(cat "$E2E_TMP/pcmanfm.pid")" "${E2E_PIDS[@]}")
# Time for the folder view to list the subfolder.
sleep 1

read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF}
    END {print w, h}')
# The background, in the view's empty lower right: the action stands just
# above "Folder Properties", the menu's last item, which Up reaches first.
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" $((width - 40)) $((height - 60)) click 3
sleep 0.5
xdotool key --delay 100 Up Up Return
e2e_expect_launched_in "$shown" "the background's menu"

# The selected folder, the view's first item: there the action stands above
# "Compress" and "Properties".
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" 230 120 click 1
sleep 0.3
xdotool click 3
sleep 0.5
xdotool key --delay 100 Up Up Up Return
e2e_expect_launched_in "$selected" "the selected folder's menu"
echo PASS
