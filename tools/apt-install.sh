#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing, quietly:
# apt-get's output goes to LOG, one line says what is being installed, and
# nothing is said when all of them are there. Needs root or sudo only when
# something is missing. Waits for another apt run's lock instead of failing.
# On failure shows the log's tail and exits 1.
#   tools/apt-install.sh LOG PACKAGE...
set -euo pipefail
log=$1
shift

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing Debian packages: ${missing[*]} (log: $log)"
mkdir -p "$(dirname "$log")"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
if ! { "${apt_get[@]}" update && "${apt_get[@]}" install -y "${missing[@]}"; } >> "$log" 2>&1; then
  tail -n 30 "$log"
  echo "installing ${missing[*]} failed (whole output in $log)"
  exit 1
fi
