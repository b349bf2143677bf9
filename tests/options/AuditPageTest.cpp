/*
 * Exercises the four audit lists of the configuration window: which rows they show, how they sort,
 * purge and export. A test inserts rows with the add helpers, brings a list forward with showTab()
 * and calls the page's handlers directly, as a click would; gridRows() turns the grid back into
 * comparable text. The numeric value of Kind ties this together, as it gives the page number, the
 * tab position and the place in the tables of expected values. Rows must be stored before their
 * list is loaded or reloaded.
 */
#include "ConfigOptFixture.h"

#include "ProfileSamples.h"
#include "QueryRows.h"
#include "WindowShot.h"
#include "WrittenFileBox.h"

#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/TabStrip.h>
#include <options/AuditPage.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {

using Prompt::Answer;
using Kind = AuditPage::Kind;

// Kept outside the fixture because the opener is a plain function and cannot capture a test's
// state. SetUp() puts it back to true, since a test that sets it to false would otherwise affect
// the next one.
bool openerResult = true;
bool testOpener(const QString&)
{
    return openerResult;
}

class AuditPageTest : public ConfigOptTest
{
protected:
    void SetUp() override
    {
        ConfigOptTest::SetUp();
        gCardScreening = true;
        // File names are appended to this path as they are, so it has to end with a separator.
        gWorkAreaPath = TestScratchFolder(QStringLiteral("audit-exports"));
        SetUrlOpener(&testOpener);
        openerResult = true;
        // Deleting first leaves a single row for the name, whatever the database held before. The
        // value 255 is the colour the tests expect on unsuccessful views, so it must be stored
        // before a window loads its lists.
        Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = 'IncompleteColor'"));
        Sql::exec(db(), QStringLiteral("INSERT INTO GlobalString (StringName, StringValue) VALUES "
                                       "('IncompleteColor', '255')"));
    }
    void TearDown() override
    {
        // The opener and the path are globals that outlive the test, so they are reset before the
        // base fixture takes down the rest.
        SetUrlOpener(nullptr);
        gWorkAreaPath.clear();
        ConfigOptTest::TearDown();
    }

    // Each call creates a new profile, so two views under one name belong to two profiles and
    // stand together in the list through the name alone. Stamps are text with year, month and day
    // in front, so text order is also time order.
    void addProfileView(const QString& last, const QString& first, const QString& stamp, bool viewed)
    {
        const qint32 id = ProfileSamples::addProfile(db(), {first, last});
        // A failed ASSERT leaves just this helper and not the calling test; the test goes on and
        // is reported as failed.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ProfileCCV (ProfileID, ProfileCCID, Viewed, LogDateTime, "
                                             "Zedodidur, Workstation, Reason) VALUES (?, 1, ?, ?, 'Maria', 'DESK1', "
                                             "'billing')"),
                              {id, viewed, stamp}));
    }
    void addLogbookView(const QString& last, const QString& stamp, bool viewed, const QString& source = QStringLiteral("L"))
    {
        // The view row stores only the key of the logbook entry, so the entry is created first and
        // RETURNING hands back its key. The list gets the name from that entry.
        const qint32 id = qint32(
            Sql::insertId(db(), QStringLiteral("INSERT INTO Logbook (LastName, FirstName) VALUES (?, 'Al') RETURNING LogID"),
                          {last})
                .value_or(0));
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO LogbookCCV (LogbookID, MsgSource, Viewed, LogDateTime, "
                                             "Zedodidur, Workstation, Reason) VALUES (?, ?, ?, ?, 'Maria', 'DESK1', "
                                             "NULL)"),
                              {id, source, viewed, stamp}));
    }
    // The source decides the scope a row falls under: U is listed as unsuccessful, S appears only
    // when all attempts are shown, and L stands for a lock.
    void addLogon(const QString& source, const QString& stamp, const QString& name = QStringLiteral("mlane"))
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO FailedLogOns (Workstation, LogDateTime, MsgSource, LogonName, "
                                             "Password, EncPW) VALUES ('DESK1', ?, ?, ?, 'XXXX', NULL)"),
                              {stamp, source, name}));
    }
    void addSuspicious(const QString& name, const QString& stamp, const QString& data)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Suspicious (QRMName, DateTimeSA, Zedodidur, Workstation, "
                                             "QRModule, FieldSA, DataSA, RecordID) VALUES (?, ?, 'Maria', 'DESK1', "
                                             "'Logbook', 'Notes', ?, NULL)"),
                              {name, stamp, data}));
    }
    static AuditPage* auditPage(frmConfigOpt& window, Kind kind)
    {
        // The cast gives null when the page under that number is of another class, so a shifted
        // page order shows up as a null pointer.
        return dynamic_cast<AuditPage*>(window.page(int(kind)));
    }
    static QStringList gridRows(const MSFlexGrid* grid, int lastColumn)
    {
        QStringList rows;
        // Row 0 holds the headings and is skipped. The last column is included, so 4 yields five
        // cells joined by bars.
        for (int row = 1; row < grid->Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col <= lastColumn; ++col)
                cells << grid->TextMatrix(row, col);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    static void showTab(frmConfigOpt& window, Kind kind)
    {
        // Tabs count from 0 and Kind from 1, hence the difference of one. The click handler is
        // called by hand, so the page change does not rely on the index change setting it off.
        window.tbsTab->setCurrentIndex(int(kind) - 1);
        window.tbsTab_Click();
    }
};

