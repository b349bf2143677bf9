// The maintenance program's copy window: a copy run from it (the window answering its events and
// refusing to close meanwhile, each table's count and checksum shown at the end, the launch text the
// site then gives its workstations), a refused copy, the file choice, and the command that opens it.
#include <maintenance/MaintenanceCommands.h>
#include <maintenance/frmCopyDatabase.h>

#include "DbTest.h"
#include "WindowShot.h"

#include <platform/db/Schema.h>
#include <platform/db/Sql.h>
#include <startup/SiteSettings.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Drives the copy window as a user would, with the answers to its prompts queued beforehand,
// because a click handler returns only when its work is done. While a copy runs inside that call,
// the window turns its event loop, and a timer set by the test uses those turns to look at the
// window from within. Afterwards the outcome, the grid of checks and the recorded prompts are
// compared. The last test reaches the window through the maintenance command and reads its fields
// while it is open.
class frmCopyDatabaseTest : public DbTest
{
protected:
    // An empty database to copy into: of the other engine where it is there.
    QString emptyTarget(const QString& label)
    {
        // The other engine's string is empty when that engine is not available; the copy then goes
        // to a second database of the same engine. The label tells one test's target from
        // another's.
        const QString other =
            emptyDatabaseString(backend() == Backend::Sqlite ? Backend::Postgres : Backend::Sqlite, label);
        return other.isEmpty() ? emptyDatabaseString(backend(), label) : other;
    }
    // The grid is expected to have one row for each table of the catalogue. The cast matches the
    // int that rowCount returns.
    static int catalogueTableCount() { return int(Schema::tableNames(Schema::catalogue()).size()); }
};

TEST_P(frmCopyDatabaseTest, ACopyShowsItsProgressAndEveryTablesCheckAndTheLaunchTextToGive)
{
    // Enough rows that the copy of one table spans several of the window's turns at its events.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < 60000) INSERT INTO LogbookName (LastName) "
                                               "SELECT 'Name ' || CAST(i AS TEXT) FROM n")));
    const QString target = emptyTarget(QStringLiteral("window"));
    // The arguments are the source, the target and the shared folder. The target is left empty and
    // typed into its field, as a user would do it.
    frmCopyDatabase window(gConnectString, QString(), QStringLiteral("/srv/quorvel/"));
    window.show();
    window.txtTarget->setText(target);
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);

    // What a clock of the window's own finds while the copy runs: its events answered, the steps
    // painted, the buttons and the close held back.
    int ticks = 0;
    bool closed = false;
    bool buttonsHeld = true;
    QStringList steps;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        // Ticks outside the copy, such as those while a prompt is up, would find the buttons
        // enabled rightly and are not counted.
        if (!window.copying())
            return;
        ++ticks;
        steps << window.lblStep->text();
        // Both results stick: one enabled button seen at any tick leaves buttonsHeld false, and
        // one close that succeeds leaves closed true. QWidget::close returns false when the window
        // refuses.
        buttonsHeld = buttonsHeld && !window.cmdClose->isEnabled() && !window.cmdCopy->isEnabled();
        closed = closed || window.close();
    });
    // The timer can fire only when the copy lets events through, so the ticks counted measure how
    // often the window stayed responsive.
    clock.start(5);
    window.cmdCopy_Click();
    clock.stop();

    ASSERT_EQ(window.outcome().result, CopyOutcome::Result::Copied) << window.outcome().message.toStdString();
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(buttonsHeld);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
    // At least one painted step must have this form, for example "Copying LogbookName (table 3 of
    // 40): 12,000 of 60,000 rows".
    EXPECT_TRUE(steps
                    .filter(QRegularExpression(QStringLiteral("^Copying \\w+ \\(table \\d+ of \\d+\\): [\\d,]+ of "
                                                              "[\\d,]+ rows$")))
                    .size() > 0)
        << steps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(window.cmdClose->isEnabled());
    EXPECT_TRUE(window.lblStep->text().startsWith(QLatin1String("Copied in ")));

    ASSERT_EQ(window.grdCheck->rowCount(), catalogueTableCount());
    for (int row = 0; row < window.grdCheck->rowCount(); ++row) {
        // Columns 1 and 2 hold the two row counts, columns 3 and 4 the two checksums. The length
        // is tested as well, since two empty checksums would also be equal.
        EXPECT_EQ(window.grdCheck->item(row, 1)->text(), window.grdCheck->item(row, 2)->text());
        EXPECT_EQ(window.grdCheck->item(row, 3)->text(), window.grdCheck->item(row, 4)->text());
        EXPECT_EQ(window.grdCheck->item(row, 3)->text().size(), 16);
    }
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.messages().at(0).buttons, Prompt::Buttons::YesNo);
    const QString told = prompt.messages().at(1).text;
    // Without the connection's password, which each workstation keeps apart.
    const QString named = QString(target).remove(QRegularExpression(QStringLiteral(";?Password=[^;]*")));
    // The pattern takes the password with the semicolon before it:
    // "Server=deskdb;Password=abc;User ID=desk" becomes "Server=deskdb;User ID=desk". A string
    // without a password stays as it is.
    EXPECT_TRUE(told.contains(QLatin1String("QRLT") + named + QStringLiteral(";NetworkPath:/srv/quorvel/")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QLatin1String("Password")));
    EXPECT_TRUE(told.contains(SiteSettings::filePath()));
    SaveWindowShot(&window, QStringLiteral("frmCopyDatabase"));
}

