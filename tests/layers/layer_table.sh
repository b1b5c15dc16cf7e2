#!/usr/bin/env bash
# Builds each probe of the layer table and checks that its header was refused
# (not found on the layer's include path) or found, as the table says.
# Usage: layer_table.sh BUILD_DIR [PROBE HEADER refused|found]...
set -u
build=$1
shift
failures=0
while [ $# -ge 3 ]; do
    probe=$1 header=$2 expected=$3
    shift 3
    output=$(cmake --build "$build" --target "$probe" 2>&1)
    status=$?
    if [ "$expected" = refused ]; then
        # GCC's words, then Clang's.
        if [ $status -ne 0 ] && grep -qF -e "$header: No such file or directory" \
            -e "'$header' file not found" <<<"$output"; then
            echo "ok: $probe does not see $header"
        else
            echo "FAIL: $probe sees $header, a layer it may not use:"; echo "$output"
            failures=$((failures + 1))
        fi
    elif [ $status -eq 0 ]; then
        echo "ok: $probe sees $header"
    else
        echo "FAIL: $probe cannot include $header:"; echo "$output"
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ]
