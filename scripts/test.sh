#!/usr/bin/env bash
# Builds Korvane and runs every test, the Windows suite under Wine included; then builds the native
# tree once more in Release (build-release/, without the Wine and fuzz trees) and runs its tests, so
# that a warning only optimisation shows cannot pass unseen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_WINE_SUITE=OFF -DKORVANE_FUZZ_SUITE=OFF \
    >/dev/null
cmake --build build-release --parallel "$(nproc)"
ctest --test-dir build-release --output-on-failure --parallel "$(nproc)" "$@"
