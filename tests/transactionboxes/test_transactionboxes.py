#!/usr/bin/env python3
"""The scan of tools/transactionboxes.py on small trees: what it must flag and what it must not."""

import os
import sys
import textwrap
import unittest

# Nothing compiled is left in the checkout.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from source_tree import run_check_on_tree  # noqa: E402

SCRIPT = os.path.join(HERE, "..", "..", "tools", "transactionboxes.py")

# Helpers the snippets call: a box of their own, one two calls away, and a class with a method that
# shows one.
HELPERS = """
void tell(const QSqlError& error) { Prompt::errorBoxOccurredAt(1, QString(), QString(), error.text()); }
void tellTwice(const QSqlError& error) { tell(error); }
void tellDeep(const QSqlError& error) { tellTwice(error); }
class Record
{
public:
    bool write();
};
bool Record::write() { Prompt::msgBox(QString()); return false; }
bool quietly(Transaction& transaction) { return Sql::exec(transaction.db(), kSql); }
bool rolledBack(Transaction& transaction) { transaction.rollback(); Prompt::msgBox(QString()); return false; }
"""

# (what it shows, the body of a function, whether the scan flags it)
CASES = [
    ("a box after a failed statement", """
        Transaction t(Db::main());
        if (!Sql::exec(t.db(), kSql)) { Prompt::msgBox(QString()); return; }
        t.commit();""", True),
    ("an input box", """
        Transaction t(Db::main());
        Prompt::inputBox(QString());""", True),
    ("a helper that shows a box", """
        Transaction t(Db::main());
        QSqlError e;
        if (!Sql::exec(t.db(), kSql, {}, &e)) { tell(e); return; }
        t.commit();""", True),
    ("a box three calls away", """
        Transaction t(Db::main());
        tellDeep(QSqlError());""", True),
    ("a method of the object's declared type", """
        Transaction t(Db::main());
        Record record;
        record.write();""", True),
    ("a commit that a failure before it skips", """
        Transaction t(Db::main());
        if (Sql::exec(t.db(), kSql) && t.commit()) return;
        Prompt::msgBox(QString());""", True),
    ("a box in the branch of a commit that may not have run", """
        Transaction t(Db::main());
        if (!Sql::exec(t.db(), kSql) || !t.commit()) Prompt::msgBox(QString());""", True),
    ("a named lambda made before the transaction", """
        const auto fail = [&] { Prompt::msgBox(QString()); return false; };
        Transaction t(Db::main());
        if (!Sql::exec(t.db(), kSql)) return fail();""", True),
    ("a step's lambda", """
        ChangeSteps change(Db::main());
        change.step(QString(), [&](Transaction& tr, QSqlError* e) { Prompt::msgBox(QString()); return true; });""",
     True),
    ("a connection's own transaction", """
        QSqlDatabase db = Db::main();
        db.transaction();
        Prompt::showModal(nullptr);
        db.commit();""", True),
    ("the reservations' change after a commit that found a failed step", """
        LockedChange change;
        const auto status = change.commit(QString());
        Prompt::msgBox(QString());""", True),
    ("a transaction made on the heap", """
        auto t = std::make_unique<Transaction>(Db::main());
        Prompt::msgBox(QString());""", True),
    ("a transaction held in a pointer", """
        std::unique_ptr<Transaction> held(new Transaction(Db::main()));
        Prompt::chooseFile({});""", True),
    ("a transaction begun by its own statement", """
        Sql::exec(Db::main(), QStringLiteral("BEGIN IMMEDIATE"));
        Prompt::msgBox(QString());
        Sql::exec(Db::main(), QStringLiteral("COMMIT"));""", True),
    # not flagged
    ("the box after the statement that ends it", """
        Sql::exec(Db::main(), kBeginSnapshot);
        if (!Sql::exec(Db::main(), kSql)) { Sql::exec(Db::main(), QStringLiteral("ROLLBACK")); tell(QSqlError()); }""",
     False),
    ("the box after the rollback", """
        Transaction t(Db::main());
        if (!Sql::exec(t.db(), kSql)) { t.rollback(); Prompt::msgBox(QString()); return; }
        t.commit();""", False),
    ("the box after a commit that ran", """
        Transaction t(Db::main());
        if (!t.commit()) Prompt::msgBox(QString());
        t.commit();
        tell(QSqlError());""", False),
    ("a transaction that did not begin", """
        Transaction t(Db::main());
        if (!t.isActive()) { Prompt::msgBox(QString()); return; }
        t.rollback();""", False),
    ("the box after the transaction's block", """
        {
            Transaction t(Db::main());
            Sql::exec(t.db(), kSql);
        }
        Prompt::msgBox(QString());""", False),
    ("a progress box, which asks nothing", """
        Transaction t(Db::main());
        const auto box = Prompt::beginProgress(QString());
        const auto wait = Prompt::beginWait(QString(), {});""", False),
    ("a failed change, rolled back by its step", """
        ChangeSteps change(Db::main());
        change.step(QString(), [&](Transaction& tr, QSqlError* e) { return quietly(tr); }) && change.commit();
        if (change.failed()) Prompt::msgBox(QString());""", False),
    ("past a commit that returns on failure", """
        Transaction t(Db::main());
        if (!Sql::exec(t.db(), kSql) || !t.commit()) return;
        Prompt::msgBox(QString());""", False),
    ("a helper handed the transaction, which rolls it back first", """
        Transaction t(Db::main());
        if (!quietly(t)) { rolledBack(t); return; }""", False),
    ("a named lambda that rolls back first", """
        Transaction t(Db::main());
        const auto fail = [&] { t.rollback(); tell(QSqlError()); return false; };
        if (!quietly(t)) fail();""", False),
    ("a box in a comment or a text", """
        Transaction t(Db::main());
        // Prompt::msgBox(QString());
        const QString text = QStringLiteral("Prompt::msgBox(x)");""", False),
    ("no transaction at all", """
        Prompt::msgBox(QString());
        tellDeep(QSqlError());""", False),
]


