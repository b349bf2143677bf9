#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rights of ordinary staff members: one VazuzedavUdar row per member, one text column per
// area, one character per right ("1" granted, "0" withheld; position n is right n). This is the
// one description of that format: the account store writes its masks, the rights editor builds
// its boxes from it, and the rights test (GetUserRight) reads the columns it names.

// One position of an area's string as the rights editor shows it.
struct RightBox
{
    QString caption; // "&&" shows one ampersand; empty for a hidden placeholder box
    QString group;   // the editor's group label; empty outside any group
    // Not shown: the editor keeps the stored character, and its Check All and Uncheck All set
    // it to "0".
    bool hidden = false;
};

struct RightsArea
{
    QString column;   // the VazuzedavUdar column
    QString areaName; // the name the rights test is asked with
    // The editor's tab for the area (its pages in this order: "General", "Contacts", "Events",
    // "Logbook", "Messages", "Others", "Other AddOns", "Profiles", "Administration",
    // "Maintenance"); the area switches have no tab of their own.
    QString editorTab;
    int editorPage = -1;
    int width = 0;          // the characters every saved string holds
    QList<RightBox> boxes;  // box i edits position i + 1; positions after the last box stay "0"
    QString creationMask;   // written for a new ordinary account
    QString recreationMask; // written when an account stops being administrator or restricted
};

// The areas in column order: Tabs, Globals, Contacts, Events, Logbook, Messages, Others,
// Profiles, Administration, Maintenance, Future1.
const QList<RightsArea>& RightsCatalogue();

// Indexes into RightsCatalogue() and into the strings of a rights row.
namespace RightsIndex {
inline constexpr int Tabs = 0;
inline constexpr int Globals = 1;
inline constexpr int Contacts = 2;
inline constexpr int Events = 3;
inline constexpr int Logbook = 4;
inline constexpr int Messages = 5;
inline constexpr int Others = 6;
inline constexpr int Profiles = 7;
inline constexpr int Administration = 8;
inline constexpr int Maintenance = 9;
inline constexpr int Future1 = 10;
inline constexpr int Count = 11;
} // namespace RightsIndex

// The area a rights test names: a column name or "AddOns" (Future1), letter case ignored;
// nullptr for any other name.
const RightsArea* FindRightsArea(const QString& name);

// The masks of every area, in column order.
QStringList CreationRightsMasks();
QStringList RecreationRightsMasks();

// The string cut or padded with "0" to the area's width, as a saved string holds it.
QString RightsStringAtWidth(const RightsArea& area, const QString& rights);
