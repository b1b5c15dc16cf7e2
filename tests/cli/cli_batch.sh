#!/usr/bin/env bash
# End-to-end tests of the real kazeruno-batch: the folders it makes, what it
# prints, its exit status, the progress line on a real pseudo-terminal,
# interruption by a signal, a closed pipe, and --remove; then the same
# messages in Japanese under ja_JP.UTF-8.
# Usage: cli_batch.sh PATH_TO_KAZERUNO_BATCH
set -uo pipefail
# The English texts, whatever the caller's locale; the Japanese cases set their own.
export LC_ALL=C.UTF-8
unset LANGUAGE
bin=$(realpath "$1")
# A tmpfs where there is one: hundreds of thousands of folders come and go.
work=$(mktemp -d -p "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/assert.sh"
source "$(dirname "$0")/../support/small_tmpfs.sh"
failures=0
passes=0

# Each case runs in a subshell of its own, so that its first failure ends it
# alone and the cases after it still run.
begin() { ASSERT_CONTEXT=$1; rm -rf "$work/t" "$work/out" "$work/err"; mkdir "$work/t"; }
end_case() { [ "$1" -eq 0 ] && passes=$((passes + 1)) || failures=$((failures + 1)); }
expect_err_line() { expect_line "$work/err" "$1"; }
folders_under() { (cd "$1" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort); }

run() { "$bin" "$@" >"$work/out" 2>"$work/err"; }

# Mounts on $work/t/small a tmpfs with room for about $1 entries, unmounted when
# the case's subshell ends; false, the case skipped, where only root may mount.
small_tmpfs() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: $ASSERT_CONTEXT: mounting a tmpfs needs root"
        return 1
    fi
    mkdir "$work/t/small"
    mount_small_tmpfs "$work/t/small" "size=4m,nr_inodes=$1,mode=0755" || fail "cannot mount a tmpfs"
}

