#!/usr/bin/env bash
# scripts/build.sh BUILD_DIR [extra cmake args...]: configure (once) and build with every core.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"; shift || true
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
