#include "ItineraryMail.h"

#include <common/OutgoingText.h>
#include <common/SqlText.h>
#include <common/TextChunkStore.h>
#include <logbook/CategoryStore.h>
#include <logbook/DataEntryLines.h>
#include <logbook/LogbookStore.h>
#include <platform/VbCompat.h>
#include <profiles/ProfileLookups.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTwoBlanks = QStringLiteral("  ");

// The caption lines of the guest forms the e-mail uses.
enum Caption {
    ItineraryFor = 0,
    ConfirmedAs = 4,
    Arriving = 5,
    YourRequest = 6,
    ForThisDate = 7,
    AdditionalInformation = 8,
    Signature = 9,
    DateLine = 10,
    CardAuthorization = 11,
};

QString caption(int languageId, Caption line)
{
    return GetECTLine(languageId, QStringLiteral("I"), line, false);
}

QString cell(const QStringList& row, int column)
{
    return column < row.size() ? row.at(column) : QString();
}

// "Monday, 6/1/2026" of a short date text.
QString dayAndDate(const QString& date)
{
    return Vb::Format(date, QStringLiteral("dddd")) + QStringLiteral(", ") +
           Vb::Format(date, QStringLiteral("Short Date"));
}

// The panel lines of the entry text, in panel order: each label found (letter case ignored)
// from where the previous value ended, with the value after it up to the line break, masked under
// its label.
QString panelValues(qint32 categoryId, const QString& entryText, QStringList* spared)
{
    QString lines;
    qsizetype from = 0;
    for (int line = 0; line < 15; ++line) {
        const QString stored = GetDELabel(categoryId, line);
        if (stored == QLatin1String(" "))
            continue;
        // The entry text holds the label with single ampersands, as it was typed.
        const QString label = SingleAmpersands(stored);
        const qsizetype found = entryText.indexOf(label, from, Qt::CaseInsensitive);
        if (found < 0)
            continue;
        const qsizetype valueStart = found + label.size() + 1;
        const qsizetype end = entryText.indexOf(kCrLf, valueStart);
        if (end < 0) {
            // A last value without a line break runs to the end of the text; nothing follows it.
            lines += label + kTwoBlanks + MaskUnderLabel(entryText.mid(valueStart), label, spared) + kCrLf;
            break;
        }
        lines +=
            label + kTwoBlanks + MaskUnderLabel(entryText.mid(valueStart, end - valueStart), label, spared) + kCrLf;
        from = end;
    }
    return lines;
}

// The stored text when it holds more than blanks, else nothing.
QString storedText(qint32 key, const QString& kind)
{
    const QString text = GetECT(key, kind);
    return text.trimmed().isEmpty() ? QString() : text;
}

} // namespace

ItineraryMail BuildItinerary(const ItineraryMailInput& input)
{
    ItineraryMail mail;
    mail.subject = QStringLiteral("Your Itinerary - ") + GetStringValue(QStringLiteral("ConfirmationText1"));
    const int language = input.languageId;
    const QString languageCode = QString::number(language);
    QString body = kCrLf + kCrLf;
    bool headingWritten = false;
    const bool printTeam = GetBooleanValue(BoolOption::kPrintTeam);

    for (const QStringList& row : input.rows) {
        const qint32 categoryId = CheckForCategoryID(cell(row, 2));
        if (mail.recipient.isEmpty() || (input.recipientWordIsEmpty && mail.recipient == QLatin1String("Recipient"))) {
            bool isNumber = false;
            const qint32 profileId = cell(row, 7).trimmed().toInt(&isNumber);
            mail.recipient = isNumber ? GetEmailAddress(profileId) : QString();
        }
        if (categoryId <= 0)
            continue;

        if (!headingWritten) {
            headingWritten = true;
            body += caption(language, ItineraryFor) + kTwoBlanks + input.selectedGuest + kCrLf;
            const QString arrival = cell(input.rows.first(), 3).trimmed();
            if (!arrival.isEmpty())
                body += caption(language, Arriving) + kTwoBlanks + dayAndDate(arrival) + kCrLf + kCrLf;
            else
                body += kCrLf;
            const QString heading = input.useHeadFoot ? storedText(0, QStringLiteral("H") + languageCode) : QString();
            if (!heading.isEmpty())
                body += kCrLf + heading + kCrLf + kCrLf;
        } else {
            body += kCrLf;
        }

        body += caption(language, YourRequest) + kTwoBlanks + cell(row, 2) + kCrLf;
        const qint32 logId = cell(row, 5).toInt();
        if (!printTeam)
            body += QStringLiteral("Completed by Zedodidur:  ") + GetConciergeOfEntry(logId) + kCrLf;
        body += caption(language, ForThisDate) + kTwoBlanks + dayAndDate(cell(row, 0)) + QLatin1Char(' ') +
                caption(language, ConfirmedAs) + kCrLf;
        // The lists hold live entries only, so the continuation is the live one.
        body += panelValues(categoryId, cell(row, 6) + GetTheLogText(logId, LogSource::Current), &mail.spared);
        body += kCrLf;
        const QString categoryText = storedText(categoryId, QStringLiteral("W"));
        if (!categoryText.isEmpty())
            body += caption(language, AdditionalInformation) + kCrLf + categoryText + kCrLf + kCrLf;
    }

    if (input.signatureLine) {
        body += caption(language, CardAuthorization) + kCrLf + kCrLf + kCrLf + caption(language, Signature) +
                QStringLiteral("  ___________________________") + kCrLf + kCrLf + kCrLf + caption(language, DateLine) +
                QStringLiteral("  ____________") + kCrLf;
    }
    const QString footing = input.useHeadFoot ? storedText(0, QStringLiteral("F") + languageCode) : QString();
    if (!footing.isEmpty())
        body += kCrLf + footing + kCrLf + kCrLf;
    if (!input.closingText.trimmed().isEmpty())
        body += kCrLf + kCrLf + RemoveCarriageReturns(input.closingText) + kCrLf;
    mail.body = body;
    return mail;
}
