/*
 * Fills the MsgTimer and LogbookHistory tables through SQL, opens a reminder window for one
 * logbook entry and compares both of its grids cell by cell. The rows go in before Form_Load,
 * since the grids are read right after that call. Rows are inserted out of the expected order or
 * belong to other entries, so that sorting and filtering show in the result. A second window for
 * an entry without rows covers the empty case.
 */
#include <logbook/frmLogbookMsgs.h>

#include "DbTest.h"
#include "WindowShot.h"

#include <common/MSFlexGrid.h>
#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

class frmLogbookMsgsTest : public DbTest
{
protected:
    // Row 0 is included, so the expected lists start with the heading row and a grid without data
    // still yields one line.
    static QList<QStringList> cells(const MSFlexGrid* grid)
    {
        QList<QStringList> rows;
        for (int row = 0; row < grid->Rows(); ++row) {
            QStringList line;
            for (int col = 0; col < grid->Cols(); ++col)
                line << grid->TextMatrix(row, col);
            rows << line;
        }
        return rows;
    }
};

TEST_P(frmLogbookMsgsTest, ListsTheEntrysPendingRemindersAndItsHistoryNewestFirst)
{
    const QString message = QStringLiteral("INSERT INTO MsgTimer (MsgDateTime, SentFrom, ConciergeName, "
                                           "CreateDateTime, LogbookID) VALUES (?, ?, ?, ?, ?)");
    // Two reminders that differ in ConciergeName alone, with Zoe stored before Al: listing Al
    // first proves that names break ties between equal times.
    for (const char* name : {"Zoe", "Al"})
        ASSERT_TRUE(Sql::exec(db(), message,
                              {QStringLiteral("2024/03/06 09:00"), QStringLiteral("Ann  (2 Group)"),
                               QLatin1String(name), QStringLiteral("2024/03/05 14:00"), 42}));
    // Inserted last but due earliest, so this row has to move to the top of the reminder grid.
    ASSERT_TRUE(Sql::exec(db(), message,
                          {QStringLiteral("2024/03/05 18:00"), QStringLiteral("Bo"), QStringLiteral("Ann"),
                           QStringLiteral("2024/03/05 14:00"), 42}));
    // Acknowledged reminders and those of other entries are not listed.
    ASSERT_TRUE(Sql::exec(db(), message,
                          {QStringLiteral("2024/03/05 10:00"), QStringLiteral("Bo"), QStringLiteral("Ann"),
                           QStringLiteral("2024/03/05 09:00"), -1}));
    ASSERT_TRUE(Sql::exec(db(), message,
                          {QStringLiteral("2024/03/05 10:00"), QStringLiteral("Bo"), QStringLiteral("Ann"),
                           QStringLiteral("2024/03/05 09:00"), 43}));
    const QString history =
        QStringLiteral("INSERT INTO LogbookHistory (LogbookID, Initials, LogDateTime, Reason) VALUES (?, ?, ?, ?)");
    // The older change is stored first, so insertion order would fail the newest-first check
    // below.
    ASSERT_TRUE(Sql::exec(
        db(), history,
        {42, QStringLiteral("AO"), QStringLiteral("2024/03/05 10:00"), QStringLiteral("Logbook Entry was updated.")}));
    ASSERT_TRUE(Sql::exec(db(), history,
                          {42, QStringLiteral("BD"), QStringLiteral("2024/03/06 11:00"),
                           QStringLiteral("Logbook Entry was Cancelled.")}));

    frmLogbookMsgs window(42);
    window.Form_Load();
    // Reminders run oldest first, the opposite of the history. ConciergeName appears under "Sent
    // to" and SentFrom under "Sent From", and the fourth column has neither heading nor text.
    EXPECT_EQ(
        cells(window.grdMessages),
        (QList<QStringList>{
            {QStringLiteral("Message Date & Time"), QStringLiteral("Sent to"), QStringLiteral("Sent From"), QString()},
            {QStringLiteral("2024/03/05 18:00"), QStringLiteral("Ann"), QStringLiteral("Bo"), QString()},
            {QStringLiteral("2024/03/06 09:00"), QStringLiteral("Al"), QStringLiteral("Ann  (2 Group)"), QString()},
            {QStringLiteral("2024/03/06 09:00"), QStringLiteral("Zoe"), QStringLiteral("Ann  (2 Group)"), QString()},
        }));
    EXPECT_EQ(cells(window.grdHistory), (QList<QStringList>{
                                            {QStringLiteral("History Date & Time"), QStringLiteral("Initials"),
                                             QStringLiteral("Reason"), QString()},
                                            {QStringLiteral("2024/03/06 11:00"), QStringLiteral("BD"),
                                             QStringLiteral("Logbook Entry was Cancelled."), QString()},
                                            {QStringLiteral("2024/03/05 10:00"), QStringLiteral("AO"),
                                             QStringLiteral("Logbook Entry was updated."), QString()},
                                        }));
    // Columns count from zero, so 2 is the Reason column.
    EXPECT_EQ(window.grdHistory->ColWidth(2), 4200);
    SaveWindowShot(&window, QStringLiteral("frmLogbookMsgs"));

    // An entry without reminders or changes shows the heading rows only.
    frmLogbookMsgs empty(7);
    empty.Form_Load();
    EXPECT_EQ(empty.grdMessages->Rows(), 1);
    EXPECT_EQ(empty.grdHistory->Rows(), 1);
    // Covers both windows: neither load may raise a message.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(frmLogbookMsgsTest);

} // namespace
