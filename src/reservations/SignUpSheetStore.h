#pragma once

#include "ResStoreStatus.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Sign-up sheets: printable attendance lists for an activity. A sheet is an Other row of the
// type "SignUp" (OtherID the sheet's id, OtherValue its name) with its disclaimer text in the
// text chunks under the same id and kind. A sheet belongs to the reservation type whose
// Category equals its name.
//
// Names are unique among sheets, compared trimmed and ignoring letter case. Every change runs
// in one transaction under the lock "SignUp", so two desks creating or renaming sheets at the
// same moment never end with two sheets of one name.

inline const QString kSignUpKind = QStringLiteral("SignUp");

enum class SignUpOutcome {
    Saved,
    NameTaken, // another sheet has the name; nothing written
    Gone,      // the sheet was deleted meanwhile; nothing written
    Failed,    // a database failure: status; nothing written
};

struct SignUpSave
{
    SignUpOutcome outcome = SignUpOutcome::Failed;
    qint32 id = 0; // the sheet's id once saved
    ResStoreStatus status;
};

// Adds a sheet of the name (trimmed) with its text; the new id comes from the insert itself.
SignUpSave InsertSignUpSheet(const QString& name, const QString& text);
// Replaces the text of the sheet and, with a new name, renames that sheet (by its id) in the
// same transaction: a failure keeps the old name and text.
SignUpSave UpdateSignUpSheet(qint32 id, const std::optional<QString>& newName, const QString& text);
// Deletes the sheet and its text together. A sheet that is not there is no failure.
ResStoreStatus DeleteSignUpSheet(qint32 id);

// The names booked on the date for the reservation type whose Category equals the sheet's
// name, one per booked row, in the order they were booked.
QStringList GetReservationForList(const QString& sheetName, const QDate& activityDate, ResStoreStatus* status);
