#!/usr/bin/env bash
# Regenerates docs/screenshots/ from the scripted sessions in tools/screenshots/: each script is
# played from a fresh save in the real window back end (offscreen, no display needed), and the
# last frame is saved as docs/screenshots/<script name>.png. A line "# options: ..." in a script
# adds those command-line options to its run (--skip-tutorial for a board without the guide).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/app/merge-rally}"
out="$root/docs/screenshots"
mkdir -p "$out"
for script in "$root"/tools/screenshots/*.txt; do
  name="$(basename "$script" .txt)"
  save="$(mktemp -d)"
  read -r -a options <<<"$(sed -n 's/^# options: //p' "$script" | head -n 1)"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --save-dir "$save" "${options[@]}" --script "$script" \
    --screenshot "$out/$name.png" >/dev/null 2>&1
  rm -rf "$save"
  echo "$out/$name.png"
done
