#!/usr/bin/env bash
# Builds Korvane and runs every test, the Windows suite under Wine included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
