#include "StaffLanguage.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

namespace {

const QString kSelect =
    QStringLiteral("SELECT Zedodidur.Zedodidur, Zedodidur.Telephone, Zedodidur.JobTitle, Zedodidur.WorkSchedule, "
                   "Zedodidur.HoursShift, EvConText.NoteField FROM EvConText INNER JOIN Zedodidur "
                   "ON EvConText.EvConKey = Zedodidur.ConciergeID WHERE EvConText.EvConType = 'L'");
const QString kByLanguage = kSelect + QStringLiteral(" AND EvConText.NoteField = ? ORDER BY Zedodidur.Zedodidur");
const QString kAllByName = kSelect + QStringLiteral(" ORDER BY Zedodidur.Zedodidur");
const QString kAllByJobTitle = kSelect + QStringLiteral(" ORDER BY Zedodidur.JobTitle");
const QString kAllByLanguage = kSelect + QStringLiteral(" ORDER BY EvConText.NoteField");

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

QList<StaffLanguageRow> read(const QString& sql, const QVariantList& params, const QString& procedure)
{
    QList<StaffLanguageRow> rows;
    QSqlQuery query = Sql::run(Db::main(), sql, params);
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), procedure, QStringLiteral("Module modDatabase"),
                                   query.lastError().text());
        return rows;
    }
    while (query.next()) {
        rows.append({text(query.value(0)), text(query.value(1)), text(query.value(2)), text(query.value(3)),
                     text(query.value(4)), text(query.value(5))});
    }
    return rows;
}

} // namespace

QList<StaffLanguageRow> GetStaffbyLanguage(const QString& language)
{
    return read(kByLanguage, {language}, QStringLiteral("GetStaffbyLanguage"));
}

QList<StaffLanguageRow> GetLanguageByName()
{
    return read(kAllByName, {}, QStringLiteral("GetLanguageByName"));
}

QList<StaffLanguageRow> GetLanguageByJobTitle()
{
    return read(kAllByJobTitle, {}, QStringLiteral("GetLanguageByJobTitle"));
}

QList<StaffLanguageRow> GetLanguageByLanguage()
{
    return read(kAllByLanguage, {}, QStringLiteral("GetLanguageByLanguage"));
}
