#!/usr/bin/env bash
# Gives a day a note in each program, then ends the X server under it (as a logout
# without a session manager does, or xkill): the program ends without closing its
# windows, and the note it had stored must be in the year date file all the same.
# Each program runs on a virtual display of its own, started and ended here.
set -euo pipefail
bin="$1"
command -v xdotool >/dev/null || { echo "xdotool is missing"; exit 1; }
source "$(dirname "$0")/display_to_end.sh"

start_display
source "$(dirname "$0")/program_run.sh" "$bin" --inside
with_both_programs

# Opens the note editor of the day at x y of window $1 (a double click), types a note on
# two lines and stores it with a double click inside the editor, as a user does: the editor
# opens at the day's top left corner, so a little right of and below x y lies in it.
# (x2 y2, another day, are no longer used: pressing another day drops the note.)
type_note() {
  local w=$1 x=$2 y=$3
  xdotool mousemove --window "$w" "$x" "$y" click --repeat 2 --delay 80 1
  sleep 0.5
  xdotool type --delay 10 "Dentist 9am"
  xdotool key Return
  xdotool type --delay 10 "bring card"
  xdotool mousemove --window "$w" $((x + 10)) $((y + 10)) click --repeat 2 --delay 80 1
}

# The note is in the year file under its day, on one line with its break, and nothing else
# of the file was lost.
check_note() {
  local file="$country/$year"
  [ -f "$file" ] || fail "no year date file $year"
  # The line break is kept in the entry as U+2028 (UTF-8 E2 80 A8).
  grep -a '^Activity:[0-9][0-9]/[0-9][0-9]=Dentist 9am'$'\xe2\x80\xa8''bring card'$'\r''$' "$file" >/dev/null || {
    cat "$work/log"
    fail "$1: the stored note is not in the year date file"
  }
  grep -a '^PCaption:25/12=' "$file" >/dev/null || fail "$1: the year date file lost its holidays"
}

# The calendar window: the second week's Tuesday (always a day of the shown month), stored
# by pressing that week's Sunday.
start_program
win=$(visible_window)
sleep 1 # the full load
type_note "$win" 124 361 50 361
sleep 0.2 # the note was stored a moment ago
end_display
check_note Almanorvique
echo "Almanorvique: the note was kept"

# The frame: "2 Months" shows the month before and this month (this month alone, on the
# left, in January); the note goes to this month's window.
rm -rf "$user"
start_display
program=AlmanorviqueCentral title="Almanorvique Central"
start_program
win=$(visible_window)
sleep 1.5 # the month windows are made and loaded
xdotool mousemove --window "$win" 35 30 click 1 # "2 Months"
sleep 1
left=902
[ "$(date +%-m)" -eq 1 ] && left=368
type_note "$win" "$left" 190 $((left - 56)) 190
sleep 0.2
end_display
check_note AlmanorviqueCentral
echo "PASS"
