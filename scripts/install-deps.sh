#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (with --bench, the benchmarks' too);
# does nothing when all are present.
set -eu
packages=(
  g++ cmake make pkg-config lld libgtest-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri xvfb xauth
  libpng-dev libjpeg-dev libfreetype-dev
  fonts-noto-core fonts-noto-extra fonts-noto-cjk fonts-symbola fonts-materialdesignicons-webfont
  libjson-c-dev libcurl4-openssl-dev zenity xdotool x11-apps imagemagick tzdata
  clang libclang-rt-14-dev llvm
)
# The benchmarks also compare the JSON reader with RapidJSON's; only their build asks for it.
[ "${1:-}" = "--bench" ] && packages+=(rapidjson-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
