#!/usr/bin/env python3
"""Finds state read back from what a window shows: the text of a label or a button read as a value.

What it flags (the kind, written down so that the check and its cases agree):
  A read of the text of a control that only shows text, `NAME->text()` (also `NAME[i]->text()`,
  `NAME.at(i)->text()`, `w.NAME->text()`), in the program's sources under src/, where NAME is
    - a label: a name starting with `lbl`, or declared as a `QLabel*` (a member, an array or list
      of them, or a local variable of the file);
    - a button: a name starting with `cmd`, `opt` or `chk`, or declared as a `QPushButton*`,
      `QToolButton*`, `QRadioButton*`, `QCheckBox*` or `QAbstractButton*`.
  What a label or a button shows is written by the window from a value it keeps (an id, a choice,
  a record); reading the text back makes the caption the state: a hidden label carrying an id, a
  button whose caption says which way it is switched, a caption parsed as a number. The window keeps
  the value as a member and reads the member.
What it does not flag: the text of a control the user types into (`txtName->text()`, a combo's
`currentText()`, an editor's `toPlainText()`): that is input. Writes (`setText`), a label's other
properties, comments and string literals, and the tests (they read what a window shows to check it).

Beside it, a kind of the same family: the id of a combo box's chosen row written out inline
(`box->currentIndex() < 0 ? 0 : box->currentData().toInt()`, or the `>= 0` form) where
ChosenItemId (common/WindowHelpers) says it once; none is allowed outside that helper.

With --check it exits 1 when a file reads more captions than captionstate.allow lets it (a file not
listed may read none), or writes a chosen id out. A listed file that reads fewer is reported so that
its figure is lowered.

Standard library only: it runs wherever python3 does, with no build.
"""

import os
import re
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from codefigures import (check_arguments, check_result, list_lines, source_files, strip_code,  # noqa: E402
                         strip_preprocessor)

DEFAULT_ALLOW = os.path.join(HERE, "captionstate.allow")

CAPTION_PREFIXES = ("lbl", "cmd", "opt", "chk")
CAPTION_TYPES = ("QLabel", "QPushButton", "QToolButton", "QRadioButton", "QCheckBox", "QAbstractButton")

_TYPES = "|".join(CAPTION_TYPES)
# A class member: "QLabel* a = nullptr;", "QLabel *a, *b;", "std::array<QLabel*, 3> a;", "QList<QPushButton*> a;"
MEMBER = re.compile(r"^[ \t]*(?:(?:" + _TYPES + r")\s*\*\s*(\w+(?:\s*(?:=\s*nullptr\s*)?,\s*\*?\s*\w+)*)"
                    r"|[\w:]+\s*<\s*(?:" + _TYPES + r")\s*\*\s*(?:,[^<>]*)?>\s*(\w+))\s*(?:=[^;]*|\{[^;]*\})?;",
                    re.M)
# Any pointer declared in a file: a parameter, a local, a range-for variable ("const QLabel* label").
POINTER = re.compile(r"\b([A-Z]\w*)\s*\*\s*(\w+)\s*(?=[=;,)\[{:])")
# NAME->text(), NAME[i]->text(), NAME.at(i)->text(), NAME[size_t(i)]->text()
READ = re.compile(r"(?<![\w.>])(?:\w+(?:\.|->))*(\w+)\s*(?:\[(?:[^\[\]]|\[[^\[\]]*\])*\]|\.at\s*\([^()]*\))?"
                  r"\s*->\s*text\s*\(\s*\)")


def member_names(code):
    """The labels and buttons a header declares as class members."""
    names = set()
    for m in MEMBER.finditer(code):
        if m.group(2):
            names.add(m.group(2))
        else:
            names |= {w for w in re.findall(r"\w+", m.group(1)) if w != "nullptr"}
    return names


def local_names(code):
    """(names this file declares as labels or buttons, names it declares as pointers to anything else)."""
    captions, others = set(), set()
    for m in POINTER.finditer(code):
        (captions if m.group(1) in CAPTION_TYPES else others).add(m.group(2))
    return captions, others


