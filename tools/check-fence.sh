#!/usr/bin/env bash
# Fails when game code (src/ outside platform/ and app/) includes a platform library's header.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
hits=$(grep -rnE '#\s*include\s*[<"](SDL|GL/|epoxy|sqlite3|Recast|Detour|DetourCrowd|DetourTileCache|recastnavigation|stb_|imgui)' \
  "$root/src" --include='*.h' --include='*.cpp' | grep -vE "^$root/src/(platform|app)/" || true)
if [[ -n "$hits" ]]; then
  echo "Game code reaches past the platform fence:" >&2
  echo "$hits" >&2
  exit 1
fi
