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

jobs=$(nproc)

cmake -S . -B build/main -G Ninja -DKAZERUNO_UI=ON -DKAZERUNO_WERROR=ON >/dev/null
cmake --build build/main -j "$jobs"
(cd build/main && ctest --output-on-failure -j "$jobs")

cmake -S . -B build/sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DKAZERUNO_UI=OFF -DKAZERUNO_SANITIZE=ON -DKAZERUNO_FUZZ=ON -DKAZERUNO_WERROR=ON \
    -DKAZERUNO_SETTINGS_IN_CONFIG_HOME=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && ctest --output-on-failure -j "$jobs")
