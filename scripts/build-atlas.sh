#!/usr/bin/env bash
# Regenerates the city table's world atlas, cities/DataLocation.sql, and the
# licence texts of its sources in cities/atlas-licences/. The build does not run
# it: both are committed. Needs Node.js with npm, and root (or sudo) when the two
# Debian packages it reads are missing. A second run writes the same bytes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Unicode CLDR's Arabic exemplar cities and libgeonames' Arabic place names.
packages=(unicode-cldr-core libgeonames-common)
missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
    sudo_cmd=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "build-atlas: root rights are needed to install: ${missing[*]}" >&2; exit 1; }
        sudo_cmd=(sudo)
    fi
    echo "build-atlas: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The GeoNames data and the country names, at the versions of the lock file.
cd "$root/scripts/atlas"
npm ci --no-audit --no-fund --loglevel=error
node build-atlas.mjs "$root/cities/DataLocation.sql" "$root/cities/atlas-licences"
