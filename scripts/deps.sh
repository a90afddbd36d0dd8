#!/usr/bin/env bash
# The Debian packages the game, its tests and its benchmarks need: the one list every script uses.
LUDO_DEPS=(
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev fonts-dejavu-core
  libssl-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
)

# Installs what is missing (as root), or prints the exact command and fails.
ensure_deps() {
  local missing=()
  local pkg
  for pkg in "${LUDO_DEPS[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages. Run as root:"
    echo "  sudo sh -c '$line'"
    return 1
  fi
}
