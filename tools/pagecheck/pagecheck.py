#!/usr/bin/env python3
"""Checks the pages generated from MIF documents against the documents themselves.

Usage: pagecheck.py --mifread PATH --pages DIR [--warnings FILE] [--report FILE] MIF...

Each MIF document's pages are DIR/NAME.html and, when the template splits it, DIR/NAME2.html,
DIR/NAME3.html and so on, read in that order. Prints a summary, one check a line, and writes
what each check found wrong, page by page, to the report (standard error without --report):

  pages N                           the pages found
  tidy errors N                     errors tidy reports over the pages
  tidy warning kinds not listed N   kinds of tidy warnings the warnings file does not list
  links broken N                    href and src values whose file does not exist
  fragments broken N                #fragments that are no id of the page they name
  frames N, images N, missing N     anchored frames the scan converts, <img> elements whose file
                                    exists, and frames without one
  headings ok | headings wrong N    body paragraphs of the usual heading formats that are not the
                                    h1, h2 or h3 their format names (found by their ids)
  text missing N                    strings of the documents not found in their pages' text

The strings are those `mifread trace --state` reports in body text, in the tables the scan
converts as text and in the footnotes it converts; each body, table and footnote is looked for
on its own, string by string in order, in the text of the pages (tags dropped, entities decoded,
white space folded). Exit status 0 when every count is 0, 1 otherwise, 2 for a bad call.

The warnings file lists the tidy warning kinds that are expected, one a line as "KIND | REASON";
a kind is tidy's message with its quoted values written "...".
"""

import argparse
import html
import html.parser
import os
import re
import subprocess
import sys
import urllib.parse

HEADINGS = {
    "h1": ["Title", "ChapterTitle", "Chapter Title", "Heading1", "Heading 1", "Head1", "Head 1",
           "H1"],
    "h2": ["Heading2", "Heading 2", "Head2", "Head 2", "H2"],
    "h3": ["Heading3", "Heading 3", "Head3", "Head 3", "H3"],
}
HEADING_OF = {name: level for level, names in HEADINGS.items() for name in names}


def fold(text):
    return " ".join(text.split())


class Page(html.parser.HTMLParser):
    """A page's ids, the tag of each id, its links and images, and its text."""

    def __init__(self, path):
        super().__init__(convert_charrefs=True)
        self.path = path
        self.ids = {}
        self.links = []
        self.images = []
        self.parts = []
        with open(path, encoding="utf-8", errors="replace") as page:
            self.feed(page.read())
        self.close()
        self.text = fold(" ".join(self.parts))

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if attrs.get("id"):
            self.ids[attrs["id"]] = tag
        for name in ("href", "src"):
            if attrs.get(name) is not None:
                self.links.append(attrs[name])
        if tag == "img":
            self.images.append(attrs.get("src") or "")
        if tag in ("p", "br", "li", "td", "th", "tr", "div", "caption", "h1", "h2", "h3"):
            self.parts.append(" ")

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag in ("p", "li", "td", "th", "div", "caption", "h1", "h2", "h3"):
            self.parts.append(" ")

    def handle_data(self, data):
        self.parts.append(data)


def unescape_trace(text):
    """The trace writes bytes beyond ASCII and control bytes as \\xNN, a backslash as \\\\."""
    out = bytearray()
    at = 0
    while at < len(text):
        if text[at] == "\\" and at + 1 < len(text):
            following = text[at + 1]
            if following == "x" and re.match(r"[0-9a-fA-F]{2}", text[at + 2 : at + 4]):
                out.append(int(text[at + 2 : at + 4], 16))
                at += 4
                continue
            simple = {"\\": b"\\", "t": b"\t", "n": b"\n", "r": b"\r"}
            if following in simple:
                out += simple[following]
                at += 2
                continue
        out += text[at].encode("utf-8")
        at += 1
    return out.decode("utf-8", errors="replace")


def run(command):
    done = subprocess.run(command, capture_output=True, text=True, errors="replace")
    return done.returncode, done.stdout


