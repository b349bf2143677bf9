#!/usr/bin/env python3
"""Boxes that could be shown while a transaction is open, found in the source of src/.

A box that waits for the desk's answer while a transaction is open holds the database's write lock,
and every other workstation's saves and starts, for as long as the desk looks at it. The prompt layer
fails a test that shows one (Prompt::misplacedWhy); this scan finds the spots no test reaches.

Definition. In the body of every function defined under src/ (a lambda is part of the body it is
written in, but for a named one: see below), a finding is a box reached while a transaction is open:

  - a transaction is open
      * from the declaration of a local Transaction, ChangeSteps or LockedChange (the reservations'
        locked change), or of a std::unique_ptr/std::optional of one or a std::make_unique one, to
        the end of its block;
      * from `db.transaction()` on a connection to the end of its block, and from a statement of
        its own text ("BEGIN ...", or a constant kBegin...) to the end of its block;
      * in the whole body of a function or lambda that takes a Transaction&, ChangeSteps& or
        LockedChange& (it works inside its caller's transaction), and of a method of a class that
        holds one as a member;
    and it is closed, from there to the end of the block holding the call, by `NAME.rollback()`,
    by `NAME.commit(...)` when the commit is surely run (nothing before it in its statement or
    condition is a `&&`, `||` or `?`; a function handed NAME that commits it counts as its commit),
    by `NAME.refuse(...)` or `NAME.reset()` (a BEGIN by a line holding "COMMIT", "ROLLBACK",
    "END" or a constant kEnd/kCommit/kRollback...); for a ChangeSteps by a commit anywhere (a failed step
    rolls the change back), for a LockedChange only by its rollback (its commit after a failed
    step leaves it open). A statement controlled by `if (!NAME.isActive())`, `if (NAME.failed())`,
    `if (!NAME.begun(...))` or `if (!NAME)` runs with NAME not open, and past
    `if (... || !NAME.commit()) return ...;` or `if (!NAME.failed()) return ...;` NAME has ended.
    A `const ChangeSteps&` is the outcome of a change that has ended. A named lambda of the body
    (auto fail = [&] {...}) is judged where it is called, and one that rolls NAME back before its
    box shows none under NAME.
  - a box is a call of the prompt layer that waits for an answer: Prompt::msgBox, inputBox,
    chooseFile, showModal and the errorBox* layouts (the wait and progress boxes, beginWait and
    beginProgress, ask nothing and the prompt layer lets them show in a transaction), or a call of a
    function that shows one itself or through further calls, followed as deep as they go (--depth
    limits it). A function that
    asks Transaction::openOnThisThread() keeps its box for when none is open and shows none here.
  - calls are followed by name: a plain call to a function of the same file, else of the same
    library (one not local to another file), else of a class the caller belongs to, else to the one
    function of that name in src/; `A::name(` to the definitions whose name ends so;
    `object.name(` or `object->name(` to the method of the object's declared type, else to the one
    class with a method of that name. A call to a function that takes the transaction
    (Transaction&, ChangeSteps&, LockedChange&) is not a finding where it is made: that function's
    own body is scanned as running in the transaction. Nor is a call of the transaction's own
    methods (its commit tells what waited for the end of the thread's last transaction, after it).

The findings not mended are listed in transactionboxes.allow beside this script, one a line with its
reason: `allow FILE FUNCTION CALLED  # reason`. With --check the scan exits 1 on a finding not in the
list, or on a line of the list that no longer matches a finding.

Standard library only: it runs wherever python3 does, with no build.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

# Nothing compiled is left in the checkout.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from codefigures import libraries, source_files, strip_code, strip_preprocessor  # noqa: E402

DEFAULT_ROOT = os.path.dirname(HERE)
DEFAULT_ALLOW = os.path.join(HERE, "transactionboxes.allow")

BOXES = {"msgBox", "inputBox", "chooseFile", "showModal", "errorBoxOccurredAt", "errorBoxProcedure",
         "errorBoxInProcedure"}
TRANSACTION_TYPES = ("Transaction", "ChangeSteps", "LockedChange")
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "static_cast", "dynamic_cast",
            "reinterpret_cast", "const_cast", "decltype", "alignof", "noexcept", "new", "delete", "throw",
            "co_return", "typeid", "static_assert", "defined", "Q_ASSERT", "Q_ASSERT_X", "Q_UNUSED", "emit"}
CONTROL_HEADS = re.compile(r"^\s*(if|for|while|switch|catch|do|else|try)\b")
PROMPT_FILES = (os.path.join("src", "platform", "Prompt"), "DesktopPrompt")


# ---------------------------------------------------------------------------------------------
# Functions


class Function:
    def __init__(self, path, name, qualname, cls, local, params, start, end, line):
        self.path = path
        self.name = name          # simple name
        self.qualname = qualname  # with its namespaces and class
        self.cls = cls            # the class it is a method of, or ''
        self.local = local        # in an anonymous namespace or static: only its file calls it
        self.params = params
        self.start = start        # offset of the body's opening brace in the file's code
        self.end = end            # offset of its closing brace
        self.line = line
        self.library = ""
        self.level = None         # 1: shows a box itself; n: through n-1 calls
        self.via = None           # the call it shows its box through
        self.takes_transaction = bool(re.search(r"\b(%s)\s*&" % "|".join(TRANSACTION_TYPES), params))


def matching(code, i, opening, closing):
    """Offset of the bracket closing the one at i."""
    depth = 0
    n = len(code)
    while i < n:
        c = code[i]
        if c == opening:
            depth += 1
        elif c == closing:
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return n - 1


def parameter_list(head):
    """(name before the list, the parameters) of a function head, or None."""
    flat = head
    # the last top-level (...) before any trailing qualifiers, init list or arrow
    depth = 0
    first_open = None
    for k, c in enumerate(flat):
        if c == "(":
            if depth == 0 and first_open is None:
                before = flat[:k].rstrip()
                if re.search(r"(operator\s*\S+|~?\w+)$", before):
                    first_open = k
            depth += 1
        elif c == ")":
            depth -= 1
    if first_open is None:
        return None
    close = matching(flat, first_open, "(", ")")
    before = flat[:first_open].rstrip()
    m = re.search(r"((?:\w+\s*::\s*)*(?:operator\s*\S+|~?\w+))$", before)
    if not m:
        return None
    return re.sub(r"\s+", "", m.group(1)), flat[first_open + 1:close], flat[close + 1:]


def find_functions(path, code):
    """The functions defined in a file's stripped code."""
    functions = []
    stack = []  # ('ns', name, anonymous) | ('class', name)
    head_start = 0
    i = 0
    n = len(code)
    while i < n:
        c = code[i]
        if c in ";":
            head_start = i + 1
        elif c == "}":
            if stack:
                stack.pop()
            head_start = i + 1
        elif c == "{":
            head = code[head_start:i]
            flat = " ".join(head.split())
            m_ns = re.match(r"^(?:inline\s+)?namespace\b\s*([\w:]*)", flat)
            if m_ns or re.match(r'^extern\s+"', flat):
                stack.append(("ns", m_ns.group(1) if m_ns else "", bool(m_ns) and not m_ns.group(1)))
                head_start = i + 1
            elif re.match(r"^(?:template\s*<.*>\s*)?(class|struct|union)\s+(?:\w+_EXPORT\s+)?(\w+)[^(]*$", flat):
                name = re.match(r"^(?:template\s*<.*>\s*)?(?:class|struct|union)\s+(?:\w+_EXPORT\s+)?(\w+)",
                                flat).group(1)
                stack.append(("class", name))
                head_start = i + 1
            else:
                parsed = parameter_list(flat) if "(" in flat and not CONTROL_HEADS.match(flat) else None
                init_brace = parsed and re.search(r"(?<!:):(?!:).*[\w>]\s*$", parsed[2])
                if parsed and not init_brace and "=" not in flat.split("(")[0]:
                    end = matching(code, i, "{", "}")
                    name, params, _ = parsed
                    parts = name.split("::")
                    scope_classes = [s[1] for s in stack if s[0] == "class"]
                    namespaces = [s[1] for s in stack if s[0] == "ns" and s[1]]
                    cls = parts[-2] if len(parts) > 1 else (scope_classes[-1] if scope_classes else "")
                    local = any(s[0] == "ns" and s[2] for s in stack) or bool(re.match(r"^static\b", flat))
                    qualname = "::".join(namespaces + scope_classes + parts)
                    functions.append(Function(path, parts[-1], qualname, cls, local and not cls, params, i, end,
                                              code.count("\n", 0, i) + 1))
                    i = end
                    head_start = i + 1
                elif init_brace:
                    i = matching(code, i, "{", "}")  # a member's brace initializer: the head goes on
                else:
                    # an enum, an initializer or a lambda outside a function: skip it whole
                    i = matching(code, i, "{", "}")
                    head_start = i + 1
        i += 1
    return functions


