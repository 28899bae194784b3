#!/usr/bin/env bash
# scripts/build.sh BUILD_DIR [extra cmake args...]: configure and build with every core.
# MR_BUILD_TARGETS="a b" builds only those targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"; shift || true
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
targets=()
for t in ${MR_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
