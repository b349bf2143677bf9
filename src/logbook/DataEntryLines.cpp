#include "DataEntryLines.h"

#include <common/CardDigits.h>
#include <common/CardFinder.h>
#include <common/CardMasking.h>
#include <common/SqlText.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/CardNumbers.h>

#include <QSqlError>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

DataElementFound FindDataElement(const QString& text, const QString& label, qint64 from)
{
    DataElementFound result;
    const qsizetype at = text.indexOf(label, from, Qt::CaseInsensitive);
    if (at < 0)
        return result;
    result.found = true;
    const qsizetype start = at + label.size() + 1;
    result.valueStart = start;
    const qsizetype end = start <= text.size() ? text.indexOf(kLineEnd, start) : -1;
    if (end < 0) {
        result.damaged = true;
        result.value = kDamagedData;
        return result;
    }
    result.value = text.mid(start, end - start);
    result.next = end + kLineEnd.size();
    return result;
}

QString GetDataElement(const QString& text, const QString& label)
{
    return FindDataElement(text, label).value;
}

QString DEElementLine(const QString& label, const QString& value)
{
    // The line end is the only delimiter, so a value keeps its inner line breaks as bare LFs.
    return label + QLatin1Char(' ') + QString(value).replace(kLineEnd, QStringLiteral("\n")) + kLineEnd;
}

QString BuildDEElementBlock(const QList<DESlotValue>& slots, bool skipBlankValues)
{
    QString block;
    for (const DESlotValue& slot : slots) {
        if (!slot.shown || slot.value.isEmpty())
            continue;
        if (skipBlankValues && slot.value.trimmed().isEmpty())
            continue;
        block += DEElementLine(slot.label, slot.value);
    }
    return block;
}

int PanelCardLine(const QList<DESlotValue>& slots)
{
    for (int i = 0; i < slots.size(); ++i) {
        if (IsCardLineLabel(slots.at(i).label) && slots.at(i).value.trimmed().size() > 13)
            return i;
    }
    return -1;
}

bool IsCardLineLabel(const QString& label)
{
    return label.contains(QLatin1String("credit card"), Qt::CaseInsensitive);
}

bool NamesPhoneOrShipment(const QString& label)
{
    return label.contains(QLatin1String("phone"), Qt::CaseInsensitive) ||
           label.contains(QLatin1String("tracking"), Qt::CaseInsensitive);
}

QList<int> PanelCardLines(const QList<DESlotValue>& slots)
{
    QList<int> lines;
    bool labelledCard = false;
    for (int i = 0; i < slots.size(); ++i) {
        if (slots.at(i).shown && IsCardLineLabel(slots.at(i).label)) {
            lines << i;
            labelledCard = labelledCard || FindCardNumber(slots.at(i).value, false).has_value();
        }
    }
    if (labelledCard || PanelCardLine(slots) != -1)
        return lines;
    for (int i = 0; i < slots.size(); ++i) {
        QString probe = slots.at(i).value;
        if (slots.at(i).shown && !IsCardLineLabel(slots.at(i).label) && !NamesPhoneOrShipment(slots.at(i).label) &&
            CheckForCCNumber(probe, false)) {
            lines << i;
            break;
        }
    }
    return lines;
}

CardLineCards TakeCardLineCards(const QString& value)
{
    CardLineCards taken;
    // The same search the masking makes, so the digits held are those it hides. Cards that share a
    // group hide which of them is the card: all the digits the masking hides are held, a blank
    // where the typed text parted them, so none typed on the line is lost.
    FindCardNumbers(value, false, [&taken, &value](const CardInText& card) {
        if (card.certain) {
            taken.cards << card.digits;
            return true;
        }
        QString digits;
        bool parted = false;
        for (qsizetype p = card.maskFirst; p <= card.maskLast; ++p) {
            int units = 1;
            const int digit = DecimalDigitAt(value, p, &units);
            if (digit < 0) {
                parted = true;
                continue;
            }
            if (parted && !digits.isEmpty())
                digits += QLatin1Char(' ');
            digits += QChar(u'0' + digit);
            parted = false;
            p += units - 1;
        }
        taken.cards << digits;
        return true;
    });
    taken.value = taken.cards.isEmpty() ? value : MaskCardNumbers(value);
    return taken;
}

QString HeldCardsText(const QStringList& cards)
{
    return cards.join(QLatin1Char(' '));
}

std::optional<QList<DEDesignLine>> GetDEDesignLines(qint32 logTypeId)
{
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("SELECT DesignID, LogTypeID, SequenceNo, LabelText, EncryptThis, DoNotPrint, "
                                              "MVCILocked, Contact2DE FROM DEDesign WHERE LogTypeID = ? ORDER BY SequenceNo"),
                               {logTypeId});
    if (query.lastError().isValid())
        return std::nullopt;
    QList<DEDesignLine> lines;
    while (query.next()) {
        DEDesignLine line;
        line.designId = query.value(0).toInt();
        line.logTypeId = query.value(1).toInt();
        line.sequenceNo = query.value(2).toInt();
        line.labelText = query.value(3).toString();
        line.encryptThis = query.value(4).toInt() != 0;
        line.doNotPrint = query.value(5).toInt() != 0;
        line.mvciLocked = query.value(6).toInt() != 0;
        line.contact2DE = query.value(7).toInt();
        lines.append(line);
    }
    return lines;
}

QString GetDELabel(qint32 logTypeId, qint32 sequenceNo)
{
    QSqlQuery query = Sql::run(
        Db::main(), QStringLiteral("SELECT LabelText, DoNotPrint FROM DEDesign WHERE LogTypeID = ? AND SequenceNo = ?"),
        {logTypeId, sequenceNo});
    if (query.lastError().isValid() || !query.next() || query.value(1).toInt() != 0)
        return QStringLiteral(" ");
    return DoubleAmpersands(query.value(0).toString());
}

std::optional<QStringList> GetDEElements(qint32 logTypeId)
{
    QSqlQuery query = Sql::run(
        Db::main(), QStringLiteral("SELECT LabelText FROM DEDesign WHERE LogTypeID = ? ORDER BY SequenceNo"), {logTypeId});
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetDEElements"), kModule,
                                   query.lastError().text());
        return std::nullopt;
    }
    QStringList labels;
    while (query.next())
        labels.append(query.value(0).toString());
    return labels;
}

QStringList GetUniqueDEs()
{
    QSqlQuery query =
        Sql::run(Db::main(), QStringLiteral("SELECT DISTINCT LabelText FROM DEDesign ORDER BY LabelText"));
    QStringList labels;
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetUniqueDEs"), kModule,
                                   query.lastError().text());
        return labels;
    }
    while (query.next())
        labels.append(query.value(0).toString());
    return labels;
}

bool GetLogbookCustomItems(QStringList& labels, const QString& categoryName)
{
    QSqlError error;
    const auto id = Sql::scalar(Db::main(), QStringLiteral("SELECT LogTypeID FROM LogType WHERE LogType = ? ORDER BY LogType"),
                                {categoryName}, &error);
    QStringList found;
    if (!error.isValid() && id) {
        QSqlQuery query = Sql::run(
            Db::main(), QStringLiteral("SELECT LabelText FROM DEDesign WHERE LogTypeID = ? ORDER BY LabelText"),
            {id->toInt()});
        error = query.lastError();
        while (!error.isValid() && query.next())
            found.append(query.value(0).toString());
    }
    if (error.isValid()) {
        Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("GetLogbookCustomItems"), kModule);
        return false;
    }
    if (found.isEmpty())
        return false;
    labels = found;
    return true;
}
