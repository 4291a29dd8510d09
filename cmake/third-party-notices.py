#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the third-party notices of a program linked against a static Qt.

    third-party-notices.py --output FILE --title TEXT --intro FILE
        --sbom QT_SBOM --attributions QT_ATTRIBUTIONS --link-map MAP
        [--leave-out ID] [--debian TITLE|PACKAGE|PATTERNS] [--block TITLE|FILE|FIRST|LAST]
        [--crlf]

Which third-party parts of Qt are inside is what Qt's build says: its SBOM
names each library it installed, with the third-party parts (from its
qt_attribution.json files) that went into it, and the link map names the
libraries the linker took members from. Their licences and copyrights are
the ones qtattributionsscanner read from the same Qt source
(tools/qt-attributions.sh). --leave-out drops a part that Qt's build lists
but the program's Qt build removes. The parts that Qt does not list (the
compiler's runtime, fonts, translations) come from the copyright files of
the Debian packages that provide them: --debian takes the paragraphs of
/usr/share/doc/PACKAGE/copyright whose files match one of the
space-separated PATTERNS (folders as "DIR/*", "!DIR/*" to leave one out;
the licences they name come along), --block the
lines of FILE from the line FIRST to the line LAST.
"""
import argparse
import hashlib
import json
import os
import re
import sys


def parse_sbom(path):
    """The SPDX tag-value document: its packages and files by SPDX id, and
    its relationships as (from, kind, to)."""
    elements, relationships = {}, []
    current = None
    lines = open(path, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if ": " not in line:
            continue
        tag, value = line.split(": ", 1)
        if value.startswith("<text>"):
            value = value[len("<text>"):]
            while "</text>" not in value and i < len(lines):
                value += "\n" + lines[i]
                i += 1
            value = value[:value.index("</text>")]
        if tag in ("PackageName", "FileName"):
            current = {tag: value}
        elif tag == "SPDXID" and current is not None:
            elements[value] = current
        elif tag == "Relationship":
            relationships.append(tuple(value.split()))
        elif current is not None:
            current.setdefault(tag, value)
    return elements, relationships


def linked_archives(map_path):
    """The static libraries that the linker took at least one member from."""
    text = open(map_path, encoding="utf-8", errors="replace").read()
    return {os.path.normpath(m) for m in re.findall(r"([^\s()]+\.a)\([^)]*\)", text)}


def qt_parts(sbom_path, map_path, left_out):
    """(json folder, name) of each third-party part inside, in the order
    Qt's build lists them."""
    elements, relationships = parse_sbom(sbom_path)
    archives = linked_archives(map_path)
    # In the document's order, so that the same build gives the same notices.
    linked = []
    for source, kind, target in relationships:
        file = elements.get(target, {}).get("FileName")
        if kind == "CONTAINS" and file and file.endswith(".a") and source not in linked:
            if any(a.endswith(os.path.normpath(file)) for a in archives):
                linked.append(source)
    candidates = linked + [target for source, kind, target in relationships
                           if kind == "DEPENDS_ON" and source in linked]
    parts, seen = [], set()
    for spdx_id in candidates:
        package = elements.get(spdx_id, {})
        comment = package.get("PackageComment", "")
        found = re.search(r"extracted from:\s*(\S+qt_attribution\.json)", comment)
        if not found:
            continue  # Qt's own modules, and what the system provides
        folder = os.path.dirname(found.group(1).split("/qtbase/", 1)[1])
        key = (folder, re.search(r"^\s*Name: (.*)$", comment, re.M).group(1).strip())
        if key in seen:
            continue
        seen.add(key)
        if package["PackageName"].split("_Attribution_")[-1] in left_out:
            continue
        parts.append(key)
    if not linked:
        sys.exit(f"{map_path}: the link map names none of the libraries of {sbom_path}")
    return parts


class Licences:
    """The licence texts the notices end with, each once, numbered."""

    def __init__(self):
        self.texts, self.by_hash = [], {}

    def add(self, name, text):
        text = text.strip("\n")
        digest = hashlib.sha256(text.encode()).hexdigest()
        if digest not in self.by_hash:
            self.texts.append((name, text))
            self.by_hash[digest] = len(self.texts)
        return f"[L{self.by_hash[digest]}]"


def indent(text, by="    "):
    return "\n".join((by + line).rstrip() for line in text.strip("\n").split("\n"))


def qt_notice(entry, licences):
    lines = [f"{entry['Name']}" + (f" {entry['Version']}" if entry.get("Version") else "")]
    if entry.get("QtUsage"):
        lines.append(indent(entry["QtUsage"]))
    if entry.get("Homepage"):
        lines.append(f"    Home page: {entry['Homepage']}")
    lines.append(f"    Licence: {entry.get('LicenseId') or entry.get('License')}")
    copyright_text = entry.get("CopyrightText") or entry.get("Copyright") or ""
    if isinstance(copyright_text, list):
        copyright_text = "\n".join(copyright_text)
    lines.append("    Copyright:\n" + indent(copyright_text, "      "))
    refs = [licences.add(f"{t['File']} (Qt's source)", t["Text"]) for t in entry["LicenseTexts"]]
    lines.append(f"    Licence text: {', '.join(refs)} below")
    return "\n".join(lines)


def dep5_paragraphs(path):
    paragraphs, current = [], []
    for line in open(path, encoding="utf-8").read().split("\n"):
        if line.strip():
            current.append(line)
        elif current:
            paragraphs.append(current)
            current = []
    if current:
        paragraphs.append(current)
    return paragraphs


def field(paragraph, name):
    for i, line in enumerate(paragraph):
        if line.lower().startswith(name.lower() + ":"):
            value = [line.split(":", 1)[1].strip()]
            for more in paragraph[i + 1:]:
                if not more[:1].isspace():
                    break
                value.append(more.strip())
            return value
    return None


