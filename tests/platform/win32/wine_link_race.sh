#!/bin/sh
# Under Wine, a Unix symbolic link is followed even by opens that ask for the
# link itself. Once the Windows build's clear is under way (its list of
# folders taken), swap every sub-folder it has not reached yet for a link to
# an outside folder: nothing outside may go.
# Usage: wine_link_race.sh WINE-RUN CLEAR-PROBE.exe SCRATCH-FOLDER
set -eu
wine_run="$1"
probe="$2"
scratch="$3/wine-link-race-$$"
folders=150
swapper=""
trap 'if [ -n "$swapper" ]; then kill "$swapper" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT
for round in 1 2 3; do
  rm -rf "$scratch"
  mkdir -p "$scratch/temp" "$scratch/outside/x"
  for i in $(seq 1 "$folders"); do
    mkdir -p "$scratch/temp/d$i/s/x"
    echo a > "$scratch/temp/d$i/s/x/f"
  done
  for i in $(seq 1 50); do
    echo b > "$scratch/outside/x/f$i"
    echo c > "$scratch/outside/g$i"
  done
  (
    # The first folder in the clear's order loses its file first.
    while [ -e "$scratch/temp/d1/s/x/f" ]; do :; done
    for i in $(seq 2 "$folders"); do
      d="$scratch/temp/d$i"
      mv "$d/s" "$d/s.real" 2>/dev/null && ln -s ../../outside "$d/s" 2>/dev/null || true
    done
  ) &
  swapper=$!
  "$wine_run" "$probe" "Z:$(echo "$scratch/temp" | tr / '\\')" >/dev/null
  kill "$swapper" 2>/dev/null || true
  wait "$swapper" 2>/dev/null || true
  swapper=""
  left=$(find "$scratch/outside" -type f | wc -l)
  if [ "$left" -ne 100 ]; then
    echo "round $round: the clear reached the outside folder ($left of 100 files left)" >&2
    exit 1
  fi
done
echo "3 rounds, the outside folder untouched"
