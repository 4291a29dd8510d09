#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the third-party parts that Qt's source lists in its
# qt_attribution.json files, as qtattributionsscanner reads them, with the
# text of each licence and copyright file they name, into one JSON file.
#
#   tools/qt-attributions.sh OUTPUT.json
#
# The source is Debian's qt6-base of the installed host tools' version, the
# one both static Qts are built from (tools/qt-source.sh, which keeps the
# download). Which of these parts a program really carries is for the static
# Qt's build report to say (cmake/third-party-notices.py).
set -euo pipefail

here=$(dirname "$(realpath "$0")")
# shellcheck source=tools/qt-source.sh
. "$here/qt-source.sh"

output=$1
scanner=/usr/lib/qt6/libexec/qtattributionsscanner
[ -x "$scanner" ] || { echo "qt-attributions.sh: $scanner is missing (Debian's qt6-documentation-tools)" >&2; exit 1; }

work=$(mktemp -d)
# shellcheck disable=SC2064 # the folder is known now
trap "rm -rf '$work'" EXIT
unpack_qt_source "$work/source"
"$scanner" --output-format json -s "$work/source" -o "$work/scanned.json" >/dev/null
python3 - "$work/scanned.json" "$work/source" "$qt_source_version" >"$work/attributions.json" <<'PYTHON'
import json, os, sys
entries = json.load(open(sys.argv[1], encoding="utf-8"))
source = os.path.realpath(sys.argv[2])

def text_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()

def relative(path):
    return os.path.relpath(os.path.realpath(path), source)

for entry in entries:
    files = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else [])
    entry["LicenseTexts"] = [{"File": relative(f), "Text": text_of(f)} for f in files if f]
    if entry.get("CopyrightFile"):
        entry["CopyrightText"] = text_of(entry["CopyrightFile"])
        entry["CopyrightFile"] = relative(entry["CopyrightFile"])
    # Where the entry came from, as the build report names it.
    entry["Path"] = relative(entry["Path"])
    for key in ("LicenseFile", "LicenseFiles"):
        entry.pop(key, None)
json.dump({"QtSourceVersion": sys.argv[3], "Entries": entries}, sys.stdout, indent=1, ensure_ascii=False)
PYTHON
mv "$work/attributions.json" "$output"
