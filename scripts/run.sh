#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build/main -G Ninja -DKAZERUNO_UI=ON >/dev/null
cmake --build build/main --target kazeruno
exec build/main/ui/kazeruno "$@"
