#include "SqliteSecureDelete.h"

#include "SqliteLibrary.h"

#include <platform/SystemLibrary.h>

struct sqlite3;
struct sqlite3_api_routines;

namespace {

struct Functions
{
    int (*autoExtension)(void (*)()) = nullptr;
    int (*exec)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*, char**) = nullptr;
};

const Functions& functions()
{
    static const Functions found = [] {
        Functions engine;
        SqliteLibrary().resolve(engine.autoExtension, "sqlite3_auto_extension");
        SqliteLibrary().resolve(engine.exec, "sqlite3_exec");
        return engine;
    }();
    return found;
}

// Run by the engine inside each open: a connection that cannot overwrite what it deletes is not
// opened.
int secureDeleteAtOpen(sqlite3* db, char**, const sqlite3_api_routines*)
{
    return functions().exec(db, "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr);
}

} // namespace

namespace SqliteSecureDelete {

bool install()
{
    const Functions& engine = functions();
    if (!engine.autoExtension || !engine.exec)
        return false;
    // The engine registers an entry point once, however often it is given.
    return engine.autoExtension(reinterpret_cast<void (*)()>(&secureDeleteAtOpen)) == 0;
}

} // namespace SqliteSecureDelete
