#pragma once

#include <printing/engine/PrintJob.h>
#include <printing/engine/ReportFrame.h>

#include <logbook/DataEntryLines.h>

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The pieces the guest letters share: the caption lines of the language, the date line, the
// closing, and the letter itself as rows and texts computed before anything is laid out.

// The confirmation styles the letters print; the standard report serves style 1.
namespace LetterStyle {
enum : int {
    Envelope = 0,   // plain paper for a window envelope
    Letterhead = 2, // the property's letterhead
};
}
inline bool IsLetterStyle(int style)
{
    return style == LetterStyle::Envelope || style == LetterStyle::Letterhead;
}

// Caption lines of a language (EvConText "I") that the guest letters print.
namespace LetterCaption {
enum : int {
    ConfirmationFor = 2,
    RoomNumber = 3,
    IsConfirmedAs = 4,
    Arriving = 5,
    YourRequest = 6,
    ForThisDate = 7,
    AdditionalInformation = 8,
    Signature = 9,
    Date = 10,
    LogbookId = 14,
    ReferenceDate = 15,
    TypeOfRequest = 16,
    Team = 17,
    Services = 18,
    GuestName = 19,
    SpouseName = 29,
    At = 30,
};
}

// A caption line of the language; empty when it is missing or marked as not printed.
QString LetterCaptionText(int languageId, int line);

// The caption lines of one language and the printable panel labels of each category (as
// stored, single "&"; a blank slot is not printable), each read once for a run.
class LetterLookups
{
public:
    explicit LetterLookups(int languageId) : m_language(languageId) {}
    QString caption(int line);
    const QList<DESlotValue>& labels(qint32 logTypeId);

private:
    int m_language;
    QHash<int, QString> m_captions;
    QHash<qint32, QList<DESlotValue>> m_labels;
};

// A QrSettings switch of the letters ("PrintSpouseName", "NoReferTime"; "False" when absent) as
// the runtime converts it; any other text stops the report as a type mismatch (error 13).
bool LetterSettingSwitch(const QString& key);

// The date row's value: the date in the window's date format, then " at " and the time, then
// the confirmation words. No time is printed when it is blank or NoReferTime is on; with
// TimeSegments on the time prints as typed, otherwise as a 12-hour clock time ("07:30 pm").
struct LetterDateLine
{
    QString date;       // as typed or stored
    QString time;       // the refer time as typed or stored
    QString dateFormat; // the window's reference-date format
    bool noReferTime = false;
    bool timeSegments = false;
    QString at;          // caption 30
    QString isConfirmed; // caption 4
};
QString LetterDateText(const LetterDateLine& line);
// The date in its format, then, when a time was typed, " ", the word 'at', " " and the time: as
// typed with TimeSegments on, otherwise as a 12-hour clock time.
QString ReferenceDateText(const QString& date, const QString& time, const QString& dateFormat, bool timeSegments,
                          const QString& at);

// The closing: the valediction with its comma, an empty line (three more with SignatureSpacing),
// and the two signature lines: the team and the site's first heading line with PrintTeam on,
// otherwise the author and the author's job title (caption 18 when the author has none).
struct LetterClosing
{
    QString valediction;
    bool extraSpacing = false;
    QString firstLine;
    QString secondLine;
};
LetterClosing ReadLetterClosing(int languageId, const QString& author);
void WriteLetterClosing(ReportBuilder& vp, const LetterClosing& closing);

// One filled row of a letter's two-column table.
struct LetterRow
{
    int row = 0;
    QString caption;
    QString value;
};

// A guest letter as computed from its request: the table, the texts below it and the closing.
// Every text the desk typed has passed the card masking already.
struct GuestLetter
{
    QList<LetterRow> rows;
    int provisionalRows = 0; // the table's rows before it is filled
    int lastRow = 0;         // its rows once filled: the last row used
    QString valueWidth = QStringLiteral("4.9in");
    bool largeFont = false;
    bool valueEmphasis = true; // the values column set apart from the captions
    QImage contactPicture;
    QString guestTextHeading; // caption 8
    QString guestText;        // the category's confirmation text; empty: none
    QString signatureText;    // the language's signature text; empty: none
    LetterClosing closing;

