#!/usr/bin/env python3
"""Figures of the code base that say how easily a reader holds it.

Prints, for src/:
  - methods and widget members of every class declared in a header (a widget member is a pointer
    to a Qt widget type or to a widget class of our own); a hand-over, a method whose definition
    is one call on a part the class holds (`m_part->name(...)`), is counted apart and not
    against the limit,
  - the mutable globals: namespace-scope `inline` or `extern` variables that are not const. The
    program's state is kept in a few objects with one owner each (the session, the options, the open
    database: the `object` lines of the allow list); a name that is a reference bound to a member of
    one of them (`inline QString& gConciergeName = gSession.conciergeName;`) is that object's, and
    the figure is of the mutable globals outside the objects,
  - the box calls per library: calls into the prompt layer (the functions of namespace Prompt
    that show something to the user), counted per library of the CMake lists,
  - the classes over the limits (more than 80 methods or 60 widget members).

With --check it exits 1 when a mutable global outside the objects is not in the allow list or has
no comment saying why it is a global, when a listed object is not declared, when a class over the limits is not in the ceiling list, or when a listed
class has grown past its recorded ceiling. Both lists are in codefigures.allow beside this file.

Standard library only: it runs wherever python3 does, with no build.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

METHOD_LIMIT = 80
WIDGET_LIMIT = 60

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ROOT = os.path.dirname(HERE)
DEFAULT_ALLOW = os.path.join(HERE, "codefigures.allow")

# Qt classes that are objects but not widgets: a pointer to one of them is no widget member.
QT_NON_WIDGETS = {
    "QObject", "QTimer", "QThread", "QAction", "QActionGroup", "QButtonGroup", "QSettings", "QProcess",
    "QCompleter", "QMovie", "QShortcut", "QValidator", "QIntValidator", "QDoubleValidator",
    "QRegularExpressionValidator", "QFileSystemWatcher", "QSystemTrayIcon", "QTranslator", "QEventLoop",
    "QClipboard", "QPrinter", "QPainter", "QTextDocument", "QSyntaxHighlighter", "QItemSelectionModel",
    "QGraphicsScene", "QUndoStack", "QLayout", "QBoxLayout", "QHBoxLayout", "QVBoxLayout", "QGridLayout",
    "QFormLayout", "QStackedLayout", "QSpacerItem", "QLayoutItem", "QStyle", "QScreen", "QWindow",
    "QFile", "QIODevice", "QBuffer", "QTcpSocket", "QLocalSocket", "QLocalServer", "QTemporaryFile",
    "QSqlDatabase", "QSqlQuery", "QSqlDriver", "QMimeData", "QTextCursor", "QFont", "QIcon", "QPixmap",
    "QImage", "QMenuBar",
}
QT_NON_WIDGET_SUFFIXES = ("Model", "Delegate", "Manager", "Reply", "Animation", "Validator", "Socket", "Server")

PROMPT_HEADER = os.path.join("src", "platform", "Prompt.h")
# Functions of namespace Prompt that set or read the layer rather than show a box.
PROMPT_NON_BOXES = {"defaultAnswer", "firstButton", "setHandler", "handler", "applicationTitle",
                    "setApplicationTitle"}


# ---------------------------------------------------------------------------------------------
# Reading C++ text


def strip_code(text):
    """The text with comments and string or character literals blanked, lines kept in place."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif c == "/" and i + 1 < n and text[i + 1] == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            k = text.find("(", i + 2)
            delim = text[i + 2:k]
            j = text.find(")" + delim + '"', k)
            j = n if j < 0 else j + len(delim) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c in "\"'":
            # a digit separator (1'000, 0xFF'FF), not a character literal with a prefix (u'/')
            if c == "'" and re.search(r"\b(?:0[xXbB][0-9a-fA-F']*|[0-9][0-9a-fA-F']*)$", text[max(0, i - 40):i]):
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * max(0, j - i - 2) + c)
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


QT_MACROS = re.compile(r"\bQ_(OBJECT|GADGET|NAMESPACE)\b|\bQ_(PROPERTY|ENUM|ENUMS|FLAG|FLAGS|INTERFACES|CLASSINFO|"
                       r"DISABLE_COPY\w*|DECLARE_\w+)\s*\([^()]*(\([^()]*\)[^()]*)*\)")


def strip_preprocessor(code):
    code = QT_MACROS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), code)
    lines = code.split("\n")
    result = []
    continued = False
    for line in lines:
        if continued or line.lstrip().startswith("#"):
            continued = line.rstrip().endswith("\\")
            result.append("")
        else:
            result.append(line)
    return "\n".join(result)


