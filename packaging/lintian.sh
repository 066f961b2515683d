#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package the way the README does, in a build folder of its own, and checks
# it with Debian's lintian: no error and no warning; information tags are shown and pass. Also
# checks the packaged programs for the hardening and the stripping that lintian looks for.
#   lintian.sh SOURCE_DIR BUILD_DIR
# Exits 77 (skipped) when lintian or dpkg-dev is not installed.
set -euo pipefail
source_dir=$1
build_dir=$2
for tool in lintian dpkg-shlibdeps readelf; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (tools/packages.sh lists DEB_PACKAGES)"
        exit 77
    fi
done

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr -DVANTRELLE_TESTS=OFF -DVANTRELLE_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" >/dev/null
rm -f "$build_dir"/vantrelle_*.deb
if ! (cd "$build_dir" && cpack >"$build_dir/cpack.log" 2>&1); then
    cat "$build_dir/cpack.log"
    exit 1
fi
debs=("$build_dir"/vantrelle_*.deb)
deb=${debs[0]}
echo "package: $deb"

status=0
# lintian warns that it runs as root, which a container's build does; that line is no tag.
lintian --fail-on error,warning --display-info --display-experimental --pedantic "$deb" \
    2> >(grep -v 'running with root privileges' >&2) || status=1

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
for program in vantrelle vantrelle-check; do
    binary=$contents/usr/bin/$program
    sections=$(readelf -SW "$binary")
    dynamic=$(readelf -dW "$binary")
    if grep -q '\.comment' <<<"$sections"; then
        echo "FAILED: $program keeps its .comment section"; status=1
    fi
    if grep -q '\.debug_' <<<"$sections"; then
        echo "FAILED: $program is not stripped"; status=1
    fi
    if ! grep -q 'GNU_RELRO' <<<"$(readelf -lW "$binary")" || ! grep -q 'BIND_NOW' <<<"$dynamic"; then
        echo "FAILED: $program lacks full RELRO (-z relro -z now)"; status=1
    fi
    if ! grep -q 'Flags:.*PIE' <<<"$dynamic"; then
        echo "FAILED: $program is not a position-independent executable"; status=1
    fi
    symbols=$(readelf --dyn-syms -W "$binary")
    if ! grep -q '__stack_chk_fail' <<<"$symbols"; then
        echo "FAILED: $program has no stack protector"; status=1
    fi
    if ! grep -q '__[a-z]*_chk@' <<<"$symbols"; then
        echo "FAILED: $program calls no fortified function"; status=1
    fi
done
[[ $status -eq 0 ]] && echo "lintian and the hardening checks pass"
exit $status