def table_uniques(mif_path):
    """Each table's TblID to its Unique, from the document's Tbls."""
    with open(mif_path, encoding="utf-8", errors="replace") as mif:
        text = mif.read()
    found = {}
    for match in re.finditer(r"<Tbl\s*\n?\s*<TblID (\d+)>(.*?)<Unique (\d+)>", text, re.S):
        found.setdefault(match.group(1), match.group(3))
    return found


def scan_facts(mifread, mif_path):
    code, out = run([mifread, "scan", mif_path])
    facts = {"tables": set(), "notes": set(), "frames": [], "scopes": {}}
    for line in out.splitlines():
        fields = line.split("\t")
        if fields[0] == "UsedTableUniques" and len(fields) > 1:
            facts["tables"].add(fields[1])
        elif fields[0] == "FNoteFirstParas" and len(fields) > 1:
            facts["notes"].add(fields[1])
        elif fields[0] == "AnchoredFrames" and len(fields) > 1:
            facts["frames"].append(fields[1])
        elif fields[0] == "BodyParaScopes" and len(fields) > 2:
            facts["scopes"][fields[1]] = fields[2]
    return code == 0, facts


def string_groups(mifread, mif_path, facts):
    """The document's strings by where they stand: body, each converted table, each converted
    footnote; each group in the order of the document."""
    code, out = run([mifread, "trace", "--state", "--charset", "UTF-8", mif_path])
    tables = table_uniques(mif_path)
    groups = {}
    lines = out.splitlines()
    for at, line in enumerate(lines):
        if not line.startswith("ParaLine_String\t") or at + 1 >= len(lines):
            continue
        fields = line.split("\t")
        state = dict(
            item.split("=", 1) for item in lines[at + 1].strip().split("\t") if "=" in item)
        text = fold(unescape_trace(fields[-1]))
        if not text:
            continue
        if state.get("intable") == "1":
            if tables.get(state.get("tbl")) in facts["tables"]:
                groups.setdefault("table " + state["tbl"], []).append(text)
        elif state.get("notes") == "1":
            if state.get("fn") in facts["notes"]:
                groups.setdefault("footnote " + state["fn"], []).append(text)
        elif state.get("body") == "1":
            groups.setdefault("body", []).append(text)
    return code == 0, groups


def pages_of(folder, mif_path):
    base = os.path.splitext(os.path.basename(mif_path))[0]
    found = []
    first = os.path.join(folder, base + ".html")
    if os.path.isfile(first):
        found.append(first)
        number = 2
        while os.path.isfile(os.path.join(folder, "%s%d.html" % (base, number))):
            found.append(os.path.join(folder, "%s%d.html" % (base, number)))
            number += 1
    return found


def tidy_messages(path):
    done = subprocess.run(["tidy", "-q", "-e", path], capture_output=True, text=True,
                          errors="replace")
    out = done.stderr
    errors, warnings = [], []
    for line in out.splitlines():
        match = re.match(r"line \d+ column \d+ - (Error|Warning): (.*)", line)
        if not match:
            continue
        kind = re.sub(r'"[^"]*"', '"..."', match.group(2).strip())
        (errors if match.group(1) == "Error" else warnings).append(kind)
    return errors, warnings


def listed_warnings(path):
    kinds = set()
    if path:
        with open(path, encoding="utf-8") as listed:
            for line in listed:
                line = line.strip()
                if line and not line.startswith("#"):
                    kinds.add(line.split(" | ", 1)[0].strip())
    return kinds


