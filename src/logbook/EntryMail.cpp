#include "EntryMail.h"

#include "DataEntryLines.h"

#include <common/OutgoingText.h>
#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The value as it may leave the program, when that differs from the value: every card number in
// it masked by the helper the printouts use, a tracking number (by its label or its marker) kept
// and, when its label kept it, added to the numbers the hand-off spares.
std::optional<QString> maskedCard(const QString& value, const QString& label, QStringList* spared)
{
    const QString masked = MaskUnderLabel(value, label, spared);
    return masked == value ? std::nullopt : std::optional<QString>(masked);
}

class Composer
{
public:
    Composer(const EntrySnapshot& entry, const EntryMailTexts& texts) : e(entry), t(texts) {}

    QString T(int n) const { return t.caption ? t.caption(n) : QString(); }
    static QString weekdayAndDate(const QString& date)
    {
        return Vb::Format(date, QStringLiteral("dddd")) + QStringLiteral(", ") +
               Vb::Format(date, QStringLiteral("Short Date"));
    }
    QString timeText() const
    {
        if (t.timeSegments)
            return e.referTime;
        const auto time = Vb::CDateTime(e.referTime);
        return time ? Vb::Format(*time, QStringLiteral("hh:mm am/pm")) : e.referTime;
    }
    // " at 7:30 PM" after a date when the entry has a time.
    QString atTime() const
    {
        if (e.referTime.trimmed().isEmpty())
            return {};
        return QLatin1Char(' ') + T(30) + QLatin1Char(' ') + timeText();
    }
    QString author() const { return e.author; }
    QString jobTitle() const { return t.jobTitle.isEmpty() ? T(18) : t.jobTitle; }

    // The panel lines of the request kinds: printed lines and card lines; with 'hiddenToo'
    // a line whose label is hidden is written as well (its box is never masked).
    QString requestLines(bool hiddenToo, EntryMail& mail) const
    {
        QString lines;
        for (int i = 0; i < e.lines.size(); ++i) {
            const EntryPanelLine& line = e.lines.at(i);
            if (!line.dnp.isEmpty() && !line.label.contains(QLatin1String("Credit Card")))
                continue;
            if (!line.labelShown && !hiddenToo)
                continue;
            QString value = line.value;
            if (const auto masked = maskedCard(value, line.label, &mail.spared)) {
                value = *masked;
                if (t.cardScreening && line.labelShown)
                    mail.maskedLines.append({i, *masked});
            }
            if (!value.isEmpty())
                lines += line.label + QStringLiteral("   ") + value + kCrLf;
        }
        return lines;
    }

    const EntrySnapshot& e;
    const EntryMailTexts& t;
};

QString guestConfirmation(const Composer& c, EntryMail& mail)
{
    const EntrySnapshot& e = c.e;
    QString body = c.T(2) + QLatin1Char(' ') + e.firstName + QLatin1Char(' ') + e.lastName + kCrLf;
    if (!e.arrivalDate.trimmed().isEmpty())
        body += c.T(5) + QLatin1Char(' ') + Composer::weekdayAndDate(e.arrivalDate);
    body += kCrLf + kCrLf + c.T(6) + QLatin1Char(' ') + e.category + kCrLf;
    body += c.T(7) + QLatin1Char(' ') + Composer::weekdayAndDate(e.referenceDate) + c.atTime() + QLatin1Char(' ') +
            c.T(4) + kCrLf;
    for (const EntryPanelLine& line : e.lines) {
        if (!line.dnp.isEmpty() || !line.labelShown || line.value.isEmpty())
            continue;
        body += line.label + QStringLiteral("   ") +
                maskedCard(line.value, line.label, &mail.spared).value_or(line.value) + kCrLf;
    }
    body += kCrLf;
    if (!c.t.guestText.trimmed().isEmpty())
        body += c.T(8) + kCrLf + c.t.guestText + kCrLf + kCrLf;
    body += c.t.valediction + QStringLiteral(", ") + kCrLf + c.author() + kCrLf + c.jobTitle();
    return body;
}

QString guestServiceRequest(const Composer& c, EntryMail& mail)
{
    const EntrySnapshot& e = c.e;
    QString body = c.T(28) + QLatin1Char(' ') + e.firstName + QLatin1Char(' ') + e.lastName + kCrLf + kCrLf;
    if (c.t.printLogId)
        body += c.T(14) + QLatin1Char(' ') + e.logBookId + kCrLf;
    if (c.t.printRoom)
        body += c.T(3) + QLatin1Char(' ') + e.roomNumber + kCrLf;
    if (!e.arrivalDate.trimmed().isEmpty())
        body += c.T(5) + QLatin1Char(' ') + Composer::weekdayAndDate(e.arrivalDate) + kCrLf;
    body += c.T(15) + QLatin1Char(' ') + Composer::weekdayAndDate(e.referenceDate) + c.atTime() + kCrLf;
    body += c.T(16) + QLatin1Char(' ') + e.category + kCrLf + kCrLf;
    body += c.requestLines(false, mail);
    body += kCrLf + kCrLf;
    if (!c.t.guestText.trimmed().isEmpty())
        body += c.T(8) + kCrLf + c.t.guestText + kCrLf + kCrLf + kCrLf;
    body += c.T(9) + QStringLiteral("  ") + QString(27, QLatin1Char('_')) + kCrLf + kCrLf;
    body += c.T(10) + QStringLiteral("  ") + QString(12, QLatin1Char('_')) + kCrLf + kCrLf;
    return body;
}

