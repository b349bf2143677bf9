#include "SchemaUpgrade.h"

#include "Globals.h"
#include "OptionsLoad.h"
#include "StartupSchema.h"
#include "UpdateLadder.h"
#include "UpdateStop.h"
#include "modWhereDB.h"

#include <platform/Prompt.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Schema.h>

namespace {

// A step of the update ladder failed, and its transaction has ended. A full disk or a server gone
// is told in one box that says what to do, and the main window adds none; a failed write of a level
// keeps the box of the level's writer; any other failure the pass's error box.
qint32 endWithUpdateStop(const GlobalValuesPass& pass)
{
    if (!pass.stop.toldOnItsOwn() && !pass.stop.levelNotWritten)
        return EndGlobalValuesPass(pass);
    ReleaseMainSplash();
    if (pass.stop.toldOnItsOwn()) {
        Prompt::msgBox(UpdateStopText(pass.stop, ConnectionString::shownName(gConnectString)), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation, kUpdateStopTitle);
        gLastErrorNumber = pass.number;
        gLastErrorDescription = pass.description;
        gOpenFailureTold = true;
    } else {
        ShowUpdateDBLevelError(pass.number, pass.description);
    }
    return pass.number;
}

} // namespace

namespace SchemaUpgrade {

qint32 run()
{
    return run(nullptr);
}

qint32 run(std::optional<QSqlRecord>* rowRead)
{
    GlobalValuesPass pass;
    QSqlRecord row;
    const std::optional<qint32> level = ReadStoredUpdateLevel(pass, &row);
    if (!level)
        return EndGlobalValuesPass(pass);
    QSqlDatabase db = Db::main();
    // With no step to climb and no index to make the ladder writes nothing and shows no window, so
    // the row stands as read.
    const bool nothingToMake = *level >= kTopDBUpdateLevel && Schema::indexesLeftOut(db).isEmpty();
    if (!RunUpdateLadder(db, *level, pass))
        return endWithUpdateStop(pass);
    if (rowRead && nothingToMake)
        *rowRead = row;
    return 0;
}

} // namespace SchemaUpgrade