# ---------------------------------------------------------------------------------------------
# Calls


CALL = re.compile(r"(?<![\w:])(?:(\w+)\s*(?:\.|->)\s*)?((?:\w+\s*::\s*)*)(~?\w+)\s*\(")


def calls_in(code, start, end):
    """(offset, object, qualifier, name) of every call between start and end; the object is '?' for
    a method called on an expression."""
    for m in CALL.finditer(code, start, end):
        obj, name = m.group(1), m.group(3)
        qualifier = re.sub(r"\s+", "", m.group(2) or "").rstrip(":")
        if name in KEYWORDS and not obj and not qualifier:
            continue
        if obj in KEYWORDS:
            obj = None
        if not obj and re.search(r"(\.|->)\s*$", code[max(0, m.start() - 3):m.start()]):
            obj = "?"
        yield m.start(3), obj, qualifier, name


def declared_type(code, function, variable, members):
    """The type a variable is declared with in the function's parameters or body, or as a member of
    the function's class."""
    text = function.params + "\n" + code[function.start:function.end]
    m = re.search(r"\b(\w+)\s*(?:<[^<>;()]*>)?\s*[&*]?\s*\b" + re.escape(variable) + r"\s*[({;=,)\[]", text)
    if m and m.group(1) not in ("const", "auto", "return", "static", "else"):
        return m.group(1)
    return members.get(function.cls, {}).get(variable)


