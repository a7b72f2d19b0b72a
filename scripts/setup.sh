#!/usr/bin/env bash
# Installs what building and testing need, when it is missing (Debian), and
# the packages named as arguments.
set -euo pipefail

# librsvg2-bin draws the icon; desktop-file-utils and appstream check the
# installed desktop entry and metainfo in the tests.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite libgtest-dev
          libbenchmark-dev fonts-wqy-microhei fonts-dejavu-core qt6-translations-l10n sqlite3
          librsvg2-bin desktop-file-utils appstream "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