def run_scan(files, allow=""):
    return run_check_on_tree(SCRIPT, files, allow)


class ScanTest(unittest.TestCase):
    def test_snippets(self):
        for what, body, flagged in CASES:
            with self.subTest(what):
                code, out = run_scan({"src/area/Store.cpp": HELPERS + "void store()\n{" + body + "\n}\n"})
                self.assertEqual(code != 0, flagged, out)
                self.assertIn("Boxes under an open transaction: %d found" % (1 if flagged else 0), out)

    def test_a_function_of_the_transaction_and_a_member_transaction(self):
        files = {"src/area/Rows.cpp": HELPERS + textwrap.dedent("""
            bool insertRow(Transaction& transaction) { tell(QSqlError()); return false; }
            struct Rows
            {
                Transaction transaction;
                bool apply() { Prompt::msgBox(QString()); return false; }
            };
            """)}
        code, out = run_scan(files)
        self.assertEqual(code, 1, out)
        self.assertIn("insertRow calls tell", out)
        self.assertIn("Rows::apply calls Prompt::msgBox", out)
        self.assertIn("while transaction (a member", out)

    def test_a_function_that_waits_for_the_transactions_end_shows_no_box_in_it(self):
        files = {"src/area/Refusal.cpp": textwrap.dedent("""
            void refuse()
            {
                if (Transaction::openOnThisThread() > 0)
                    pending = true;
                else
                    Prompt::msgBox(QString());
            }
            void save() { Transaction t(Db::main()); refuse(); }
            """)}
        code, out = run_scan(files)
        self.assertEqual(code, 0, out)

    def test_calls_followed_across_files_of_a_library(self):
        files = {
            "src/area/CMakeLists.txt": "quorvel_add_area(area_data\n    SOURCES\n        A.cpp B.cpp)\n",
            "src/area/A.cpp": "void ShowStoreError(const QSqlError& e) { Prompt::msgBox(e.text()); }\n"
                              "namespace {\nvoid fail() { Prompt::msgBox(QString()); }\n}\n",
            "src/area/B.cpp": "namespace {\nvoid fail() {}\n}\n"
                              "void save() { Transaction t(Db::main()); fail(); ShowStoreError(QSqlError()); }\n",
        }
        code, out = run_scan(files)
        self.assertEqual(code, 1, out)
        self.assertIn("save calls ShowStoreError", out)
        self.assertNotIn("save calls fail", out)  # the file's own fail, not the other file's

    def test_allow_list(self):
        body = "void store()\n{\n    Transaction t(Db::main());\n    tell(QSqlError());\n}\n"
        files = {"src/area/Store.cpp": HELPERS + body}
        # (allow list, passes, what the report says)
        cases = [
            ("allow src/area/Store.cpp store tell  # told where no lock is held\n", True, "1 allowed"),
            ("", False, "1 not allowed"),
            ("allow src/area/Store.cpp store tell  # why\nallow src/area/Store.cpp other tell  # gone\n", False,
             "'allow src/area/Store.cpp other tell' matches no finding"),
            ("allow src/area/Store.cpp store tell\n", False, "expected 'allow FILE FUNCTION CALLED  # reason'"),
        ]
        for allow, passes, said in cases:
            with self.subTest(allow=allow):
                code, out = run_scan(files, allow)
                self.assertEqual(code == 0, passes, out)
                self.assertIn(said, out)


if __name__ == "__main__":
    unittest.main()
