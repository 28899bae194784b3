#!/usr/bin/env bash
# scripts/run-soak.sh [BUILD_DIR]: the kill soak (tests/soak): scripted play in the game binary
# SIGKILLed at random moments 50 times (five saves side by side), the save checked after every
# kill. About two minutes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
MR_BUILD_TARGETS="test_kill_soak" bash "$root/scripts/build.sh" "$dir"
"$dir/tests/soak/test_kill_soak"
