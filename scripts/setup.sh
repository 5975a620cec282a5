#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build, the program and the
# tests need; packages already installed are skipped. Needs root (or sudo).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-packages.sh" \
    cmake g++ pkg-config \
    qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libpng-dev libicu-dev \
    libpango1.0-dev libcairo2-dev \
    libswe-dev swe-basic-data swe-standard-data swetest \
    qt6-translations-l10n \
    fonts-dejavu-core fonts-noto-ui-core fonts-noto-core tzdata \
    libbenchmark-dev \
    xvfb xauth imagemagick poppler-utils mupdf-tools \
    desktop-file-utils appstream