    void addRow(int row, const QString& caption, const QString& value)
    {
        rows.append({row, caption, value});
        lastRow = qMax(lastRow, row);
    }
};

// Runs a report's planning, which reads everything its letters need before anything is laid
// out; a ReportError ends the report in the procedure's box, and then false.
bool PlanLetters(const ReportJob& job, const QString& procedure, const std::function<void()>& plan);
// The frame of a letter report: letterhead paper, these margins before the document begins,
// handler B.
FrameOptions LetterFrame(const QString& procedure, const FrameOptions::Margins& margins);

// The letter's table: two columns of 1.7 inches and the value width, no border, the values in
// bold unless Large Font is on (which sets the table at 12 points after an empty line).
void WriteLetterTable(ReportBuilder& vp, const GuestLetter& letter);
// The language's signature text and the closing that end every letter.
void WriteLetterEnd(ReportBuilder& vp, const GuestLetter& letter);
void SetLetterMargins(ReportBuilder& vp, const FrameOptions::Margins& margins);
// The letterhead logo at the logo's place and scale, when the request uses the logo.
void DrawLetterLogo(ReportJob& job);

// The open entry as the request's "frmLogbook" context holds it, read by control name.
class EntryValues
{
public:
    explicit EntryValues(const PrintRequest& request) : m_context(request.context) {}
    QString text(const QString& control) const;
    QString indexed(const QString& control, int index) const;
    bool on(const QString& control) const;
    qint32 number(const QString& control) const { return text(control).trimmed().toInt(); }

private:
    const PrintContext& m_context;
};

// Which panel lines a form prints: shown, and by default neither marked "DnP" nor blank.
struct PanelLineRule
{
    bool printMarked = false;      // lines marked Do Not Print print too
    bool markedCreditCard = false; // a marked line prints when its label holds "Credit Card"
    bool printBlank = false;       // a line without a value prints its label
};
// The printed panel lines of the entry, in line order, as caption and value (row left 0). A line
// holding a card number is left out with NoCreditCards on and otherwise printed masked, unless it
// is marked as a tracking number.
QList<LetterRow> LetterPanelLines(const EntryValues& entry, const PanelLineRule& rule);

// The contact's picture from the images folder under the network path; only a plain file name is
// read, so a stored name can never reach a file outside that folder. Null when there is none.
QImage LetterContactPicture(const QString& networkPath, const QString& contactId);
// The contact picture below the table: on a new page when the table ended low on the page (or the
// picture would not fit below it), else after an empty line; the text goes on below the picture.
void DrawLetterContactPicture(ReportBuilder& vp, const QImage& picture);

// The spouse's name from the entry's profile when PrintSpouseName is on (masked for print);
// empty without one. Throws ReportError when the switch cannot be read.
QString LetterSpouseName(const EntryValues& entry);
// The confirmations' date row value (LetterDateText) of the entry, masked for print. Throws
// ReportError when NoReferTime cannot be read.
QString ConfirmationDateText(const EntryValues& entry, const QString& dateFormat, int languageId);
// What a confirmation prints below its table: the contact's picture, the category's confirmation
// text under caption 8, the language's signature text and the closing.
void ReadConfirmationTexts(GuestLetter& letter, const EntryValues& entry, const PrintOptionValues& options);
// The category's text block: an empty line, the heading (bold when asked), an empty line, the text
// in regular type and an empty line. Nothing without a text.
void WriteLetterGuestText(ReportBuilder& vp, const GuestLetter& letter, const QString& heading, bool bold);

// The room row's value: the room as typed when PrintRoom is on and it is not blank, and with
// PrintRmNO on only when it is a number; empty otherwise.
QString LetterRoomValue(const QString& room, bool printRoom, bool numericOnly);
