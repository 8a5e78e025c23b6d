# Sourced by the end-to-end scripts that end the X server under a running program: a
# virtual display of the script's own, started and ended here (server holds its process).
# It admits only this run's clients (a cookie of its own) and does not reset when its last
# client leaves, so a stray client of an ended display, or a reset while the program
# connects, cannot fail the run.
command -v Xvfb >/dev/null || { echo "Xvfb is missing"; exit 1; }
server=""
display_number=$(mktemp)
display_cookies=$(mktemp -u)

start_display() {
  : >"$display_number"
  rm -f "$display_cookies"
  local cookie
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  xauth -q -f "$display_cookies" add :0 . "$cookie"
  Xvfb -displayfd 3 -auth "$display_cookies" -noreset -screen 0 1280x1024x24 -nolisten tcp \
    3>"$display_number" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 1 100); do
    [ -s "$display_number" ] && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
    sleep 0.05
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$display_number")"
  xauth -q -f "$display_cookies" add "$DISPLAY" . "$cookie"
  export XAUTHORITY="$display_cookies"
}

# Ends the X server and waits until the program (pid) has ended by itself.
end_display() {
  kill "$server"
  wait "$server" 2>/dev/null || true
  server=""
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end when its display went"
  wait "$pid" 2>/dev/null || true
}

remove_display_files() { rm -f "$display_number" "$display_cookies"; }

# Once program_run.sh has made the scratch program folder: the frame's program beside the
# calendar's, and at the end the program and the display ended and their files removed.
with_both_programs() {
  cp "$bin/AlmanorviqueCentral" "$prog/"
  trap 'kill -KILL "${pid:-}" "$server" 2>/dev/null || true; rm -rf "$work"; remove_display_files' EXIT
}

# The visible window of the program titled $title; the window may exist a moment before
# it is mapped, so this waits for it (up to 30 s: a loaded machine).
visible_window() {
  local w=""
  for _ in $(seq 1 300); do
    w=$(xdotool search --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && break
    sleep 0.1
  done
  [ -n "$w" ] || { xwininfo -root -tree 2>/dev/null | head -40; fail "the window titled $title was never mapped"; }
  echo "$w"
}