TEST_P(AuditPageTest, ListsShowTheirScopeAndSourceInOrder)
{
    // Stored in neither name nor time order, so the expected lists can come only from the page's
    // own ordering.
    addProfileView(QStringLiteral("Zane"), QStringLiteral("Al"), QStringLiteral("2024/03/01 10:00"), true);
    addProfileView(QStringLiteral("Adams"), QStringLiteral("Bo"), QStringLiteral("2024/03/01 09:00"), false);
    addProfileView(QStringLiteral("Adams"), QStringLiteral("Bo"), QStringLiteral("2024/03/02 09:00"), true);
    addLogbookView(QStringLiteral("Lee"), QStringLiteral("2024/03/03 08:00"), false);
    // Same time as the entry above and a different source, so the source is what keeps it out of
    // the logbook list.
    addLogbookView(QStringLiteral("Found"), QStringLiteral("2024/03/03 08:00"), true, QStringLiteral("F"));
    addLogon(QStringLiteral("S"), QStringLiteral("2024/03/04 08:00"));
    addLogon(QStringLiteral("U"), QStringLiteral("2024/03/04 09:00"));
    addSuspicious(QStringLiteral("Ann"), QStringLiteral("2024/03/01 08:00"), QStringLiteral("room 4111"));
    addSuspicious(QStringLiteral("Bea"), QStringLiteral("2024/03/02 08:00"), QStringLiteral("gate 12"));

    auto window = open();
    showTab(*window, Kind::LogonAttempts);
    AuditPage* logons = auditPage(*window, Kind::LogonAttempts);
    ASSERT_NE(logons, nullptr);
    // Opened: only unsuccessful attempts; a NULL column reads as empty text.
    EXPECT_TRUE(logons->optShowCC[2]->isChecked());
    EXPECT_EQ(gridRows(logons->grid, 6), QStringList{QStringLiteral("DESK1|2024/03/04 09:00|mlane|XXXX|||")});
    // Option 0 lifts the limit to unsuccessful attempts. The successful one joins the list below
    // the other because newer entries come first.
    logons->optShowCC_Click(0);
    EXPECT_EQ(gridRows(logons->grid, 1),
              (QStringList{QStringLiteral("DESK1|2024/03/04 09:00"), QStringLiteral("DESK1|2024/03/04 08:00")}));

    showTab(*window, Kind::ProfileCardViews);
    AuditPage* profiles = auditPage(*window, Kind::ProfileCardViews);
    // Ordered by name, and within a name by time with the newest first: both Adams rows precede
    // Zane, although Zane's view is later than one of them.
    EXPECT_EQ(gridRows(profiles->grid, 4),
              (QStringList{QStringLiteral("Adams, Bo|2024/03/02 09:00|Maria|DESK1|billing"),
                           QStringLiteral("Adams, Bo|2024/03/01 09:00|Maria|DESK1|billing"),
                           QStringLiteral("Zane, Al|2024/03/01 10:00|Maria|DESK1|billing")}));
    // The unsuccessful view in the "ColorIncomplete" colour over columns 0 to 4.
    EXPECT_EQ(profiles->grid->cellForeColorAt(2, 0), 255);
    EXPECT_EQ(profiles->grid->cellForeColorAt(2, 4), 255);
    // A cell without a colour of its own answers -1; row 1 is a successful view and stays
    // unmarked.
    EXPECT_EQ(profiles->grid->cellForeColorAt(1, 0), -1);
    profiles->optShowCC_Click(2);
    EXPECT_EQ(gridRows(profiles->grid, 1), QStringList{QStringLiteral("Adams, Bo|2024/03/01 09:00")});
    profiles->optShowCC_Click(1);
    EXPECT_EQ(gridRows(profiles->grid, 0), (QStringList{QStringLiteral("Adams, Bo"), QStringLiteral("Zane, Al")}));

    showTab(*window, Kind::CardViews);
    AuditPage* cards = auditPage(*window, Kind::CardViews);
    EXPECT_EQ(gridRows(cards->grid, 4), QStringList{QStringLiteral("Lee, Al|2024/03/03 08:00|Maria|DESK1|")});
    // The only logbook view stored is an unsuccessful one, so the list of successful views is
    // empty.
    cards->optShowCC_Click(1);
    EXPECT_TRUE(gridRows(cards->grid, 0).isEmpty());
    // The lost-and-found items are not kept yet: their views list nothing.
    cards->optShowCC_Click(0);
    // The scope goes back to all before the source changes, so the empty list comes from the
    // source and not from a narrow scope.
    cards->optSelect_Click(1);
    EXPECT_TRUE(gridRows(cards->grid, 0).isEmpty());

    showTab(*window, Kind::Suspicious);
    AuditPage* suspicious = auditPage(*window, Kind::Suspicious);
    EXPECT_EQ(gridRows(suspicious->grid, 8),
              (QStringList{QStringLiteral("Bea|2024/03/02 08:00|Maria|DESK1|Logbook|Notes|gate 12||"),
                           QStringLiteral("Ann|2024/03/01 08:00|Maria|DESK1|Logbook|Notes|room 4111||")}));
    // The bands alternate by row, starting with the second colour in row 1. Columns 7 and 0 are
    // checked so that both ends of the row are covered.
    EXPECT_EQ(suspicious->grid->cellBackColorAt(1, 7), gGridAltColor2);
    EXPECT_EQ(suspicious->grid->cellBackColorAt(2, 0), gGridAltColor1);
    // The picture names carry just the number of the kind, so a run on another backend would write
    // the same files again.
    if (backend() == Backend::Sqlite) {
        for (const Kind kind : {Kind::LogonAttempts, Kind::ProfileCardViews, Kind::CardViews, Kind::Suspicious}) {
            showTab(*window, kind);
            SaveWindowShot(window.get(), QStringLiteral("ConfigOptAudit") + QString::number(int(kind)));
        }
    }
}

