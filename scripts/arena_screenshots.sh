#!/bin/sh
# Screenshots of the arena hub, the tournament bracket, the PvP lobby, the victory popups and the star track at 1280x720 in the six
# languages: runs the walks of scripts/walks/ through the executable, each in its own folder.
#   scripts/arena_screenshots.sh [OUTPUT FOLDER] [EXECUTABLE]
# Defaults: screenshots/arena and build/dev/auraclash. The walks' "expect PATH TEXT" lines hold for
# the English texts only, so they are left out of the other languages' runs.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-screenshots/arena}
exe=${2:-$root/build/dev/auraclash}
case $exe in /*) ;; *) exe=$(pwd)/$exe ;; esac
for lang in en ja pt es th vi; do
  for walk in arena tournament pvp star_track; do
    dir=$out/$lang/$walk
    rm -rf "$dir" && mkdir -p "$dir"
    if [ "$lang" = en ]; then
      cp "$root/scripts/walks/$walk.txt" "$dir/walk.txt"
    else
      grep -v '^expect ' "$root/scripts/walks/$walk.txt" > "$dir/walk.txt"
    fi
    (cd "$dir" && "$exe" --headless --size 1280x720 --language "$lang" --data-dir data --script walk.txt > run.log 2>&1) ||
      { echo "$lang/$walk failed: see $dir/run.log" >&2; exit 1; }
    rm -rf "$dir/data"
  done
done
echo "screenshots under $out"
