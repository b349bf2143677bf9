#include "PrintOptionsStore.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

namespace {

bool updateString(QSqlDatabase& db, const QString& name, const QString& value, QSqlError* error)
{
    return Sql::exec(db, QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = ?"),
                     {value, StringOptionName(name)}, error);
}

} // namespace

bool SetOptions2(const PrintOptionsEntry& entry)
{
    QSqlDatabase db = Db::main();
    QSqlError error;
    bool ok = false;
    {
        Transaction transaction(db);
        ok = transaction.isActive();
        QStringList texts;
        if (entry.languageId == 0) {
            for (int line = 0; line < 3 && ok; ++line)
                ok = updateString(db, QStringLiteral("ConfirmationText%1").arg(line + 1), entry.headingLines[line],
                                  &error);
        }
        ok = ok && updateString(db, QStringLiteral("BulkPrintNotify"), entry.notified, &error);
        ok = ok && updateString(db, QStringLiteral("Valediction"), entry.valediction, &error);
        if (entry.reportingLoaded) {
            ok = ok && updateString(db, QStringLiteral("ZidiriCode"), entry.zidiriCode, &error);
            ok = ok && updateString(db, QStringLiteral("DavazazeEmail1"), entry.email1, &error);
            ok = ok && updateString(db, QStringLiteral("DavazazeEmail2"), entry.email2, &error);
        }

        QStringList columns;
        QVariantList values;
        const auto set = [&columns, &values](const QString& column, const QVariant& value) {
            columns << column + QStringLiteral(" = ?");
            values << value;
        };
        if (entry.languageId == 0) {
            set(QStringLiteral("LHFontName"), entry.fontName);
            set(QStringLiteral("LHFontSize"), entry.fontSize);
        }
        set(QStringLiteral("ConfirmationStyle"), entry.confirmationStyle);
        set(QStringLiteral("EventStyle"), entry.eventStyle);
        const char* sides[] = {"Top", "Bottom", "Left", "Right"};
        for (int side = 0; side < 4; ++side) {
            set(QStringLiteral("LH%1Margin").arg(QLatin1StringView(sides[side])), entry.lhMargins[side]);
            set(QStringLiteral("CF%1Margin").arg(QLatin1StringView(sides[side])), entry.cfMargins[side]);
        }
        for (const auto& [name, value] : entry.switches) {
            const QString column = BooleanOptionColumn(name);
            if (!column.isEmpty())
                set(column, value);
        }
        for (int logo = 0; logo < 2; ++logo) {
            const QString prefix = logo == 0 ? QStringLiteral("Logo") : QStringLiteral("Logo1");
            set(prefix + QStringLiteral("LeftMargin"), entry.logos[logo][0]);
            set(prefix + QStringLiteral("RightMargin"), entry.logos[logo][1]);
            set(prefix + QStringLiteral("Aspect"), entry.logos[logo][2]);
        }
        set(QStringLiteral("FutureD2"), entry.lhPaperSize);
        set(QStringLiteral("FutureD3"), entry.reportPaperSize);
        ok = ok && Sql::exec(db, QStringLiteral("UPDATE GlobalValues SET ") + columns.join(QStringLiteral(", ")),
                             values, &error);
        ok = ok && transaction.commit();
    }
    if (!ok) {
        Prompt::errorBoxOccurredAt(error.isValid() ? Db::errorNumber(error) : Db::kProviderError,
                                   QStringLiteral("SetOptions2"), QStringLiteral("Module modDatabase"),
                                   error.isValid() ? error.text() : QStringLiteral("The transaction failed."));
        return false;
    }
    if (entry.languageId != 0) {
        const QString language = QString::number(entry.languageId);
        for (int line = 0; line < 3; ++line)
            SetValueFromKey(QStringLiteral("CFText%1_").arg(line + 1) + language, entry.headingLines[line]);
        SetValueFromKey(QStringLiteral("CFFontName_") + language, entry.fontName);
        SetValueFromKey(QStringLiteral("CFFontSize_") + language, entry.fontSize);
    }
    return true;
}

void SetOptionsIFH()
{
    QSqlError error;
    if (!Sql::exec(Db::main(),
                   QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QStringLiteral("UseHeadFoot")) +
                       QStringLiteral(" = ?"),
                   {gUseHeadFoot}, &error))
        Prompt::errorBoxOccurredAt(Db::errorNumber(error), QStringLiteral("SetOptionsIFH"),
                                   QStringLiteral("Module modDatabase"), error.text());
}
