#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the metainfo must pass their validators without a single remark.
#   validate.sh DESKTOP_ENTRY METAINFO
set -uo pipefail
for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (Debian packages desktop-file-utils, appstream)"
        exit 77
    fi
done
status=0
remarks=$(desktop-file-validate "$1" 2>&1) || status=1
if [[ -n $remarks ]]; then
    echo "$remarks"
    status=1
fi
appstreamcli validate --no-net --pedantic "$2" || status=1
exit $status
