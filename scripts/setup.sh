#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build, the program and the
# tests need; packages already installed are skipped. Needs root (or sudo).
set -euo pipefail

packages=(
    cmake g++ pkg-config
    qt6-base-dev libqt6sql6-sqlite
    libswe-dev swe-basic-data swe-standard-data swetest
    fonts-dejavu-core fonts-noto-ui-core
    libbenchmark-dev
    xvfb xauth imagemagick
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo_cmd=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "setup: root rights are needed to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
