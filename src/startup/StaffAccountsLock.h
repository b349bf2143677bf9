#pragma once

#include <QString>

// The named lock of every change of the staff accounts (Zedodidur): the staff window's saves and
// the lock-out of failed logons take it, so a last-administrator test and the change it allows
// see each other's finished work.
inline const QString kStaffAccountsLock = QStringLiteral("Zedodidur");
