// The schema's upgrade is a step of the desk's start of its own: a step of it that fails is undone
// before its box, so another workstation writes while the box waits, and the start stops there,
// the main window never shown.
#include <mainwindow/frmSearch.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/modWhereDB.h>

#include "MainWindowFixture.h"

#include <gtest/gtest.h>

namespace {

class UpgradeStopTest : public MainWindowTest
{
};

// Another workstation's write while the box shows, on a connection of its own that waits for
// nothing: on SQLite the file's write lock, on the server the ladder's lock and the level's row.
bool anotherWorkstationWrites()
{
    Db::ScopedConnection other(gConnectString);
    if (!other.isOpen())
        return false;
    const QSqlDatabase db = other.db();
    const QString write = QStringLiteral("UPDATE GlobalValues SET FutureD1 = FutureD1");
    if (Dialect::of(db).engine() == Dialect::Engine::Sqlite) {
        Sql::exec(db, QStringLiteral("PRAGMA busy_timeout = 0"));
        if (!Sql::exec(db, QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        const bool written = Sql::exec(db, write) && Sql::exec(db, QStringLiteral("COMMIT"));
        if (!written)
            Sql::exec(db, QStringLiteral("ROLLBACK"));
        return written;
    }
    Transaction transaction(db);
    const auto locked = Sql::scalar(
        db, QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(current_schema() || ':' || 'UpdateLadder'))"));
    return locked && locked->toBool() &&
           Sql::exec(db, QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues FOR UPDATE NOWAIT")) &&
           Sql::exec(db, write) && transaction.commit();
}

TEST_P(UpgradeStopTest, ALevelThatCannotBeWrittenIsToldAfterItsUndoAndTheDeskStartStops)
{
    constexpr int kLevelBefore = 81063;
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ?"), {kLevelBefore}));
    if (backend() == Backend::Sqlite) {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TRIGGER RefuseLevel BEFORE UPDATE OF DBUpdateLevel ON "
                                                   "GlobalValues BEGIN SELECT RAISE(ABORT, 'the level is refused'); "
                                                   "END")));
    } else {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE FUNCTION RefuseLevel() RETURNS trigger LANGUAGE plpgsql "
                                                   "AS $$ BEGIN RAISE EXCEPTION 'the level is refused'; END $$")));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("CREATE TRIGGER RefuseLevel BEFORE UPDATE OF DBUpdateLevel ON "
                                                   "GlobalValues FOR EACH ROW EXECUTE FUNCTION RefuseLevel()")));
    }
    markSchemaChanged();
    frmSearch::hooks().showLogon = [this] { ++logonWindows; };
    int writesWhileShown = 0;
    prompt.answer(Prompt::Answer::Ok);
    prompt.whileShown([&writesWhileShown] {
        EXPECT_TRUE(anotherWorkstationWrites()) << "the step is undone before its box";
        ++writesWhileShown;
    });

    gGlobalsLoaded = false;
    window = std::make_unique<frmSearch>();
    window->userSettingsFolder = root + QStringLiteral("user/Tolvane/Quorvel/");
    window->allUsersFolder = root + QStringLiteral("all/Tolvane/Quorvel/");
    EXPECT_FALSE(window->Form_Load()) << "the start stops";
    window.reset();

    ASSERT_EQ(prompt.texts().size(), 1) << prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(writesWhileShown, 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Occurred at:  UpdateDBLevel of Module modWhereDB")));
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("the level is refused")));
    EXPECT_EQ(logonWindows, 0);
    EXPECT_FALSE(gGlobalsLoaded) << "no option was read from a database the start did not bring up";

    Db::ScopedConnection check(gConnectString);
    ASSERT_TRUE(check.isOpen());
    EXPECT_EQ(Sql::scalar(check.db(), QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues"))->toInt(), kLevelBefore)
        << "no later step wrote its level over the undone one";
}

QUORVEL_DB_TEST_SUITE(UpgradeStopTest);

} // namespace
