#pragma once

#include <QString>
#include <QStringList>

// The correspondence definitions: a named letter text ("B" in the pick lists and the text
// chunks) that the correspondence letter fills with the entry's data.

enum class CorrespondenceSave { Saved, DuplicateName, CardNumber, Failed };

// Stores the content (trimmed) under the definition 'id'; with id 0 a new definition of that
// name is added first and 'id' receives its OtherID. A new name that another definition already
// has (letter case aside) is refused, also when another desk adds it at the same moment. A
// content holding a card number is refused, whatever the screening option says. The old text
// is replaced in one transaction; nothing is ever stored under id 0. Failed: after the box.
CorrespondenceSave SaveCorrespondence(qint32& id, const QString& name, const QString& content);

// The merge fields of the category's data-entry lines: "~~~" and each label without one
// trailing ":". Empty when the name is no category or the category has no lines.
QStringList CategoryMergeFields(const QString& categoryName);
