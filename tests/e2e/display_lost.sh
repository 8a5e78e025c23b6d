#!/usr/bin/env bash
# Gives a day a note in each program and sizes its window, then ends the X server under it
# (as a logout without a session manager does): the program ends without closing its
# windows, and the note it had stored must be in the year date file all the same, and the
# window's size in its settings file, as a close writes it. Then, in each program, the
# window sized and the program killed on its display (xkill): the size is written too.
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

# The window's size, as the program was told of it, is in its settings file.
size_window() {
  xdotool windowsize "$1" 500 640
  sleep 0.5 # the program hears of it
}
check_size() {
  local ini="$country/Almanorvique.ini"
  [ "$program" = AlmanorviqueCentral ] && ini="$user/AlmanorviqueCentral.ini"
  grep -a $'^Window Width=7500\r$' "$ini" >/dev/null && grep -a $'^Window Height=9600\r$' "$ini" >/dev/null || {
    cat "$work/log"
    fail "$1: the window's size was not saved: $(grep -a '^Window [WH]' "$ini" | tr -d '\r' | tr '\n' ' ')"
  }
}

# The calendar window: the second week's Tuesday (always a day of the shown month), stored
# by pressing that week's Sunday.
start_program
win=$(visible_window)
sleep 1 # the full load
type_note "$win" 124 361 50 361
sleep 0.2 # the note was stored a moment ago
size_window "$win"
end_display
check_note Almanorvique
check_size Almanorvique
echo "Almanorvique: the note and the window's size were kept"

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
size_window "$win"
end_display
check_note AlmanorviqueCentral
check_size AlmanorviqueCentral
echo "AlmanorviqueCentral: the note and the window's size were kept"

# xkill: the server ends the program's connection, the display stays.
for program in Almanorvique AlmanorviqueCentral; do
  title=$program
  [ "$program" = AlmanorviqueCentral ] && title="Almanorvique Central"
  rm -rf "$user"
  start_display
  start_program
  win=$(visible_window)
  sleep 1.5 # the full load; the frame makes its month windows
  size_window "$win"
  xkill -id "$win" >/dev/null
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  end_display
  check_size "$program killed on its display"
  echo "$program: the window's size was kept when killed on its display"
done
echo "PASS"