MEMBER = re.compile(r"^\s*(?:mutable\s+|static\s+)?(?:const\s+)?((?:\w+::)*\w+)\s*(<[^;]*>)?\s*[*&]?\s*(\w+)\s*"
                    r"(?:=[^;]*|\{[^;]*\})?$", re.S)


def find_members(code, members):
    """Adds the data members of the classes a file's code declares: class -> {member: type}; a smart
    pointer or optional of a type counts as the type."""
    for m in re.finditer(r"\b(?:class|struct)\s+(?:\w+_EXPORT\s+)?(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{", code):
        start = m.end() - 1
        end = matching(code, start, "{", "}")
        k = start + 1
        piece = k
        while k < end:
            c = code[k]
            if c == "{":
                k = matching(code, k, "{", "}")
                piece = k + 1
            elif c == ";":
                text = re.sub(r"^\s*(?:public|protected|private)\s*:", "", code[piece:k])
                d = MEMBER.match(text)
                if d and "(" not in text and d.group(1) not in ("using", "friend", "return", "typedef"):
                    kind = d.group(1).split("::")[-1]
                    inner = re.match(r"<\s*(?:\w+::)*(\w+)\s*>", d.group(2) or "")
                    if kind in ("unique_ptr", "optional", "shared_ptr", "QPointer", "QScopedPointer") and inner:
                        kind = inner.group(1)
                    members.setdefault(m.group(1), {})[d.group(3)] = kind
                piece = k + 1
            elif c == ":" and re.fullmatch(r"\s*(public|protected|private|signals)(\s+slots)?\s*", code[piece:k]):
                piece = k + 1
            k += 1


class Index:
    def __init__(self, functions, members):
        self.members = members
        self.by_name = defaultdict(list)
        for f in functions:
            self.by_name[f.name].append(f)

    def resolve(self, code, caller, obj, qualifier, name):
        """The definitions a call may reach (see the definition at the top)."""
        candidates = self.by_name.get(name, [])
        if not candidates:
            return []
        if qualifier:
            return [f for f in candidates if f.qualname.endswith(qualifier + "::" + name)
                    or f.cls == qualifier.split("::")[-1]]
        if obj:
            if obj == "this":
                return [f for f in candidates if f.cls == caller.cls]
            kind = declared_type(code, caller, obj, self.members) if obj != "?" else None
            if kind:
                return [f for f in candidates if f.cls == kind]
            classes = {f.cls for f in candidates if f.cls}
            return [f for f in candidates if f.cls] if len(classes) == 1 else []
        for pick in (lambda f: f.path == caller.path and (not f.cls or f.cls == caller.cls),
                     lambda f: f.library == caller.library and not f.local and not f.cls,
                     lambda f: caller.cls and f.cls == caller.cls):
            found = [f for f in candidates if pick(f)]
            if found:
                return found
        free = [f for f in candidates if not f.cls and not f.local]
        return free if len(free) == 1 else []