QString vendorServiceRequest(const Composer& c, EntryMail& mail)
{
    const EntrySnapshot& e = c.e;
    QString body =
        QStringLiteral("Vendor Service Request for ") + e.firstName + QLatin1Char(' ') + e.lastName + kCrLf + kCrLf;
    if (c.t.printLogId)
        body += c.T(14) + QLatin1Char(' ') + e.logBookId + kCrLf;
    if (c.t.printRoom && !e.roomNumber.trimmed().isEmpty())
        body += c.T(3) + QLatin1Char(' ') + e.roomNumber + kCrLf;
    if (!e.arrivalDate.trimmed().isEmpty())
        body += c.T(5) + QLatin1Char(' ') + Vb::Format(e.arrivalDate, QStringLiteral("Long Date")) + kCrLf;
    body += c.T(15) + QLatin1Char(' ') + Vb::Format(e.referenceDate, QStringLiteral("Long Date")) + kCrLf;
    body += c.T(16) + QLatin1Char(' ') + e.category + kCrLf + kCrLf;
    body += c.requestLines(true, mail);
    body += kCrLf + kCrLf;
    if (!c.t.vendorText.trimmed().isEmpty())
        body += c.T(8) + QLatin1Char(' ') + kCrLf + c.t.vendorText + kCrLf + kCrLf + kCrLf;
    body += c.T(9) + QLatin1Char(' ') + QString(27, QLatin1Char('_')) + kCrLf + kCrLf;
    body += c.T(10) + QLatin1Char(' ') + QString(12, QLatin1Char('_')) + kCrLf + kCrLf;
    return body;
}

QString customForm(const Composer& c, EntryMail& mail)
{
    const EntrySnapshot& e = c.e;
    const DEFormDesign& design = c.t.design;
    const auto on = [&design](int position) { return design.StaticArray.mid(position - 1, 1) == QLatin1String("1"); };
    QString body;
    if (on(1))
        body += e.lastName + QStringLiteral(", ") + e.firstName + kCrLf;
    else if (on(2))
        body += e.firstName + QLatin1Char(' ') + e.lastName + kCrLf;
    if (design.PrintLogID)
        body += QStringLiteral("Logbook ID: ") + e.logBookId + kCrLf;
    if (on(3))
        body += QStringLiteral("Room Number: ") + e.roomNumber + kCrLf;
    if (on(4))
        body += QStringLiteral("Arriving: ") + Composer::weekdayAndDate(e.arrivalDate) + kCrLf;
    if (on(5))
        body += QStringLiteral("Date: ") + Composer::weekdayAndDate(e.referenceDate) + kCrLf;
    if (on(6))
        body += QStringLiteral("Your Request: ") + e.category + kCrLf;
    const QString text = e.entryText.isEmpty() ? e.description : e.entryText;
    for (const QString& label : c.t.elements) {
        const QString value = GetDataElement(text, label);
        if (!value.trimmed().isEmpty())
            body += label + QLatin1Char(' ') + maskedCard(value, label, &mail.spared).value_or(value) + kCrLf;
    }
    body += kCrLf;
    if (!design.DisclaimerText.isEmpty())
        body += design.DisclaimerText + kCrLf + kCrLf;
    const QString signature = c.author() + QStringLiteral(", ") + c.jobTitle();
    switch (design.Valediction) {
    case 0:
        body += QStringLiteral("Sincerely, ") + signature;
        break;
    case 1:
        body += QStringLiteral("Thank you, ") + signature;
        break;
    case 3:
        body += c.t.valediction + QStringLiteral(", ") + signature;
        break;
    default:
        break;
    }
    return body;
}

} // namespace

EntryMail ComposeEntryMail(EntryMailKind kind, const EntrySnapshot& entry, const EntryMailTexts& texts)
{
    EntryMail mail;
    mail.recipient = kind == EntryMailKind::CustomForm ? QString() : texts.recipient;
    mail.subject = (kind == EntryMailKind::VendorServiceRequest ? QStringLiteral("A Request from ")
                                                                : QStringLiteral("Your Request - ")) +
                   texts.confirmationText1;
    const Composer composer(entry, texts);
    switch (kind) {
    case EntryMailKind::GuestServiceRequest:
        mail.body = guestServiceRequest(composer, mail);
        break;
    case EntryMailKind::GuestConfirmation:
        mail.body = guestConfirmation(composer, mail);
        break;
    case EntryMailKind::VendorServiceRequest:
        mail.body = vendorServiceRequest(composer, mail);
        break;
    case EntryMailKind::CustomForm:
        mail.body = customForm(composer, mail);
        break;
    }
    return mail;
}
