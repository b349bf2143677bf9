#!/usr/bin/env python3
"""The source check of tools/codefigures.py on small trees: it fails on what it must refuse."""

import os
import sys
import textwrap
import unittest

# Nothing compiled is left in the checkout.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from source_tree import run_check_on_tree  # noqa: E402

SCRIPT = os.path.join(HERE, "..", "..", "tools", "codefigures.py")

PROMPT_H = """
namespace Prompt {
void setHandler(int);
int msgBox(const QString& text);
}
"""


def widget_class(name, methods, widgets):
    body = "\n".join(f"    void m{i}();" for i in range(methods))
    members = "\n".join(f"    QLabel* lbl{i} = nullptr;" for i in range(widgets))
    return f"class {name} : public QDialog\n{{\n    Q_OBJECT\npublic:\n{body}\nprivate:\n{members}\n}};\n"


class CheckTest(unittest.TestCase):
    def run_check(self, files, allow):
        files = dict(files)
        files.setdefault("src/platform/Prompt.h", PROMPT_H)
        return run_check_on_tree(SCRIPT, files, allow)

    def test_globals(self):
        # (header text, allow list, passes, what the report names)
        cases = [
            ("// Why it is shared.\ninline QString gKept;\n", "global gKept\n", True, "gKept"),
            ("// Why it is shared.\ninline QString gNew;\n", "", False, "gNew is not in the allow list"),
            ("inline QString gBare;\n", "global gBare\n", False, "gBare has no comment"),
            ("inline int gTrailing = 0; // why\n", "global gTrailing\n", True, "gTrailing"),
            ("// A group's heading.\ninline int gA = 0;\ninline int gB = 0;\n\ninline int gC = 0;\n",
             "global gA\nglobal gB\nglobal gC\n", False, "gC has no comment"),
            ("namespace area {\nextern bool gExtern;\n}\n", "", False, "gExtern is not in the allow list"),
            ("inline std::function<void(int)> gHook;\n", "", False, "gHook is not in the allow list"),
            # not mutable globals: constants, functions, members, variables inside functions
            ("inline const QString kName = QStringLiteral(\"a\");\ninline constexpr int kN = 3;\n"
             "inline int Twice(int n) { int local = n; return 2 * local; }\n"
             "struct S { inline static int count = 0; };\n", "", True, "Mutable globals: 0"),
        ]
        for header, allow, passes, named in cases:
            with self.subTest(header=header):
                code, out = self.run_check({"src/area/State.h": header}, allow)
                self.assertEqual(code == 0, passes, out)
                self.assertIn(named, out)

    def test_state_objects(self):
        # The program's state kept in objects: names bound to an object's members are the object's;
        # any other global, a reference to something else included, is one outside the objects.
        header = textwrap.dedent("""\
            struct Session { QString name; bool authorized = false; void reset() { *this = Session{}; } };
            struct Options { qint32 days = 0; QList<int> colours; };
            inline Session gSession;
            inline Options gOptions;
            inline QString& gConciergeName = gSession.name;
            inline bool& gAuthorized = gSession.authorized;
            inline qint32 & gPasswordDays = gOptions.days;
            inline QList<int>& gColours = gOptions.colours;
            """)
        objects = "object gSession session\nobject gOptions options\n"
        # (more header text, allow list, passes, what the report names)
        cases = [
            ("", objects, True, "Mutable globals outside the session and options objects: 0"),
            ("", objects, True, "gSession (session, 2 names)"),
            ("", objects, True, "gOptions (options, 2 names)"),
            ("", "object gSession session\n", False, "gOptions is not in the allow list"),
            ("// Why.\ninline bool gNew = false;\n", objects, False, "gNew is not in the allow list"),
            ("// Why.\ninline int gCount = 0;\n// Why.\ninline int& gAlias = gCount;\n",
             objects + "global gCount\n", False, "gAlias is not in the allow list"),
            ("// Why.\ninline QString gOther;\n// Why.\ninline int& gPart = gOther.size;\n",
             objects + "global gOther\n", False, "gPart is not in the allow list"),
            ("// Why.\ninline bool gKept = false;\n", objects + "global gKept\n", True,
             "Mutable globals outside the session and options objects: 1"),
            ("", objects + "object gDatabase database\n", False, "object gDatabase is not declared"),
        ]
        for more, allow, passes, named in cases:
            with self.subTest(more=more, allow=allow):
                code, out = self.run_check({"src/platform/ProgramState.h": header + more}, allow)
                self.assertEqual(code == 0, passes, out)
                self.assertIn(named, out)

    def test_class_ceilings(self):
        cases = [
            (widget_class("frmSmall", 80, 60), "", True, "over 80 methods or 60 widget members: 0"),
            (widget_class("frmWide", 10, 61), "", False, "frmWide has 10 methods and 61 widget members"),
            (widget_class("frmLong", 81, 0), "", False, "frmLong has 81 methods"),
            (widget_class("frmLong", 81, 0), "ceiling frmLong 81 0\n", True, "frmLong"),
            (widget_class("frmLong", 82, 0), "ceiling frmLong 81 0\n", False, "over its ceiling of 81 and 0"),
        ]
        for header, allow, passes, named in cases:
            with self.subTest(allow=allow, named=named):
                code, out = self.run_check({"src/area/frmX.h": header}, allow)
                self.assertEqual(code == 0, passes, out)
                self.assertIn(named, out)

    def test_handovers_counted_apart(self):
        # frmLong declares 81 methods; m0 is defined in its .cpp as below. A hand-over (one call on
        # a part it holds) is counted apart and leaves 80 methods; anything more is a method.
        cases = [
            ("void frmLong::m0()\n{\n    m_part->m0();\n}\n", True, r"80\s+0\s+1\s+frmLong"),
            ("int frmLong::m0(int a) const { return m_part->m0(a, 2); }\n", True, r"80\s+0\s+1\s+frmLong"),
            ("void frmLong::m0()\n{\n    m_part->m0();\n    refresh();\n}\n", False, "frmLong has 81 methods"),
            ("void frmLong::m0()\n{\n    other.m0();\n}\n", False, "frmLong has 81 methods"),
            ("void frmOther::m0()\n{\n    m_part->m0();\n}\n", False, "frmLong has 81 methods"),
        ]
        for definition, passes, named in cases:
            with self.subTest(definition=definition):
                files = {"src/area/frmLong.h": widget_class("frmLong", 81, 0), "src/area/frmLong.cpp": definition}
                code, out = self.run_check(files, "")
                self.assertEqual(code == 0, passes, out)
                self.assertRegex(out, named)

    def test_box_calls_per_library(self):
        files = {
            "src/area/CMakeLists.txt": "quorvel_add_area(area_data\n    SOURCES\n        Store.cpp Store.h)\n",
            "src/area/Store.cpp": "void f() { Prompt::msgBox(x); Prompt::setHandler(0); /* Prompt::msgBox( */ }\n",
        }
        code, out = self.run_check(files, "")
        self.assertEqual(code, 0, out)
        self.assertIn("Box calls (Prompt::msgBox): 1", out)
        self.assertRegex(out, r"\n\s+1\s+area_data\n")


if __name__ == "__main__":
    unittest.main()