# ---------------------------------------------------------------------------------------------
# Open transactions in a body


def block_end(blocks, pos, default):
    """The end of the innermost block holding pos."""
    best = None
    for s, e in blocks:
        if s < pos < e and (best is None or s > best[0]):
            best = (s, e)
    return best[1] if best else default


def surely_run(code, pos, floor):
    """True when nothing before pos in its statement or condition is a && || or ?."""
    depth = 0
    k = pos - 1
    while k > floor:
        c = code[k]
        if c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                pass  # the call or condition holding it: go on to its start
            else:
                depth -= 1
        elif c in ";{}" and depth <= 0:
            break
        k -= 1
    text = code[k + 1:pos]
    return not re.search(r"&&|\|\||\?", text)


def controlled(code, pos, end):
    """The extent (start, end) of the statement an if's condition ending at pos controls."""
    k = pos
    while k < end and code[k].isspace():
        k += 1
    if k < end and code[k] == "{":
        return k, matching(code, k, "{", "}")
    depth = 0
    j = k
    while j < end:
        if code[j] in "({":
            depth += 1
        elif code[j] in ")}":
            depth -= 1
        elif code[j] == ";" and depth == 0:
            break
        j += 1
    return k, j


class Open:
    """A transaction open over [start, end) of the code, less its closed stretches."""

    def __init__(self, name, kind, start, end, line):
        self.name = name
        self.kind = kind
        self.start = start
        self.end = end
        self.line = line
        self.closed = []

    def holds(self, pos):
        return self.start <= pos < self.end and not any(s <= pos < e for s, e in self.closed)


def _nth_line_start(code, start, lines):
    """The offset of the line 'lines' lines below the one holding start."""
    pos = start
    for _ in range(lines):
        pos = code.index("\n", pos) + 1
    return pos


def top_level_operands(condition, operator):
    """The operands of a condition's top-level chain of 'operator' (|| or &&)."""
    parts, depth, last, k = [], 0, 0, 0
    while k < len(condition):
        c = condition[k]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and condition.startswith(operator, k):
            parts.append(condition[last:k])
            last = k + len(operator)
            k += 1
        k += 1
    return [p.strip() for p in parts + [condition[last:]]]


def exits(code, extent):
    """True when the statement over extent ends in a return, break, continue or throw."""
    text = code[extent[0]:extent[1] + 1].strip()
    if text.startswith("{"):
        text = text[1:-1].strip()
        statements = [s for s in re.split(r";", text) if s.strip()]
        if not statements:
            return False
        text = statements[-1].strip()
    return bool(re.match(r"^(return|break|continue|throw|goto)\b", text))


