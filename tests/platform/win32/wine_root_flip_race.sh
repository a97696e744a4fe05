#!/bin/sh
# Under Wine, Temp names a Unix symbolic link that the host keeps pointing at
# the temporary folder and at the profile folder in turn, while the Windows
# build clears it a hundred times. Judging one folder and clearing another
# would empty the profile folder.
# Usage: wine_root_flip_race.sh WINE-RUN CLEAR-PROBE.exe SCRATCH-FOLDER
set -eu
wine_run="$1"
probe="$2"
scratch="$(cd "$3" && pwd)/wine-root-flip-$$"
flipper=""
trap 'if [ -n "$flipper" ]; then kill "$flipper" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT
rm -rf "$scratch"
mkdir -p "$scratch/temp" "$scratch/home/sub"
for i in $(seq 1 20); do echo keep > "$scratch/home/f$i"; done
echo keep > "$scratch/home/sub/g"
ln -s temp "$scratch/flip"
(
  while :; do
    ln -sfn home "$scratch/flip.new" && mv -T "$scratch/flip.new" "$scratch/flip"
    ln -sfn temp "$scratch/flip.new" && mv -T "$scratch/flip.new" "$scratch/flip"
  done
) &
flipper=$!
win() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
cleared=$("$wine_run" "$probe" "$(win "$scratch/flip")" 100 "$(win "$scratch/temp")" "$(win "$scratch/home")" | tr -d '\r')
kill "$flipper" 2>/dev/null || true
wait "$flipper" 2>/dev/null || true
flipper=""
left=$(find "$scratch/home" -type f | wc -l)
if [ "$left" -ne 21 ]; then
  echo "the clear reached the profile folder: $left of 21 files left" >&2
  exit 1
fi
if [ "$cleared" -eq 0 ]; then
  echo "no clear reached the temporary folder: the race never ran" >&2
  exit 1
fi
echo "100 clears, $cleared of them of the temporary folder; the profile folder untouched"
