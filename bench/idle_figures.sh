#!/usr/bin/env bash
# Idle CPU as a user's desktop sees it: the single calendar in the see-through "Glass"
# style with its clock running, next to an empty Qt window, an empty Qt window with a
# 100 ms timer (the calendar's tick) and a plain Qt window whose label shows the time to the
# second on the same tick (what a visibly ticking clock costs any window), all in one run; percent of one core, from the
# processes' user and system time, and below that from the scheduler's count of their time
# on a core. The seconds are cut into rounds (a shared machine's load comes and goes), each
# said, then the medians.
# The goal: the calendar takes at most 0.05 percentage points of a core more than the
# window with the timer (the scheduler's count, the median of the rounds' differences). The
# plain clock window is said beside it: the least a window pays that redraws a clock each
# second, which the goal's yardstick does not.
# Usage: [BUILD=build folder] bench/idle_figures.sh [seconds] [rounds] (uses $DISPLAY, or
# starts Xvfb with openbox on a display of its own).
set -euo pipefail
total=${1:-60}
rounds=${2:-5}
seconds=$(awk -v t="$total" -v r="$rounds" 'BEGIN { printf "%g", t / r }')
goal=0.05
here=$(cd "$(dirname "$0")/.." && pwd)
# A display of its own, on a number the server picks, since others run Xvfb on this
# machine too.
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/tests/e2e/on_own_display.sh" --window-manager "$0" "$@"
fi
build=${BUILD:-$here/build}
scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
prog=$scratch/program
cp -r "$build/bin" "$prog"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config ALMANORVIQUE_REGISTRY=$scratch/registry.json
export USER=idleuser
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
# The first start writes the settings file; the Glass style's keys then go over it, as
# loading the style from its menu does.
"$prog/Almanorvique" >/dev/null 2>&1 & first=$!
ini=""
for _ in $(seq 1 100); do
  ini=$(find "$prog/$USER" -name Almanorvique.ini 2>/dev/null | head -1 || true)
  [ -n "$ini" ] && break
  sleep 0.1
done
sleep 2
kill -TERM "$first"; wait "$first" || true
[ -n "$ini" ] || { echo "no settings file was written"; exit 1; }
awk 'NR == FNR { i = index($0, "="); if (i) style[substr($0, 1, i - 1)] = $0; next }
     { i = index($0, "="); k = i ? substr($0, 1, i - 1) : ""; if (k in style) { print style[k]; seen[k] = 1 } else print }
     END { for (k in style) if (!(k in seen)) print style[k] }' \
  <(tr -d '\r' <"$prog/Styles/Glass.ini") <(tr -d '\r' <"$ini") | sed 's/$/\r/' >"$scratch/glass.ini"
cp "$scratch/glass.ini" "$ini"

"$prog/Almanorvique" >/dev/null 2>&1 & cal=$!; pids+=("$cal")
"$build/bench/empty_window" >/dev/null 2>&1 & empty=$!; pids+=("$empty")
"$build/bench/empty_window" --tick 100 >/dev/null 2>&1 & ticking=$!; pids+=("$ticking")
"$build/bench/empty_window" --clock >/dev/null 2>&1 & clock=$!; pids+=("$clock")
sleep 5 # past the full load and the first paint
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The scheduler's own count of the time on a core, in nanoseconds, of all threads: the
# clock ticks above are samples, a few of them a minute for an idle program.
ns() { cat /proc/"$1"/task/*/schedstat | awk '{ t += $1 } END { print t }'; }
hz=$(getconf CLK_TCK)
pct() { awk -v a="$1" -v b="$2" -v s="$seconds" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz / s * 100 }'; }
pctns() { awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN { printf "%.3f", (b - a) / 1e9 / s * 100 }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
calendars=() timers=() empties=() clocks=() differences=() overclocks=()
for ((round = 1; round <= rounds; round++)); do
  c0=$(cpu "$cal") e0=$(cpu "$empty") t0=$(cpu "$ticking") k0=$(cpu "$clock")
  cn0=$(ns "$cal") en0=$(ns "$empty") tn0=$(ns "$ticking") kn0=$(ns "$clock")
  sleep "$seconds"
  c1=$(cpu "$cal") e1=$(cpu "$empty") t1=$(cpu "$ticking") k1=$(cpu "$clock")
  cn1=$(ns "$cal") en1=$(ns "$empty") tn1=$(ns "$ticking") kn1=$(ns "$clock")
  echo "round $round, idle over ${seconds} s, % of one core: Glass calendar $(pct "$c0" "$c1")," \
       "empty window $(pct "$e0" "$e1"), empty window with a 100 ms timer $(pct "$t0" "$t1")," \
       "plain clock window $(pct "$k0" "$k1")"
  echo "  scheduler's count: Glass calendar $(pctns "$cn0" "$cn1")," \
       "empty window $(pctns "$en0" "$en1"), empty window with a 100 ms timer $(pctns "$tn0" "$tn1")," \
       "plain clock window $(pctns "$kn0" "$kn1")"
  calendars+=("$(pctns "$cn0" "$cn1")") empties+=("$(pctns "$en0" "$en1")") timers+=("$(pctns "$tn0" "$tn1")")
  clocks+=("$(pctns "$kn0" "$kn1")")
  differences+=("$(awk -v c="${calendars[-1]}" -v t="${timers[-1]}" 'BEGIN { printf "%.3f", c - t }')")
  overclocks+=("$(awk -v c="${calendars[-1]}" -v k="${clocks[-1]}" 'BEGIN { printf "%.3f", c - k }')")
done
echo "medians of ${rounds} rounds, scheduler's count: Glass calendar $(median "${calendars[@]}")," \
     "empty window $(median "${empties[@]}"), empty window with a 100 ms timer $(median "${timers[@]}")," \
     "plain clock window $(median "${clocks[@]}")"
difference=$(median "${differences[@]}")
verdict=$(awk -v d="$difference" -v g="$goal" 'BEGIN { print (d <= g ? "holds" : "missed") }')
echo "goal: the calendar within ${goal} points of the timer window: ${verdict} (${difference} points more)"
echo "beside the plain clock window: $(median "${overclocks[@]}") points more (a negative figure is less)"
