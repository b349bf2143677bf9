#!/usr/bin/env python3
"""The source check of tools/codefigures.py on small trees: it fails on what it must refuse."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "codefigures.py")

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
        with tempfile.TemporaryDirectory() as root:
            files = dict(files)
            files.setdefault("src/platform/Prompt.h", PROMPT_H)
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(textwrap.dedent(text))
            with open(os.path.join(root, "allow"), "w") as f:
                f.write(allow)
            run = subprocess.run([sys.executable, SCRIPT, "--root", root, "--allow", os.path.join(root, "allow"),
                                  "--check"], capture_output=True, text=True)
            return run.returncode, run.stdout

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
        # A frame of 82 methods: m0 and m1 hand over to a part's method of the same name, which are
        # not its own; a one-liner to another name, or a body doing more, stays the frame's.
        header = widget_class("frmFrame", 82, 0)
        cases = [
            ("void frmFrame::m0() { m_part->m0(); }\nint frmFrame::m1(int a, QString b) const\n{\n"
             "    return part().m1(a, b);\n}\n", True, "80       0          2  frmFrame"),
            ("void frmFrame::m0() { m_part->m0(); }\nvoid frmFrame::m1() { m_part->other(); }\n", False,
             "frmFrame has 81 methods"),
            ("void frmFrame::m0() { m_part->m0(); }\nvoid frmFrame::m1() { m_part->m1(); m_part->m0(); }\n", False,
             "frmFrame has 81 methods"),
        ]
        for source, passes, named in cases:
            with self.subTest(source=source):
                code, out = self.run_check({"src/area/frmFrame.h": header, "src/area/frmFrame.cpp": source}, "")
                self.assertEqual(code == 0, passes, out)
                self.assertIn(named, out)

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
