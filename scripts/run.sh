#!/usr/bin/env bash
# Builds Korvane and starts it. On Linux the program runs on the stand-in desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh korvane
# Windows always sets APPDATA; a Linux desktop does not, so lend it the user's config folder.
export APPDATA="${APPDATA-${XDG_CONFIG_HOME:-$HOME/.config}}"
exec build/bin/korvane "$@"