# --- a tree with children is exactly what --dry-run lists, in the batch's order
begin "tree matches dry run"; (
args=(-p 'P ' -s '_ü' -n 0003 -c 12 --child-prefix 子 --child-suffix .d "$work/t/")
run --dry-run "${args[@]}"; expect_status $? 0
[ -z "$(ls -A "$work/t")" ] || fail "the dry run made something"
[ "$(wc -l <"$work/out")" -eq 39 ] || fail "dry run lists $(wc -l <"$work/out") paths"
[ "$(sed -n 1,3p "$work/out")" = "$work/t/P 1_ü
$work/t/P 1_ü/子01.d
$work/t/P 1_ü/子02.d" ] || fail "dry run order or names: $(head -3 "$work/out")"
cp "$work/out" "$work/planned"
run "${args[@]}"; expect_status $? 0
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "a quiet run printed something"
diff <(folders_under "$work/t" | sed "s|^|$work/t/|") <(LC_ALL=C sort "$work/planned") ||
    fail "the tree differs from the dry run"
run "${args[@]}" -v; expect_status $? 0
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "a rerun printed something"
); end_case $?

# --- usage errors: exit 2, the option and value named, nothing made
begin "usage errors"; (
while IFS='|' read -r expected argline; do
    read -r -a argv <<<"$argline"
    (cd "$work/t" && "$bin" "${argv[@]}" >"$work/out" 2>"$work/err")
    status=$?
    [ "$status" -eq 2 ] || fail "$argline: exit $status"
    grep -qF -- "$expected" "$work/err" || fail "$argline: stderr lacks <$expected>: $(cat "$work/err")"
    grep -qxF "Try 'kazeruno-batch --help' for more information." "$work/err" ||
        fail "$argline: no pointer to --help"
    [ -z "$(ls -A "$work/t")" ] || fail "$argline: something was made"
done <<'CASES'
missing --count|-p x
invalid --count '0'|-n 0
invalid --count '10000'|-n 10000
invalid --count '00010'|-n 00010
invalid --count '+5'|-n +5
invalid --count '5x'|-n 5x
invalid --count 'x'\''y'|-n x'y
invalid --count ''|--count=
invalid --count '0x10'|-n 0x10
invalid --child-count '0'|-n 2 -c 0
invalid --child-count 'ab'|-n 2 --child-count=ab
--child-prefix 'c' needs --child-count|-n 2 --child-prefix c
--child-suffix 's' needs --child-count|-n 2 --child-suffix s
invalid --prefix 'a/b'|-n 2 -p a/b
invalid --suffix '/'|-n 2 -s /
invalid --child-prefix 'x/'|-n 2 -c 2 --child-prefix x/
invalid --child-suffix '/'|-n 2 -c 1 --child-suffix /
unknown option '--bogus'|-n 2 --bogus
unknown option '-x'|-n 2 -x
option '-n' needs a value|-n
option '--prefix' needs a value|-n 2 --prefix
extra operand 'b'|-n 2 a b
CASES
(cd "$work/t" && "$bin" -n 2 '' >"$work/out" 2>"$work/err"); expect_status $? 2
grep -qF "invalid TARGET ''" "$work/err" || fail "empty TARGET: $(cat "$work/err")"
); end_case $?

# --- a file in a parent's place: the other parents and children are made
begin "file in a parent's place"; (
touch "$work/t/2"
(cd "$work/t" && "$bin" -n 3 -c 2 >"$work/out" 2>"$work/err"); expect_status $? 1
[ "$(folders_under "$work/t" | tr '\n' ' ')" = "1 1/1 1/2 3 3/1 3/2 " ] ||
    fail "made: $(folders_under "$work/t" | tr '\n' ' ')"
expect_err_line "kazeruno-batch: cannot create folder '2': File exists"
expect_err_line "kazeruno-batch: the 2 folders inside '2' were not created"
expect_err_line "kazeruno-batch: 3 of 9 folders could not be created"
[ "$(wc -l <"$work/err")" -eq 3 ] || fail "more messages: $(cat "$work/err")"
); end_case $?

# --- a name holding a quote or a newline is quoted as a shell would read it back
begin "quoted names"; (
touch "$work/t/a'b"$'\n'"c1"
run -n 1 -p "a'b"$'\n'c "$work/t"; expect_status $? 1
expect_err_line "kazeruno-batch: cannot create folder '$work/t/a'\\''b'\$'\\n''c1': File exists"
); end_case $?

# --- a target that will not do: one line, nothing attempted; a dry run lists all the same
begin "unusable target"; (
touch "$work/t/file"
mkdir -m 0755 "$work/t/locked"
while IFS='|' read -r target reason; do
    shown=${target#"$work/t/"}
    (cd "$work/t" && "$bin" -n 2 -c 3 "$shown" >"$work/out" 2>"$work/err"); expect_status $? 1
    [ "$(cat "$work/err")" = "kazeruno-batch: cannot create folders in '$shown': $reason" ] ||
        fail "$shown: stderr: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$shown: stdout: $(cat "$work/out")"
    (cd "$work/t" && "$bin" --dry-run -n 2 -c 3 "$shown" >"$work/out" 2>"$work/err"); expect_status $? 1
    [ "$(wc -l <"$work/out")" -eq 8 ] && [ "$(head -n1 "$work/out")" = "$shown/1" ] ||
        fail "$shown: the dry run listed: $(cat "$work/out")"
    [ "$(cat "$work/err")" = "kazeruno-batch: cannot create folders in '$shown': $reason" ] ||
        fail "$shown: dry run's stderr: $(cat "$work/err")"
    (cd "$work/t" && "$bin" --remove -n 2 "$shown" >"$work/out" 2>"$work/err"); expect_status $? 1
    [ "$(cat "$work/err")" = "kazeruno-batch: cannot remove folders in '$shown': $reason" ] ||
        fail "$shown: --remove's stderr: $(cat "$work/err")"
done <<CASES
nosuchdir|No such file or directory
$work/t/none/deeper|No such file or directory
file|Not a directory
file/x|Not a directory
CASES
[ "$(ls -A "$work/t" | tr '\n' ' ')" = "file locked " ] || fail "made: $(ls -A "$work/t")"
# Root may write anywhere: the refused writer is nobody, in a folder it does not own.
chmod 0755 "$work"
setpriv --reuid=65534 --regid=65534 --clear-groups "$bin" -p x -n 500 -c 100 "$work/t/locked" \
    >"$work/out" 2>"$work/err"; expect_status $? 1
[ "$(cat "$work/err")" = "kazeruno-batch: cannot create folders in '$work/t/locked': Permission denied" ] ||
    fail "nobody's stderr: $(head -n3 "$work/err")"
(cd "$work/t/locked" && setpriv --reuid=65534 --regid=65534 --clear-groups "$bin" -n 3 \
    >"$work/out" 2>"$work/err"); expect_status $? 1
expect_err_line "kazeruno-batch: cannot create folders in '.': Permission denied"
[ -z "$(ls -A "$work/t/locked")" ] || fail "nobody made something"
# A folder nobody may write but not search: as refused, with or without --dry-run.
mkdir "$work/t/unsearchable" && chown 65534:65534 "$work/t/unsearchable" &&
    chmod 0600 "$work/t/unsearchable" || fail "cannot prepare the unsearchable folder"
for dry in "" --dry-run; do
    setpriv --reuid=65534 --regid=65534 --clear-groups "$bin" $dry -n 3 -c 2 \
        "$work/t/unsearchable" >"$work/out" 2>"$work/err"; expect_status $? 1
    [ "$(cat "$work/err")" = "kazeruno-batch: cannot create folders in '$work/t/unsearchable': Permission denied" ] ||
        fail "unsearchable ${dry:-batch}: stderr: $(head -n3 "$work/err")"
done
[ -z "$(ls -A "$work/t/unsearchable")" ] || fail "something was made in the unsearchable folder"
); end_case $?

# --- names the file system cannot take: one line, nothing attempted, a dry run as well
begin "names too long"; (
long=$(printf '%0254d' 0)
while IFS='|' read -r argline shown; do
    read -r -a argv <<<"${argline//@/$long}"
    for dry in "" --dry-run; do
        run $dry "${argv[@]}" "$work/t"; expect_status $? 1
        [ "$(cat "$work/err")" = "kazeruno-batch: cannot create folder '$work/t/${shown//@/$long}': File name too long" ] ||
            fail "${dry:-batch} $argline: stderr: $(head -c 600 "$work/err")"
        [ ! -s "$work/out" ] || fail "${dry:-batch} $argline: stdout: $(head -c 300 "$work/out")"
    done
    [ -z "$(ls -A "$work/t")" ] || fail "$argline: something was made"
done <<'CASES'
-p @ -n 9999 -c 9999|@0001
-n 20 -c 9999 --child-prefix @|01/@0001
-n 20 -c 1 --child-prefix x --child-suffix @|01/x1@
CASES
); end_case $?

# --- the target lost mid-batch: its failure once, then one line with the count not made
begin "target removed mid-batch"; (
mkdir "$work/t/gone"
# The pipe holds the batch back while the target goes, then lets it on.
# One worker: with several, each folder in flight when the target goes says so.
"$bin" -j 1 -v -n 9999 -c 100 "$work/t/gone" 2>"$work/err" |
    { head -c 1 >/dev/null; until rm -rf "$work/t/gone" 2>/dev/null; do :; done; cat >/dev/null; }
expect_status "${PIPESTATUS[0]}" 1
[ ! -e "$work/t/gone" ] || fail "the target came back"
[ "$(wc -l <"$work/err")" -le 2 ] || fail "stderr has $(wc -l <"$work/err") lines: $(head -n5 "$work/err")"
grep -qE "^kazeruno-batch: stopped: cannot create folders in '$work/t/gone': No such file or directory; [0-9]+ of 1009899 folders were not created\$" "$work/err" ||
    fail "no stop line: $(cat "$work/err")"
); end_case $?

# --- a target path near the system's limit works as "." does
begin "long target path"; (
long=$work/t
while [ ${#long} -lt 3900 ]; do long=$long/$(printf '%0200d' 0); done
mkdir -p "$long" || fail "cannot make the long target"
run -n 10 -c 10 "$long"; expect_status $? 0
[ ! -s "$work/err" ] || fail "stderr: $(head -c 300 "$work/err")"
[ "$(cd "$long" && find . -mindepth 1 -type d | wc -l)" -eq 110 ] || fail "not every folder was made"
run --remove -n 10 -c 10 "$long"; expect_status $? 0
[ -z "$(ls -A "$long")" ] || fail "--remove left something"
); end_case $?

# --- a full file system ends the batch: its failure once, then the count not made
begin "full file system"; (
if small_tmpfs 500; then
    free=$(stat -f -c %d "$work/t/small")
    mkdir "$work/t/small/p01"  # one there already: not made by this batch, yet not missing
    run -j 1 -p p -n 50 -c 100 "$work/t/small"; expect_status $? 1
    made=$(find "$work/t/small" -mindepth 1 -type d | wc -l)
    [ "$made" -eq "$free" ] || fail "$made folders on a file system with room for $free"
    [ "$(wc -l <"$work/err")" -eq 2 ] || fail "stderr has $(wc -l <"$work/err") lines: $(head -n5 "$work/err")"
    grep -qE "^kazeruno-batch: cannot create folder '$work/t/small/p[0-9]+(/[0-9]+)?': No space left on device\$" "$work/err" ||
        fail "no failure line: $(head -n1 "$work/err")"
    expect_err_line "kazeruno-batch: stopped: the file system is full; $((5050 - made)) of 5050 folders were not created"
    umount "$work/t/small" || fail "cannot unmount the tmpfs"
fi
); end_case $?

# --- a file system that keeps no inode figures (0 of 0) has room all the same
begin "no inode figures"; (
if small_tmpfs 0; then
    [ "$(stat -f -c '%c %d' "$work/t/small")" = "0 0" ] || fail "the tmpfs reports inodes: $(stat -f "$work/t/small")"
    run -n 5 -c 2 "$work/t/small"; expect_status $? 0
    [ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "output: $(cat "$work/out" "$work/err")"
    [ "$(find "$work/t/small" -mindepth 1 -type d | wc -l)" -eq 15 ] || fail "not every folder was made"
    umount "$work/t/small" || fail "cannot unmount the tmpfs"
fi
); end_case $?

# --- a disk quota ends the batch as a full file system does, and says which it was
begin "disk quota"; (
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -qq -o /dev/null -e inject=mkdirat:error=EDQUOT:when=5+ \
    "$bin" -j 1 -n 10 -c 2 "$work/t" >"$work/out" 2>"$work/err"; expect_status $? 1
[ "$(cat "$work/err")" = "kazeruno-batch: cannot create folder '$work/t/02/1': Disk quota exceeded
kazeruno-batch: stopped: the disk quota is exceeded; 26 of 30 folders were not created" ] ||
    fail "stderr: $(cat "$work/err")"
[ "$(folders_under "$work/t" | tr '\n' ' ')" = "01 01/1 01/2 02 " ] || fail "made: $(folders_under "$work/t")"
rm -rf "$work/t"/*
LC_ALL=ja_JP.UTF-8 ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -qq -o /dev/null -e inject=mkdirat:error=EDQUOT:when=5+ \
    "$bin" -j 1 -n 10 -c 2 "$work/t" >"$work/out" 2>"$work/err"; expect_status $? 1
expect_err_line "kazeruno-batch: 中止しました: ディスククォータを超えました。30 個中 26 個のフォルダは作成されませんでした。"
); end_case $?

# --- output that fails stops the batch, and the line says so and what was left
begin "failing output"; (
"$bin" -v -n 100 -c 100 "$work/t" >/dev/full 2>"$work/err"; expect_status $? 1
made=$(find "$work/t" -mindepth 1 -type d | wc -l)
[ "$made" -gt 0 ] && [ "$made" -lt 10100 ] || fail "$made folders made"
[ "$(cat "$work/err")" = "kazeruno-batch: stopped: write error: No space left on device; $((10100 - made)) of 10100 folders were not attempted" ] ||
    fail "stderr: $(cat "$work/err")"
); end_case $?

# --- --verbose prints what was made, not what was there; --null ends with NUL
begin "verbose and null"; (
mkdir "$work/t/b2"
run -v -p b -n 3 "$work/t"; expect_status $? 0
[ "$(cat "$work/out")" = "$work/t/b1
$work/t/b3" ] || fail "verbose printed: $(cat "$work/out")"
(cd "$work/t" && "$bin" -v -0 -p n -n 2 -c 1 >"$work/out" 2>"$work/err"); expect_status $? 0
[ "$(od -An -c "$work/out" | tr -s ' \n' ' ')" = " n 1 \\0 n 1 / 1 \\0 n 2 \\0 n 2 / 1 \\0 " ] ||
    fail "null output: $(od -An -c "$work/out")"
); end_case $?

# --- several workers give what one gives: the same tree, the same lines in
#     the same order, the same exit status
begin "pooled as serial"; (
while IFS='|' read -r shape setup argline; do
    read -r -a argv <<<"$argline"
    for jobs in 1 4; do
        rm -rf "$work/t/$jobs" && mkdir "$work/t/$jobs"
        (cd "$work/t/$jobs" && eval "$setup" && "$bin" -j "$jobs" "${argv[@]}" \
            >"$work/out.$jobs" 2>"$work/err.$jobs"; echo "exit $?" >>"$work/err.$jobs")
    done
    diff "$work/out.1" "$work/out.4" >/dev/null || fail "$shape: stdout differs: $(diff "$work/out.1" "$work/out.4" | head -5)"
    diff "$work/err.1" "$work/err.4" >/dev/null || fail "$shape: stderr differs: $(diff "$work/err.1" "$work/err.4" | head -5)"
    diff <(folders_under "$work/t/1") <(folders_under "$work/t/4") >/dev/null || fail "$shape: the trees differ"
    [ -s "$work/out.1" ] || [ "$(wc -l <"$work/err.1")" -gt 1 ] || fail "$shape: nothing to compare"
done <<'CASES'
flat|:|-v -n 30
one child|:|-v -n 30 -c 1
many parents and children|:|-v -n 40 -c 25 --child-prefix c
dry run|:|--dry-run -n 12 -c 30
existing parents|mkdir 03 07 07/05 && touch 07/09|-v -n 12 -c 20
failures inside|touch 04 && mkdir 06 && touch 06/02 06/03 && mkdir 09 && touch 09/11|-v -n 12 -c 20
remove|"$bin" -n 12 -c 20 && touch 05/07/x && rmdir 08/03|-v --remove -n 12 -c 20
CASES
); end_case $?

# --- a full file system met by several workers: no folder started after it,
#     the first failure in the batch's order named, every folder counted
begin "pooled stop"; (
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -qq -o "$work/calls" -e trace=mkdirat -e inject=mkdirat:error=ENOSPC:when=60+ \
    "$bin" -j 4 -n 40 -c 10 "$work/t" >"$work/out" 2>"$work/err"; expect_status $? 1
# strace counts each thread's calls apart: every worker meets its own 60th.
made=$(find "$work/t" -mindepth 1 -type d | wc -l)
refused=$(grep -c 'ENOSPC.*(INJECTED)' "$work/calls")
[ "$made" -eq "$(grep -c '= 0$' "$work/calls")" ] || fail "$made folders made, not as many as calls made"
[ "$refused" -ge 1 ] && [ "$refused" -le 4 ] || fail "$refused folders tried after the file system was full"
[ "$(tail -n 1 "$work/err")" = "kazeruno-batch: stopped: the file system is full; $((440 - made)) of 440 folders were not created" ] ||
    fail "stderr: $(cat "$work/err")"
sed -n "s|^kazeruno-batch: cannot create folder '\(.*\)': No space left on device$|\1|p" "$work/err" >"$work/refused"
[ -s "$work/refused" ] || fail "no failure line: $(head -n 1 "$work/err")"
# Each refused folder is missing, and they are told in the batch's order.
"$bin" --dry-run -n 40 -c 10 "$work/t" >"$work/order"
while read -r path; do
    [ ! -e "$path" ] || fail "$path was refused, yet it is there"
    grep -nxF "$path" "$work/order" | cut -d: -f1
done <"$work/refused" >"$work/positions"
sort -n -c "$work/positions" || fail "failures told out of order: $(cat "$work/refused")"
); end_case $?

# --- Ctrl+C with several workers: no folder after it, every folder counted
begin "pooled interruption"; (
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -qq -o "$work/calls" -e trace=mkdirat -e inject=mkdirat:signal=SIGSTOP:when=100 \
    "$bin" -j 4 -n 40 -c 300 "$work/t" >"$work/out" 2>"$work/err" &
tracer=$!
held() { grep -q 'stopped by SIGSTOP' "$work/calls" 2>/dev/null; }
poll held || fail "the batch was never held at its 100th folder"
pid=$(pgrep -P "$tracer")
[ -n "$pid" ] || fail "the batch did not start"
kill -INT "$pid"
# A continue that comes before every thread has stopped is lost: repeat it
# until the batch has ended.
continued_to_its_end() { ! kill -CONT "$pid" 2>/dev/null; }
poll continued_to_its_end || fail "the batch did not end after SIGINT"
wait "$tracer"; expect_status $? 130
made=$(find "$work/t" -mindepth 1 -type d | wc -l)
[ "$made" -ge 99 ] && [ "$made" -lt 12040 ] || fail "$made folders made"
# Each worker finishes the folder in hand and starts no other once the signal
# is known. The workers may run on for a moment before the signal's handler
# does, so the bound is not one folder each; but a worker that went on to the
# end of its parent would start hundreds (a parent has 300 children).
after=$(sed -n '/--- SIGINT/,$p' "$work/calls" | grep -c 'mkdirat([0-9]*, "[^"]*", 0777\( <unfinished\|)\)')
[ "$after" -lt 300 ] || fail "$after folders started after the signal"
expect_err_line "kazeruno-batch: interrupted after $made of 12040 folders"
); end_case $?

# --- another program flipping parents between folders and links to a folder
#     outside the target while several workers fill them: nothing is made
#     outside, and every failure told is a path inside the target. The flips
#     may land anywhere in the batch; whatever they hit, this must hold, so
#     each round is checked.
begin "pooled racing writer"; (
mkdir "$work/outside" "$work/aside"
# Runs the command after -- and, until it ends (not for a set time), keeps
# replacing the target's folders 001..300 with links to outside and back.
racing() {
    python3 - "$work" "$@" <<'RACER'
import os, subprocess, sys
work, command = sys.argv[1], sys.argv[3:]
t, outside, aside = work + "/t", work + "/outside", work + "/aside"
with open(work + "/out", "wb") as out, open(work + "/err", "wb") as err:
    batch = subprocess.Popen(command, stdout=out, stderr=err)
k = 0
try:
    while batch.poll() is None:
        for n in range(300, 0, -1):
            p = "%s/%03d" % (t, n)
            k += 1
            try:
                if os.path.islink(p):
                    os.unlink(p)
                    os.mkdir(p)
                elif os.path.isdir(p):
                    os.rename(p, "%s/%d" % (aside, k))
                    os.symlink(outside, p)
            except OSError:
                pass
finally:
    batch.kill() if batch.poll() is None else None
    sys.exit(batch.wait())
RACER
}
for round in 1 2 3 4 5; do
    rm -rf "$work/t" && mkdir "$work/t"
    # Half the rounds add children to parents that are there already.
    [ $((round % 2)) -eq 0 ] && "$bin" -n 300 "$work/t"
    # Each open waits a millisecond, which widens the moment between a parent
    # being made or found and its being opened for its children.
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 racing -- \
        strace -f -qq --seccomp-bpf -o /dev/null -e trace=openat -e inject=openat:delay_enter=1000 \
        "$bin" -j 4 -n 300 -c 20 "$work/t"
    status=$?
    [ "$status" -le 1 ] || fail "round $round: exit $status: $(tail -n 1 "$work/err")"
    [ -z "$(ls -A "$work/outside")" ] || fail "round $round: made outside: $(ls "$work/outside" | head -3)"
    if grep -o "'[^']*'" "$work/err" | grep -v "^'$work/t/" >"$work/elsewhere"; then
        fail "round $round: a failure outside the target: $(head -n 1 "$work/elsewhere")"
    fi
done
); end_case $?

# --- the progress line on a pseudo-terminal, erased at the end; none in a pipe
# The batch's second folder takes a fifth of a second (strace delays its
# mkdirat), so that the tenth of a second before a line's first drawing has
# surely passed: where a line may be drawn, one is, however fast the machine.
# LeakSanitizer cannot work under ptrace: a sanitized build checks no leaks here.
slow_bin="env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -qq -o /dev/null -e trace=mkdirat -e inject=mkdirat:delay_exit=200000:when=2 $bin"
begin "progress line"; (
# The same digits under en_US.UTF-8, whose own numbers are grouped.
for env in LC_ALL=C.UTF-8 LC_ALL=en_US.UTF-8; do
    rm -rf "$work/t/a" && mkdir "$work/t/a"
    script -qfec "$env $slow_bin -n 200 -c 1000 $work/t/a" /dev/null >"$work/out" 2>&1; expect_status $? 0
    grep -qE '(^|K)[0-9]+ of 200200 folders +[0-9]+% +[0-9]+ folders/s +[0-9:]+ left' "$work/out" ||
        fail "$env: no progress line on a terminal: $(head -c 300 "$work/out" | od -c | head)"
done
[ "$(tail -c 4 "$work/out" | od -An -tx1 | tr -d ' \n')" = 0d1b5b4b ] ||
    fail "the line was not erased at the end"
script -qfec "$slow_bin --no-progress -n 200 -c 1000 $work/t/a" /dev/null >"$work/out" 2>&1
[ ! -s "$work/out" ] || fail "--no-progress drew: $(head -c 200 "$work/out")"
$slow_bin -n 200 -c 1000 "$work/t/a" 2>&1 | cat >"$work/out"
[ ! -s "$work/out" ] || fail "progress drawn into a pipe: $(head -c 200 "$work/out")"
); end_case $?

# --- SIGINT and SIGTERM stop after the folder in hand: every folder counted exists whole
begin "interruption"; (
for signal in INT TERM; do
    rm -rf "$work/t"/*
    "$bin" -n 9999 -c 9999 "$work/t" 2>"$work/err" &
    pid=$!
    poll test -d "$work/t/0002/2000" || fail "SIG$signal: the batch never reached 0002/2000"
    kill -"$signal" "$pid"
    wait "$pid"; status=$?
    expected=$([ "$signal" = INT ] && echo 130 || echo 143)
    [ "$status" -eq "$expected" ] || fail "SIG$signal: exit $status"
    made=$(find "$work/t" -mindepth 1 -type d | wc -l)
    expect_err_line "kazeruno-batch: interrupted after $made of 99990000 folders"
done
); end_case $?

# --- a signal stops the command even while its output is stalled in a pipe
#     nobody reads (the patience only catches a command that hangs)
begin "signal with stalled output"; (
stalled() { [[ $(cat "/proc/$1/wchan" 2>/dev/null) == *pipe_write ]]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
mkfifo "$work/fifo"
exec 3<>"$work/fifo"  # a reader that never reads
for mode in --dry-run -v; do
    for signal in INT HUP; do
        rm -rf "$work/t"/*
        "$bin" $mode -n 9999 -c 9999 "$work/t" >"$work/fifo" 2>"$work/err" &
        pid=$!
        # Stalled once the pipe is full: its wait channel says so.
        poll stalled "$pid" || fail "$mode SIG$signal: the output never stalled"
        kill -"$signal" "$pid"
        poll ended "$pid" || { kill -KILL "$pid"; fail "$mode SIG$signal: still running"; }
        wait "$pid"; status=$?
        expected=$([ "$signal" = INT ] && echo 130 || echo 129)
        [ "$status" -eq "$expected" ] || fail "$mode SIG$signal: exit $status"
        grep -qE '^kazeruno-batch: interrupted after [0-9]+ of 99990000 folders$' "$work/err" ||
            fail "$mode SIG$signal: stderr: $(cat "$work/err")"
    done
done
exec 3<&-
); end_case $?

# --- writing into a closed pipe ends quietly, and soon
begin "closed pipe"; (
first=$(timeout "$TEST_PATIENCE" "$bin" --dry-run -n 9999 -c 9999 2>"$work/err" | head -n 1)
status=${PIPESTATUS[0]}
[ "$first" = 0001 ] || fail "first line: $first"
[ "$status" -eq 141 ] || fail "exit $status, not the closed pipe's 141"
[ ! -s "$work/err" ] || fail "stderr: $(cat "$work/err")"
timeout "$TEST_PATIENCE" "$bin" -v -n 9999 -c 9999 "$work/t" 2>"$work/err" | head -n 1 >/dev/null
[ ! -s "$work/err" ] || fail "stderr: $(cat "$work/err")"
made=$(find "$work/t" -mindepth 1 -type d | wc -l)
[ "$made" -lt 99990000 ] || fail "the batch went on after the pipe closed"
); end_case $?

# --- a rerun reads each folder's entries instead of trying every name: the
#     first parent's mkdirat tells that the folders are there, then only a
#     missing child costs one; 15 children are too few to be read, each is tried
begin "rerun reads what is there"; (
mkdir "$work/t/a" "$work/t/b"
run -n 20 -c 16 "$work/t/a" && run -n 20 -c 15 "$work/t/b"; expect_status $? 0
rmdir "$work/t/a/07/03"
# LeakSanitizer cannot work under ptrace; a sanitizer build leaves it out here.
traced() { ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -qq -e trace=mkdir,mkdirat -o "$work/calls" "$bin" "$@" >"$work/out" 2>"$work/err"; }
traced -j 1 -v -n 20 -c 16 "$work/t/a"; expect_status $? 0
calls=$(grep -c '^mkdir' "$work/calls")
[ "$calls" -eq 2 ] || fail "a rerun of 20 x 16 made $calls mkdir calls, not 2"
[ "$(cat "$work/out")" = "$work/t/a/07/03" ] || fail "rerun made: $(cat "$work/out")"
traced -j 1 -n 20 -c 15 "$work/t/b"; expect_status $? 0
calls=$(grep -c '^mkdir' "$work/calls")
[ "$calls" -eq 301 ] || fail "a rerun of 20 x 15 made $calls mkdir calls, not 301"
[ "$(folders_under "$work/t" | wc -l)" -eq 662 ] || fail "the reruns changed the trees"
); end_case $?

# --- --remove undoes a batch; a folder holding a file stays with its parent
begin "remove"; (
run -p p -n 3 -c 20 "$work/t"; expect_status $? 0
mkdir "$work/t/other"
run --remove --dry-run -p p -n 3 -c 20 "$work/t"; expect_status $? 0
[ "$(sed -n '1p;20p;21p;22p;$p' "$work/out" | tr '\n' ' ')" = \
    "$work/t/p3/20 $work/t/p3/01 $work/t/p3 $work/t/p2/20 $work/t/p1 " ] ||
    fail "removal order: $(head -3 "$work/out")"
[ "$(folders_under "$work/t" | wc -l)" -eq 64 ] || fail "the dry run removed something"
run --remove -v -p p -n 3 -c 20 "$work/t"; expect_status $? 0
[ "$(folders_under "$work/t")" = other ] || fail "left: $(folders_under "$work/t" | head)"
[ "$(wc -l <"$work/out")" -eq 63 ] || fail "-v printed $(wc -l <"$work/out") lines"
run -p p -n 3 -c 20 "$work/t"
touch "$work/t/p2/07/keep"
run --remove -p p -n 3 -c 20 "$work/t"; expect_status $? 1
[ "$(folders_under "$work/t" | tr '\n' ' ')" = "other p2 p2/07 " ] ||
    fail "left: $(folders_under "$work/t" | tr '\n' ' ')"
[ -f "$work/t/p2/07/keep" ] || fail "the file went"
expect_err_line "kazeruno-batch: cannot remove folder '$work/t/p2/07': Directory not empty"
expect_err_line "kazeruno-batch: cannot remove folder '$work/t/p2': Directory not empty"
expect_err_line "kazeruno-batch: 2 of 63 folders could not be removed"
run --remove -p p -n 3 -c 20 "$work/t"; expect_status $? 1
); end_case $?

# --- --remove never goes through a link in a parent's place: what it leads to stays
begin "remove past a link"; (
mkdir -p "$work/t/in" "$work/t/victim/1" "$work/t/victim/2" "$work/t/victim/3"
ln -s ../victim "$work/t/in/01"
run --remove -n 10 -c 3 "$work/t/in"; expect_status $? 1
[ "$(folders_under "$work/t/victim" | tr '\n' ' ')" = "1 2 3 " ] || fail "victim holds: $(folders_under "$work/t/victim")"
[ -L "$work/t/in/01" ] || fail "the link went"
[ "$(cat "$work/err")" = "kazeruno-batch: cannot remove folder '$work/t/in/01': Not a directory
kazeruno-batch: 1 of 40 folders could not be removed" ] || fail "stderr: $(cat "$work/err")"
); end_case $?

# --- a read-only file system: a target that holds every folder succeeds, and
#     so does a removal with nothing left; a missing child ends the batch with
#     one line and the count not made, as does the batch's own EROFS mid-way
begin "read-only file system"; (
if [ "$(id -u)" -ne 0 ]; then echo "SKIP: $ASSERT_CONTEXT: a bind mount needs root"; exit 0; fi
mkdir "$work/t/src" "$work/t/ro"
run -n 2 -c 2 "$work/t/src" && rmdir "$work/t/src/2/2" || fail "cannot prepare the tree"
mount --bind "$work/t/src" "$work/t/ro" || fail "cannot bind the tree"
trap 'umount -l "$work/t/ro" 2>/dev/null' EXIT
mount -o remount,bind,ro "$work/t/ro" || fail "cannot make the bind mount read-only"
ro=$work/t/ro
# status|arguments|stderr (lines joined by "^")
while IFS='|' read -r status argline expected; do
    read -r -a argv <<<"$argline"
    # One worker: the counts after a stop are those of the batch's own order.
    run -j 1 "${argv[@]}" "$ro"; expect_status $? "$status"
    [ "$(cat "$work/err")" = "${expected//^/$'\n'}" ] || fail "$argline: stderr <$(cat "$work/err")>"
done <<CASES
0|-n 2 -c 1|
0|-n 2|
0|--remove -p x -n 3 -c 2|
1|-n 2 -c 2|kazeruno-batch: cannot create folder '$ro/2/2': Read-only file system^kazeruno-batch: stopped: cannot create folders in '$ro': Read-only file system; 1 of 6 folders were not created
1|-n 3 -c 2|kazeruno-batch: cannot create folders in '$ro': Read-only file system
CASES
[ "$(folders_under "$work/t/src" | tr '\n' ' ')" = "1 1/1 1/2 2 2/1 " ] || fail "the tree changed: $(folders_under "$work/t/src")"
umount "$work/t/ro" || fail "cannot unmount the bind mount"
# The file system turning read-only mid-batch: its first refusal ends the batch.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -qq -o /dev/null -e inject=mkdirat:error=EROFS:when=5+ \
    "$bin" -j 1 -n 10 -c 2 "$work/t/src" >"$work/out" 2>"$work/err"; expect_status $? 1
[ "$(cat "$work/err")" = "kazeruno-batch: cannot create folder '$work/t/src/02/1': Read-only file system
kazeruno-batch: stopped: cannot create folders in '$work/t/src': Read-only file system; 26 of 30 folders were not created" ] ||
    fail "injected: stderr: $(head -n 5 "$work/err")"
); end_case $?

# --- parents nobody may write into: one line for each parent's children, a
#     child that is there already neither counted as failed nor splitting the line
begin "parents nobody may write"; (
chmod 0755 "$work"
mkdir -m 0777 "$work/t/shared" && run -n 3 "$work/t/shared" && mkdir "$work/t/shared/2/050" ||
    fail "cannot prepare the parents"
setpriv --reuid=65534 --regid=65534 --clear-groups "$bin" -n 3 -c 100 "$work/t/shared" \
    >"$work/out" 2>"$work/err"; expect_status $? 1
[ "$(cat "$work/err")" = "kazeruno-batch: cannot create folders in '$work/t/shared/1': Permission denied
kazeruno-batch: cannot create folders in '$work/t/shared/2': Permission denied
kazeruno-batch: cannot create folders in '$work/t/shared/3': Permission denied
kazeruno-batch: 299 of 303 folders could not be created" ] || fail "stderr: $(head -n 5 "$work/err")"
[ "$(folders_under "$work/t/shared" | wc -l)" -eq 4 ] || fail "made: $(folders_under "$work/t/shared")"
); end_case $?

# --- no descriptor left to enter a parent: one line, and counts that match
#     what exists, for a batch and for --remove
begin "descriptor limit"; (
# The sanitizers' runtime opens files of its own as it checks, which four
# descriptors do not leave room for: the plain build covers this case.
if grep -qa __asan_init "$bin"; then echo "SKIP: $ASSERT_CONTEXT: a sanitized build"; exit 0; fi
exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-  # standard input, output and error alone
(ulimit -n 4 && exec "$bin" -j 1 -n 3 -c 2 "$work/t") >"$work/out" 2>"$work/err"; expect_status $? 1
[ "$(cat "$work/err")" = "kazeruno-batch: stopped: cannot create folders in '$work/t': Too many open files; 8 of 9 folders were not created" ] ||
    fail "batch: stderr: $(head -n 5 "$work/err")"
[ "$(folders_under "$work/t")" = 1 ] || fail "made: $(folders_under "$work/t")"
run -n 3 -c 2 "$work/t"; expect_status $? 0
(ulimit -n 4 && exec "$bin" --remove -n 3 -c 2 "$work/t") >"$work/out" 2>"$work/err"
expect_status $? 1
[ "$(cat "$work/err")" = "kazeruno-batch: stopped: cannot remove folders in '$work/t': Too many open files; 9 of 9 folders were not removed" ] ||
    fail "--remove: stderr: $(head -n 5 "$work/err")"
[ "$(folders_under "$work/t" | wc -l)" -eq 9 ] || fail "left: $(folders_under "$work/t")"
); end_case $?

# --- a dead mount in a parent's place: the reason is the mount's, not "File exists"
begin "dead mount at a parent's name"; (
if [ "$(id -u)" -ne 0 ] || [ ! -e /dev/fuse ]; then echo "SKIP: $ASSERT_CONTEXT: FUSE needs root"; exit 0; fi
mkdir "$work/t/2"
# An empty file system whose process is then killed: every call on it fails,
# none answered from the kernel's cache.
/usr/bin/python3 - "$work/t/2" <<'PY' &
import errno, stat, sys
import fusepy
class Empty(fusepy.Operations):
    def getattr(self, path, fh=None):
        if path == "/":
            return {"st_mode": stat.S_IFDIR | 0o755, "st_nlink": 2}
        raise fusepy.FuseOSError(errno.ENOENT)
fusepy.FUSE(Empty(), sys.argv[1], foreground=True, attr_timeout=0, entry_timeout=0)
PY
pid=$!
trap 'kill -KILL $pid 2>/dev/null; umount -l "$work/t/2" 2>/dev/null' EXIT
mounted() {
    mountpoint -q "$work/t/2" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the FUSE file system did not start"
    return 1
}
poll mounted || fail "the FUSE file system was never mounted"
kill -KILL "$pid"; wait "$pid"
run -n 3 -c 2 "$work/t"; expect_status $? 1
[ "$(cat "$work/err")" = "kazeruno-batch: cannot create folder '$work/t/2': Transport endpoint is not connected
kazeruno-batch: the 2 folders inside '$work/t/2' were not created
kazeruno-batch: 3 of 9 folders could not be created" ] || fail "stderr: $(cat "$work/err")"
umount -l "$work/t/2" || fail "cannot unmount the dead file system"
[ "$(folders_under "$work/t" | tr '\n' ' ')" = "1 1/1 1/2 2 3 3/1 3/2 " ] || fail "made: $(folders_under "$work/t")"
); end_case $?

# --- Japanese under ja_JP.UTF-8, the system's reasons too; the same cases in
# English under C.UTF-8, and under C even when LANGUAGE asks for Japanese (as a
# script sets it); exit statuses and printed paths the same in every locale.
begin "Japanese messages"; (
locale -a | grep -qx 'ja_JP\.utf8' || fail "no ja_JP.UTF-8 locale: run scripts/deps.sh test"
mkdir "$work/t/d" "$work/t/g" && touch "$work/t/d/2" "$work/t/g/0002"
mkdir -p "$work/t/full/p1" && touch "$work/t/full/p1/keep"
# status|arguments|English lines|Japanese lines (lines joined by "^")
while IFS='|' read -r status argline english japanese; do
    read -r -a argv <<<"${argline//@/$work/t}"
    english=${english//@/$work/t} japanese=${japanese//@/$work/t}
    # en_US groups digits itself: the English texts must not.
    for env in "LC_ALL=C.UTF-8" "LC_ALL=en_US.UTF-8" "LC_ALL=C LANGUAGE=ja" "LC_ALL=ja_JP.UTF-8"; do
        env $env "$bin" "${argv[@]}" >"$work/out" 2>"$work/err"
        got=$?
        [ "$got" -eq "$status" ] || fail "$env $argline: exit $got"
        [ ! -s "$work/out" ] || fail "$env $argline: stdout: $(cat "$work/out")"
        expected=$([ "$env" = LC_ALL=ja_JP.UTF-8 ] && echo "$japanese" || echo "$english")
        [ "$(cat "$work/err")" = "${expected//^/$'\n'}" ] ||
            fail "$env $argline: stderr <$(cat "$work/err")>, expected <${expected//^/$'\n'}>"
    done
done <<'CASES'
2|-n 0|kazeruno-batch: invalid --count '0': give a number from 1 to 9999^Try 'kazeruno-batch --help' for more information.|kazeruno-batch: --count '0' は無効です: 1～9999 の数を指定してください^詳しくは 'kazeruno-batch --help' を実行してください。
2|-p x|kazeruno-batch: missing --count: how many folders to make (1 to 9999)^Try 'kazeruno-batch --help' for more information.|kazeruno-batch: --count が指定されていません: 作成数 (1～9999) を指定してください^詳しくは 'kazeruno-batch --help' を実行してください。
2|-n 2 --bogus|kazeruno-batch: unknown option '--bogus'^Try 'kazeruno-batch --help' for more information.|kazeruno-batch: '--bogus' というオプションはありません^詳しくは 'kazeruno-batch --help' を実行してください。
2|-n 2 --child-suffix s|kazeruno-batch: --child-suffix 's' needs --child-count^Try 'kazeruno-batch --help' for more information.|kazeruno-batch: --child-suffix 's' を使うときは --child-count も指定してください^詳しくは 'kazeruno-batch --help' を実行してください。
1|-n 3 -c 2 @/d|kazeruno-batch: cannot create folder '@/d/2': File exists^kazeruno-batch: the 2 folders inside '@/d/2' were not created^kazeruno-batch: 3 of 9 folders could not be created|kazeruno-batch: フォルダ '@/d/2' を作成できません: ファイルが存在します^kazeruno-batch: '@/d/2' の中の子フォルダ 2 個は作成されませんでした^kazeruno-batch: 9 個中 3 個のフォルダを作成できませんでした
1|-n 1200 -c 1 @/g|kazeruno-batch: cannot create folder '@/g/0002': File exists^kazeruno-batch: the 1 folders inside '@/g/0002' were not created^kazeruno-batch: 2 of 2400 folders could not be created|kazeruno-batch: フォルダ '@/g/0002' を作成できません: ファイルが存在します^kazeruno-batch: '@/g/0002' の中の子フォルダ 1 個は作成されませんでした^kazeruno-batch: 2,400 個中 2 個のフォルダを作成できませんでした
1|-n 1 @/none|kazeruno-batch: cannot create folders in '@/none': No such file or directory|kazeruno-batch: '@/none' にはフォルダを作成できません: そのようなファイルやディレクトリはありません
1|--remove -p p -n 1 @/full|kazeruno-batch: cannot remove folder '@/full/p1': Directory not empty^kazeruno-batch: 1 of 1 folders could not be removed|kazeruno-batch: フォルダ '@/full/p1' を削除できません: ディレクトリは空ではありません^kazeruno-batch: 1 個中 1 個のフォルダを削除できませんでした
CASES
# --help: Japanese, with every option of the English text; the dry run's paths
# are the same bytes in both.
LC_ALL=C.UTF-8 "$bin" --help >"$work/help.en"; expect_status $? 0
LC_ALL=ja_JP.UTF-8 "$bin" --help >"$work/help.ja"; expect_status $? 0
[ "$(head -n 1 "$work/help.ja")" = "使い方: kazeruno-batch [オプション]... -n 作成数 [作成先]" ] ||
    fail "Japanese --help starts <$(head -n 1 "$work/help.ja")>"
grep -q '^終了ステータス:$' "$work/help.ja" && grep -q '先頭文字列' "$work/help.ja" ||
    fail "Japanese --help lacks its parts: $(cat "$work/help.ja")"
options() { grep -oE -- '(^| |\[)-(-[a-z-]+|[a-z0-9])' "$1" | tr -d ' [' | sort -u; }
[ "$(options "$work/help.ja")" = "$(options "$work/help.en")" ] ||
    fail "options differ: $(diff <(options "$work/help.en") <(options "$work/help.ja"))"
[ "$(LC_ALL=ja_JP.UTF-8 wc -L <"$work/help.ja")" -le 80 ] || fail "a Japanese --help line is wider than 80 columns"
LC_ALL=ja_JP.UTF-8 "$bin" --dry-run -p 'P ' -n 2 -c 1 --child-prefix 子 "$work/t" >"$work/out" 2>"$work/err"
expect_status $? 0
[ "$(cat "$work/out")" = "$work/t/P 1
$work/t/P 1/子1
$work/t/P 2
$work/t/P 2/子1" ] && [ ! -s "$work/err" ] || fail "Japanese dry run: $(cat "$work/out" "$work/err")"
); end_case $?

# --- under ja_JP.eucJP (a private locale, made here) a name written in EUC-JP
# is quoted as the terminal shows it, within a message that is EUC-JP too
begin "EUC-JP names"; (
mkdir "$work/t/locales" "$work/t/in"
localedef -f EUC-JP -i ja_JP "$work/t/locales/ja_JP.eucJP" >/dev/null 2>&1 ||
    fail "localedef could not make ja_JP.eucJP"
name=$(printf 'テスト' | iconv -f UTF-8 -t EUC-JP)
touch "$work/t/in/${name}1"
LOCPATH="$work/t/locales" LC_ALL=ja_JP.eucJP "$bin" -p "$name" -n 1 "$work/t/in" >"$work/out" 2>"$work/err"
expect_status $? 1
expected=$(printf "kazeruno-batch: フォルダ '%s/テスト1' を作成できません: ファイルが存在します" "$work/t/in" |
    iconv -f UTF-8 -t EUC-JP)
LC_ALL=C grep -qxF -- "$expected" "$work/err" ||
    fail "stderr, read as EUC-JP: $(iconv -c -f EUC-JP -t UTF-8 <"$work/err")"
); end_case $?

# --- a full file system in Japanese: both counts grouped; in English, under
# C.UTF-8 and en_US.UTF-8 alike, the same line as ever
begin "full file system counts by locale"; (
if small_tmpfs 400; then
    free=$(stat -f -c %d "$work/t/small")
    notmade=$((1500 - free))
    [ "$notmade" -ge 1000 ] || fail "room for $free folders leaves too few not made to group"
    # Thousands grouped by hand, so that the check owes nothing to printf's locale.
    grouped="${notmade:0:${#notmade}-3},${notmade: -3}"
    for env in LC_ALL=ja_JP.UTF-8 LC_ALL=C.UTF-8 LC_ALL=en_US.UTF-8; do
        rm -rf "$work/t/small"/*
        env $env "$bin" -p p -n 1500 "$work/t/small" >"$work/out" 2>"$work/err"
        expect_status $? 1
        if [ "$env" = LC_ALL=ja_JP.UTF-8 ]; then
            expect_err_line "kazeruno-batch: 中止しました: ファイルシステムの空きがありません。1,500 個中 $grouped 個のフォルダは作成されませんでした。"
        else
            expect_err_line "kazeruno-batch: stopped: the file system is full; $notmade of 1500 folders were not created"
        fi
    done
    umount "$work/t/small" || fail "cannot unmount the tmpfs"
fi
); end_case $?

# --- the Japanese progress line on a narrow terminal: cut at a character, in
# display columns (two for each Japanese character), so that it never wraps
begin "Japanese progress line"; (
mkdir "$work/t/a"
script -qfec "stty cols 30; LC_ALL=ja_JP.UTF-8 $slow_bin -n 200 -c 1000 $work/t/a" /dev/null >"$work/out" 2>&1
expect_status $? 0
sed 's/\r\x1b\[K/\n/g; s/\r$//' "$work/out" >"$work/lines"
grep -qE '^([0-9]{1,3}(,[0-9]{3})*|0) / 200,200 フォ' "$work/lines" ||
    fail "no Japanese progress line, counts grouped: $(head -c 300 "$work/out" | od -c | head)"
iconv -f UTF-8 -t UTF-8 "$work/lines" >/dev/null 2>&1 || fail "a line was cut inside a character"
# The whole line is wider than 30 columns: cut, it fills 29 (28 before a wide character).
width=$(LC_ALL=ja_JP.UTF-8 wc -L <"$work/lines")
[ "$width" -eq 29 ] || [ "$width" -eq 28 ] || fail "the widest line takes $width columns of 30"
); end_case $?

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