def transactions(code, function, members, committers=frozenset(), raw_lines=None):
    """The transactions open in the function's body. 'committers' names the functions that commit
    the transaction they are handed."""
    start, end = function.start, function.end
    body = code[start:end + 1]
    blocks = []
    stack = []
    for k, c in enumerate(body):
        if c == "{":
            stack.append(k + start)
        elif c == "}" and stack:
            blocks.append((stack.pop(), k + start))
    line_of = lambda pos: code.count("\n", 0, pos) + 1  # noqa: E731
    opened = []
    types = "|".join(TRANSACTION_TYPES)
    for member, kind in members.get(function.cls, {}).items():
        if kind in TRANSACTION_TYPES:
            opened.append(Open(member, "member", start, end, function.line))
    if function.takes_transaction:
        # a const ChangeSteps is the outcome of a change: its error is that of a step that ended it
        for m in re.finditer(r"(?<!const )\b(?:%s)\s*&\s*(\w+)" % types, function.params):
            opened.append(Open(m.group(1), "parameter", start, end, function.line))
    for m in re.finditer(r"\[[^\[\]]*\]\s*\(([^()]*)\)[^{;]*\{", body):
        for p in re.finditer(r"\b(?:%s)\s*&\s*(\w+)" % types, m.group(1)):
            s = start + m.end() - 1
            opened.append(Open(p.group(1), "parameter", s, matching(code, s, "{", "}"), line_of(s)))
    local = re.compile(r"(?<![\w:<&*])(?:(%s)|std::(?:unique_ptr|optional)\s*<\s*(?:%s)\s*>)\s+(\w+)\s*[({;]" % (
        types, types))
    for m in local.finditer(code, start, end):
        pos = m.start()
        opened.append(Open(m.group(2), m.group(1) or "Transaction", pos, block_end(blocks, pos, end), line_of(pos)))
    made = re.compile(r"\bauto\s+(\w+)\s*=\s*std::make_(?:unique|shared)\s*<\s*(%s)\s*>" % types)
    for m in made.finditer(code, start, end):
        pos = m.start()
        opened.append(Open(m.group(1), m.group(2), pos, block_end(blocks, pos, end), line_of(pos)))
    # A transaction begun by a statement of its own text ("BEGIN ...", or a constant kBegin...), to
    # the statement that ends it ("COMMIT", "ROLLBACK", "END", or a constant kEnd/kCommit/kRollback...),
    # read line by line in the text as written.
    first, last = line_of(start), line_of(end)
    if raw_lines and any(re.search(r'"BEGIN\b|\bkBegin', raw_lines[n - 1]) for n in range(first, last + 1)):
        statement = None
        for number in range(first, last + 1):
            text = raw_lines[number - 1].split("//", 1)[0]
            pos = start if number == first else (_nth_line_start(code, start, number - first) + len(text) -
                                                 len(text.lstrip()))
            if re.search(r'"BEGIN\b|\bkBegin\w*', text) and statement is None:
                statement = Open("BEGIN", "statement", pos, block_end(blocks, pos, end), number)
                opened.append(statement)
            if statement and re.search(r'"(COMMIT|ROLLBACK|END)\b|\bk(End|Commit|Rollback)\w*', text):
                statement.closed.append((pos, block_end(blocks, pos, statement.end)))
    for m in re.finditer(r"\b(\w+)\s*\.\s*transaction\s*\(\s*\)", code[start:end]):
        pos = start + m.start()
        if m.group(1) in [o.name for o in opened]:
            continue
        opened.append(Open(m.group(1), "connection", pos, block_end(blocks, pos, end), line_of(pos)))
    for o in opened:
        name = re.escape(o.name)
        for m in re.finditer(r"\b%s\s*(?:\.|->)\s*(?:transaction\s*\(\s*\)\s*\.\s*)?(rollback|commit|refuse|reset)\s*\("
                             % name, code[o.start:o.end]):
            pos = o.start + m.start()
            if m.group(1) == "commit" and (o.kind == "LockedChange" or
                                           (o.kind != "ChangeSteps" and not surely_run(code, pos, o.start))):
                continue
            o.closed.append((pos, block_end(blocks, pos, o.end)))
        guard = re.compile(r"\bif\s*\(\s*(?:!\s*%s\s*(?:\.|->)\s*(?:isActive|begun)\s*\([^()]*\)"
                           r"|%s\s*\.\s*failed\s*\(\s*\)|!\s*%s)\s*\)" % (name, name, name))
        for m in guard.finditer(code, o.start, o.end):
            o.closed.append(controlled(code, m.end(), o.end))
        # A function handed the transaction that commits it ends it as its commit does.
        if committers:
            for m in re.finditer(r"(?<![\w.>:])(%s)\s*\(" % "|".join(sorted(committers)), code[o.start:o.end]):
                pos = o.start + m.start()
                if re.search(r"\b%s\b" % name, arguments(code, pos)) and surely_run(code, pos, o.start):
                    o.closed.append((pos, block_end(blocks, pos, o.end)))
        # if (... || !t.commit()) return ...; and if (!change.failed()) return ...; : past the
        # statement the transaction has ended.
        ender = r"!\s*(?:%s\s*(?:\.|->)\s*commit\s*\(.*\)|%s\s*\.\s*failed\s*\(\s*\)%s)$" % (
            name, name, "".join("|" + c + r"\s*\(.*\b" + name + r"\b.*\)" for c in sorted(committers)))
        for m in re.finditer(r"\bif\s*\(", code[o.start:o.end]):
            open_paren = o.start + m.end() - 1
            close = matching(code, open_paren, "(", ")")
            condition = " ".join(code[open_paren + 1:close].split())
            last = top_level_operands(condition, "||")[-1]
            if not re.match(ender, last):
                continue
            extent = controlled(code, close + 1, o.end)
            if exits(code, extent):
                o.closed.append((extent[1] + 1, block_end(blocks, open_paren, o.end)))
    return opened


# ---------------------------------------------------------------------------------------------


