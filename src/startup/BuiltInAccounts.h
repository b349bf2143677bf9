#pragma once

#include "FactoryAccount.h"

#include <QString>
#include <QStringList>

// The accounts the program brings with it rather than the property's staff: the two support
// logons and the factory manager. Every staff list, the usage list of the whiteboard and the
// logon sweeps leave them out; the names compare without regard to letter case, so they are
// kept here in upper case.

// The support logons: they never receive staff messages either.
inline const QStringList& SupportAccountNames()
{
    static const QStringList names = {QStringLiteral("SUPPORT PROFILE"), QStringLiteral("TOLVANE SUPPORT")};
    return names;
}

// The support logons and the factory manager.
inline const QStringList& BuiltInAccountNames()
{
    static const QStringList names = SupportAccountNames() + QStringList{kFactoryManagerName.toUpper()};
    return names;
}

// True for a display name of a built-in account, however it is spelt.
inline bool IsBuiltInAccount(const QString& displayName)
{
    return BuiltInAccountNames().contains(displayName.toUpper());
}
