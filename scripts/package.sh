#!/usr/bin/env bash
# Builds the Debian package build-deb/tessaro-calc_<version>_<arch>.deb and
# checks it with lintian. The maintainer field comes from DEBFULLNAME and
# DEBEMAIL when both are set; arguments go to cmake (e.g.
# -DTS_SCREENSHOT_BASE_URL=https://.../).
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-dev reads the shared-library dependencies, file finds the programs.
scripts/setup.sh dpkg-dev file lintian

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTS_BUILD_TESTS=OFF -DTS_BUILD_BENCHMARKS=OFF
         -DCMAKE_INSTALL_PREFIX=/usr)
if [ -n "${DEBFULLNAME:-}" ] && [ -n "${DEBEMAIL:-}" ]; then
  options+=("-DTS_PACKAGE_MAINTAINER=$DEBFULLNAME <$DEBEMAIL>")
fi
# Debian's hardening flags (stack protector, fortified functions, read-only
# relocations bound at start).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
options+=("-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
          "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)")

cmake -S . -B build-deb -G Ninja "${options[@]}" "$@"
cmake --build build-deb
rm -f build-deb/tessaro-calc_*.deb
(cd build-deb && cpack -G DEB)
package=$(ls build-deb/tessaro-calc_*.deb)
lintian --fail-on error "$package"
echo "Package: $package"
