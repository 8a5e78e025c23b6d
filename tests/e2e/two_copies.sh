#!/usr/bin/env bash
# Runs two copies of the built Almanorvique at once in one program folder, gives a day in
# each a caption of its own through the day menu and has each save a setting of its own
# with "Save Current Properties", ends the second copy and then the first as the desktop
# would (SIGTERM), and checks that the personal dates hold both captions and the settings
# file both settings: a copy that saves or ends last must not write back its whole table
# over what the other saved. The first copy to end was moved and the other not: the place
# the first saved stays. The same with two copies of AlmanorviqueCentral's frame.
set -euo pipefail
source "$(dirname "$0")/program_run.sh" "$@"
command -v xdotool >/dev/null || fail "xdotool is missing"
copies=()
# A copy still running when a check fails is ended before its folder goes.
trap 'for p in "${copies[@]}"; do kill -KILL "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT

# Starts a copy and waits until its window is shown; pid and win hold its process and window.
start_copy() {
  local name=$1 p w=""
  "$prog/$program" >"$work/log.$name" 2>&1 &
  p=$!
  copies+=("$p")
  for _ in $(seq 1 600); do
    w=$(xdotool search --all --onlyvisible --pid "$p" --name "^$title\$" 2>/dev/null | head -1) || true
    [ -n "$w" ] && break
    kill -0 "$p" 2>/dev/null || { cat "$work/log.$name"; display_report; fail "copy $name ended before showing its window"; }
    sleep 0.1
  done
  [ -n "$w" ] || { describe_windows; display_report; fail "copy $name showed no window within 60 s"; }
  pid=$p win=$w
}

# How many windows of process $1 are shown (its main window, then each open menu).
shown_windows() { xdotool search --all --onlyvisible --pid "$1" --name '' 2>/dev/null | wc -l; }

# Waits until process $1 shows $2 windows: a menu opened, so it takes the keys.
wait_windows() {
  for _ in $(seq 1 300); do [ "$(shown_windows "$1")" -ge "$2" ] && return; sleep 0.1; done
  fail "a menu of process $1 did not open"
}

# Right-clicks a day cell of copy $1's window $2 (x y inside it) and picks the caption $5
# that "Set Date Caption" offers.
set_caption() {
  local p=$1 w=$2 x=$3 y=$4 caption=$5 before entry item
  entry=$(menu_downs day "Set Date Caption")
  item=$(menu_downs day "Set Date Caption" "$caption")
  before=$(shown_windows "$p")
  xdotool mousemove --window "$w" "$x" "$y" click 3
  wait_windows "$p" $((before + 1))
  press Down "$entry"
  xdotool key Right
  wait_windows "$p" $((before + 2))
  press Down "$item"
  xdotool key Return
  for _ in $(seq 1 300); do [ "$(shown_windows "$p")" -le "$before" ] && return; sleep 0.1; done
  fail "the day menu of process $p did not close"
}

# Waits until process $1 shows no more than $2 windows: its menus closed.
wait_closed() {
  for _ in $(seq 1 50); do [ "$(shown_windows "$1")" -le "$2" ] && return; sleep 0.1; done
  fail "a menu of process $1 did not close"
}

# In copy $1's window $2, picks item $4 of the entry $3 of the window menu on the picture,
# then "Save Current Properties" of that menu.
save_setting() {
  local p=$1 w=$2 before entry item save
  entry=$(menu_downs picture "$3")
  item=$(menu_downs picture "$3" "$4")
  save=$(menu_downs picture "Save Current Properties")
  before=$(shown_windows "$p")
  xdotool windowraise "$w" # the copies' windows lie on each other
  xdotool mousemove --window "$w" 160 150 click 3 # the picture
  wait_windows "$p" $((before + 1))
  press Down "$entry"
  xdotool key Right
  wait_windows "$p" $((before + 2))
  press Down "$item"
  xdotool key Return
  wait_closed "$p" "$before"
  xdotool mousemove --window "$w" 160 150 click 3
  wait_windows "$p" $((before + 1))
  press Down "$save"
  xdotool key Return
  wait_closed "$p" "$before"
}

