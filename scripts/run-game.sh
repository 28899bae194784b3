#!/usr/bin/env bash
# The README's game command: installs what is missing, builds, starts the game.
# Arguments are passed to the game (see the README).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DMR_BUILD_BENCH=OFF
exec "$root/build/app/merge-rally" "$@"