def drop_templates(text):
    """Removes <...> argument lists so that commas and parentheses inside them do not count."""
    previous = None
    while previous != text:
        previous = text
        text = re.sub(r"<[^<>;{}]*>", "", text)
    return text


class Statement:
    def __init__(self, text, line, end_line):
        self.text = text
        self.line = line
        self.end_line = end_line


def scan(code):
    """Walks the stripped code and yields (scope, statement) for every statement or block head.

    scope is the list of open blocks, each ('namespace'|'class'|'other', name)."""
    stack = []
    start = 0
    line = 1
    start_line = 1
    i = 0
    n = len(code)
    pieces = []

    def head(i_end):
        return code[start:i_end]

    while i < n:
        c = code[i]
        if c == "\n":
            line += 1
        elif c == ";":
            text = head(i)
            if text.strip():
                pieces.append((list(stack), Statement(text, start_line, line), ";"))
            start = i + 1
            start_line = line
        elif c == "{":
            text = head(i)
            kind = block_kind(text, stack)
            if kind[0] == "init":
                # a brace initializer of a variable: skip to its end and go on with the statement
                depth = 0
                while i < n:
                    if code[i] == "{":
                        depth += 1
                    elif code[i] == "}":
                        depth -= 1
                        if depth == 0:
                            break
                    elif code[i] == "\n":
                        line += 1
                    i += 1
            else:
                pieces.append((list(stack), Statement(text, start_line, line), "{"))
                stack.append(kind)
                start = i + 1
                start_line = line
        elif c == "}":
            if stack:
                stack.pop()
            start = i + 1
            start_line = line
        elif c == ":" and stack and stack[-1][0] == "class":
            # access labels end a statement head inside a class: "public slots:"
            text = head(i)
            if re.fullmatch(r"\s*(public|protected|private|signals|Q_SIGNALS)(\s+(slots|Q_SLOTS))?\s*", text) \
                    or re.fullmatch(r"\s*(slots|Q_SLOTS)\s*", text):
                start = i + 1
                start_line = line
        if start == i + 1 and c in ";{}:" and start_line == line:
            # the statement starts after blank space: note the line it really starts on
            pass
        i += 1
    return pieces


def first_line(statement):
    offset = len(statement.text) - len(statement.text.lstrip())
    return statement.line + statement.text[:offset].count("\n")


CLASS_HEAD = re.compile(r"^\s*(?:template\s*<.*>\s*)?(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(?:\w+_EXPORT\s+)?(\w+)"
                        r"(\s*final)?\s*(?::(.*))?$", re.S)


def block_kind(text, stack):
    flat = " ".join(text.split())
    if re.match(r"^(inline\s+)?namespace\b", flat) or re.match(r'^extern\s+""', flat):
        return ("namespace", flat)
    in_code = any(k[0] == "other" for k in stack)
    if not in_code:
        m = CLASS_HEAD.match(flat)
        if m and "(" not in flat.split(":")[0]:
            return ("class", m.group(2), m.group(4) or "")
        if re.match(r"^(enum)\b", flat):
            return ("other", "enum")
        # "Type name{...}" or "Type name = {...}" at namespace or class scope: an initializer
        bare = drop_templates(flat)
        if bare.endswith("=") or (re.search(r"[\w>\]*&]\s*\w+$", bare) and "(" not in bare
                                  and not re.search(r"\b(enum|class|struct|union|namespace|extern)\b", bare)):
            return ("init", "")
    return ("other", flat[:40])


# ---------------------------------------------------------------------------------------------
# Globals


class Global:
    def __init__(self, name, path, line, declaration, commented):
        self.name = name
        self.path = path
        self.line = line
        self.declaration = declaration
        self.commented = commented

    def bound_object(self):
        """The object whose member this global is a reference to ("T& gX = gObject.member"), or None."""
        m = re.match(r"^(?:inline|extern)\s+(?:static\s+)?[\w:]+(?:<.*>)?\s*&\s*\w+\s*=\s*(\w+)\s*\.\s*\w+\s*$",
                     self.declaration)
        return m.group(1) if m else None


def global_name(text):
    flat = " ".join(text.split())
    if not re.match(r"^(inline|extern)\b", flat):
        return None
    if re.match(r'^extern\s+""', flat) or re.match(r"^inline\s+namespace\b", flat):
        return None
    bare = drop_templates(flat)
    bare = bare.split("=", 1)[0].strip()
    if "(" in bare:
        # a function, or a function pointer; a variable of std::function type lost its <...> above
        return None
    if re.search(r"\b(const|constexpr|consteval|using|typedef|class|struct|enum|union|template)\b", bare):
        return None
    m = re.search(r"(\w+)\s*(\[[^\]]*\])?\s*$", bare)
    return m.group(1) if m else None


