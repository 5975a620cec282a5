#!/usr/bin/env bash
# Regenerates the city table's world atlas, cities/DataLocation.sql, and the
# licence texts of its sources in cities/atlas-licences/. The build does not run
# it: both are committed. Needs Node.js with npm, and root (or sudo) when the two
# Debian packages it reads are missing. A second run writes the same bytes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Unicode CLDR's Arabic exemplar cities and subdivision names, and libgeonames'
# Arabic place and region names.
bash "$root/scripts/install-packages.sh" unicode-cldr-core libgeonames-common

# The GeoNames data (places, regions) and the country names, at the versions of
# the lock file.
cd "$root/scripts/atlas"
npm ci --no-audit --no-fund --loglevel=error
node build-atlas.mjs "$root/cities/DataLocation.sql" "$root/cities/atlas-licences"
