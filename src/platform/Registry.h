#pragma once

#include <QString>

#include <optional>

// Read-only stand-in for the Windows registry: a profile file (registry.ini in the
// configuration folder) with one section per key path, for example
//   [HKEY_LOCAL_MACHINE\Software\Tolvane\QRDatabase]
//   Location=/srv/quorvel/
// The default (unnamed) value of a key is written as "@=...".
namespace Registry {

enum class Root { ClassesRoot, CurrentUser, LocalMachine };

// The file read; QUORVEL_REGISTRY overrides the default location.
QString filePath();

bool keyExists(Root root, const QString& keyPath);
// The value, or nothing when the key or the value is missing. An empty name reads the default value.
std::optional<QString> value(Root root, const QString& keyPath, const QString& name);

} // namespace Registry