class Finding:
    def __init__(self, function, line, called, chain, transaction):
        self.function = function
        self.line = line
        self.called = called
        self.chain = chain
        self.transaction = transaction

    def key(self):
        return (self.function.path, self.function.qualname, self.called)

    def __str__(self):
        shows = "" if self.chain == [self.called] else " (shows a box: " + " -> ".join(self.chain) + ")"
        t = self.transaction
        kind = {"parameter": "its caller", "member": "a member"}.get(t.kind, t.kind)
        return (f"{self.function.path}:{self.line}: {self.function.qualname} calls {self.called}{shows} while "
                f"{t.name} ({kind}, line {t.line}) is open")


def direct_boxes(code, function):
    for pos, obj, qualifier, name in calls_in(code, function.start, function.end):
        if qualifier == "Prompt" and name in BOXES and not obj:
            yield pos, "Prompt::" + name


LAMBDA = re.compile(r"\b(?:auto|std::function\s*<[^;{}]*>)\s*&?\s*(\w+)\s*=\s*\[[^\[\]]*\]\s*(?:\(([^()]*)\))?"
                    r"[^{;=]*\{")


def named_lambdas(code, function):
    """The lambdas a function's body keeps in a name (auto fail = [&] { ... };), as functions of
    their own that only that body calls."""
    found = []
    for m in LAMBDA.finditer(code, function.start, function.end):
        start = m.end() - 1
        end = matching(code, start, "{", "}")
        found.append(Function(function.path, m.group(1), function.qualname + "::" + m.group(1), function.cls, True,
                              m.group(2) or "", start, end, code.count("\n", 0, start) + 1))
    return found


def arguments(code, pos):
    """The text of the argument list of the call whose name starts at pos."""
    k = code.index("(", pos)
    return code[k + 1:matching(code, k, "(", ")")]


def rolls_back_first(code, callee, name, boxes, calls):
    """True when a named lambda rolls back the transaction 'name' of its body, in its own block,
    before any box or call that shows one."""
    if not hasattr(callee, "outer"):
        return False
    first = min([pos for pos, _ in boxes[id(callee)]] +
                [pos for pos, targets in calls[id(callee)] if any(t.level is not None for t in targets)],
                default=callee.end)
    for m in re.finditer(r"\b%s\s*\.\s*rollback\s*\(" % re.escape(name), code[callee.start:first]):
        inner = code[callee.start + 1:callee.start + m.start()]
        if inner.count("{") == inner.count("}"):
            return True
    return False


