#!/usr/bin/env bash
# Asks both built programs for --help, -h and --version from a copy of the program folder,
# with a home folder they may not write and a display nobody serves: each prints its text
# on stdout, nothing on stderr, and ends with status 0 without opening a window or touching
# a file (where strace is installed it also says that no file was opened for writing).
# Usage: help_and_version.sh <build's program folder> <the project's version>
set -euo pipefail
bin="$1"
version="$2"
work=$(mktemp -d)
notes=$(mktemp -d) # what the checks keep, apart from the folders watched
trap 'chmod -R u+w "$work"; rm -rf "$work" "$notes"' EXIT
prog="$work/program folder"
mkdir -p "$prog" "$work/home"
cp "$bin/Almanorvique" "$bin/AlmanorviqueCentral" "$prog/"
chmod a-w "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export ALMANORVIQUE_REGISTRY="$work/home/registry.json" USER=e2euser
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XAUTHORITY

fail() { echo "FAIL: $*"; exit 1; }
listing() { (cd "$work" && find . -printf '%p %s %T@\n' | sort); }

# A display number with no server and no socket behind it: a program that tried to open a
# window would say so and end with status 1.
n=4242
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export DISPLAY=":$n"

before=$(listing)
for program in Almanorvique AlmanorviqueCentral; do
  title=Almanorvique
  [ "$program" = AlmanorviqueCentral ] && title="Almanorvique Central"
  for option in --help -h --version; do
    label="$program $option"
    status=0
    (cd "$work" && "$prog/$program" "$option" >"$notes/out" 2>"$notes/err") || status=$?
    [ "$status" -eq 0 ] || { cat "$notes/err"; fail "$label: status $status, not 0"; }
    [ ! -s "$notes/err" ] || { cat "$notes/err"; fail "$label: wrote to stderr"; }
    if [ "$option" = --version ]; then
      [ "$(cat "$notes/out")" = "$title $version" ] || fail "$label: \"$(cat "$notes/out")\", not \"$title $version\""
    else
      for wanted in "Usage: $program [/s]" "/s " "--version" "$title " "XDG_DATA_HOME/Almanorvique/<user>" \
        "registry.json"; do
        grep -qF -- "$wanted" "$notes/out" || { cat "$notes/out"; fail "$label: the usage does not say \"$wanted\""; }
      done
    fi
    [ "$(listing)" = "$before" ] || { diff <(echo "$before") <(listing) || true; fail "$label: files were touched"; }
    if command -v strace >/dev/null; then
      strace -f -qq -e trace=%file -o "$notes/trace" "$prog/$program" "$option" >/dev/null
      written=$(grep -E '^[0-9]+ +(open|openat|creat)\(.*(O_WRONLY|O_RDWR|O_CREAT)|^[0-9]+ +(mkdir|mkdirat|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|chmod|fchmodat|chown|lchown|fchownat|truncate|utimensat)\(' \
        "$notes/trace" || true)
      [ -z "$written" ] || fail "$label: $written"
    fi
  done
done
# Any other command line is no request for the usage: without a display the program refuses.
status=0
"$prog/Almanorvique" --help /s >/dev/null 2>"$notes/err" || status=$?
grep -q "needs an X11 display" "$notes/err" || fail "--help /s did not start as a run"
[ "$status" -eq 1 ] || fail "--help /s: status $status"
echo "PASS"
