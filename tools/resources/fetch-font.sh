#!/usr/bin/env bash
# Fetches Archivo Black (SIL OFL 1.1) from npm and installs it into fonts/.
# The version and hash are pinned so a re-run gives the exact bytes that are
# committed; bump both together on purpose, never one alone.
set -euo pipefail

PKG="@expo-google-fonts/archivo-black"
VERSION="0.4.1"
SRC="400Regular/ArchivoBlack_400Regular.ttf"
SHA256="eebc45532e97d1c28998f1a44029562452df7fecc20401ad2eb06f53126a2602"
NAME="ArchivoBlack-Regular.ttf"

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dest="$root/fonts"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

command -v npm >/dev/null || { echo "fetch-font: npm is needed" >&2; exit 1; }

(cd "$tmp" && npm pack --silent "$PKG@$VERSION" >pack.txt)
tarball="$tmp/$(tail -n 1 "$tmp/pack.txt")"
tar -xzf "$tarball" -C "$tmp"

got="$(sha256sum "$tmp/package/$SRC" | cut -d' ' -f1)"
echo "fetch-font: $PKG@$VERSION $SRC sha256 $got"
if [ "$got" != "$SHA256" ]; then
    echo "fetch-font: hash mismatch, expected $SHA256" >&2
    exit 1
fi

mkdir -p "$dest"
install -m 0644 "$tmp/package/$SRC" "$dest/$NAME"
# The package ships the OFL with CRLF endings; keep the repo's text files LF.
tr -d '\r' <"$tmp/package/LICENSE_FONT" >"$dest/OFL.txt"
(cd "$dest" && printf '%s  %s\n' "$SHA256" "$NAME" >"$NAME.sha256" && sha256sum -c "$NAME.sha256")
