#!/usr/bin/env bash
# Installs the Debian packages of packages.txt that are missing.
# Usage: scripts/deps.sh build|test   (test includes build)
set -euo pipefail
cd "$(dirname "$0")/.."
want=${1:-build}

needed=()
while read -r name use _; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  [[ "$want" == build && "$use" != build ]] && continue
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" || needed+=("$name")
done < packages.txt

[[ ${#needed[@]} -eq 0 ]] && exit 0
echo "Installing: ${needed[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These Debian packages are missing: ${needed[*]}" >&2
  echo "Install them as root (apt-get install ${needed[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${needed[@]}"