TEST_P(AuditPageTest, SortsMoveRowsWithTheirMarksAndThePopUpShowsTheData)
{
    // The lower-case name tells the two kinds of name order apart: by character code it would come
    // after Baker and Cole.
    addProfileView(QStringLiteral("adams"), QStringLiteral("Bo"), QStringLiteral("2024/03/01 09:00"), false);
    addProfileView(QStringLiteral("Baker"), QStringLiteral("Cy"), QStringLiteral("2024/03/03 09:00"), true);
    addProfileView(QStringLiteral("Cole"), QStringLiteral("Di"), QStringLiteral("2024/03/02 09:00"), true);
    addSuspicious(QStringLiteral("bea"), QStringLiteral("2024/03/01 08:00"), QStringLiteral("first"));
    addSuspicious(QStringLiteral("Ann"), QStringLiteral("2024/03/02 08:00"), QStringLiteral("second"));
    auto window = open();
    showTab(*window, Kind::ProfileCardViews);
    AuditPage* profiles = auditPage(*window, Kind::ProfileCardViews);
    // Option 1 orders by time, newest first: 3 March, 2 March, 1 March. The unsuccessful view
    // moves to row 3 and must take its colour along.
    profiles->optSort_Click(1);
    EXPECT_EQ(gridRows(profiles->grid, 0),
              (QStringList{QStringLiteral("Baker, Cy"), QStringLiteral("Cole, Di"), QStringLiteral("adams, Bo")}));
    EXPECT_EQ(profiles->grid->cellForeColorAt(3, 0), 255);
    EXPECT_EQ(profiles->grid->cellForeColorAt(1, 0), -1);
    // Option 0 orders by name without regard to case, which brings adams and its colour to row 1.
    profiles->optSort_Click(0);
    EXPECT_EQ(gridRows(profiles->grid, 0),
              (QStringList{QStringLiteral("adams, Bo"), QStringLiteral("Baker, Cy"), QStringLiteral("Cole, Di")}));
    EXPECT_EQ(profiles->grid->cellForeColorAt(1, 0), 255);

    showTab(*window, Kind::Suspicious);
    AuditPage* suspicious = auditPage(*window, Kind::Suspicious);
    suspicious->optSort_Click(0);
    EXPECT_EQ(gridRows(suspicious->grid, 0), (QStringList{QStringLiteral("Ann"), QStringLiteral("bea")}));
    // Row 0 is the heading and has no entry behind it, so a double-click there must open nothing.
    suspicious->grid->setRow(0);
    suspicious->grdSA_DblClick();
    // isVisibleTo() asks whether the box would show if the grid did, so the answer does not depend
    // on the window being on screen.
    EXPECT_FALSE(suspicious->rtfShow->isVisibleTo(suspicious->grid));
    // After the name sort row 2 is bea, whose data is "first". The pop-up has to follow the row as
    // it stands now and not the order of loading.
    suspicious->grid->setRow(2);
    suspicious->grdSA_DblClick();
    EXPECT_TRUE(suspicious->rtfShow->isVisibleTo(suspicious->grid));
    EXPECT_EQ(suspicious->rtfShow->toPlainText(), QStringLiteral("first"));
    suspicious->grdSA_MouseMove();
    EXPECT_FALSE(suspicious->rtfShow->isVisibleTo(suspicious->grid));
}

