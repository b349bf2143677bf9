#pragma once

#include <QList>
#include <QString>

#include <functional>

// Filling the merge fields of a correspondence definition. A field is "~~~" followed at once by
// its name, with no closing mark, so whatever follows the name is ordinary text.

struct MergeField
{
    QString name;                   // what follows "~~~"
    std::function<QString()> value; // asked at most once, and only when the field stands in the text
};

// One left-to-right pass over the definition: at each "~~~" the first field, in list order, whose
// name follows (letter case counts) is replaced by its value; an earlier field therefore takes a
// longer name that begins with its own. An inserted value is never searched again. A "~~~" no
// field follows stays as written.
QString MergeCorrespondence(const QString& definition, const QList<MergeField>& fields);
