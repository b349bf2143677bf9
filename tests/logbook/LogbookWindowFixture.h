/*
 * Drives the logbook entry window in tests against a test database, with the time fixed and the
 * list behind the window replaced by one that records its calls. SetUp installs the clocks, the
 * rights check and a logged-on member; a test then stores lines or entries, describes an opening
 * and calls open(), which constructs, loads and activates the window in that order. What the
 * window reports lands in the recording list, and what it stores is read back through
 * storedText(). The clocks, hooks and logon values are global, so TearDown has to undo them before
 * the next test.
 */
#pragma once

#include "EntryFixture.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <logbook/LogbookArchive.h>
#include <logbook/LogbookGridRow.h>
#include <logbook/LogbookListHost.h>
#include <logbook/frmLogbook.h>
#include <platform/db/SharedClock.h>
#include <startup/LogonState.h>

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QSet>

#include <memory>

// The list the entry window writes back to, recording what it is told.
class RecordingList final : public LogbookListHost
{
public:
    void entryAdded(const LogbookGridRow& row, std::optional<qint32> colour) override
    {
        added << row;
        colours << colour;
    }
    void entrySaved(const LogbookGridRow& row, const QString& referDateTyped, std::optional<qint32> colour) override
    {
        saved << row;
        typedDates << referDateTyped;
        colours << colour;
    }
    void entryTakenOver(qint32 logId, const QString& initials) override { takenOver << qMakePair(logId, initials); }
    void entryDeleted(qint32 logId) override { deleted << logId; }
    void entryCloned() override { ++cloned; }

    QList<LogbookGridRow> added;
    QList<LogbookGridRow> saved;
    QStringList typedDates;
    // Filled by both entryAdded and entrySaved, so its positions follow the two calls together:
    // after one add and then one save, colours[1] belongs to saved[0].
    QList<std::optional<qint32>> colours;
    QList<QPair<qint32, QString>> takenOver;
    QList<qint32> deleted;
    int cloned = 0;
};

