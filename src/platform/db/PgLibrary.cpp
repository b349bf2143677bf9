/*
 * Fills one table of libpq function pointers at run time and hands out the same answer for the
 * rest of the process. The first get() runs load(); a null answer is kept too, so a failed lookup
 * is not tried again. PgConnectionHandle tests for that null before giving out a connection, which
 * pq() relies on when it dereferences without a test.
 */
#include "PgLibrary.h"

#include <platform/SystemLibrary.h>

namespace {

PgLibrary* load()
{
    static SystemLibrary library(QStringLiteral("pq"), 5);
    // Static because the returned pointer is used long after load() has returned.
    static PgLibrary f;
    // A member added to PgLibrary needs its own line here: without one it stays nullptr, and
    // calling it crashes.
    library.resolve(f.PQbackendPID, "PQbackendPID");
    library.resolve(f.PQcancel, "PQcancel");
    library.resolve(f.PQclear, "PQclear");
    library.resolve(f.PQcmdTuples, "PQcmdTuples");
    library.resolve(f.PQconsumeInput, "PQconsumeInput");
    library.resolve(f.PQenterPipelineMode, "PQenterPipelineMode");
    library.resolve(f.PQerrorMessage, "PQerrorMessage");
    library.resolve(f.PQexec, "PQexec");
    library.resolve(f.PQexecParams, "PQexecParams");
    library.resolve(f.PQexitPipelineMode, "PQexitPipelineMode");
    library.resolve(f.PQfreeCancel, "PQfreeCancel");
    library.resolve(f.PQfreemem, "PQfreemem");
    library.resolve(f.PQgetCancel, "PQgetCancel");
    library.resolve(f.PQgetCopyData, "PQgetCopyData");
    library.resolve(f.PQgetResult, "PQgetResult");
    library.resolve(f.PQgetisnull, "PQgetisnull");
    library.resolve(f.PQgetlength, "PQgetlength");
    library.resolve(f.PQgetvalue, "PQgetvalue");
    library.resolve(f.PQisBusy, "PQisBusy");
    library.resolve(f.PQnfields, "PQnfields");
    library.resolve(f.PQntuples, "PQntuples");
    library.resolve(f.PQpipelineStatus, "PQpipelineStatus");
    library.resolve(f.PQpipelineSync, "PQpipelineSync");
    library.resolve(f.PQputCopyData, "PQputCopyData");
    library.resolve(f.PQputCopyEnd, "PQputCopyEnd");
    library.resolve(f.PQreset, "PQreset");
    library.resolve(f.PQresultErrorField, "PQresultErrorField");
    library.resolve(f.PQresultErrorMessage, "PQresultErrorMessage");
    library.resolve(f.PQresultStatus, "PQresultStatus");
    library.resolve(f.PQsendPrepare, "PQsendPrepare");
    library.resolve(f.PQsendQueryParams, "PQsendQueryParams");
    library.resolve(f.PQsendQueryPrepared, "PQsendQueryPrepared");
    library.resolve(f.PQsocket, "PQsocket");
    library.resolve(f.PQstatus, "PQstatus");
    library.resolve(f.PQtransactionStatus, "PQtransactionStatus");
    return library.loaded() ? &f : nullptr;
}

} // namespace

const PgLibrary* PgLibrary::get()
{
    // The language runs this initialisation once, even when threads make the first call together;
    // the others wait for it.
    static const PgLibrary* const functions = load();
    return functions;
}
