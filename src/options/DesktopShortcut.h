#pragma once

#include <QString>

// Installs a freedesktop launcher "<title>.desktop" in 'folder' (made when missing) that starts
// 'program' without arguments, readable and executable by all (0755). False when it could not
// be written.
bool InstallDesktopShortcut(const QString& folder, const QString& title, const QString& program);
