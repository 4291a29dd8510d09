#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the licence files in a folder that a Windows package or the web
page puts in place.

    notices_check.py NOTICES_CHECK_JSON FOLDER...

NOTICES_CHECK_JSON is the build's notices-check.json: which static Qt's
build report (SBOM) and which link map tell what is inside, and the
corresponding source that the notices must name. Each folder must hold the
GNU GPL 3 (LICENSE.txt), Qt's notice with the GNU LGPL 3 (LICENSE-Qt.txt)
and THIRD-PARTY-NOTICES.txt, which names every third-party part that Qt's
build lists in a library that the program was linked with, with its
copyright and its licence's text, the parts that Qt does not list (the
compiler's runtime, the translations, the web page's font), and the
corresponding source: the tarball, where it is published, and the Debian
source packages in it.
"""
import importlib.util
import json
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
generator = importlib.util.spec_from_file_location(
    "notices", os.path.join(here, "..", "..", "cmake", "third-party-notices.py"))
notices = importlib.util.module_from_spec(generator)
generator.loader.exec_module(notices)

# What Qt does not list, by a text that its notice must hold.
OTHER_PARTS = {
    "windows": ["MinGW-w64's C runtime", "winpthreads", "Files: mingw-w64-crt/",
                "GCC RUNTIME LIBRARY EXCEPTION"],
    "web": ["Emscripten's runtime", "Files: system/lib/libc/musl/*", "system/lib/libcxx/*",
            "Liberation Serif", "SIL OPEN FONT LICENSE Version 1.1"],
}
BOTH = ["qtbase_bg.qm", "The Qt Company GPL Exception 1.0"]
# Listed by Qt's build but taken out of the program's Qt by its build script.
LEFT_OUT = {"web": {"dejayvu"}, "windows": set()}
# Where the corresponding source travels with each, as the notices say.
SOURCE_PLACE = {"web": "in the web page's folder, linked from the page",
                "windows": "beside the installer (MSI) and the ZIP that carry it"}

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}", file=sys.stderr)


def squeezed(text):
    return re.sub(r"\s+", " ", text).strip()


def built_in_parts(sbom, link_map, left_out):
    """(name, copyright) of each third-party part that Qt's build lists for
    the libraries the link took members from."""
    elements, relationships = notices.parse_sbom(sbom)
    archives = notices.linked_archives(link_map)
    libraries = {source for source, kind, target in relationships
                 if kind == "CONTAINS" and elements.get(target, {}).get("FileName", "").endswith(".a")
                 and any(a.endswith(os.path.normpath(elements[target]["FileName"])) for a in archives)}
    if not libraries:
        fail(f"{link_map} names no library of {sbom}")
    parts = {}
    for spdx_id in sorted(libraries | {t for s, k, t in relationships if k == "DEPENDS_ON" and s in libraries}):
        package = elements[spdx_id]
        name = re.search(r"^\s*Name: (.*)$", package.get("PackageComment", ""), re.M)
        if "qt_attribution.json" not in package.get("PackageComment", "") or not name:
            continue
        if package["PackageName"].split("_Attribution_")[-1] in left_out:
            continue
        parts[name.group(1).strip()] = package.get("PackageCopyrightText", "")
    return parts


def check_folder(folder, facts, parts):
    def read(name):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            fail(f"no {name} in {folder}")
            return ""
        return open(path, encoding="utf-8-sig").read()

    gpl, qt, text = read("LICENSE.txt"), read("LICENSE-Qt.txt"), read("THIRD-PARTY-NOTICES.txt")
    if "GNU GENERAL PUBLIC LICENSE" not in gpl or "Version 3, 29 June 2007" not in gpl:
        fail(f"{folder}/LICENSE.txt is not the GNU GPL 3")
    if "GNU LESSER GENERAL PUBLIC LICENSE" not in qt or "Version 3, 29 June 2007" not in qt:
        fail(f"{folder}/LICENSE-Qt.txt lacks the GNU LGPL 3")
    if not text:
        return
    flat = squeezed(text)
    # Each numbered notice belongs to the part whose name its first line
    # starts with, the longest such name ("PCRE2 - Stack-less ..." is not PCRE2's).
    owners = {}
    for section in re.split(r"\n(?=\d+\.\d+\. )", text):
        headline = re.sub(r"^\d+\.\d+\. ", "", section.lstrip("\n").split("\n")[0])
        names = [n for n in parts if headline == n or headline.startswith(n + " ")]
        if names:
            owners.setdefault(max(names, key=len), []).append(section)
    for name, copyright_text in parts.items():
        section = owners.get(name, [])
        if len(section) != 1:
            fail(f"{folder}: {len(section)} notices of {name}")
            continue
        for line in copyright_text.split("\n"):
            if squeezed(line) and squeezed(line) not in squeezed(section[0]):
                fail(f"{folder}: the notice of {name} lacks \"{line.strip()}\"")
        references = re.findall(r"\[L\d+\]", section[0])
        if not references:
            fail(f"{folder}: the notice of {name} names no licence text")
        for reference in references:
            body = re.search(rf"^{re.escape(reference)} .*?\n\n(.*?)(?=\n\[L\d+\] |\Z)", text, re.M | re.S)
            if not body or len(body.group(1).strip()) < 100:
                fail(f"{folder}: no text of {reference}, the licence of {name}")
    for needed in OTHER_PARTS[facts["platform"]] + BOTH:
        if needed not in flat:
            fail(f"{folder}/THIRD-PARTY-NOTICES.txt lacks \"{needed}\"")
    for needed in (facts["source_package"],
                   facts["qt_source"] + ".dsc", facts["translations_source"] + ".dsc"):
        if needed not in flat:
            fail(f"{folder}/THIRD-PARTY-NOTICES.txt does not name the corresponding source's \"{needed}\"")
    for name, notice in (("THIRD-PARTY-NOTICES.txt", flat), ("LICENSE-Qt.txt", squeezed(qt))):
        if squeezed(SOURCE_PLACE[facts["platform"]]) not in notice:
            fail(f"{folder}/{name} does not say where the corresponding source is")
    for needed in (facts["source_package"], facts["qt_source"].replace("_", "="),
                   facts["translations_source"].replace("_", "=")):
        if needed not in squeezed(qt):
            fail(f"{folder}/LICENSE-Qt.txt does not name \"{needed}\"")
    print(f"{folder}: {len(parts)} parts of Qt and {len(OTHER_PARTS[facts['platform']]) + len(BOTH)} others noticed")


def main():
    facts = json.load(open(sys.argv[1], encoding="utf-8"))
    parts = built_in_parts(facts["sbom"], facts["link_map"], LEFT_OUT[facts["platform"]])
    print(f"Qt's build lists {len(parts)} third-party parts in the linked libraries: {', '.join(parts)}")
    for folder in sys.argv[2:]:
        check_folder(folder, facts, parts)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
