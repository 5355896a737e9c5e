#!/usr/bin/env bash
# Configures and builds Korvane in build/: the given targets, or everything (the Windows cross
# build and the fuzz build included).
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/setup-debian.sh"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
