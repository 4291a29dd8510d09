#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ZIP and the MSI each hold the licence files: the GNU GPL, Qt's notice
# with the GNU LGPL, and the notices of every third-party part inside the
# .exe, as Qt's build and the link report them, and of the corresponding
# source (tests/packaging/notices_check.py). The MSI's files are read with
# msiextract, as they would be installed.
#   notices_test.sh CPACK CPACK_CONFIG WORK_FOLDER LICENSE.txt MSIEXTRACT NOTICES_CHECK_JSON
set -euo pipefail
source "$(dirname "$0")/windows-checks.sh"
msiextract=$5 facts=$6

make_package "ZIP;External"
mkdir "$work/zip" "$work/msi"
(cd "$work/zip" && cmake -E tar xf "$(echo "$work"/*.zip)")
"$msiextract" -C "$work/msi" "$(echo "$work"/*.msi)" >/dev/null
# msiextract names the install folder by its own name alone.
msi_folder="$work/msi/Logic Functions"
[ -d "$msi_folder" ] || fail "the MSI installs nothing into Logic Functions: $(cd "$work/msi" && find .)"
python3 "$(dirname "$0")/../packaging/notices_check.py" "$facts" "$work/zip" "$msi_folder" || fail "the notices are incomplete"
exit $((failures > 0))