// One purge and its outcome. The day box is kept as text because wrong input is among the cases,
// and a null audit text also selects the branch that expects an error prompt in place of a log
// entry.
struct PurgeCase
{
    const char* name;
    Kind kind;
    QString days;
    QStringList keptStamps; // of the rows inserted below
    const char* auditText;  // nothing deleted: nullptr
};

TEST_P(AuditPageTest, PurgesDeleteRowsOlderThanTheDayBoxToTheMinute)
{
    // 5 March 2024 09:30 less 120 days: 2023/11/06 09:30.
    const QStringList stamps = {QStringLiteral("2023/11/06 09:29"), QStringLiteral("2023/11/06 09:30"),
                                QStringLiteral("2024/03/05 09:20")};
    // With 120 days the 09:29 row goes and the 09:30 row stays, since an entry exactly at the
    // limit is not older than it. With 0 days the limit is the current minute, 09:30, so the 09:20
    // row is old enough to go and stays only because it is a lock still in force.
    const PurgeCase cases[] = {
        {"logon attempts", Kind::LogonAttempts, QStringLiteral("120"), stamps.mid(1),
         "Deleted items from the Failed Logon log for where the entries are more than 120 days old."},
        {"profile card views", Kind::ProfileCardViews, QStringLiteral("120"), stamps.mid(1),
         "Deleted items from the Profile Credit Card viewing log for where the entries are more than 120 days old."},
        {"logbook and lost-and-found views", Kind::CardViews, QStringLiteral("120"), stamps.mid(1),
         "Deleted items from the Logbook Credit Card viewing log for where the entries are more than 120 days old."},
        {"suspicious activity", Kind::Suspicious, QStringLiteral("120"), stamps.mid(1),
         "Deleted items from the Suspicious Activity log for where the entries are more than 120 days old."},
        {"day box no number", Kind::ProfileCardViews, QStringLiteral("12a"), stamps, nullptr},
        {"day box empty", Kind::Suspicious, QString(), stamps, nullptr},
        {"no days: a lock in force stays", Kind::LogonAttempts, QStringLiteral("0"), stamps.mid(2),
         "Deleted items from the Failed Logon log for where the entries are more than 0 days old."},
    };
    // Both arrays follow the order of Kind from LogonAttempts on, and the index computed in the
    // loop relies on that. Only the last table names its time column differently.
    const QString tables[] = {QStringLiteral("FailedLogOns"), QStringLiteral("ProfileCCV"),
                              QStringLiteral("LogbookCCV"), QStringLiteral("Suspicious")};
    const QString stampColumn[] = {QStringLiteral("LogDateTime"), QStringLiteral("LogDateTime"),
                                   QStringLiteral("LogDateTime"), QStringLiteral("DateTimeSA")};
    auto window = open();
    for (const PurgeCase& item : cases) {
        SCOPED_TRACE(item.name);
        const int table = int(item.kind) - int(Kind::LogonAttempts);
        // Just the table under test is emptied. Rows left in the others by earlier cases do no
        // harm, as each case reads back its own table.
        Sql::exec(db(), QStringLiteral("DELETE FROM ") + tables[table]);
        for (int i = 0; i < stamps.size(); ++i) {
            switch (item.kind) {
            case Kind::LogonAttempts:
                // The newest is a lock that still holds.
                addLogon(i == 2 ? QStringLiteral("L") : QStringLiteral("U"), stamps.at(i));
                break;
            case Kind::ProfileCardViews:
                addProfileView(QStringLiteral("Lee"), QStringLiteral("Al"), stamps.at(i), false);
                break;
            case Kind::CardViews:
                // The oldest row, the one that must go, is a lost-and-found view. The purge
                // therefore has to cover both sources, although the list shows only logbook views.
                addLogbookView(QStringLiteral("Lee"), stamps.at(i), false,
                               i == 0 ? QStringLiteral("F") : QStringLiteral("L"));
                break;
            case Kind::Suspicious:
                addSuspicious(QStringLiteral("Lee"), stamps.at(i), QStringLiteral("x"));
                break;
            }
        }
        showTab(*window, item.kind);
        AuditPage* page = auditPage(*window, item.kind);
        // The suspicious activity page has no scope options, so the pointer is null there.
        // Elsewhere the narrow scope is chosen first, so that the check after the purge can tell
        // whether the reload kept it.
        if (page->optShowCC[0])
            page->optShowCC_Click(2);
        page->txtDays->setText(item.days);
        prompt.clear();
        prompt.answer(Answer::Yes);
        // The question comes before the day box is judged, so a refused purge asks twice: Yes to
        // the question, then Ok to the error.
        if (!item.auditText)
            prompt.answer(Answer::Ok);
        // Removed in each round, so that a sentence found in the log can come only from this purge
        // and not from an earlier case with the same text.
        QFile::remove(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        page->cmdDelete_Click();
        // Ordering by the stamp column puts the oldest first, the same order as in the list of
        // stamps, so the kept rows compare directly.
        EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT ") + stampColumn[table] + QStringLiteral(" FROM ") +
                                      tables[table] + QStringLiteral(" ORDER BY 1")),
                  item.keptStamps);
        QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        if (item.auditText) {
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(QLatin1String(item.auditText)));
            EXPECT_EQ(prompt.texts().size(), 1);
        } else {
            // A refused purge may leave no log at all. A missing file passes, and one that exists
            // must not report a deletion.
            if (log.open(QIODevice::ReadOnly))
                EXPECT_FALSE(QString::fromLatin1(log.readAll()).contains(QStringLiteral("Deleted items")));
            ASSERT_EQ(prompt.texts().size(), 2);
            EXPECT_TRUE(prompt.texts().at(1).startsWith(QStringLiteral("Error: 13")));
        }
        // The reload keeps the scope its option shows.
        EXPECT_EQ(page->scope(), page->optShowCC[0] ? QStringLiteral("Bad") : QStringLiteral("All"));
        if (page->optShowCC[0])
            EXPECT_TRUE(page->optShowCC[2]->isChecked());
    }
}

