#!/usr/bin/env bash
# Shared set-up of ./play and ./test: installs what is missing, configures and builds.
#   SG_PRESET   configure/build preset (release, debug, sanitize; default release)
#   SG_WERROR   ON to treat warnings as errors (CI)
#   SG_UNITY_BUILD, SG_PCH   ON to compile in batches / with precompiled headers (CI's clean builds)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${SG_PRESET:-release}"
packages=(cmake g++ make libsimdjson-dev nlohmann-json3-dev libcli11-dev libbullet-dev libgtest-dev googletest libbenchmark-dev python3-jsonschema)
# The window and the pictures (`storygame view`, `storygame shot` and their tests): SDL2, the GL
# and EGL headers, Mesa's EGL and software renderer (pictures need no display or GPU), Dear ImGui
# with its back ends, and the face the game's texts are drawn in.
packages+=(libsdl2-dev libgl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libimgui-dev fonts-dejavu-core)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "setup: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2
    apt-get install -y -qq "${missing[@]}" >&2
  else
    echo "setup: missing packages; run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build_dir="$root/build/$preset"
configure_args=(--preset "$preset" -S "$root")
reconfigure=""
for option in SG_WERROR SG_UNITY_BUILD SG_PCH; do
  if [[ -n "${!option:-}" ]]; then
    configure_args+=("-D${option}=${!option}")
    reconfigure=1
  fi
done
if [[ ! -f "$build_dir/CMakeCache.txt" || -n "$reconfigure" ]]; then
  cmake "${configure_args[@]}" >&2
fi
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --build "$build_dir" -j "$jobs" "$@" >&2
