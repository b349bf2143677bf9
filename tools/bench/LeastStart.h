#pragma once

#include <QString>

// What the start-up benchmark and its least start agree on: the desk program's logon window title
// and its splash pause.
inline const QString kLogonTitle = QStringLiteral("Logon to the Quorvel");
constexpr double kSplashPauseMs = 1000.0;
