#!/usr/bin/env bash
# Configures and builds Korvane in build/ (the Windows cross build of the platform layer included).
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/setup-debian.sh"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"
