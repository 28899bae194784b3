#!/usr/bin/env bash
# Regenerates docs/screenshots/ from the scripted sessions in tools/screenshots/: each script is
# played from a fresh save in the real window back end (offscreen, no display needed), and the
# last frame is saved as docs/screenshots/<script name>.png. A <script name>.save.json beside a
# script describes the save it starts from instead (tools/make_save.cpp); every run is seeded.
# A script line "# args: ..." adds command-line options for its run (for example
# "# args: --define SupportOfflineVersion=true", or --skip-tutorial for a board without the guide).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/app/merge-rally}"
make_save="$(dirname "$game")/../tools/make_save"
out="$root/docs/screenshots"
mkdir -p "$out"
for script in "$root"/tools/screenshots/*.txt; do
  name="$(basename "$script" .txt)"
  save="$(mktemp -d)"
  if [[ -f "${script%.txt}.save.json" ]]; then
    "$make_save" "$save" "${script%.txt}.save.json"
  fi
  read -r -a extra <<<"$(sed -n 's/^# args: //p' "$script" | head -n 1)"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --seed 1 --save-dir "$save" --script "$script" \
    --screenshot "$out/$name.png" "${extra[@]}" >/dev/null 2>&1
  rm -rf "$save"
  echo "$out/$name.png"
done
