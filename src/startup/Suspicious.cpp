#include "Suspicious.h"

#include "CardNumbers.h"
#include "Globals.h"

#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QDateTime>
#include <QSqlError>

namespace {

const QString kInsertSuspicious =
    QStringLiteral("INSERT INTO Suspicious (Workstation, Zedodidur, DateTimeSA, QRMName, QRModule, FieldSA, DataSA) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)");

} // namespace

void InsertSuspcious(const QString& recordName, const QString& placeName, const QString& fieldName, const QString& data)
{
    // Values are cut to the column widths: an audit row with a shortened text beats none.
    const QVariantList values = {
        gComputerName.left(25),
        gConciergeName.left(50),
        Vb::Format(Clock::now(), QStringLiteral("yyyy/mm/dd hh:mm")),
        MaskCardNumbers(recordName).left(100),
        placeName.left(25),
        fieldName.left(25),
        MaskCardNumbers(data).left(4000),
    };
    QSqlError error;
    if (!Sql::exec(Db::main(), kInsertSuspicious, values, &error))
        Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("InsertSuspcious"),
                                  QStringLiteral("Module modDatabase"));
}
