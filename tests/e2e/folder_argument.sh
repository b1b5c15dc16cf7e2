#!/usr/bin/env bash
# kazeruno [OPTION]... [FOLDER]: with a folder given as an absolute path, a
# relative one, or a file:// URI with a percent-encoded Japanese name, the
# process's current directory is that folder and a batch made by keyboard lands
# there; Qt's own options before FOLDER still reach Qt. A missing folder shows
# the warning box "警告" before any main window, then the window opens in the
# starting folder. --help, --version and usage errors answer without a display,
# in Japanese under ja_JP.UTF-8 and as ever under C.UTF-8, and usage errors
# open no window.
source "$(dirname "$0")/lib.sh" "$1"
program=$E2E_PROGRAM_SOURCE

# --- Answers without a window, and without a display -------------------------
out=$E2E_TMP/out err=$E2E_TMP/err
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version >"$out" 2>"$err" ||
    fail "--version ended with status $?: $(cat "$err")"
[ "$(cat "$out")" = "kazeruno ${KAZERUNO_VERSION:?}" ] || fail "--version printed: $(cat "$out")"
env -u DISPLAY -u WAYLAND_DISPLAY "$program" -reverse --help >"$out" 2>"$err" ||
    fail "--help ended with status $?: $(cat "$err")"
[ "$(head -n1 "$out")" = "Usage: kazeruno [OPTION]... [FOLDER]" ] && [ ! -s "$err" ] ||
    fail "--help printed: $(cat "$out" "$err")"

# The terminal texts in the user's language: Japanese under ja_JP.UTF-8;
# English under C.UTF-8, and under C even when LANGUAGE asks for Japanese, as
# scripts read them. The status and the quoted word never change.
locale -a | grep -qx 'ja_JP\.utf8' || fail "no ja_JP.UTF-8 locale: run scripts/deps.sh test"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LANG)
# arguments|English lines|Japanese lines (lines joined by "^")
while IFS='|' read -r args english japanese; do
    read -ra words <<<"$args"
    for env in "LC_ALL=C.UTF-8" "LC_ALL=C LANGUAGE=ja" "LC_ALL=ja_JP.UTF-8"; do
        status=0
        "${no_display[@]}" $env "$program" "${words[@]}" >"$out" 2>"$err" || status=$?
        [ "$status" -eq 2 ] && [ ! -s "$out" ] || fail "$env kazeruno $args: status $status, $(cat "$out")"
        expected=$([ "$env" = LC_ALL=ja_JP.UTF-8 ] && echo "$japanese" || echo "$english")
        [ "$(cat "$err")" = "${expected//^/$'\n'}" ] ||
            fail "$env kazeruno $args said <$(cat "$err")>, expected <${expected//^/$'\n'}>"
    done
done <<'EOF_CASES'
one two|kazeruno: extra operand 'two': give one FOLDER at most^Try 'kazeruno --help' for more information.|kazeruno: 余分な引数があります: 'two' (指定できるフォルダは 1 つまでです)^詳しくは 'kazeruno --help' を実行してください。
--bogus|kazeruno: unknown option '--bogus'^Try 'kazeruno --help' for more information.|kazeruno: '--bogus' というオプションはありません^詳しくは 'kazeruno --help' を実行してください。
-reverse -style|kazeruno: option '-style' needs a value^Try 'kazeruno --help' for more information.|kazeruno: オプション '-style' には値が必要です^詳しくは 'kazeruno --help' を実行してください。
EOF_CASES
# --help: the English text the same under C.UTF-8 and C; the Japanese one
# names every option and FOLDER's forms the English names, within 80 columns.
"${no_display[@]}" LC_ALL=C.UTF-8 "$program" --help >"$E2E_TMP/help.en" ||
    fail "--help under C.UTF-8 ended with status $?"
"${no_display[@]}" LC_ALL=C LANGUAGE=ja "$program" --help | cmp -s - "$E2E_TMP/help.en" ||
    fail "--help under C differs from C.UTF-8's"
"${no_display[@]}" LC_ALL=ja_JP.UTF-8 "$program" --help >"$E2E_TMP/help.ja" 2>"$err" ||
    fail "--help under ja_JP.UTF-8 ended with status $?: $(cat "$err")"
[ "$(head -n1 "$E2E_TMP/help.ja")" = "使い方: kazeruno [オプション]... [フォルダ]" ] && [ ! -s "$err" ] ||
    fail "Japanese --help starts <$(head -n1 "$E2E_TMP/help.ja")>"
