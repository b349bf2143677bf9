/*
 * Holds the single set of window hooks, created empty on first use and shared by all callers
 * through the returned reference.
 */
#include "GroupHandOffs.h"

GroupWindowHooks& groupWindowHooks()
{
    static GroupWindowHooks hooks;
    return hooks;
}
