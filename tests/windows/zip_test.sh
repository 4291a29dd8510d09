#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable ZIP opens to the program and its licence files, no folder
# around them.
#   zip_test.sh CPACK CPACK_CONFIG WORK_FOLDER LICENSE.txt
set -euo pipefail
source "$(dirname "$0")/windows-checks.sh"

make_package ZIP
zip=$(echo "$work"/*.zip)
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
listing=$(cd "$work/unpacked" && find . | sort | tr '\n' ' ')
echo "$listing"
[ "$listing" = ". ./LICENSE-Qt.txt ./LICENSE.txt ./THIRD-PARTY-NOTICES.txt ./logic-functions.exe " ] ||
    fail "the ZIP holds $listing"
expect_licence_files "$work/unpacked" "$licence"
exit $((failures > 0))