def has_why_comment(lines, index, name):
    """True when line 'index' (0-based) carries a comment, or the group of declarations without a
    blank line between them that holds it is headed by a comment."""
    if "//" in lines[index] or "/*" in lines[index]:
        return True
    i = index - 1
    while i >= 0:
        s = lines[i].strip()
        if not s:
            return False
        if s.startswith("//") or s.endswith("*/") or s.startswith("*"):
            return True
        i -= 1
    return False


def find_globals(root, files):
    found = []
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        raw_lines = text.split("\n")
        code = strip_preprocessor(strip_code(text))
        for scope, st, end in scan(code):
            if end != ";" or any(k[0] != "namespace" for k in scope):
                continue
            name = global_name(st.text)
            if name:
                line = first_line(st)
                found.append(Global(name, path, line, " ".join(st.text.split()),
                                    has_why_comment(raw_lines, line - 1, name)))
    return found


# ---------------------------------------------------------------------------------------------
# Classes


class ClassFigures:
    def __init__(self, name, path, line, bases):
        self.name = name
        self.path = path
        self.line = line
        self.bases = bases
        self.methods = 0
        self.handovers = 0
        self.method_names = []
        self.pointer_members = []  # type names of pointer members


def member_pointer_type(text):
    flat = " ".join(text.split())
    flat = re.sub(r"^(static|mutable|inline)\s+", "", flat)
    bare = re.sub(r"\{[^{}]*\}", "", flat).split("=", 1)[0].strip()
    m = re.match(r"^(?:QPointer\s*<\s*(\w+)\s*>|(\w+)\s*\*)\s*(\w+)\s*$", bare)
    if m:
        return m.group(1) or m.group(2)
    # several on a line: QLabel *a, *b;
    m = re.match(r"^(\w+)\s*\*\s*\w+(\s*,\s*\*\s*\w+)+$", bare)
    if m:
        return (m.group(1), bare.count("*"))
    return None


def is_method(text):
    flat = " ".join(text.split())
    if not flat or flat.startswith(("using ", "friend ", "typedef ", "static_assert")):
        return False
    if flat.startswith(("enum ", "class ", "struct ", "union ")):
        return False
    if re.search(r"\boperator\b", flat):
        return True
    bare = drop_templates(flat).split("=", 1)[0]
    return "(" in bare


def method_name(text):
    m = re.search(r"(~?\w+)\s*\(", drop_templates(" ".join(text.split())))
    return m.group(1) if m else None


# A definition outside its class whose body is one call on a part the class holds.
HANDOVER = re.compile(r"\b(\w+)::(\w+)\s*\([^;{}]*\)[^;{}]*\{\s*(?:return\s+)?m_\w+->\w+\s*\([^;{}]*\)\s*;\s*\}")


def find_handovers(root, files):
    """(class, method) -> how many of its definitions in the .cpp files are hand-overs."""
    found = defaultdict(int)
    for path in files:
        if not path.endswith(".cpp"):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            code = strip_preprocessor(strip_code(f.read()))
        for m in HANDOVER.finditer(code):
            found[(m.group(1), m.group(2))] += 1
    return found


def count_handovers(classes, handovers):
    left = dict(handovers)
    for c in classes:
        for name in c.method_names:
            if left.get((c.name, name), 0) > 0:
                left[(c.name, name)] -= 1
                c.handovers += 1
                c.methods -= 1


def find_classes(root, files):
    classes = []
    for path in files:
        if not path.endswith((".h", ".hpp")):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            code = strip_preprocessor(strip_code(f.read()))
        open_classes = {}
        for scope, st, end in scan(code):
            if end == "{" and scope is not None:
                kind = block_kind(st.text, scope)
                if kind[0] == "class":
                    depth = len(scope)
                    bases = re.findall(r"(?:public|protected|private)?\s*([\w:]+)", kind[2])
                    cf = ClassFigures(kind[1], path, first_line(st), [b.split("::")[-1] for b in bases if b])
                    classes.append(cf)
                    open_classes[depth + 1] = cf
            depth = len(scope)
            if not scope or scope[-1][0] != "class":
                if end == "{" and scope and scope[-1][0] == "class":
                    pass
                continue
            owner = open_classes.get(depth)
            if owner is None:
                continue
            if end == "{":
                kind = block_kind(st.text, scope)
                if kind[0] == "other" and is_method(st.text):
                    owner.methods += 1  # defined in the class
                continue
            if is_method(st.text):
                owner.methods += 1
                owner.method_names.append(method_name(st.text))
                continue
            pointer = member_pointer_type(st.text)
            if isinstance(pointer, tuple):
                owner.pointer_members.extend([pointer[0]] * pointer[1])
            elif pointer:
                owner.pointer_members.append(pointer)
    return classes


