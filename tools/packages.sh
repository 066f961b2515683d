# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian packages, sourced by the set-up commands; each installs only the lists it needs.
#   ./run            BUILD_PACKAGES RUN_PACKAGES
#   ./test           and TEST_PACKAGES BENCH_PACKAGES (it builds the benchmarks too);
#                    --sanitize adds SANITIZE_PACKAGES; --coverage takes BUILD_PACKAGES
#                    RUN_PACKAGES TEST_PACKAGES COVERAGE_PACKAGES instead
#   bench/run        BUILD_PACKAGES BENCH_PACKAGES
#   fuzz/run         BUILD_PACKAGES SANITIZE_PACKAGES
#   cpack, lintian   DEB_PACKAGES (the Debian package and its check)
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libjpeg62-turbo-dev qt6-tools-dev qt6-l10n-tools)
RUN_PACKAGES=(fonts-dejavu-core qt6-translations-l10n)
TEST_PACKAGES=(libgtest-dev liblcms2-dev xvfb xauth xdotool imagemagick desktop-file-utils appstream
    python3-pyatspi at-spi2-core dbus-bin reuse)
BENCH_PACKAGES=(libbenchmark-dev libturbojpeg0-dev xvfb xauth dbus-bin libx11-dev libxext-dev
    libxdamage-dev libxtst-dev)
SANITIZE_PACKAGES=(clang libclang-rt-14-dev)
COVERAGE_PACKAGES=(gcovr)
DEB_PACKAGES=(dpkg-dev file lintian)
