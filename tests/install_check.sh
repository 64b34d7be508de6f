#!/bin/sh
# Installs the build into a fresh prefix, starts the installed game with no
# input (it must end at once with status 0), and reads the installed manual
# page with groff and man, which must find nothing to warn about. The page
# names the version, and the menu entry, icon and AppStream metadata are
# installed beside it.
#   install_check.sh BUILD_DIR GAMES_DIR MAN_DIR DATA_DIR VERSION APP_ID
set -u
build=$1 games=$2 mandir=$3 datadir=$4 version=$5 appid=$6
prefix=$(mktemp -d) || exit 1
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }
game="$prefix/$games/mondkieselruf"
page="$prefix/$mandir/man6/mondkieselruf.6"
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
[ -f "$page" ] || { echo "no manual page at $page"; exit 1; }
(cd "$prefix" && "$game" </dev/null >/dev/null) || { echo "the installed game ended with status $?"; exit 1; }
for file in "applications/mondkieselruf.desktop" "icons/hicolor/scalable/apps/mondkieselruf.svg" \
  "metainfo/$appid.metainfo.xml"; do
  [ -f "$prefix/$datadir/$file" ] || { echo "not installed: $datadir/$file"; exit 1; }
done
title=$(sed -n 's/^\.TH //p' "$page")
case "$title" in
  *"\"Mondkieselruf $version\""*) ;;
  *) echo "the manual page does not name version $version: .TH $title"; exit 1 ;;
esac
grep -q "<release version=\"$version\"" "$prefix/$datadir/metainfo/$appid.metainfo.xml" ||
  { echo "the AppStream metadata lists no release $version"; exit 1; }

status=0
warnings=$(groff -k -man -ww -z -Tutf8 "$page" 2>&1) || status=1
if command -v man >/dev/null 2>&1; then
  from_man=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || status=1
  [ -z "$from_man" ] || warnings="$warnings${warnings:+ }$from_man"
fi
if [ -n "$warnings" ] || [ $status -ne 0 ]; then
  echo "the manual page has warnings:"
  echo "$warnings"
  exit 1
fi
