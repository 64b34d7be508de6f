#!/usr/bin/env bash
# The package stage of ./test.sh: builds the Debian package with ./package.sh,
# has lintian, desktop-file-validate and appstreamcli look at it, installs it,
# runs the game and finds its manual page, menu entry and icon, then removes
# it and makes sure nothing of it is left. Every check counts once; prints one
# line for the stage and appends "PASSED FAILED" to SUMMARY_FILE. Exit status
# 1 when a check failed.
#   tests/package_check.sh LOG_FILE SUMMARY_FILE
set -uo pipefail
# Both files stay where they were named, whichever folder a check runs in.
shown=$1
log=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") || exit 1
summary=$(cd "$(dirname "$2")" && pwd)/$(basename "$2") || exit 1
cd "$(dirname "$0")/.."
: > "$log"
passed=0 failed=0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

finish() {
  echo "package: $passed passed, $failed failed (log: $shown)"
  echo "$passed $failed" >> "$summary"
  [ "$failed" -eq 0 ]
  exit
}

# check NAME COMMAND...: one check, its output in the log.
check() {
  local what=$1
  shift
  printf '\n== %s\n' "$what" >> "$log"
  if "$@" >> "$log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "package: FAILED: $what (see $shown)"
  fi
}

if ! tools/apt-install.sh "$log" dpkg-dev debhelper lintian desktop-file-utils appstream man-db; then
  echo "package: FAILED: installing the tools (see $shown)"
  failed=1
  finish
fi

name=$(dpkg-parsechangelog -l debian/changelog -S Source)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
expected="mondkieselruf_${version}_$(dpkg --print-architecture).deb"
root="$scratch/root"

build() {
  ./package.sh > "$scratch/package.out" 2>&1
  local status=$?
  cat "$scratch/package.out"
  deb=$(tail -n 1 "$scratch/package.out")
  [ "$status" -eq 0 ] && [ "$(basename "$deb")" = "$expected" ] && [ -f "$deb" ] &&
    dpkg-deb -x "$deb" "$root"
}
check "./package.sh builds $expected" build
[ "$failed" -eq 0 ] || finish

# No error and no warning; the informational tags stay in the log.
lint() {
  local out status=0
  out=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
  printf '%s\n' "$out"
  [ "$status" -eq 0 ] && ! printf '%s\n' "$out" | grep -q '^[EW]: '
}
check "lintian finds no error and no warning" lint

# desktop-file-validate reports warnings with status 0: any output fails.
validate_desktop() {
  local out
  out=$(desktop-file-validate "$root/usr/share/applications/mondkieselruf.desktop" 2>&1) || { echo "$out"; return 1; }
  echo "$out"
  [ -z "$out" ]
}
check "desktop-file-validate accepts the menu entry" validate_desktop

# The metainfo file on its own, and together with the menu entry it launches.
validate_metainfo() {
  local out status=0 files
  files=("$root"/usr/share/metainfo/*.metainfo.xml)
  [ -f "${files[0]}" ] || { echo "no metainfo file in the package"; return 1; }
  out=$(appstreamcli validate --no-net --pedantic "${files[@]}" 2>&1 &&
    appstreamcli validate-tree --no-net "$root" 2>&1) || status=$?
  printf '%s\n' "$out"
  [ "$status" -eq 0 ] && ! printf '%s\n' "$out" | grep -q '^[EW]: '
}
check "appstreamcli validates the AppStream metadata" validate_metainfo

# dpkg with the package database lock held by another apt or dpkg (an
# unattended upgrade, say) fails at once: it is tried again for a while.
dpkg_waiting() {
  local tries=0 out status
  while :; do
    status=0
    out=$("${sudo_cmd[@]}" dpkg "$@" 2>&1) || status=$?
    printf '%s\n' "$out"
    [ "$status" -ne 0 ] && grep -qE 'frontend lock|database is locked' <<< "$out" && [ $((tries += 1)) -lt 60 ] || return "$status"
    sleep 5
  done
}

# An image made for containers may keep dpkg from unpacking manual pages; the
# page is then let through for this one package, and the log says so.
install_options=()
if grep -rqs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/; then
  echo "note: /etc/dpkg/dpkg.cfg.d/ excludes manual pages; installing with --path-include for ours" >> "$log"
  install_options=(--path-include="/usr/share/man/man6/$name.6.gz")
fi
check "dpkg -i installs the package" dpkg_waiting "${install_options[@]}" -i "$deb"

run_game() {
  mkdir -p "$scratch/play" && (cd "$scratch/play" && timeout 20 /usr/games/mondkieselruf </dev/null >/dev/null)
}
check "/usr/games/mondkieselruf </dev/null ends with status 0" run_game

find_page() {
  local page
  page=$(man -w 6 mondkieselruf) || return 1
  echo "$page"
  [ "$page" = "/usr/share/man/man6/mondkieselruf.6.gz" ]
}
check "man -w 6 mondkieselruf finds the page" find_page

installed=(/usr/share/applications/mondkieselruf.desktop /usr/share/icons/hicolor/scalable/apps/mondkieselruf.svg)
in_place() {
  local listed f
  listed=$(dpkg -L "$name") || return 1
  for f in "${installed[@]}" "$root"/usr/share/metainfo/*.metainfo.xml; do
    f=${f#"$root"}
    [ -f "$f" ] && grep -qxF "$f" <<< "$listed" || { echo "not in place: $f"; return 1; }
    echo "in place: $f"
  done
}
check "menu entry, icon and metainfo are in place" in_place

# Every file the package brought must go with it; folders others share stay.
remove() {
  local files=() f left=0
  mapfile -t files < <(dpkg -L "$name" 2>/dev/null)
  [ ${#files[@]} -gt 0 ] || { echo "dpkg -L lists nothing before removal"; return 1; }
  dpkg_waiting -r "$name" || return 1
  if [ -n "$(dpkg -L "$name" 2>/dev/null)" ]; then
    echo "dpkg -L still lists files"
    left=1
  fi
  for f in "${files[@]}"; do
    if [ -e "$f" ] && [ ! -d "$f" ]; then
      echo "left behind: $f"
      left=1
    fi
  done
  return "$left"
}
check "dpkg -r removes the package and leaves nothing behind" remove

finish
