/*
 * Seeds a small site in the test database, fixes the clock and points the session at scratch
 * folders, so that export window tests start from known data. SetUp does all of this without
 * creating the window; a test may add rows first and then call open(), which builds the form and
 * loads it. The helpers that read or change lists, and those that read the summary tree, work on
 * that window's widgets, so they are used after open(). The clock, the paths and the logon are
 * process-wide state, and TearDown gives back the clock and the logon once the window is gone.
 */
#pragma once

#include "DbTest.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <export/frmExport.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTreeWidget>

#include <memory>

// The export window over a small site, opened by an administrator with AllLogs: the categories
// Limousine (Pickup Time, Company), Restaurant (Party Size, Time), Vault (reserved) and Wake Up
// (no data-entry items), two profile types, four staff rows of which two are never listed, and
// two groups.
class ExportWindowTest : public DbTest
{
public:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tests assert on the boxes the window shows; OK boxes need no queued answer.
        prompt.allowUnexpected();
        // Code that asks Clock for the time gets 09:30 on 5 March 2025 at every run, so expected
        // dates can be written out in the tests.
        Clock::setNow([] { return QDateTime(QDate(2025, 3, 5), QTime(9, 30)); });
        gWorkAreaPath = TestScratchFolder(QStringLiteral("export_window_work"));
        gUserSettingsPath = TestScratchFolder(QStringLiteral("export_window_user"));
        QDir().mkpath(gWorkAreaPath);
        QDir().mkpath(gUserSettingsPath);
        // The user's documents folder, named as the desktop's list of user folders names it.
        documents = TestScratchFolder(QStringLiteral("export_window_documents"));
        QFile userFolders(userFoldersFile());
        ASSERT_TRUE(userFolders.open(QIODevice::WriteOnly));
        // The entry is written without the final slash that documents keeps: "/x/docs/" becomes
        // XDG_DOCUMENTS_DIR="/x/docs".
        userFolders.write("XDG_DOCUMENTS_DIR=\"" + documents.chopped(1).toUtf8() + "\"\n");
        // Closing flushes the line to disk, so a reader that opens the file later finds it whole.
        userFolders.close();
        limousine = addCategory("Limousine", false, {"Pickup Time:", "Company"});
        restaurant = addCategory("Restaurant", false, {"Party Size", "Time"});
        addCategory("Vault", true, {"Box"});
        addCategory("Wake Up", false, {});
        for (const char* type : {"VIP", "Corporate"})
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', ?)"),
                                  {QLatin1String(type)}));
        // Ann is the user logged on. Her id is the one the database gave her row, so the session
        // and the staff table agree.
        gConciergeID = addStaff("Ann Lee", "ANN", true);
        gConciergeName = QStringLiteral("Ann Lee");
        StoreLogonFlags(true, gRestricted);
        addStaff("Bob Ray", "BOB", false);
        addStaff("Tech", "Tolvane", false);
        addStaff("Support Profile", "SUPPORT", false);
        for (const char* group : {"Smith Wedding", "Acme Meeting"})
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO GroupName (GroupName) VALUES (?)"),
                                  {QLatin1String(group)}));
    }
    void TearDown() override
    {
        QFile::remove(userFoldersFile());
        // The window is destroyed while the logon, the clock and the database connection are still
        // in place, in case its destruction uses them.
        window.reset();
        gSession.clearLogon();
        Clock::setNow({});
        DbTest::TearDown();
    }
    qint32 addCategory(const char* name, bool reserved, std::initializer_list<const char*> labels)
    {
        const auto id = Sql::insertId(
            db(), QStringLiteral("INSERT INTO LogType (LogType, IsReserved) VALUES (?, ?) RETURNING LogTypeID"),
            {QLatin1String(name), reserved});
        EXPECT_TRUE(id);
        int sequence = 0;
        for (const char* label : labels)
            EXPECT_TRUE(Sql::exec(
                db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                {qint32(*id), ++sequence, QLatin1String(label)}));
        return qint32(id.value_or(0));
    }
    // The profile text also serves as the initials. The checks are EXPECT because ASSERT cannot
    // return from a function with a result; a failed insert gives 0.
    qint32 addStaff(const char* name, const char* profile, bool allLogs)
    {
        const auto id =
            Sql::insertId(db(),
                          QStringLiteral("INSERT INTO Zedodidur (Zedodidur, UserProfile, Initials, AllLogs, "
                                         "Status) VALUES (?, ?, ?, ?, 'A') RETURNING ConciergeID"),
                          {QLatin1String(name), QLatin1String(profile), QLatin1String(profile), allLogs});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    frmExport& open()
    {
        // On a second call the new form is built before the assignment destroys the earlier one,
        // and references to the earlier one are then dead.
        window = std::make_unique<frmExport>();
        window->Form_Load();
        return *window;
    }
    static QStringList texts(const QListWidget* list)
    {
        QStringList result;
        for (int row = 0; row < list->count(); ++row)
            result << list->item(row)->text();
        return result;
    }
    static QListWidgetItem* item(const QListWidget* list, const char* text)
    {
        const auto found = list->findItems(QLatin1String(text), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text;
        // value(0) gives a null pointer when nothing matched; the expectation above has by then
        // reported the text.
        return found.value(0);
    }
    static void check(const QListWidget* list, const char* text, bool on = true)
    {
        item(list, text)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    void openCategory(const char* name)
    {
        // Changing the current item emits the list's signals, as a click would. Choosing the row
        // that is already current emits nothing.
        window->lvwLogbookCategories->setCurrentItem(item(window->lvwLogbookCategories, name));
    }
    // The summary as the desk reads it: every line under every root, "root: line".
    QStringList summary() const
    {
        QStringList lines;
        // Only direct children are read, and a root without children adds no line.
        for (int top = 0; top < window->tvwDetails->topLevelItemCount(); ++top) {
            const QTreeWidgetItem* root = window->tvwDetails->topLevelItem(top);
            for (int child = 0; child < root->childCount(); ++child)
                lines << root->text(0) + QStringLiteral(": ") + root->child(child)->text(0);
        }
        return lines;
    }
    QStringList choiceLines() const
    {
        QStringList lines = summary();
        // Drops the lines that only say nothing was chosen, so a test can compare the choices
        // alone.
        lines.removeIf([](const QString& line) { return line.endsWith(QLatin1String("No Options Selected")); });
        return lines;
    }
    static bool boldRed(const QListWidgetItem* item)
    {
        return item->font().bold() && item->foreground().color() == QColor(255, 0, 0);
    }

    static QString userFoldersFile()
    {
        // XDG_CONFIG_HOME must be set for the test run, since the path is built from it without a
        // fallback.
        return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs");
    }

    qint32 limousine = 0;
    qint32 restaurant = 0;
    QString documents; // the user's documents folder, ending with "/"
    std::unique_ptr<frmExport> window;
};
