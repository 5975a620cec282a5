#!/usr/bin/env bash
# Builds the Debian package of the program, build-package/package/corvane_<version>_<arch>.deb,
# and checks it with lintian. Installs what it needs with apt (root or sudo).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
# dpkg-shlibdeps (dpkg-dev) and file compute the package's library dependencies.
bash "$root/scripts/install-packages.sh" dpkg-dev file lintian

build="$root/build-package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=OFF -DCORVANE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/package/corvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/package/corvane_*.deb)
echo "package: $package"
dpkg-deb --field "$package" Package Version Depends
# Errors fail the build; warnings are shown.
lintian --fail-on error "$package"
