#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
# Its own build folder: the program alone needs neither GoogleTest nor the test tools.
cmake -S . -B build/app -G Ninja -DKAZERUNO_UI=ON -DKAZERUNO_TESTS=OFF >/dev/null
cmake --build build/app --target kazeruno
exec build/app/ui/kazeruno "$@"
