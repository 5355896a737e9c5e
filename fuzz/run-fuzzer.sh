#!/usr/bin/env bash
# Runs one fuzz target for a fixed time from its seed corpus; any crash, leak or sanitizer report
# fails the test and leaves the input in the corpus folder.
set -euo pipefail
target=$1 corpus=$2 seeds=$3 seconds=$4
mkdir -p "$corpus"
dirs=("$corpus")
[[ -d "$seeds" ]] && dirs+=("$seeds")
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$corpus/" "${dirs[@]}"
