# Debian packages, sourced by ./run, ./test and tools/screenshot; DEB_PACKAGES for cpack.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libjpeg62-turbo-dev libgtest-dev libbenchmark-dev libturbojpeg0-dev)
RUN_PACKAGES=(fonts-dejavu-core)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick desktop-file-utils appstream)
SANITIZE_PACKAGES=(clang libclang-rt-14-dev)
DEB_PACKAGES=(dpkg-dev file)