// An entry window on the test database at 10:30 on 2024-12-20, for "Ann Desk" (AD), a member
// with every category and the logbook right unless a test takes it away.
class LogbookWindowTest : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        // Both clocks get the same moment, so a time read through one agrees with a time read
        // through the other.
        Clock::setNow([] { return QDateTime(QDate(2024, 12, 20), QTime(10, 30)); });
        SharedClock::setNow([] { return QDateTime(QDate(2024, 12, 20), QTime(10, 30)); });
        gNetworkPath = TestScratchFolder(QStringLiteral("logbookwindow"));
        // The logbook right and the link to profiles, which a linked entry's panel opens.
        rights = {QStringLiteral("Logbook:1"), QStringLiteral("Logbook:6")};
        // The check looks into rights at each call, so a test can add or remove a right after
        // SetUp. A right is spelled area, colon, position: area "Logbook" and position 6 give
        // "Logbook:6". The lambda holds this fixture's pointer, so it must not outlive the test.
        frmLogbook::hooks().userRight = [this](const QString& area, int position) {
            return rights.contains(area + QLatin1Char(':') + QString::number(position));
        };
        ann = addMember(QStringLiteral("Ann Desk"), QStringLiteral("AD"));
        logOn(ann, QStringLiteral("Ann Desk"), QStringLiteral("AD"));
        dinner = addCategory(QStringLiteral("Dinner"));
    }
    void TearDown() override
    {
        // The window goes first, while the hooks, the clocks and the database it was opened with
        // are still in place.
        window.reset();
        frmLogbook::hooks() = {};
        Clock::setNow({});
        SharedClock::setNow({});
        ClearLogonState();
        gCardScreening = false;
        DbTest::TearDown();
    }

    qint32 addMember(const QString& name, const QString& initials)
    {
        // The initials also serve as the user profile, which matches what logOn() puts into
        // gUserProfile. A failed insert gives 0 instead of stopping the test.
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Zedodidur (UserProfile, Zedodidur, Initials, AllLogs) "
                                                   "VALUES (?, ?, ?, 1) RETURNING ConciergeID"),
                                    {initials, name, initials})
                          .value_or(0));
    }
    static void logOn(qint32 id, const QString& name, const QString& initials)
    {
        gConciergeID = id;
        gConciergeName = name;
        gConciergeInitials = initials;
        gUserProfile = initials;
        StoreLogonFlags(false, false);
        gReadOnly = false;
    }
    qint32 addCategory(const QString& name, bool readOnly = false)
    {
        return qint32(
            Sql::insertId(db(),
                          QStringLiteral("INSERT INTO LogType (LogType, ReadOnly) VALUES (?, ?) RETURNING LogTypeID"),
                          {name, readOnly})
                .value_or(0));
    }
    void addLine(qint32 logTypeId, int slot, const QString& label)
    {
        // A failed assertion leaves only this helper; the calling test carries on without the
        // line.
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                      {logTypeId, slot, label}));
    }
    // A stored entry of Ann's in Dinner, live or archived.
    qint32 storeEntry(const QString& text = QStringLiteral("Table for two (AD 2024/12/19 09:00)"),
                      bool archived = false, const QString& category = QStringLiteral("Dinner"))
    {
        LogbookEntry entry = sampleEntry(text);
        entry.entryType = category;
        entry.referDate = QStringLiteral("2024/12/21");
        // The stamp uses Clock::now(), so the entry is written at the fixed moment set in SetUp.
        // The id returned is the one given at the insert, also when the entry is archived
        // afterwards.
        const qint32 id = InsertLogBook(entry, CardInput::unchanged(),
                                        {QStringLiteral("Ann Desk"), QStringLiteral("AD"), Clock::now()});
        EXPECT_GT(id, 0);
        if (archived) {
            EXPECT_TRUE(ArchiveLogbookEntries({id}));
        }
        return id;
    }
    // The main window's Logbook list holding these LogIDs, the given row selected.
    MSFlexGrid* logbookList(const QList<qint32>& ids, int selected)
    {
        // The fixture owns the grid and hands out a bare pointer. A second call destroys the first
        // grid, so an opening that still points to it must not be used any more.
        grid = std::make_unique<MSFlexGrid>();
        grid->setCols(LogbookGrid::kColumnCount);
        // Row 0 is left for the headings, so the selected row counts from 1: with ids {5, 9},
        // selecting 2 picks entry 9.
        grid->setRows(1 + int(ids.size()));
        for (int r = 1; r <= ids.size(); ++r)
            grid->setTextMatrix(r, LogbookGrid::LogId, QString::number(ids[r - 1]));
        grid->setRow(selected);
        return grid.get();
    }
    LogbookOpening fromLogbookTab(const QList<qint32>& ids, int selected,
                                  const QString& source = QStringLiteral("Current"))
    {
        LogbookOpening opening;
        opening.currentTab = 2;
        opening.source = LogSourceOfSwitch(source);
        opening.list = logbookList(ids, selected);
        opening.listLogIdColumn = LogbookGrid::LogId;
        return opening;
    }
    frmLogbook* open(const LogbookOpening& opening = {})
    {
        // The new window is constructed before the old one is destroyed. A test that needs the old
        // one gone first resets the pointer itself.
        window = std::make_unique<frmLogbook>(opening, &list);
        // Only the result is kept here; activation follows whatever Form_Load answers, and a test
        // that cares checks loaded.
        loaded = window->Form_Load();
        window->Form_Activate();
        return window.get();
    }
    // A new entry ready to save: names and the category chosen.
    frmLogbook* newEntry()
    {
        frmLogbook* w = open();
        w->txtLastName->setText(QStringLiteral("Smith"));
        w->txtFirstName->setText(QStringLiteral("Ann"));
        chooseCategory(QStringLiteral("Dinner"));
        return w;
    }
    void chooseCategory(const QString& name)
    {
        // An unknown name gives index -1, which clears the choice. Setting the index from code is
        // not a user's activation in Qt, so the click handler is called by hand.
        window->cboTypes->setCurrentIndex(window->cboTypes->findText(name));
        window->cboTypes_Click();
    }
    void typeNote(const QString& note) { window->txtDescription->setPlainText(note); }
    QString storedText(qint32 id, const char* table = "Logbook")
    {
        // The text is the NoteField followed by its pieces, and the pieces table has to match the
        // entry table: "Logbook" goes with LogText, another name with LogTextArch. An id with no
        // row contributes an empty NoteField, not an error.
        const QString piecesTable = QLatin1String(table) == QLatin1String("Logbook") ? QStringLiteral("LogText")
                                                                                     : QStringLiteral("LogTextArch");
        return column(QStringLiteral("SELECT NoteField FROM ") + QLatin1String(table) +
                          QStringLiteral(" WHERE LogID = ?"),
                      {id})
                   .value(0) +
               pieces(id, piecesTable.toLatin1().constData()).join(QString());
    }

    // The activity log's lines so far.
    static QString activityLog()
    {
        // A log that cannot be opened reads as empty, so a test for the absence of a line also
        // passes when there is no log at all.
        QFile file(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    QSet<QString> rights;
    qint32 ann = 0;
    qint32 dinner = 0;
    RecordingList list;
    std::unique_ptr<MSFlexGrid> grid;
    std::unique_ptr<frmLogbook> window;
    bool loaded = false;
};
