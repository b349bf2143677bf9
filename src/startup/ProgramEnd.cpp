/*
 * Keeps one process-wide request flag and one replaceable handler for ending the program.
 */
#include "ProgramEnd.h"

#include "modWhereDB.h"

#include <QCoreApplication>

namespace {

std::function<void()> g_handler;
bool g_requested = false;

} // namespace

void EndProgram()
{
    // Set first, so code run by the handler already sees the request.
    g_requested = true;
    if (g_handler)
        g_handler();
    else {
        CloseDatabase();
        QCoreApplication::exit(0);
    }
}

bool ProgramEndRequested()
{
    return g_requested;
}

void SetProgramEndHandler(std::function<void()> handler)
{
    g_handler = std::move(handler);
    g_requested = false;
}