TEST_P(frmCopyDatabaseTest, ARefusedCopyIsToldAndTheWindowStaysForAnother)
{
    // Source and target are the same database, which the copy refuses, though only after the
    // question was answered Yes; hence two messages.
    frmCopyDatabase window(gConnectString, gConnectString, QString());
    window.show();
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    window.cmdCopy_Click();
    EXPECT_EQ(window.outcome().result, CopyOutcome::Result::Refused);
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.messages().at(1).text, window.outcome().message);
    EXPECT_EQ(prompt.messages().at(1).icon, Prompt::Icon::Critical);
    EXPECT_EQ(window.grdCheck->rowCount(), 0);
    EXPECT_TRUE(window.cmdCopy->isEnabled());

    // No copy without both databases, nor when the question is answered No.
    prompt.clear();
    window.txtTarget->clear();
    // With the target empty the click ends at a message that takes Ok, and the Yes or No question
    // is not reached.
    prompt.answer(Prompt::Answer::Ok);
    window.cmdCopy_Click();
    window.txtTarget->setText(emptyTarget(QStringLiteral("declined")));
    prompt.answer(Prompt::Answer::No);
    window.cmdCopy_Click();
    // One message for each click: the request for the missing string, then the declined question
    // with no report after it.
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(prompt.messages().at(0).text.startsWith(QLatin1String("Please type the connection strings")));
    EXPECT_EQ(window.outcome().result, CopyOutcome::Result::Refused);
}

TEST_P(frmCopyDatabaseTest, AFileIsChosenThroughThePromptsAndTheCommandOpensTheWindow)
{
    frmCopyDatabase window(gConnectString, QString(), QStringLiteral("/srv/quorvel/"));
    // The second answer is empty, which is a file choice cancelled; the target must then keep the
    // string from the first.
    prompt.answerFile(QStringLiteral("/srv/test/Quorvel-test.db")).answerFile(QString());
    window.cmdFile_Click();
    EXPECT_EQ(window.txtTarget->text(), QStringLiteral("Provider=SQLite;Data Source=/srv/test/Quorvel-test.db"));
    window.cmdFile_Click();
    EXPECT_EQ(window.txtTarget->text(), QStringLiteral("Provider=SQLite;Data Source=/srv/test/Quorvel-test.db"));
    ASSERT_EQ(prompt.fileRequests().size(), 2);
    EXPECT_TRUE(prompt.fileRequests().at(0).save);
    // The choice opens in the shared folder that the window was given.
    EXPECT_EQ(prompt.fileRequests().at(0).directory, QStringLiteral("/srv/quorvel/"));

    const QString launch =
        QStringLiteral("QRLTProvider=SQLite;Data Source=/srv/quorvel/Quorvel.db;NetworkPath:/srv/quorvel/");
    const QString to = QStringLiteral("Provider=PostgreSQL;Server=deskdb;Database=quorvel;User ID=desk");
    QStringList shown;
    // The handler acts in place of a user at the opened window: it notes the two fields and
    // returns without copying, so the command is expected to return 1. The cast gives null for a
    // window of another class.
    prompt.onModal([&](QObject* opened) {
        const auto* copy = qobject_cast<frmCopyDatabase*>(opened);
        if (copy)
            shown << copy->txtSource->text() << copy->txtTarget->text();
        return 0;
    });
    EXPECT_EQ(RunMaintenanceCommand(
                  QStringLiteral("Vantor"),
                  {QStringLiteral("Vantor"), QStringLiteral("--copy-database"), QStringLiteral("--to"), to}, launch),
              1);
    // The source is the launch text without its prefix and without the part from NetworkPath on,
    // so the semicolon between them stays at its end. The target is the --to argument unchanged.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Provider=SQLite;Data Source=/srv/quorvel/Quorvel.db;"), to}));
    // An empty optional, unlike an exit code, says that no maintenance command was run: here the
    // program's name is another one, and below no command is given.
    EXPECT_EQ(RunMaintenanceCommand(QStringLiteral("Kestal"),
                                    {QStringLiteral("Kestal"), QStringLiteral("--copy-database")}, launch),
              std::nullopt);
    EXPECT_EQ(RunMaintenanceCommand(QStringLiteral("Vantor"), {QStringLiteral("Vantor")}, launch), std::nullopt);
}

} // namespace

QUORVEL_DB_TEST_SUITE(frmCopyDatabaseTest);