def analyse(root, depth=0):
    files = [p for p in source_files(root) if not p.startswith(PROMPT_FILES)]
    owner = libraries(root)
    codes = {}
    raws = {}
    functions = []
    members = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            raw = f.read()
        raws[path] = raw.split("\n")
        codes[path] = strip_preprocessor(strip_code(raw))
        find_members(codes[path], members)
        for fn in find_functions(path, codes[path]):
            fn.library = owner.get(path, owner.get(re.sub(r"\.h$", ".cpp", path), path))
            functions.append(fn)
    index = Index(functions, members)

    lambdas = {}
    for fn in list(functions):
        lambdas[id(fn)] = named_lambdas(codes[fn.path], fn)
        for la in lambdas[id(fn)]:
            la.library = fn.library
            la.outer = fn
            functions.append(la)
    committers = set()
    for fn in functions:
        for m in re.finditer(r"\bTransaction\s*&\s*(\w+)", fn.params):
            if re.search(r"\b%s\s*\.\s*commit\s*\(" % m.group(1), codes[fn.path][fn.start:fn.end]):
                committers.add(fn.name)
    opened = {id(fn): transactions(codes[fn.path], fn, members, committers, raws[fn.path]) for fn in functions}

    def inner_spans(fn):
        own = lambdas.get(id(fn)) or lambdas.get(id(getattr(fn, "outer", None)), [])
        return [(la.start, la.end) for la in own if la is not fn and fn.start <= la.start and la.end <= fn.end]

    def outside(fn, pos):
        return not any(s <= pos <= e for s, e in inner_spans(fn))

    # Each function's box calls and resolved calls, its named lambdas' bodies left to the lambdas.
    boxes, calls = {}, {}
    for fn in functions:
        code = codes[fn.path]
        boxes[id(fn)] = [(pos, name) for pos, name in direct_boxes(code, fn) if outside(fn, pos)]
        local = {la.name: la for la in lambdas.get(id(getattr(fn, "outer", fn)), [])}
        names = [o.name for o in opened[id(fn)]]
        found = []
        for pos, obj, qualifier, name in calls_in(code, fn.start, fn.end):
            if not outside(fn, pos):
                continue
            if not obj and not qualifier and name in local and local[name] is not fn:
                targets = [local[name]]
            else:
                targets = index.resolve(code, fn, obj, qualifier, name)
            if len({t.takes_transaction for t in targets}) > 1:
                # overloads with and without the transaction: the one the arguments pick
                passes = any(re.search(r"\b%s\b" % re.escape(n), arguments(code, pos)) for n in names) or \
                    bool(re.search(r"\btransaction\b", arguments(code, pos)))
                targets = [t for t in targets if t.takes_transaction == passes]
            found.append((pos, targets))
        calls[id(fn)] = found

    # The functions that show a box: itself (level 1) or through level - 1 calls.
    for fn in functions:
        if "Transaction::openOnThisThread" in codes[fn.path][fn.start:fn.end]:
            calls[id(fn)] = []
            continue
        if boxes[id(fn)]:
            fn.level = 1
            fn.via = boxes[id(fn)][0][1]
    level = 1
    changed = True
    while changed and (depth == 0 or level < depth):
        level += 1
        changed = False
        for fn in functions:
            if fn.level is not None:
                continue
            for _, targets in calls[id(fn)]:
                shower = next((t for t in targets if t.level is not None and t.level < level and t is not fn), None)
                if shower:
                    fn.level = level
                    fn.via = shower
                    changed = True
                    break

    def chain(target):
        out = []
        while isinstance(target, Function):
            out.append(target.qualname)
            target = target.via
        return out + [target]

    findings = []
    for fn in functions:
        code = codes[fn.path]
        if not opened[id(fn)]:
            continue
        sites = [(pos, name, [name]) for pos, name in boxes[id(fn)]]
        # A call of a named lambda of this body that undoes the transaction before its box is none.
        for pos, targets in calls[id(fn)]:
            if any(t.takes_transaction or t.cls in TRANSACTION_TYPES for t in targets):
                continue
            shower = next((t for t in targets if t.level is not None and t is not fn), None)
            if shower:
                sites.append((pos, shower.qualname, chain(shower), shower))
        for pos, called, path, *shower in sorted(sites, key=lambda site: site[0]):
            t = next((o for o in opened[id(fn)] if o.holds(pos)), None)
            if t and shower and rolls_back_first(code, shower[0], t.name, boxes, calls):
                continue
            if t:
                findings.append(Finding(fn, code.count("\n", 0, pos) + 1, called, path, t))
    return findings


def read_allow(path):
    allowed = {}
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text, _, reason = line.partition("#")
            words = text.split()
            if not words:
                continue
            if words[0] != "allow" or len(words) != 4 or not reason.strip():
                sys.exit(f"{path}:{number}: expected 'allow FILE FUNCTION CALLED  # reason'")
            allowed[(words[1], words[2], words[3])] = reason.strip()
    return allowed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=DEFAULT_ROOT, help="the checkout (default: the one holding this script)")
    parser.add_argument("--allow", default=DEFAULT_ALLOW, help="the findings left as they are, with reasons")
    parser.add_argument("--depth", type=int, default=0,
                        help="how many calls deep a box is followed (default 0: as deep as calls go)")
    parser.add_argument("--check", action="store_true", help="exit 1 on a finding not in the allow list")
    args = parser.parse_args()

    findings = analyse(os.path.abspath(args.root), args.depth)
    allowed = read_allow(args.allow)
    new = [f for f in findings if f.key() not in allowed]
    kept = [f for f in findings if f.key() in allowed]
    stale = sorted(set(allowed) - {f.key() for f in findings})
    print(f"Boxes under an open transaction: {len(findings)} found, {len(kept)} allowed, {len(new)} not allowed")
    for f in sorted(new, key=lambda f: (f.function.path, f.line)):
        print("  " + str(f))
    if kept:
        print("Allowed:")
        for f in sorted(kept, key=lambda f: (f.function.path, f.line)):
            print(f"  {f}\n      {allowed[f.key()]}")
    for key in stale:
        print(f"  {args.allow}: 'allow {' '.join(key)}' matches no finding")
    if not args.check:
        return 0
    if new or stale:
        print(f"Check: {len(new) + len(stale)} faults: show the box once the transaction has ended, return "
              "what happened for the window to tell, or list the spot with its reason")
        return 1
    print("Check: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
