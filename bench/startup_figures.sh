#!/usr/bin/env bash
# Start-up as a user sees it: time from the process start to the mapped window, the
# resident memory and the idle share of one core, for Almanorvique (a second start, with
# the shipped pictures), AlmanorviqueCentral (its twelve month windows) and two
# yardsticks: an empty Qt window, and one that shows a line of text (an empty window
# loads no font at all). Alternating rounds; prints each round and the medians.
# The goal: the calendar's start within 1.1 times the text window's, its resident memory
# within 3 MB of it (the medians).
# Usage: [BUILD=build folder] bench/startup_figures.sh [rounds] [idle seconds] (uses
# $DISPLAY, or starts Xvfb with openbox on a display of its own).
set -euo pipefail
rounds=${1:-7}
export STARTUP_PROBE_IDLE_SECONDS=${2:-10}
start_goal=1.1
memory_goal_kb=3072
here=$(cd "$(dirname "$0")/.." && pwd)
# A display of its own, on a number the server picks, since others run Xvfb on this
# machine too.
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/tests/e2e/on_own_display.sh" --window-manager "$0" "$@"
fi
build=${BUILD:-$here/build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$build/bin" "$scratch/program"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export ALMANORVIQUE_REGISTRY=$scratch/registry.json
mkdir -p "$HOME"
probe=$build/bench/startup_probe
empty=$build/bench/empty_window
# The first starts make the settings.
"$probe" "$scratch/program/Almanorvique" >/dev/null
"$probe" "$scratch/program/AlmanorviqueCentral" >/dev/null
names=(calendar frame empty label)
commands=("$scratch/program/Almanorvique" "$scratch/program/AlmanorviqueCentral" "$empty" "$empty --label")
declare -A t m c
for ((i = 1; i <= rounds; i++)); do
  line="round $i:"
  for k in "${!names[@]}"; do
    # shellcheck disable=SC2086
    read -r tt mm cc < <("$probe" ${commands[$k]})
    n=${names[$k]}
    t[$n]+="$tt " m[$n]+="$mm " c[$n]+="$cc "
    line+=" $n ${tt} ms ${mm} kB ${cc} %,"
  done
  echo "${line%,}"
done
median() { printf '%s\n' $1 | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
line="median:"
for n in "${names[@]}"; do
  line+=" $n $(median "${t[$n]}") ms $(median "${m[$n]}") kB $(median "${c[$n]}") %,"
done
echo "${line%,}"
echo "(idle: the share of one core over ${STARTUP_PROBE_IDLE_SECONDS} s after the window settled)"
awk -v c="$(median "${t[calendar]}")" -v l="$(median "${t[label]}")" -v g="$start_goal" \
  'BEGIN { printf "goal: the calendar starts within %s times the text window: %s (%.2f times)\n", g,
           (c <= g * l ? "holds" : "missed"), c / l }'
awk -v c="$(median "${m[calendar]}")" -v l="$(median "${m[label]}")" -v g="$memory_goal_kb" \
  'BEGIN { printf "goal: the calendar resides within %d kB of the text window: %s (%d kB more)\n", g,
           (c - l <= g ? "holds" : "missed"), c - l }'