def is_caption(name, members, captions, others):
    if name in others:
        return False
    return name.startswith(CAPTION_PREFIXES) or name in members or name in captions


# box->currentIndex() < 0 ? 0 : box->currentData().toInt(), and box->currentIndex() >= 0 ? ... : 0
CHOSEN_ID = re.compile(r"([\w.\[\]()>-]+?)\s*->\s*currentIndex\s*\(\s*\)\s*(?:<\s*0\s*\?\s*0\s*:\s*\1\s*->\s*currentData"
                       r"\s*\(\s*\)\s*\.\s*toInt\s*\(\s*\)|>=\s*0\s*\?\s*\1\s*->\s*currentData\s*\(\s*\)\s*\.\s*toInt"
                       r"\s*\(\s*\)\s*:\s*0\b)")
CHOSEN_ID_HOME = os.path.join("src", "common", "WindowHelpers.cpp")


class Read:
    def __init__(self, path, line, name, text):
        self.path = path
        self.line = line
        self.name = name
        self.text = text


def find_reads(root, files):
    codes = {}
    members = set()
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            raw = f.read()
        codes[path] = (raw.split("\n"), strip_preprocessor(strip_code(raw)))
        if path.endswith((".h", ".hpp")):
            members |= member_names(codes[path][1])
    reads, chosen = [], []
    for path in files:
        lines, code = codes[path]
        if path != CHOSEN_ID_HOME:
            for m in CHOSEN_ID.finditer(code):
                line = code.count("\n", 0, m.start()) + 1
                chosen.append(Read(path, line, m.group(1), lines[line - 1].strip()))
        captions, others = local_names(code)
        for m in READ.finditer(code):
            if is_caption(m.group(1), members, captions, others):
                line = code.count("\n", 0, m.start(1)) + 1
                reads.append(Read(path, line, m.group(1), lines[line - 1].strip()))
    return reads, chosen


def read_allow(path):
    """file -> how many caption reads it may keep."""
    allowed = {}
    for number, words in list_lines(path):
        if words[0] == "reads" and len(words) == 3 and words[2].isdigit():
            allowed[words[1]] = int(words[2])
        else:
            sys.exit(f"{path}:{number}: expected 'reads FILE COUNT'")
    return allowed


def main():
    parser = check_arguments(__doc__, DEFAULT_ALLOW, "the files allowed their reads, with their figures",
                             "exit 1 on a read the list does not allow")
    parser.add_argument("--lines", action="store_true", help="print every read, not only the figures per file")
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    reads, chosen = find_reads(root, source_files(root))
    by_file = defaultdict(list)
    for r in reads:
        by_file[r.path].append(r)
    allowed = read_allow(args.allow) if os.path.exists(args.allow) else {}

    print(f"Labels' and buttons' texts read back as state: {len(reads)} in {len(by_file)} files")
    for path in sorted(by_file, key=lambda p: (-len(by_file[p]), p)):
        print(f"  {len(by_file[path]):5}  {path}")
        if args.lines:
            for r in by_file[path]:
                print(f"           {r.line}: {r.text}")
    print(f"Chosen combo ids written out in place of ChosenItemId: {len(chosen)}")
    for r in chosen:
        print(f"  {r.path}:{r.line}: {r.text}")
    if not args.check:
        return 0

    faults, notes = [], []
    for r in chosen:
        faults.append(f"{r.path}:{r.line}: the chosen row's id of {r.name} is written out; call ChosenItemId")
    for path, found in sorted(by_file.items()):
        limit = allowed.get(path, 0)
        if len(found) > limit:
            first = found[limit] if limit < len(found) else found[-1]
            faults.append(f"{path}:{first.line}: reads the text of {first.name} as a value ({len(found)} such reads, "
                          f"{limit} allowed); keep the value as a member, write the caption from it and read the "
                          "member")
    for path, limit in sorted(allowed.items()):
        count = len(by_file.get(path, []))
        if count < limit:
            notes.append(f"{path}: reads {count} captions, {limit} allowed: lower its figure in {args.allow}")
    print("")
    for n in notes:
        print("  note: " + n)
    return check_result(faults)


if __name__ == "__main__":
    sys.exit(main())