def covers(glob, patterns):
    """Whether a Files glob of a copyright file is among the patterns: the
    same glob, or one inside a folder "DIR/*" of them, and not inside a
    folder "!DIR/*"."""
    def inside(pattern):
        return glob == pattern or (pattern.endswith("/*") and glob.startswith(pattern[:-1]))
    return (any(inside(p) for p in patterns if not p.startswith("!")) and
            not any(inside(p[1:]) for p in patterns if p.startswith("!")))


# Shipped beside the notices as files of their own.
SHIPPED_LICENCES = {"GPL": "LICENSE.txt", "GPL-3": "LICENSE.txt", "LGPL-3": "LICENSE-Qt.txt"}


def debian_notice(title, package, patterns, licences):
    """The paragraphs of a machine-readable Debian copyright file that cover
    the given files, each licence they name with its text."""
    path = f"/usr/share/doc/{package}/copyright"
    paragraphs = dep5_paragraphs(path)
    if field(paragraphs[0], "Format") is None:
        sys.exit(f"{path} is not a machine-readable copyright file")
    standalone = {}
    for p in paragraphs:
        if field(p, "Files") is None and field(p, "License") and len(field(p, "License")) > 1:
            standalone[field(p, "License")[0]] = p
    chosen = [p for p in paragraphs
              if field(p, "Files") and any(covers(g, patterns) for g in " ".join(field(p, "Files")).split())]
    if not chosen:
        sys.exit(f"{path}: no paragraph covers {' '.join(patterns)}")
    out = [title, f"    (from Debian's copyright file of {package}: the paragraphs of the files inside)"]
    refs = []
    for p in chosen:
        out.append("")
        out.extend("    " + line.rstrip() for line in p)
        for name in re.split(r"\s+(?:or|and)\s+", field(p, "License")[0]):
            name = name.strip("() ")
            if name in standalone and name not in refs:
                refs.append(name)
    for name in refs:
        out.append("")
        out.extend("    " + line.rstrip() for line in standalone[name])
    # Debian's copyright files leave the common licences' texts to the system.
    common = sorted(set(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+])", "\n".join(out))))
    for name in common:
        if name in SHIPPED_LICENCES:
            out.append(f"    The text of {name} is {SHIPPED_LICENCES[name]}.")
        elif os.path.isfile(f"/usr/share/common-licenses/{name}"):
            text = open(f"/usr/share/common-licenses/{name}", encoding="utf-8").read()
            out.append(f"    The text of {name} is {licences.add(f'{name} (Debian: /usr/share/common-licenses/{name})', text)} below.")
    return "\n".join(out)


def block_notice(title, path, first, last):
    lines = open(path, encoding="utf-8").read().split("\n")
    starts = [i for i, line in enumerate(lines) if line.strip() == first]
    if not starts:
        sys.exit(f"{path}: no line \"{first}\"")
    ends = [i for i, line in enumerate(lines) if i > starts[0] and line.strip() == last]
    if not ends:
        sys.exit(f"{path}: no line \"{last}\" after \"{first}\"")
    return title + f"\n    (from {path})\n\n" + indent("\n".join(lines[starts[0]:ends[0] + 1]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", required=True)
    parser.add_argument("--title", required=True)
    parser.add_argument("--intro", required=True, help="the text that opens the notices")
    parser.add_argument("--sbom", required=True)
    parser.add_argument("--attributions", required=True)
    parser.add_argument("--link-map", required=True)
    parser.add_argument("--leave-out", action="append", default=[])
    parser.add_argument("--debian", action="append", default=[])
    parser.add_argument("--block", action="append", default=[])
    parser.add_argument("--crlf", action="store_true")
    args = parser.parse_args()

    scanned = json.load(open(args.attributions, encoding="utf-8"))["Entries"]
    licences = Licences()
    sections = []
    for folder, name in qt_parts(args.sbom, args.link_map, set(args.leave_out)):
        # An entry may name a folder of its own, below its file's.
        entry = [e for e in scanned if e["Name"].strip() == name and
                 (e["Path"] == folder or e["Path"].startswith(folder + "/"))]
        if len(entry) != 1:
            sys.exit(f"{args.attributions}: {len(entry)} entries \"{name}\" in {folder}/qt_attribution.json")
        sections.append(qt_notice(entry[0], licences))
    others = []
    for part in args.debian:
        title, package, patterns = part.split("|")
        others.append(debian_notice(title, package, patterns.split(), licences))
    for part in args.block:
        title, path, first, last = part.split("|")
        others.append(block_notice(title, path, first, last))

    rule = "=" * len(args.title)
    text = [args.title, rule, "", open(args.intro, encoding="utf-8").read().strip("\n"), ""]
    text += ["", "1. Third-party parts of Qt", "--------------------------", "",
             "Qt's build lists these in the libraries of Qt linked into the program.", ""]
    for number, section in enumerate(sections, 1):
        text += [f"1.{number}. {section}", ""]
    text += ["", "2. Other parts", "--------------", ""]
    for number, section in enumerate(others, 1):
        text += [f"2.{number}. {section}", ""]
    text += ["", "3. Licence texts", "----------------", ""]
    for number, (name, licence) in enumerate(licences.texts, 1):
        text += [f"[L{number}] {name}", "", indent(licence), ""]
    content = "\n".join(text).rstrip("\n") + "\n"
    newline = "\r\n" if args.crlf else "\n"
    # With a byte order mark: browsers show a text file that a web server
    # sends without a character set as UTF-8 then, and so does Notepad.
    with open(args.output, "w", encoding="utf-8-sig", newline=newline) as f:
        f.write(content)


if __name__ == "__main__":
    main()
