#!/usr/bin/env bash
# Times kazeruno-batch with one worker against several, side by side in each
# round, on a file system whose every call waits (a FUSE passthrough,
# latency_fs.py) and on a tmpfs; beside them `mkdir -p` given bash's brace
# expansion, and one mkdir per parent through xargs -P. Prints each one's
# median wall time as a ratio to the serial batch's. Run by hand, as root or
# with FUSE allowed; the test command does not run it.
# Usage: pool_bench.sh KAZERUNO_BATCH [ROUNDS (default 5)] [MILLISECONDS (default 1)]
set -euo pipefail
bin=$(realpath "$1")
rounds=${2:-5}
wait_ms=${3:-1}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
fuse_pid=
cleanup() {
    if [ -n "$fuse_pid" ]; then
        fusermount -u "$work/slow" 2>/dev/null || umount "$work/slow" 2>/dev/null || true
        wait "$fuse_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The contenders, each given the folder to fill and the shape: parents children.
serial() { "$bin" -j 1 -n "$2" $(children "$3") "$1"; }
pooled() { "$bin" -j "$jobs" -n "$2" $(children "$3") "$1"; }
children() { [ "$1" -eq 0 ] || echo "-c $1"; }
brace() { (cd "$1" && eval "mkdir -p {$(seq -s, -w 1 "$2")}/{$(seq -s, -w 1 "$3")}"); }
xargs_p() {
    (cd "$1" && seq -w 1 "$2" | xargs -P "$jobs" -I{} \
        sh -c 'p=$1; shift; mkdir "$p" && cd "$p" && mkdir "$@"' sh {} $(seq -w 1 "$3"))
}

# Rounds of every contender on fs (a folder) with parents x children, medians;
# raw is the same folder reached without the latency, to clear it quickly.
measure() {
    local fs=$1 raw=$2 parents=$3 children=$4
    shift 4
    local -A times=()
    for _ in $(seq "$rounds"); do
        for contender in "$@"; do
            rm -rf "${raw:?}/run" && mkdir "$raw/run"
            local start end
            start=$(date +%s.%N)
            ${contender%%:*} "$fs/run" "$parents" "$children"
            end=$(date +%s.%N)
            times[$contender]+="$(echo "$end - $start" | bc) "
        done
    done
    rm -rf "${raw:?}/run"
    local base
    base=$(median ${times[${1}]})
    for contender in "$@"; do
        printf '  %-12s %6.2f x serial\n' "$contender" "$(echo "$(median ${times[$contender]}) / $base" | bc -l)"
    done
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

mkdir "$work/source" "$work/slow"
/usr/bin/python3 "$here/latency_fs.py" "$work/source" "$work/slow" "$wait_ms" &
fuse_pid=$!
until mountpoint -q "$work/slow"; do
    kill -0 "$fuse_pid" 2>/dev/null || { echo "the FUSE file system did not start" >&2; exit 1; }
    sleep 0.1
done

for jobs in 4 8 16; do
    echo "$wait_ms ms per call, 20 x 50, $jobs workers:"
    measure "$work/slow" "$work/source" 20 50 serial pooled brace xargs_p
done
shm=$(mktemp -d -p /dev/shm)
for jobs in 2 8; do
    echo "tmpfs, 100 x 1000, $jobs workers:"
    measure "$shm" "$shm" 100 1000 serial pooled
done
echo "tmpfs, 9,999 flat (the serial path whatever the workers):"
jobs=8
measure "$shm" "$shm" 9999 0 serial pooled
rm -rf "$shm"