def widget_types(classes):
    """Our classes that are widgets: those derived, directly or not, from a Qt widget class."""
    by_name = defaultdict(list)
    for c in classes:
        by_name[c.name].append(c)
    ours = set()
    changed = True
    while changed:
        changed = False
        for c in classes:
            if c.name in ours:
                continue
            if any(is_qt_widget(b) or b in ours for b in c.bases):
                ours.add(c.name)
                changed = True
    return ours


def is_qt_widget(name):
    return (name.startswith("Q") and len(name) > 1 and name[1].isupper() and name not in QT_NON_WIDGETS
            and not name.endswith(QT_NON_WIDGET_SUFFIXES))


# ---------------------------------------------------------------------------------------------
# Box calls per library


def libraries(root):
    """Maps each source file (relative to root) to the library the CMake lists put it in."""
    owner = {}
    for folder, _, names in os.walk(os.path.join(root, "src")):
        if "CMakeLists.txt" not in names:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for m in re.finditer(r"\b(?:quorvel_add_area|quorvel_add_module|add_library|add_executable)\s*\(([^)]*)\)", text):
            words = m.group(1).split()
            if not words:
                continue
            name = words[0]
            for w in words[1:]:
                if re.search(r"\.(cpp|h|hpp)$", w):
                    rel = os.path.relpath(os.path.normpath(os.path.join(folder, w)), root)
                    owner.setdefault(rel, name)
    return owner


def prompt_entry_points(root):
    with open(os.path.join(root, PROMPT_HEADER), encoding="utf-8") as f:
        code = strip_preprocessor(strip_code(f.read()))
    names = set()
    for scope, st, end in scan(code):
        if end != ";" or not scope or scope[-1][0] != "namespace":
            continue
        m = re.search(r"(\w+)\s*\(", drop_templates(" ".join(st.text.split())))
        if m and m.group(1) not in PROMPT_NON_BOXES:
            names.add(m.group(1))
    return names


def box_calls(root, files, owner):
    entries = prompt_entry_points(root)
    call = re.compile(r"\bPrompt::(" + "|".join(sorted(entries)) + r")\s*\(")
    counts = defaultdict(int)
    for path in files:
        if path.startswith(os.path.join("src", "platform", "Prompt")) or "DesktopPrompt" in path:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            code = strip_code(f.read())
        hits = len(call.findall(code))
        if hits:
            counts[owner.get(path, "(no library)")] += hits
    return counts, entries


# ---------------------------------------------------------------------------------------------
# The allow and ceiling lists


def read_allow(path):
    """The allowed globals, the class ceilings and the objects (name: what it is) of the list."""
    allowed, ceilings, objects = set(), {}, {}
    for number, words in list_lines(path):
        if words[0] == "global" and len(words) == 2:
            allowed.add(words[1])
        elif words[0] == "ceiling" and len(words) == 4:
            ceilings[words[1]] = (int(words[2]), int(words[3]))
        elif words[0] == "object" and len(words) == 3:
            objects[words[1]] = words[2]
        else:
            sys.exit(f"{path}:{number}: expected 'global NAME', 'object NAME WHAT' or "
                     "'ceiling CLASS METHODS WIDGETS'")
    return allowed, ceilings, objects


