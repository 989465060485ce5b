#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang clang-format pkg-config libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev libcurl4-openssl-dev
  nlohmann-json3-dev libpugixml-dev libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev fonts-noto-core fonts-noto-cjk fonts-noto-extra xvfb xauth)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
