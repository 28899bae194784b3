#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need. Only missing packages
# are fetched, so a machine that already has them starts at once.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev nlohmann-json3-dev libpugixml-dev libpcre2-dev libspdlog-dev libfmt-dev
  libcurl4-openssl-dev libhowardhinnant-date-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libcairo2-dev fonts-noto-cjk
  openjdk-17-jdk-headless libtweeny-dev libsigc++-3.0-dev libboost-dev
  xvfb xauth clang-format
  clang libclang-rt-14-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