TEST_P(AuditPageTest, ExportsWriteMaskedFilesAndLeaveTheListAsItIs)
{
    auto window = open();
    const char* const empties[4] = {"There are no Failed Logons to export.", "There are no Profile CC Views to export.",
                                    "There are no Credit Card Views to export.",
                                    "There are no Suspicious Activity Entries to export."};
    // No rows have been stored yet. The kinds run from 8 to 11, so taking off 8 gives the position
    // of the matching message.
    for (const Kind kind : {Kind::LogonAttempts, Kind::ProfileCardViews, Kind::CardViews, Kind::Suspicious}) {
        showTab(*window, kind);
        prompt.clear();
        prompt.answer(Answer::Ok);
        auditPage(*window, kind)->cmdExport_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(empties[int(kind) - 8])});
    }
    // Checked once after the loop, so it covers the four refused exports together.
    EXPECT_TRUE(QDir(gWorkAreaPath).entryList(QDir::Files).isEmpty());

    // The stored copy is masked; a number typed into the list as shown must leave masked too.
    addSuspicious(QStringLiteral("Lee, Al"), QStringLiteral("2024/03/01 08:00"), QStringLiteral("card xxxx1111"));
    showTab(*window, Kind::Suspicious);
    AuditPage* suspicious = auditPage(*window, Kind::Suspicious);
    // This tab is still current from the loop, where its list was empty. The explicit reload
    // brings in the new row whether or not showing a current tab loads it again.
    suspicious->Reload();
    suspicious->grid->setTextMatrix(1, 6, QStringLiteral("card 4111 1111 1111 1111 given"));
    prompt.clear();
    suspicious->cmdExport_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    QFile file(gWorkAreaPath + QStringLiteral("SuspiciousActivity.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after the final line break, so two lines mean the
    // headings and one entry.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("Name,Date and Time,Zedodidur,Workstation,QR Module,Field,Data,"));
    // The comma inside the name is taken out, as it would otherwise split the name over two
    // fields. Each line also ends with a comma after its last field.
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Lee Al,2024/03/01 08:00,")));
    EXPECT_FALSE(lines.at(1).contains(QStringLiteral("4111 1111 1111 1111")));
    EXPECT_TRUE(lines.at(1).endsWith(QLatin1Char(','))) << lines.at(1).toStdString();
    // Masking and comma removal apply to what is written; the grid keeps its own text, so the user
    // sees the list unchanged.
    EXPECT_EQ(suspicious->grid->TextMatrix(1, 0), QStringLiteral("Lee, Al"));
    EXPECT_EQ(suspicious->grid->TextMatrix(1, 6), QStringLiteral("card 4111 1111 1111 1111 given"));

    // A file the desktop cannot open is named.
    openerResult = false;
    prompt.answer(Answer::Ok);
    suspicious->cmdExport_Click();
    // The prompts were last cleared before the first export, which asked nothing, so this one text
    // comes from the second export.
    EXPECT_EQ(prompt.texts(), QStringList{WrittenFileBox(gWorkAreaPath + QStringLiteral("SuspiciousActivity.csv"))});
}

TEST_P(AuditPageTest, MaskedModeLocksTheCardAndLogonDayBoxes)
{
    // Switched on before the window opens, so that the pages find it when they set up their day
    // boxes.
    gMaskedMode = true;
    auto window = open();
    showTab(*window, Kind::ProfileCardViews);
    // Only one of these tabs has been shown, yet the three boxes are checked: the fixed value and
    // the lock must not wait for a page to be brought forward.
    for (const Kind kind : {Kind::LogonAttempts, Kind::ProfileCardViews, Kind::CardViews}) {
        EXPECT_EQ(auditPage(*window, kind)->txtDays->text(), QStringLiteral("360"));
        EXPECT_FALSE(auditPage(*window, kind)->txtDays->isEnabled());
    }
    // Suspicious activity is exempt from the lock, so its day box stays open to input.
    EXPECT_TRUE(auditPage(*window, Kind::Suspicious)->txtDays->isEnabled());
}

QUORVEL_DB_TEST_SUITE(AuditPageTest);

} // namespace
