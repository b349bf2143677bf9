#!/usr/bin/env python3
"""The caption check of tools/captionstate.py on small trees: what it flags and what it leaves."""

import os
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "captionstate.py")

# The controls of a window as its header declares them.
HEADER = """
class frmItem : public QDialog
{
public:
    QLabel* lblItemID = nullptr;
    QLabel* holder = nullptr;
    QLabel *lblFirst, *second;
    QPushButton* cmdWhich = nullptr;
    QPushButton* pbSave = nullptr;
    std::array<QRadioButton*, 4> optRecur{};
    std::array<QPushButton*, 2> switches{};
    QList<QLabel*> captions;
    QLineEdit* txtName = nullptr;
    QComboBox* cboKind = nullptr;
    QCheckBox* box = nullptr;
};
"""


def run(files, allow=""):
    """Runs the check on a tree of the files (path: text) with the allow list; its status and report."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for path, text in {**files, "allow": allow}.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(textwrap.dedent(text))
        done = subprocess.run([sys.executable, SCRIPT, "--root", folder, "--allow", str(root / "allow"), "--lines",
                               "--check"], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def window(body):
    return {"src/area/frmItem.h": HEADER, "src/area/frmItem.cpp": "void frmItem::f()\n{\n" + body + "\n}\n"}


class CaptionStateTest(unittest.TestCase):
    def test_reads_it_flags(self):
        # (a statement of the window, what the report names)
        cases = [
            ('if (lblItemID->text() == QLatin1String("0")) return;', "lblItemID"),
            ("save(lblItemID->text().toInt());", "lblItemID"),
            ("save(w.lblMasterID->text().toInt());", "lblMasterID"),  # another object's, by its name
            ("const bool archive = cmdWhich->text() == kArchive;", "cmdWhich"),
            ("m_recurrence = optRecur[index]->text();", "optRecur"),
            ("m_recurrence = optRecur[size_t(index)]->text();", "optRecur"),
            ("const QString flag = switches.at(1)->text();", "switches"),
            ("const QString id = holder->text();", "holder"),  # a label by its declared type
            ("const QString id = second->text();", "second"),  # the second name of "QLabel *a, *b"
            ("const QString id = captions[2]->text();", "captions"),
            ("if (pbSave->text() == kSave) return;", "pbSave"),
            ("for (QLabel* label : {lblA, lblB}) keep(label->text());", "label"),  # a local label
            ("keep(lblPhoto\n        ->text());", "lblPhoto"),  # split over lines
        ]
        for body, name in cases:
            with self.subTest(body=body):
                code, out = run(window(body))
                self.assertEqual(code, 1, out)
                self.assertIn(f"reads the text of {name} as a value", out)

    def test_reads_it_leaves(self):
        # What the user types is input; writes, other properties, comments, strings and the
        # tests' own reads of what a window shows are no state read back.
        cases = [
            "save(txtName->text());",
            "save(cboKind->currentText());",
            "lblItemID->setText(QString::number(m_itemId));",
            "lblItemID->setVisible(lblItemID->isVisible());",
            "const QString tag = lblItemID->property(\"Tag\").toString();",
            "// lblItemID->text() was the id once",
            "const QString hint = QStringLiteral(\"lblItemID->text()\");",
            "QLineEdit* box = txtName;\nsave(box->text());",  # a local box of another type
            "save(m_item.text());",
        ]
        for body in cases:
            with self.subTest(body=body):
                code, out = run(window(body))
                self.assertEqual(code, 0, out)
                self.assertIn("texts read back as state: 0", out)
        files = {"src/area/frmItem.h": HEADER,
                 "tests/area/frmItemTest.cpp": "TEST(frmItem, Shows) { EXPECT_EQ(w.lblItemID->text(), id); }\n"}
        code, out = run(files)
        self.assertEqual(code, 0, out)

    def test_allow_list_figures(self):
        two = window("save(lblItemID->text().toInt());\nsave(cmdWhich->text());")
        # (allow list, passes, what the report says)
        cases = [
            ("reads src/area/frmItem.cpp 2\n", True, "Check: passed"),
            ("reads src/area/frmItem.cpp 1  # one of them mended\n", False, "(2 such reads, 1 allowed)"),
            ("", False, "(2 such reads, 0 allowed)"),
            ("# fewer than listed\nreads src/area/frmItem.cpp 5\n", True, "lower its figure"),
            ("reads src/area/frmItem.cpp 2\nreads src/area/gone.cpp 1\n", True, "gone.cpp: reads 0 captions, 1 allowed"),
        ]
        for allow, passes, said in cases:
            with self.subTest(allow=allow):
                code, out = run(two, allow)
                self.assertEqual(code == 0, passes, out)
                self.assertIn(said, out)
        code, out = run(two, "reads src/area/frmItem.cpp two\n")
        self.assertNotEqual(code, 0)
        self.assertIn("expected 'reads FILE COUNT'", out)

    def test_chosen_ids_written_out(self):
        # (statement, flagged)
        cases = [
            ("const qint32 id = cboKind->currentIndex() < 0 ? 0 : cboKind->currentData().toInt();", True),
            ("const qint32 id = cboKind->currentIndex() >= 0 ? cboKind->currentData().toInt() : 0;", True),
            ("save(cboSelect[2]->currentIndex() >= 0 ? cboSelect[2]->currentData().toInt() : 0);", True),
            ("const qint32 id = ChosenItemId(cboKind);", False),
            ("const int language = cboKind->currentIndex() < 0 ? -1 : cboKind->currentData().toInt();", False),
            ("const QVariant v = cboKind->currentIndex() < 0 ? QVariant() : cboKind->currentData();", False),
        ]
        for body, flagged in cases:
            with self.subTest(body=body):
                code, out = run(window(body))
                self.assertEqual(code == 1, flagged, out)
                self.assertEqual("call ChosenItemId" in out, flagged, out)
        helper = {"src/common/WindowHelpers.cpp":
                  "qint32 ChosenItemId(const QComboBox* combo)\n{\n"
                  "    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();\n}\n"}
        code, out = run(helper)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
