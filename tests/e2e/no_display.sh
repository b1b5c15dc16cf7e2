#!/usr/bin/env bash
# kazeruno where no display can be reached: one line on standard error that
# says which displays were tried (or that none is set) and that
# kazeruno-batch needs none, then exit status 1, before Qt would abort; in
# Japanese under ja_JP.UTF-8. Needs no X server of its own.
# Usage: no_display.sh PATH_TO_KAZERUNO
set -uo pipefail
source "$(dirname "$0")/../support/assert.sh"
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# True when an X server may listen on display number $1 (socket, abstract socket or lock).
x_display_taken() {
    [ -e "/tmp/.X11-unix/X$1" ] || [ -e "/tmp/.X$1-lock" ] ||
        grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix
}
# Numbers far above those Xvfb -displayfd hands out, checked to be free.
free_x=60000
while x_display_taken "$free_x"; do free_x=$((free_x + 1)); done
other_x=$((free_x + 1))
while x_display_taken "$other_x"; do other_x=$((other_x + 1)); done

# Nothing of the caller's session: no display, no platform, no Wayland session.
clean=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: LC_ALL=C.UTF-8 LANGUAGE=)
none_set="kazeruno: cannot open a window: no display is set (DISPLAY and WAYLAND_DISPLAY are both unset); kazeruno-batch makes folders without one"
answers() { echo "kazeruno: cannot open a window: no display answers at $1; kazeruno-batch makes folders without one"; }

failures=0
# environment|arguments|the one line on standard error
while IFS='|' read -r setting arguments expected; do
    ASSERT_CONTEXT="${setting:-nothing set} ${arguments}"
    (
        # shellcheck disable=SC2086 # the settings and arguments are words
        "${clean[@]}" $setting "$bin" $arguments >"$work/out" 2>"$work/err"
        expect_status $? 1
        [ ! -s "$work/out" ] || fail "standard output: $(cat "$work/out")"
        expect_eq "$(cat "$work/err")" "$expected" "standard error"
    ) || failures=$((failures + 1))
done <<CASES
||$none_set
QT_QPA_PLATFORM=xcb||$none_set
DISPLAY=:$free_x||$(answers "DISPLAY=':$free_x'")
WAYLAND_DISPLAY=nothing-here||$(answers "WAYLAND_DISPLAY='nothing-here'")
DISPLAY=:$free_x WAYLAND_DISPLAY=nothing-here||$(answers "WAYLAND_DISPLAY='nothing-here', DISPLAY=':$free_x'")
DISPLAY=:$free_x|-display :$other_x|$(answers "-display ':$other_x'")
XDG_SESSION_TYPE=wayland||$(answers "'wayland-0'")
|-platform wayland /|$(answers "'wayland-0'")
LC_ALL=ja_JP.UTF-8||kazeruno: ウィンドウを開けません: ディスプレイが設定されていません (DISPLAY も WAYLAND_DISPLAY も未設定です)。kazeruno-batch ならディスプレイなしでフォルダを作成できます
CASES
[ "$failures" -eq 0 ] && echo PASS
[ "$failures" -eq 0 ]