def list_lines(path):
    """(line number, words) of each line of a list that holds more than a comment."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if words:
                yield number, words


def check_arguments(doc, default_allow, allow_help, check_help):
    """The command line of a source check: the checkout, its list, and --check."""
    parser = argparse.ArgumentParser(description=doc.split("\n")[0])
    parser.add_argument("--root", default=DEFAULT_ROOT, help="the checkout (default: the one holding this script)")
    parser.add_argument("--allow", default=default_allow, help=allow_help)
    parser.add_argument("--check", action="store_true", help=check_help)
    return parser


def object_names(objects):
    """'the session, options and database objects'"""
    words = list(objects.values())
    listed = words[0] if len(words) == 1 else ", ".join(words[:-1]) + " and " + words[-1]
    return f"the {listed} object" + ("s" if len(words) > 1 else "")


# ---------------------------------------------------------------------------------------------


def source_files(root):
    files = []
    for folder, dirs, names in os.walk(os.path.join(root, "src")):
        dirs.sort()
        for name in sorted(names):
            if name.endswith((".h", ".hpp", ".cpp")):
                files.append(os.path.relpath(os.path.join(folder, name), root))
    return files


def main():
    parser = check_arguments(__doc__, DEFAULT_ALLOW, "the allow and ceiling lists",
                             "exit 1 on a global or class the lists do not allow")
    parser.add_argument("--classes", type=int, default=40, help="how many of the largest classes to list (0: all)")
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    files = source_files(root)
    classes = find_classes(root, files)
    count_handovers(classes, find_handovers(root, files))
    ours = widget_types(classes)
    for c in classes:
        c.widgets = sum(1 for t in c.pointer_members if is_qt_widget(t) or t in ours)
    found = find_globals(root, files)
    counts, entries = box_calls(root, files, libraries(root))
    allowed, ceilings, objects = read_allow(args.allow)
    owners = [g for g in found if g.name in objects]
    bound = defaultdict(list)
    globals_ = []
    for g in found:
        if g.name in objects:
            continue
        if g.bound_object() in objects:
            bound[g.bound_object()].append(g)
        else:
            globals_.append(g)

    out = []
    ranked = sorted(classes, key=lambda c: (-c.methods, -c.widgets, c.name))
    shown = ranked if args.classes == 0 else ranked[:args.classes]
    out.append(f"Classes: {len(classes)} in headers; the {len(shown)} with most methods")
    out.append(f"  {'methods':>7} {'widgets':>7} {'hand-overs':>10}  class")
    for c in shown:
        out.append(f"  {c.methods:7} {c.widgets:7} {c.handovers:10}  {c.name} ({c.path}:{c.line})")
    over = [c for c in ranked if c.methods > METHOD_LIMIT or c.widgets > WIDGET_LIMIT]
    out.append("")
    out.append(f"Classes over {METHOD_LIMIT} methods or {WIDGET_LIMIT} widget members: {len(over)}")
    for c in over:
        out.append(f"  {c.methods:7} {c.widgets:7}  {c.name}")
    out.append("")
    out.append(f"Objects holding the program's state: {len(owners)}, with {sum(map(len, bound.values()))} names "
               "bound to their members")
    for g in sorted(owners, key=lambda g: (g.path, g.line)):
        out.append(f"  {g.name} ({objects[g.name]}, {len(bound[g.name])} names)  {g.path}:{g.line}")
    out.append("")
    outside = f" outside {object_names(objects)}" if objects else ""
    out.append(f"Mutable globals{outside}: {len(globals_)}")
    for g in sorted(globals_, key=lambda g: (g.path, g.line)):
        mark = "" if g.commented else "   (no comment)"
        out.append(f"  {g.name}  {g.path}:{g.line}{mark}")
    out.append("")
    total = sum(counts.values())
    out.append(f"Box calls (Prompt::{', '.join(sorted(entries))}): {total}")
    for lib, n in sorted(counts.items(), key=lambda kv: (-kv[1], kv[0])):
        out.append(f"  {n:5}  {lib}")
    print("\n".join(out))

    if not args.check:
        return 0
    faults = []
    declared = {g.name for g in owners}
    for name in objects:
        if name not in declared:
            faults.append(f"{args.allow}: object {name} is not declared under src/")
    for g in globals_:
        where = f"{g.path}:{g.line}"
        if g.name not in allowed:
            faults.append(f"{where}: mutable global {g.name} is not in the allow list; pass the value as an "
                          "argument, keep it in the object that owns it, or list it with a comment saying why")
        elif not g.commented:
            faults.append(f"{where}: mutable global {g.name} has no comment saying why it is a global")
    for c in over:
        ceiling = ceilings.get(c.name)
        if ceiling is None:
            faults.append(f"{c.path}:{c.line}: class {c.name} has {c.methods} methods and {c.widgets} widget "
                          f"members, over {METHOD_LIMIT} or {WIDGET_LIMIT}, and no ceiling")
        elif c.methods > ceiling[0] or c.widgets > ceiling[1]:
            faults.append(f"{c.path}:{c.line}: class {c.name} has {c.methods} methods and {c.widgets} widget "
                          f"members, over its ceiling of {ceiling[0]} and {ceiling[1]}")
    print("")
    return check_result(faults)


def check_result(faults):
    """Prints the faults of a check, or that it passed; the exit status of the check."""
    if faults:
        print(f"Check: {len(faults)} faults")
        for f in faults:
            print("  " + f)
        return 1
    print("Check: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
