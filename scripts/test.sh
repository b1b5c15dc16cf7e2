#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the full
# suite (unit, window and end-to-end tests, each end-to-end test under its own
# Xvfb), then the core, platform and settings tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, with a short fuzzing run of the settings store.
# That second build keeps the settings in the user's configuration folder, as
# the Debian package does, so the settings tests run in both places.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

# The formatting gate: every C++ file as clang-format writes it with the
# project's .clang-format, before anything is built.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
# The windows drive their controls by the widget layer's names.
scripts/layer_names.sh

jobs=$(nproc)
# ccache keeps what was compiled, keyed on paths relative to the checkout, so
# a second run, or a fresh clone elsewhere on the same machine, compiles only
# what changed.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Line tables only (-g1): a crash's backtrace still names file and line, and
# the test suites, heavy with templates, compile a third faster than with -g.
cmake -S . -B build/main -G Ninja -DKAZERUNO_UI=ON -DKAZERUNO_WERROR=ON "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build/main -j "$jobs"

# The sanitizer build compiles while the main suite runs, whose end-to-end
# tests spend most of their time waiting on the X server; niced, it yields the
# processors whenever a test needs them.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DKAZERUNO_UI=OFF -DKAZERUNO_SANITIZE=ON -DKAZERUNO_FUZZ=ON -DKAZERUNO_WERROR=ON \
    -DKAZERUNO_SETTINGS_IN_CONFIG_HOME=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 "${launcher[@]}" >/dev/null
nice -n 19 cmake --build build/sanitize -j "$jobs" >build/sanitize.log 2>&1 &
sanitize_build=$!
# On any failure of the suite, that build ends with the script (ninja is its
# child). Under set -e a failing command in the trap would set the script's
# status, and on success there is nothing left to end: each one may fail.
end_sanitize_build() {
    pkill -P "$sanitize_build" 2>/dev/null || true
    kill "$sanitize_build" 2>/dev/null || true
}
trap end_sanitize_build EXIT

# One more test at a time than there are processors: the package test's own
# release build (niced as well) holds a place through most of the run.
(cd build/main && ctest --output-on-failure -j "$((jobs + 1))")

wait "$sanitize_build" || { cat build/sanitize.log; echo "the sanitizer build failed" >&2; exit 1; }
(cd build/sanitize && ctest --output-on-failure -j "$jobs")
