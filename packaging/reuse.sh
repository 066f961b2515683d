#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the repository must say its copyright and licence, in a header or in
# .reuse/dep5, with the licence texts under LICENSES/: reuse lint without a single remark.
#   reuse.sh SOURCE_DIR
# Exits 77 (skipped) when reuse is not installed or the sources are not a git checkout.
set -uo pipefail
if ! command -v reuse >/dev/null; then
    echo "SKIPPED: reuse is not installed (Debian package reuse)"
    exit 77
fi
if ! git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "SKIPPED: $1 is not a git checkout, whose file list reuse reads"
    exit 77
fi
reuse --root "$1" lint
