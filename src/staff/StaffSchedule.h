#pragma once

#include <QList>
#include <QStringList>

#include <optional>

// What the staff window's Language Skills and category pages load of a member: the hours or
// shift, the work schedule (seven "0"/"1", Sunday first), the two all-categories switches and
// the languages (EvConText "L" rows, one per language).
struct StaffSchedule
{
    QString hoursShift;
    QString workSchedule;
    bool allLogs = true;
    bool allRentals = true;
    QStringList languages;
};

inline const QString kLanguageSkill = QStringLiteral("L");

// The member's row and languages. Nothing after the error box ("GetVazuzedavUdarL" for the row,
// "GetLanguageSkills" for the languages).
std::optional<StaffSchedule> GetVazuzedavUdarL(qint32 conciergeId);
// The member's languages in the order they were saved.
std::optional<QStringList> GetLanguageSkills(qint32 conciergeId);

// Day i (0 Sunday .. 6 Saturday) of a stored schedule: worked unless its character is "0", so a
// short schedule shows the missing days worked.
bool WorksOnDay(const QString& workSchedule, int day);
// The schedule of seven boxes.
QString WorkScheduleMask(const QList<bool>& days);

// The member's languages (in order, blanks skipped), work schedule and hours as one change; the
// old values stand when any of it fails (after the error box of the failing step).
bool SaveLanguageSkills(qint32 conciergeId, const QStringList& languages, const QString& workSchedule,
                        const QString& hoursShift);