grep -qx '終了ステータス:' "$E2E_TMP/help.ja" && grep -q 'フォルダ作成先を選択' "$E2E_TMP/help.ja" ||
    fail "Japanese --help lacks its parts: $(cat "$E2E_TMP/help.ja")"
names() { grep -oE -- '(--[a-z-]+|-[a-z]+ [A-Z]+|-reverse|file://|kazeruno-batch\(1\))' "$1" | sort -u; }
[ "$(names "$E2E_TMP/help.ja")" = "$(names "$E2E_TMP/help.en")" ] ||
    fail "options differ: $(diff <(names "$E2E_TMP/help.en") <(names "$E2E_TMP/help.ja"))"
[ "$(LC_ALL=ja_JP.UTF-8 wc -L <"$E2E_TMP/help.ja")" -le 80 ] ||
    fail "a Japanese --help line is wider than 80 columns"

e2e_start_xvfb
e2e_install_program
start=$E2E_TMP/start
mkdir -p "$start"

# Usage errors, with a display at hand: status 2, the GNU two lines, no window
# (a window would keep the process alive: the guard against that hang is the
# suite's patience).
while IFS='|' read -r expected args; do
    read -ra words <<<"$args"
    status=0
    (cd "$start" && timeout "$TEST_PATIENCE" "$E2E_TMP/app/kazeruno" "${words[@]}") >"$out" 2>"$err" ||
        status=$?
    [ "$status" -ne 124 ] || fail "kazeruno $args did not end"
    [ "$status" -eq 2 ] || fail "kazeruno $args ended with status $status, not 2"
    [ ! -s "$out" ] || fail "kazeruno $args wrote on standard output: $(cat "$out")"
    printf 'kazeruno: %s\nTry '\''kazeruno --help'\'' for more information.\n' "$expected" |
        cmp -s - "$err" || fail "kazeruno $args said: $(cat "$err")"
done <<'EOF_CASES'
extra operand 'two': give one FOLDER at most|one two
unknown option '--bogus'|--bogus
unknown option '-x'|-reverse -x .
option '-style' needs a value|-style
EOF_CASES
[ -z "$(e2e_windows Kazeruno)" ] || fail "a usage error opened a window"
[ ! -e "$E2E_INI" ] || fail "a usage error wrote the settings file"

# Started in $start with ARGS, the program stands in FOLDER and its batch lands there.
expect_opened_in() {
    e2e_expect_opened_in "$start" "$@"
}

percent_encoded() {
    /usr/bin/python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$1"
}

absolute="$E2E_TMP/folders/abs olute"
relative="$start/sub/相対 'フォルダ\""
encoded="$E2E_TMP/folders/写真 2026 #1"
mkdir -p "$absolute" "$relative" "$encoded"
expect_opened_in "$absolute" "$absolute"
expect_opened_in "$relative" "sub/相対 'フォルダ\""
expect_opened_in "$encoded" "file://$(percent_encoded "$encoded")"
expect_opened_in "$encoded" "file://localhost$(percent_encoded "$encoded")"
expect_opened_in "$absolute" -- "$absolute"

# Qt's options before FOLDER: the display and the first window's place come
# from them alone, so the window opens only if Qt has read them.
(cd "$start" && exec env -u DISPLAY "$E2E_TMP/app/kazeruno" -display "$DISPLAY" \
    -qwindowgeometry +40+30 "$absolute" 2>>"$E2E_TMP/program.log") &
E2E_PID=$!
E2E_PIDS+=("$E2E_PID")
main=$(e2e_wait_windows Kazeruno 1)
[ "$(readlink "/proc/$E2E_PID/cwd")" = "$absolute" ] || fail "with Qt's options: not in $absolute"
read -r x y _ < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF}
    /Absolute upper-left Y/ {y=$NF} END {print x, y}')
[ "$x $y" = "40 30" ] || [ -n "$E2E_WM" ] || fail "-qwindowgeometry ignored: window at ($x, $y)"
e2e_end_program

# A missing folder: the warning, alone, then the main window in $start.
for missing in "$E2E_TMP/nowhere" "file://$(percent_encoded "$E2E_TMP/無い")" "$E2E_INI"; do
    (cd "$start" && exec "$E2E_TMP/app/kazeruno" "$missing" 2>>"$E2E_TMP/program.log") &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
    warning=$(e2e_wait_windows 警告 1)
    e2e_expect_centred "$warning"
    [ -z "$(e2e_windows Kazeruno)" ] || fail "the main window came before the warning"
    e2e_keys "$warning" Return
    e2e_wait_gone "$warning"
    e2e_expect_batch_lands_in "$(e2e_wait_windows Kazeruno 1)" "$start" "after $missing"
done
echo PASS
