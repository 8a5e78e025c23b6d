#!/usr/bin/env bash
# Installs the build as "cmake --install" does into a temporary prefix with a blank in its
# path, checks what went where, validates the menu entries and the AppStream metadata with
# the desktop's own tools, and starts the installed calendar from its launcher on a display
# of its own: first as the account that made the install (it may write there, as root may
# write a system-wide install), then as an account that cannot write the prefix. Each
# start shows no box, carries the program's icon, keeps the data in the user's data folder
# and writes nothing under the prefix. Then it makes the Debian package (cpack -G DEB) and
# has lintian check it. The build's own list of installed files is left as it was.
# Usage: installed.sh <build folder> <the project's version>
set -euo pipefail
build="$1"
version="$2"
if [ "${3:-}" != "--inside" ]; then
  exec "$(dirname "${BASH_SOURCE[0]}")/on_own_display.sh" "$0" "$build" "$version" --inside
fi

fail() { echo "FAIL: $*"; exit 1; }
for tool in cmake cpack desktop-file-validate appstreamcli lintian dpkg-deb file xdotool xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-dependencies.sh installs it)"
done

work=$(mktemp -d)
prefix="$work/install prefix"
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp -p "$manifest" "$work/manifest.kept"
cleanup() {
  if [ -f "$work/manifest.kept" ]; then cp "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
unset QT_QPA_PLATFORM XDG_DATA_HOME
export USER=e2euser LC_ALL=en_GB.UTF-8 LANG=en_GB.UTF-8

# --- The install ---------------------------------------------------------------------
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "the install failed"; }
id=org.almanorvique.Almanorvique
program_folder="$prefix/lib/almanorvique"
for pair in "almanorvique Almanorvique" "almanorvique-central AlmanorviqueCentral"; do
  set -- $pair
  [ -L "$prefix/bin/$1" ] || fail "no launcher bin/$1"
  [ "$(readlink -f "$prefix/bin/$1")" = "$program_folder/$2" ] || fail "bin/$1 does not start $2"
  [ -x "$program_folder/$2" ] || fail "$2 is not in the program folder"
done
for f in Installed.ini Almanorvique.ini ini/Almanorvique.ini ini/12.ini ini/AlmanorviqueCentral.ini \
  "Dates/United Kingdom" "Dates/United Kingdom dates/$(date +%Y)" Styles/Glass.ini Help/almanorvique/index.html \
  Images/January.jpg Images/Eye/Eye1.png Images/Icon/16x16.png; do
  [ -f "$program_folder/$f" ] || fail "the program folder lacks $f"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep "PNG image data, $size x $size" >/dev/null || fail "no $size x $size icon: $(file -b "$png" 2>&1)"
done
grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
[ -f "$prefix/share/doc/almanorvique/copyright" ] || fail "no copyright file"

# --- The desktop's files -------------------------------------------------------------
for entry in "$id:almanorvique" "org.almanorvique.AlmanorviqueCentral:almanorvique-central"; do
  desktop="$prefix/share/applications/${entry%%:*}.desktop"
  desktop-file-validate "$desktop" || fail "$desktop is not valid"
  grep -qxF "Exec=\"$prefix/bin/${entry#*:}\"" "$desktop" || fail "$desktop does not start bin/${entry#*:}"
  grep -qxF "Icon=$id" "$desktop" || fail "$desktop does not show the icon"
done
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "the metadata is not valid"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata does not name version $version"
[ "$("$prefix/bin/almanorvique" --version)" = "Almanorvique $version" ] || fail "the launcher gives another version"

# --- The installed calendar, started from its launcher --------------------------------
listing() { find "$prefix" -printf '%p %U %m %s %T@ %l\n' | sort; }
before=$(listing)

# Starts the launcher under the command given ($@, none for this account) with a home of
# its own; checks the start as a user sees it and that it wrote where it should; ends it.
start_installed() {
  local home="$work/home $#" pid win="" w status=0
  mkdir -p "$home"
  if [ $# -gt 0 ] && [ "$(id -u)" -eq 0 ]; then chown -R nobody "$home"; fi
  HOME="$home" XDG_CONFIG_HOME="$home/.config" ALMANORVIQUE_REGISTRY="$home/.config/registry.json" \
    "$@" "$prefix/bin/almanorvique" >"$work/log" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Almanorvique$' 2>/dev/null); do
      xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep _NET_WM_WINDOW_TYPE_NORMAL >/dev/null && win=$w
    done
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/log"; fail "the installed calendar ended before showing its window"; }
    sleep 0.1
  done
  [ -n "$win" ] || { cat "$work/log"; fail "the installed calendar showed no window"; }
  sleep 1 # the first timer tick's full load, and a box it might show
  for w in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
    if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep _NET_WM_WINDOW_TYPE_DIALOG >/dev/null; then
      fail "the first start of the installed calendar showed a box"
    fi
  done
  # grep reads all of xprop's long output: one that stopped early would fail the pipe.
  xprop -id "$win" _NET_WM_ICON | grep "Icon (16 x 16)" >/dev/null || fail "the window does not carry the program's icon"
  kill -TERM "$pid"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/log"; fail "the installed calendar ended with status $status"; }
  if grep -q "data is kept" "$work/log"; then cat "$work/log"; fail "the usual place of the data was said"; fi
  local data="$home/.local/share/Almanorvique/e2euser"
  [ -f "$data/PersonalDates" ] || fail "no personal dates in $data"
  [ -f "$data/United Kingdom/Almanorvique.ini" ] || fail "no settings file in $data"
  [ "$(listing)" = "$before" ] || { diff <(echo "$before") <(listing) || true; fail "the install tree was written"; }
}

start_installed # the account that made the install, which may write there
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || fail "setpriv is missing"
  # The display admits only holders of this run's cookie; the account gets a copy of its own.
  cp "$XAUTHORITY" "$work/Xauthority"
  chown nobody "$work/Xauthority"
  chmod 755 "$work"
  export XAUTHORITY="$work/Xauthority"
  start_installed setpriv --reuid=nobody --regid=nogroup --clear-groups
else
  chmod -R a-w "$prefix"
  before=$(listing)
  start_installed env
fi
echo "installed into $prefix: $(listing | wc -l) entries, none written by the programs"

# --- The Debian package --------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(find "$work/package" -maxdepth 1 -name "almanorvique_${version}_*.deb")
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "cpack made no almanorvique_${version}_*.deb"; }
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6texttospeech6 libc6; do
  echo "$depends" | grep -q "$library" || fail "the package does not depend on $library: $depends"
done
dpkg-deb -c "$deb" >"$work/contents"
for f in "./usr/bin/almanorvique -> ../lib/almanorvique/Almanorvique" "./usr/lib/almanorvique/Installed.ini" \
  "./usr/share/applications/$id.desktop" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/metainfo/$id.metainfo.xml"; do
  grep -qF -- "$f" "$work/contents" || fail "the package lacks $f"
done
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian finds errors"; }
echo "lintian: $(grep -c '^W:' "$work/lintian" || true) warnings"
grep '^W:' "$work/lintian" || true
echo "PASS"