def main():
    parser = argparse.ArgumentParser(description="Checks generated pages against their MIF.")
    parser.add_argument("--mifread", required=True)
    parser.add_argument("--pages", required=True)
    parser.add_argument("--warnings")
    parser.add_argument("--report")
    parser.add_argument("mif", nargs="+")
    options = parser.parse_args()

    report = open(options.report, "w", encoding="utf-8") if options.report else sys.stderr
    listed = listed_warnings(options.warnings)
    counts = dict(pages=0, tidy_errors=0, links=0, fragments=0, frames=0, images=0, headings=0,
                  text=0)
    unlisted = set()
    parsed = {}

    def page(path):
        if path not in parsed:
            parsed[path] = Page(path)
        return parsed[path]

    documents = []
    for mif_path in options.mif:
        paths = pages_of(options.pages, mif_path)
        if not paths:
            report.write("%s: no page\n" % os.path.basename(mif_path))
            counts["text"] += 1
        documents.append((mif_path, paths))
        counts["pages"] += len(paths)

    for mif_path, paths in documents:
        name = os.path.basename(mif_path)
        for path in paths:
            shown = os.path.relpath(path, options.pages)
            errors, warnings = tidy_messages(path)
            counts["tidy_errors"] += len(errors)
            for error in errors:
                report.write("%s: tidy: Error: %s\n" % (shown, error))
            for warning in sorted(set(warnings)):
                if warning not in listed:
                    unlisted.add(warning)
                    report.write("%s: tidy: Warning not listed: %s\n" % (shown, warning))
            for link in page(path).links:
                target = urllib.parse.urlsplit(link)
                if target.scheme or target.netloc:
                    continue
                file_part = urllib.parse.unquote(target.path)
                linked = os.path.normpath(
                    os.path.join(os.path.dirname(path), file_part)) if file_part else path
                if not os.path.isfile(linked):
                    counts["links"] += 1
                    report.write("%s: broken link %s\n" % (shown, link))
                    continue
                if target.fragment and linked.endswith(".html"):
                    if urllib.parse.unquote(target.fragment) not in page(linked).ids:
                        counts["fragments"] += 1
                        report.write("%s: broken fragment %s\n" % (shown, link))

        scanned, facts = scan_facts(options.mifread, mif_path)
        if not scanned:
            report.write("%s: mifread scan failed\n" % name)
            counts["text"] += 1
        images = [src for path in paths for src in page(path).images
                  if src and os.path.isfile(os.path.join(os.path.dirname(path), src))]
        counts["frames"] += len(facts["frames"])
        counts["images"] += len(images)
        if len(images) < len(facts["frames"]):
            report.write("%s: %d anchored frames, %d images\n"
                         % (name, len(facts["frames"]), len(images)))

        ids = {}
        for path in paths:
            ids.update(page(path).ids)
        for unique, tag in facts["scopes"].items():
            level = HEADING_OF.get(tag)
            if level and ids.get(unique) != level:
                counts["headings"] += 1
                report.write("%s: paragraph %s of format %s is <%s>, not <%s>\n"
                             % (name, unique, tag, ids.get(unique, "?"), level))

        traced, groups = string_groups(options.mifread, mif_path, facts)
        if not traced:
            report.write("%s: mifread trace failed\n" % name)
            counts["text"] += 1
        text = " ".join(page(path).text for path in paths)
        for group, strings in groups.items():
            at = 0
            for string in strings:
                found = text.find(string, at)
                if found < 0:
                    counts["text"] += 1
                    report.write("%s: %s: not found in order: %r\n" % (name, group, string))
                else:
                    at = found + len(string)

    missing = max(0, counts["frames"] - counts["images"])
    print("pages %d" % counts["pages"])
    print("tidy errors %d" % counts["tidy_errors"])
    print("tidy warning kinds not listed %d" % len(unlisted))
    print("links broken %d" % counts["links"])
    print("fragments broken %d" % counts["fragments"])
    print("frames %d, images %d, missing %d" % (counts["frames"], counts["images"], missing))
    print("headings ok" if counts["headings"] == 0 else "headings wrong %d" % counts["headings"])
    print("text missing %d" % counts["text"])
    if report is not sys.stderr:
        report.close()
    bad = (counts["pages"] == 0 or counts["tidy_errors"] or unlisted or counts["links"]
           or counts["fragments"] or missing or counts["headings"] or counts["text"])
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
