#pragma once

#include <QList>
#include <QString>

#include <utility>

// The command ids of the main window's command bar: menu and toolbar actions carry them,
// and code shows, hides and checks commands by them.
namespace CommandId {
inline constexpr int Language = 1024;
inline constexpr int QuickViewer = 1025;
inline constexpr int MessageCenter = 1026;
inline constexpr int LogOn = 1027;
inline constexpr int LogOff = 1028;
inline constexpr int QueryMaster = 1030;
inline constexpr int Whiteboard = 1032;
inline constexpr int WebPages = 1033;
inline constexpr int Tutorials = 1034;
inline constexpr int Website = 1035;
inline constexpr int VisualStyles = 1036;
inline constexpr int SkinLuna = 1038;
inline constexpr int SkinRoyale = 1039;
inline constexpr int SkinVista = 1040;
inline constexpr int SkinOffice2007 = 1041;
inline constexpr int TabControlSize = 1042;
inline constexpr int TabSmall = 1043;
inline constexpr int TabLarge = 1044;
inline constexpr int ToolbarSize = 1045;
inline constexpr int ToolbarSmall = 1046;
inline constexpr int ToolbarLarge = 1047;
inline constexpr int Theme = 1048;
inline constexpr int Export = 1049;
inline constexpr int PrintToolbar = 1050;
inline constexpr int SkinNone = 1051;
inline constexpr int HelpOnline = 1052;
inline constexpr int RemoteSupport = 1053;
inline constexpr int PrintMenu = 57607;
inline constexpr int About = 57664;
inline constexpr int Exit = 57665;
} // namespace CommandId

// The skin names and the ids of their theme entries.
inline const QList<std::pair<QString, int>>& SkinCommands()
{
    static const QList<std::pair<QString, int>> commands = {
        {QStringLiteral("WinXPLuna"), CommandId::SkinLuna}, {QStringLiteral("WinXPRoyale"), CommandId::SkinRoyale},
        {QStringLiteral("Vista"), CommandId::SkinVista},    {QStringLiteral("Office2007"), CommandId::SkinOffice2007},
        {QStringLiteral("NONE"), CommandId::SkinNone},
    };
    return commands;
}

// The status-bar panes by id.
namespace StatusPane {
inline constexpr int SearchStatus = 1;
inline constexpr int Spare = 300;
inline constexpr int CapsLock = 59137;
inline constexpr int NumLock = 59138;
} // namespace StatusPane
