#!/usr/bin/env bash
# Runs the Windows builds under Wine.
#   --suite DIR       run every test of the cross build in DIR inside one virtual X display
#   --missing WHAT    report the suite as skipped because WHAT is not installed
#   anything else     run one Windows program with its arguments (CTest's emulator in the cross build)
# Exit 77 tells CTest the suite was skipped, never passed.
set -euo pipefail

find_wine() {
    local candidate
    for candidate in "${KORVANE_WINE:-}" "$(command -v wine64 || true)" /usr/lib/wine/wine64 "$(command -v wine || true)"; do
        if [[ -n "$candidate" && -x "$candidate" ]]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

skip() {
    echo "SKIPPED: the Windows suite did not run: $1 is missing. Install it (.ci/run does) to run it." >&2
    exit 77
}

case "${1:-}" in
--missing)
    skip "$2"
    ;;
--suite)
    dir=$2
    wine=$(find_wine) || skip "Wine (wine64)"
    command -v xvfb-run >/dev/null || skip "xvfb-run (xvfb)"
    export KORVANE_WINE=$wine
    export WINEPREFIX="$dir/wineprefix"
    export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    wineserver=$(dirname "$wine")/wineserver
    [[ -x "$wineserver" ]] || wineserver=$(command -v wineserver || echo wineserver)
    export KORVANE_WINESERVER=$wineserver
    # One display and one persistent wineserver for all tests; the prefix boots once.
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        set -u
        "$KORVANE_WINESERVER" -p >/dev/null 2>&1
        "$KORVANE_WINE" wineboot --init >/dev/null 2>&1
        ctest --test-dir "$0" --output-on-failure --no-tests=error
        status=$?
        "$KORVANE_WINESERVER" -k >/dev/null 2>&1 || true
        exit $status' "$dir"
    ;;
*)
    wine=$(find_wine) || skip "Wine (wine64)"
    exec "$wine" "$@"
    ;;
esac