# The settings file holds both copies' settings.
settings="$country/Almanorvique.ini"
# Waits up to 10 s until the settings file holds a line matching $1: the menu closes before
# the save it chose has written the file.
wait_setting() {
  for _ in $(seq 1 100); do grep "$1" "$settings" >/dev/null 2>&1 && return; sleep 0.1; done
  return 1
}
check_settings() {
  grep $'^Window Background Colours=Blue,' "$settings" >/dev/null || fail "copy A's background colour was lost $1"
  grep $'^Calendar Image Files=.*/April\.jpg\r$' "$settings" >/dev/null || fail "copy B's picture was lost $1"
}

# Ends a copy as the desktop does and checks that it ended cleanly.
end_copy() {
  local name=$1 p=$2
  kill -TERM "$p"
  for _ in $(seq 1 300); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$p" 2>/dev/null && { cat "$work/log.$name"; fail "copy $name did not end on SIGTERM"; }
  local status=0
  wait "$p" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/log.$name"; fail "copy $name ended with status $status"; }
}

mkdir -p "$country"
printf 'Caption:01/01=Before the start\r\n' >"$user/PersonalDates"
# Settings file $2 made from template $1 with a place of 1500 twips from the corner, naming
# the pictures a first start names.
place_at_1500() {
  sed -e 's/^Window Top=-1/Window Top=1500/; s/^Window Left=-1/Window Left=1500/' \
    -e "s|^Window Background Files=None|Window Background Files=$prog/Images/Backdrop.jpg|" \
    -e "s|^Calendar Background Files=None|Calendar Background Files=$prog/Images/Paper.jpg|" \
    -e "s|^Calendar Image Files=None|Calendar Image Files=$prog/Images/$(LC_ALL=C date +%B).jpg|" "$1" >"$2"
  touch -r "$1" "$2" # as old as its template: no merge
}
place_at_1500 "$prog/ini/Almanorvique.ini" "$settings"
# The place the moved copy saved (300, 200 pixels), which the other's end keeps.
check_place() {
  grep -q $'^Window Top=3000\r$' "$1" && grep -q $'^Window Left=4500\r$' "$1" ||
    fail "$2: the moved copy's place was lost: $(grep '^Window [TL]' "$1" | tr -d '\r' | tr '\n' ' ')"
}

# The cells of the second week's Tuesday and Wednesday: always days of the shown month.
row2=361 tuesday=124 wednesday=161

start_copy B
pidB=$pid winB=$win
sleep 1 # let the first timer tick run the full load
set_caption "$pidB" "$winB" "$tuesday" "$row2" Birthday

# The second copy opens over the first and reads the file without the first's caption.
start_copy A
pidA=$pid winA=$win
sleep 1
set_caption "$pidA" "$winA" "$wednesday" "$row2" Anniversary

# A saves its background colour; then B, which read the file before, its picture.
save_setting "$pidA" "$winA" "Window Background Colours" Blue
wait_setting $'^Window Background Colours=Blue,' || fail "copy A did not save its colour"
save_setting "$pidB" "$winB" "Calendar Image Files" April
wait_setting $'^Calendar Image Files=.*/April\.jpg\r$' || true # said by the check
check_settings "when copy B saved"

xdotool windowmove "$winA" 300 200
sleep 0.5 # the copy hears of it
end_copy A "$pidA"
grep -q $'^Caption:[0-9][0-9]/[0-9][0-9]=Anniversary\r$' "$user/PersonalDates" ||
  fail "copy A did not save its caption"
end_copy B "$pidB"
check_place "$settings" Almanorvique

cat "$user/PersonalDates"
grep -q $'^Caption:01/01=Before the start\r$' "$user/PersonalDates" || fail "the personal dates lost their own line"
grep -q $'^Caption:[0-9][0-9]/[0-9][0-9]=Birthday\r$' "$user/PersonalDates" || fail "copy B's caption was lost"
grep -q $'^Caption:[0-9][0-9]/[0-9][0-9]=Anniversary\r$' "$user/PersonalDates" ||
  fail "copy A's caption was lost when copy B ended"
check_settings "when the copies ended"

program=AlmanorviqueCentral title="Almanorvique Central"
cp "$bin/$program" "$prog/"
place_at_1500 "$prog/ini/$program.ini" "$user/$program.ini"
start_copy B
pidB=$pid
sleep 1.5 # the frame makes its month windows
start_copy A
pidA=$pid winA=$win
sleep 1.5
xdotool windowmove "$winA" 300 200
sleep 0.5
end_copy A "$pidA"
end_copy B "$pidB"
check_place "$user/$program.ini" "$program"
echo "PASS"
