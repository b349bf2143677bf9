#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The guest-profile indicator types (ProfileTS) as the indicator-type lists offer them.

// One entry of such a list: the shown text and its item data (the type's SequenceNo; 0 for
// "*All Indicators"; none for the other starred entries).
struct ProfileTypeEntry
{
    QString text;
    QVariant data;
    QString entryHint; // the type's hint; empty for the starred entries and a Null hint
};

// The entries of an indicator-type list: "*All Indicators" first with 'allIndicators'; the
// entries "*Business Email", "*Group Name", "*Job/Title" and "*Last Contacted" with
// 'otherColumns'; then the types by name ('orderByName') or by display sequence and name.
// Private types are listed to administrators (gAuthorized) only. Nothing after the error box
// when the read failed.
std::optional<QList<ProfileTypeEntry>> GetProfileTypes(bool allIndicators, bool otherColumns, bool orderByName);
