#pragma once

#include <QList>
#include <QString>

// The staff members' language skills (EvConText rows of kind "L" keyed by ConciergeID), one
// row per skill, so a member with two languages has two rows.
struct StaffLanguageRow
{
    QString name; // Zedodidur, the display name
    QString telephone;
    QString jobTitle;
    QString workSchedule; // 7-character day mask, Sunday first
    QString hoursShift;
    QString language;
};

// The members with that skill, by name. On a failure the error box is shown and the rows
// read so far are returned.
QList<StaffLanguageRow> GetStaffbyLanguage(const QString& language);
// Every skill, by name, by job title or by language.
QList<StaffLanguageRow> GetLanguageByName();
QList<StaffLanguageRow> GetLanguageByJobTitle();
QList<StaffLanguageRow> GetLanguageByLanguage();
