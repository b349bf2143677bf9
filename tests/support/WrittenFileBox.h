#pragma once

#include <QString>

// The box that names a file the program wrote when no program of the desktop took it
// (OpenWrittenFile): where the file is, and why nothing opened.
inline QString WrittenFileBox(const QString& path)
{
    return QStringLiteral("The file: ") + path +
           QStringLiteral(" has been created.\r\rNo program on this workstation opens it.  One must be installed, or "
                          "chosen as the desktop's default for it.");
}
