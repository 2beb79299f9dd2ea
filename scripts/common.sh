# Shared by the scripts: moves to the top of the project, and offers ways to install and build.
# shellcheck shell=bash

set -euo pipefail
started_in=$PWD
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

step() { printf '\n==> %s\n' "$*" >&2; }

# install_packages NAME...: installs those that are missing, with sudo only if it must.
install_packages() {
  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    [ -f build/build.ninja ] && return
    step "There is no apt here. The build needs your system's equivalents of:"
    echo "$*" | fold -s >&2
    return
  fi
  local installed missing=() name as_root=()
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
  for name in "$@"; do
    grep -qxF -- "$name" <<<"$installed" || missing+=("$name")
  done
  [ ${#missing[@]} -eq 0 ] && return
  step "Installing ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

# build [TARGET...]: installs what is missing, then builds the targets (or everything) into build/.
build() {
  local packages
  mapfile -t packages < <(grep -vE '^(#|$)' scripts/packages.txt)
  install_packages "${packages[@]}"
  if [ ! -f build/build.ninja ]; then
    step "Configuring"
    cmake --preset default >&2
  fi
  step "Building"
  cmake --build --preset default ${1:+--target} "$@" >&2
}

# build_preset PRESET [TARGET...]: one of the builds that borrow the default build's content.
build_preset() {
  step "Building for $1"
  cmake --preset "$1" >&2
  cmake --build --preset "$1" ${2:+--target} "${@:2}" >&2
}
