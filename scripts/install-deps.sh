#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the suite.
# Idempotent and quiet when everything is already there.
set -euo pipefail

need_root() { if [ "$(id -u)" -ne 0 ]; then echo "install-deps: run as root (or with sudo)" >&2; exit 1; fi; }

packages=(
  cmake ninja-build g++ make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml-dev libfftw3-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine64 xvfb xauth dpkg-dev
  gcc-multilib g++-multilib qemu-user
  valgrind python3 imagemagick
  clang libclang-rt-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  need_root
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Debian's source packages need deb-src entries: added beside the configured sources if missing.
ensure_deb_src() {
  if ! grep -rqs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null \
     && ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ 2>/dev/null; then
    echo "install-deps: adding deb-src entries beside the configured Debian sources"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        > /etc/apt/sources.list.d/suite-deb-src.sources
    else
      grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
        | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/suite-deb-src.list
    fi
    apt-get update -qq
  fi
}

# Fetches Debian's source package PACKAGE (with Debian's patches) once into .deps/PACKAGE
# (ignored by git) and keeps the listed files and folders of it; MARKER (a path inside
# .deps/PACKAGE) tells that it is there already.
here="$(cd "$(dirname "$0")/.." && pwd)"
fetch_source() {
  local package="$1" marker="$2"; shift 2
  local dest="$here/.deps/$package"
  [ ! -f "$dest/$marker" ] || return 0
  need_root
  ensure_deb_src
  local tmp src item
  tmp="$(mktemp -d)"
  (cd "$tmp" && apt-get source -qq "$package" >/dev/null 2>&1)
  src="$(find "$tmp" -maxdepth 1 -type d -name "$package-*" | head -n 1)"
  [ -n "$src" ] || { echo "install-deps: apt-get source $package failed" >&2; exit 1; }
  mkdir -p "$dest"
  for item in "$@"; do cp -r "$src/$item" "$dest"/; done
  rm -rf "$tmp"
}

# TinyXML for the Windows builds, compiled by the build with mingw.
fetch_source tinyxml tinyxml.cpp \
  tinyxml.cpp tinyxml.h tinystr.cpp tinystr.h tinyxmlerror.cpp tinyxmlparser.cpp

# Google Benchmark for the Windows benchmarks (the test host's vsthost_effects_bench), compiled by
# the win64 build with mingw.
fetch_source benchmark src/benchmark.cc src include
