#!/usr/bin/env bash
# Gives a day a caption through its menu in each program, then ends the X server under it
# a moment later (as a logout without a session manager does, or xkill): the program ends
# without closing its windows (Qt ends the process itself), and the caption it had stored
# must be in the personal dates however soon the display went. Each program runs on a
# virtual display of its own, started and ended here, once for each delay.
set -euo pipefail
bin="$1"
command -v xdotool >/dev/null || { echo "xdotool is missing"; exit 1; }
source "$(dirname "$0")/display_to_end.sh"
start_display
source "$(dirname "$0")/program_run.sh" "$bin" --inside
with_both_programs

# How many windows the program shows (its window, then each open menu).
shown_windows() { xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | wc -l; }
wait_windows() {
  for _ in $(seq 1 300); do [ "$(shown_windows)" "$1" "$2" ] && return; sleep 0.1; done
  fail "the menus did not $3"
}

# The presses that reach "Set Date Caption" in a day's menu and "Birthday" in its
# submenu (the same in the frame's month windows, whose templates offer the same captions).
caption_entry=$(menu_downs day "Set Date Caption")
birthday=$(menu_downs day "Set Date Caption" Birthday)

# Right-clicks the day at x y of window $1 and picks "Birthday" of "Set Date Caption".
set_birthday() {
  local w=$1 x=$2 y=$3 before
  before=$(shown_windows)
  xdotool mousemove --window "$w" "$x" "$y" click 3
  wait_windows -ge $((before + 1)) open
  press Down "$caption_entry"
  xdotool key Right
  wait_windows -ge $((before + 2)) "open the captions"
  press Down "$birthday"
  xdotool key Return
  wait_windows -le "$before" close
}

# One run: start the program on a new display, give the day at x y (after the frame's
# "2 Months" for the frame) its caption, end the display $delay seconds later.
run_case() {
  local delay=$1
  rm -rf "$user"
  [ -n "$server" ] || start_display
  start_program
  local win x=124 y=361 # the second week's Tuesday: always a day of the shown month
  win=$(visible_window)
  sleep 1.5 # the full load; the frame makes its month windows
  if [ "$program" = AlmanorviqueCentral ]; then
    # "2 Months" shows the month before and this month (this month alone, on the left, in
    # January); the caption goes to this month's window.
    xdotool mousemove --window "$win" 35 30 click 1
    sleep 1
    x=902 y=190
    [ "$(date +%-m)" -eq 1 ] && x=368
  fi
  set_birthday "$win" "$x" "$y"
  sleep "$delay"
  end_display
  grep -a $'^Caption:[0-9][0-9]/[0-9][0-9]=Birthday\r$' "$user/PersonalDates" >/dev/null 2>&1 || {
    cat "$work/log"
    fail "$program: the caption set $delay s before the display ended is not in the personal dates"
  }
  echo "$program: the caption set $delay s before the display ended was kept"
}

for program in Almanorvique AlmanorviqueCentral; do
  title=$program
  [ "$program" = AlmanorviqueCentral ] && title="Almanorvique Central"
  for delay in 0.2 2; do run_case "$delay"; done
done
echo "PASS"
