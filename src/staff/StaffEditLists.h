#pragma once

#include <QList>
#include <QString>

#include <optional>

// The staff lists of the staff window.
struct StaffListRow
{
    qint32 conciergeId = 0;
    QString text;
};

// Every account but the support accounts, language-only entries last, each group by name. A
// row reads the name and, with 'showGroups', two blanks and the member's message groups in
// parentheses; otherwise the name and the first suffix that applies: "  (Language Only)",
// "  (Inactive)", "  (Restricted)", "  (Authorized)". Nothing after the error box.
std::optional<QList<StaffListRow>> GetAllConcierges4Edit(bool showGroups);

// The members whose rights and grants may be copied: active, neither restricted, administrators
// nor language-only entries nor the support accounts, by name, without the edited member ('editedName', letter case
// ignored). Nothing after the error box.
std::optional<QList<StaffListRow>> GetAllConcierges2Clone(const QString& editedName);
