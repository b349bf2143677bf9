#include "CorrespondenceMerge.h"

#include <QHash>

QString MergeCorrespondence(const QString& definition, const QList<MergeField>& fields)
{
    static const QString marker = QStringLiteral("~~~");
    QHash<qsizetype, QString> values;
    QString merged;
    qsizetype copied = 0;
    qsizetype at = definition.indexOf(marker);
    while (at >= 0) {
        merged += QStringView(definition).mid(copied, at - copied);
        const QStringView rest = QStringView(definition).mid(at + marker.size());
        qsizetype found = -1;
        for (qsizetype i = 0; i < fields.size() && found < 0; ++i) {
            if (!fields.at(i).name.isEmpty() && rest.startsWith(fields.at(i).name))
                found = i;
        }
        if (found < 0) {
            // Not a field here; a field may still start one character on ("~~~~Name").
            merged += definition.at(at);
            copied = at + 1;
        } else {
            if (!values.contains(found))
                values.insert(found, fields.at(found).value ? fields.at(found).value() : QString());
            merged += values.value(found);
            copied = at + marker.size() + fields.at(found).name.size();
        }
        at = definition.indexOf(marker, copied);
    }
    return merged + QStringView(definition).mid(copied);
}
