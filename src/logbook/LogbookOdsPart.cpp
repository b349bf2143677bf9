/*
 * Books, changes and cancels limousine reservations by trading text files with a separate booking
 * program. ValidateODS gathers the entry's fields and the mapped panel lines into name and value
 * pairs, stops at the first bad one, and writes the request. TransmitToODS calls it first, runs
 * the program, and accepts a reply that carries this entry's log id and a numeric confirmation
 * number. The two share mOdsConfLine: validation finds the panel line, and the reply is stored
 * there. imgODS_DblClick saves the entry before starting the exchange, because a request needs a
 * log id other than 0.
 */
#include "LogbookOdsPart.h"

#include "DataEntryPanel.h"
#include "LogbookDesign.h"
#include "frmLogbook.h"

#include <common/CardMasking.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/modDatabaseCommon.h>
#include <interfaces/OdsLimoStore.h>
#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/ProgramState.h>
#include <platform/RegularFile.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kOdsOwner = QStringLiteral("Form frmLogbook");
// Both names are joined to the user's settings folder. The booking program is told the request's
// path alone, so the reply is looked for under this fixed name.
const QString kRequestFile = QStringLiteral("OdsIN.txt");
const QString kReplyFile = QStringLiteral("OdsRet.txt");
// The fixed pairs, the mapped ones and the restype line share 31 places; the last is kept
// for restype so that a full list still ends with it.
constexpr int kMaxPairs = 30;

// A failure that ends the validation with the error box.
struct OdsFailure
{
    // The numbers used here (9, 13, 75) and their texts are those of Visual Basic's runtime
    // errors, shown as they stand in the error box.
    int number;
    QString description;
};

const OdsFailure kTypeMismatch{13, QStringLiteral("Type mismatch")};

using Pairs = QList<QPair<QString, QString>>;

// Adds one pair or throws. Ten fixed pairs leave 20 places for the mapped ones, and a flight with
// a dash takes two of them; the 31st pair ends the validation with error 9.
void addPair(Pairs& pairs, const QString& name, const QString& value)
{
    if (pairs.size() >= kMaxPairs)
        throw OdsFailure{9, QStringLiteral("Subscript out of range")};
    pairs.append({name, value});
}

// The value of a reply line: the text after its first colon, the whole line without one.
QString replyValue(const QString& line)
{
    // The first colon splits the line, so later ones stay in the value: "note:a:b" gives "a:b".
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? line : line.mid(colon + 1);
}

// Reads one column of the signed-in staff member's own row, found by gConciergeID.
QString staffValue(const QString& column)
{
    return GetCapTableValue(QStringLiteral("Zedodidur"), QStringLiteral("ConciergeID"), QString::number(gConciergeID),
                            100, QStringLiteral("int"), column);
}

} // namespace

LogbookOdsPart::LogbookOdsPart(frmLogbook& frame) : w(frame) {}

LogbookOdsPart::~LogbookOdsPart() = default;

ClickLabel* LogbookOdsPart::buildIcon()
{
    // The double click goes to the window's handler and not straight to this part, so the window
    // stays the one entry point.
    imgODS = LogbookDesign::picture(QStringLiteral("imgODS"), QStyle::SP_DriveCDIcon, QString());
    imgODS->hide();
    connect(imgODS, &ClickLabel::doubleClicked, &w, [this] { w.imgODS_DblClick(); });
    return imgODS;
}

QString LogbookOdsPart::odsProgram() const
{
    // A folder supplied by the hook wins over the program's own; the hook may be unset, so it is
    // tested before the call.
    const QString folder =
        frmLogbook::hooks().odsProgramFolder ? frmLogbook::hooks().odsProgramFolder() : AppPaths::programFolder();
    return AppPaths::withSlash(folder) + QStringLiteral("OdsLimo");
}

bool LogbookOdsPart::odsHandOffOffered() const
{
    // An unset hook gives 0, which means no category has the service. Without the test for 0, an
    // entry whose logTypeId is 0 would match it.
    const qint32 ods = frmLogbook::hooks().odsLogTypeId ? frmLogbook::hooks().odsLogTypeId() : 0;
    return ods != 0 && w.m_entry.logTypeId == ods && FileExists(odsProgram());
}

bool LogbookOdsPart::ValidateODS(const QString& requestPath, int mode)
{
    try {
        // Removed ahead of the checks, so that a refusal does not leave an earlier booking's
        // request in place.
        if (QFile::exists(requestPath))
            QFile::remove(requestPath);
        const bool cancellation = mode == -1;
        // Forgets the line found by an earlier run; a panel without an odsconf line must leave -1,
        // or TransmitToODS would write the number into the wrong line.
        mOdsConfLine = -1;

        QList<OdsBillingCode> codes;
        GetOdsBillingCodes(codes);
        QList<OdsMapping> mappings;
        LoadOdsLabels(mappings);
        // Without billing codes nothing is sent, even when no mapped field uses one.
        if (codes.isEmpty()) {
            Prompt::msgBox(QStringLiteral("There are no ODS Billing Codes set up.\r\n\r\nPlease go into the ODS "
                                          "Interface Options and setup\r\ncreate the billing codes."),
                           Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("No Billing Codes found"));
            return false;
        }

        Pairs pairs;
        QString error;
        // Once an error is set, later calls add nothing, so the message shown names the first
        // problem in the order below. Their arguments are still evaluated, including the staff
        // lookups.
        const auto fixed = [&](const char* name, const QString& value, bool refused, const QString& message) {
            if (!error.isEmpty())
                return;
            if (refused)
                error = message;
            else
                addPair(pairs, QLatin1String(name), value);
        };
        const QString firstName = w.txtFirstName->text().trimmed();
        fixed("fname", firstName, firstName.isEmpty(), QStringLiteral("First Name is required."));
        const QString lastName = w.txtLastName->text().trimmed();
        fixed("lname", lastName, lastName.isEmpty(), QStringLiteral("Last Name is required."));
        const QString room = w.txtRoomNumber->text().trimmed();
        fixed("room", room, room.isEmpty(), QStringLiteral("Room Number is required."));
        // Skipped after an earlier error, so that an unreadable date cannot replace the message
        // about a missing name or room with a type mismatch.
        if (error.isEmpty()) {
            const QString typed = w.txtSelect[0]->text().trimmed();
            std::optional<QDate> date;
            if (!typed.isEmpty()) {
                // An empty date gets the ordinary message further down; text that does not convert
                // to a date throws instead. Today is accepted (0 days), yesterday is refused (-1).
                date = Vb::CDate(typed, Clock::today());
                if (!date)
                    throw kTypeMismatch;
            }
            const QString message =
                cancellation ? QStringLiteral("Reference Date must be a valid date AND\r\nmust not be a prior date as "
                                              "you can not\r\ncancel a reservation that has already taken place.")
                             : QStringLiteral("Reference Date must be a valid date\r\nAND must not be a prior date.");
            fixed("refdate", date ? date->toString(QStringLiteral("MM/dd/yyyy")) : QString(),
                  !date || Clock::today().daysTo(*date) < 0, message);
        }
        const QString logId = QString::number(w.m_entry.logId);
        fixed("logid", logId, logId.isEmpty() || logId == QLatin1String("0"),
              QStringLiteral("You must first SAVE the logbook entry prior\r\nto submitting an ODS reservation."));
        const QString property = GetValueFromKey(QStringLiteral("PropertyID"), QString());
        fixed("propid", property, property.isEmpty(),
              QStringLiteral("You must have a Property ID setup prior\r\nto submitting an ODS reservation.\r\n\r\n"
                             "Please call Tolvane for your Property ID."));
        // Splits at the last comma: "Day Shift, West, Lobby" sends "Day Shift, West" as concname
        // and "Lobby" as concdesk. Without a comma the whole text is the name and the desk is
        // empty.
        const qsizetype comma = gConciergeName.lastIndexOf(QLatin1Char(','));
        fixed("concname", (comma < 0 ? gConciergeName : gConciergeName.left(comma)).trimmed(), false, QString());
        fixed("concdesk", comma < 0 ? QString() : gConciergeName.mid(comma + 1).trimmed(), false, QString());
        fixed("concemail", staffValue(QStringLiteral("EmailAddress")), false, QString());
        fixed("concphone", staffValue(QStringLiteral("Telephone")), false, QString());

        QString confirmation;
        for (const OdsMapping& mapping : mappings) {
            if (!error.isEmpty())
                break;
            // A mapping is tied to the panel by its label text: the design element's caption is
            // looked up, and the first shown slot with the same trimmed label supplies the value.
            // Renaming one side alone breaks the link.
            const QString label = GetCapTableValue(QStringLiteral("DEDesign"), QStringLiteral("DesignID"),
                                                   QString::number(mapping.QrElementID), 50, QStringLiteral("int"),
                                                   QStringLiteral("LabelText"))
                                      .trimmed();
            int line = -1;
            for (int i = 0; i < kDESlotCount && line < 0; ++i) {
                if (w.dePanel->isSlotShown(i) && w.dePanel->label(i).trimmed() == label)
                    line = i;
            }
            // A field that is not on the panel is left out, whether or not its mapping is
            // required.
            if (line < 0)
                continue;
            const QString name = mapping.OdsElementShort;
            QString value = w.dePanel->value(line).trimmed();
            bool required = mapping.Required;
            if (name == QLatin1String("odsconf")) {
                mOdsConfLine = line;
                confirmation = value;
                // A cancellation has to name the reservation it ends, so the number becomes
                // required even where the mapping leaves it optional.
                required = required || cancellation;
            }
            if (required && value.isEmpty()) {
                error = w.dePanel->label(line).trimmed() + QStringLiteral(" is required.");
                break;
            }
            // Keeps the last four characters: "1234567890123456" becomes "xxxxxxxxxxxx3456". A
            // value that already starts with "xxxx" is not masked again.
            if (name == QLatin1String("ccnumb")) {
                if (value.size() > 10 && !value.startsWith(QLatin1String("xxxx")))
                    value = QStringLiteral("xxxxxxxxxxxx") + value.right(4);
            } else if (name == QLatin1String("bcode")) {
                if (!Vb::IsNumeric(value))
                    throw kTypeMismatch;
                // The panel holds the code's ID, while the request carries its OdsCode. Comparing
                // as doubles keeps 12.5 from being cut to 12 and matching that ID.
                const double id = Vb::toNumber(value);
                const auto code = std::find_if(codes.cbegin(), codes.cend(),
                                               [id](const OdsBillingCode& c) { return double(c.ID) == id; });
                if (code == codes.cend()) {
                    error = QStringLiteral("ODS Billing Code (") + value + QStringLiteral(") was not found.");
                    break;
                }
                // From here the value is the service's own code and no longer what the panel
                // shows.
                value = code->OdsCode;
            } else if (name == QLatin1String("vtype") && cancellation) {
                value = QStringLiteral("*CXL*");
            }
            // One panel line feeds two request fields: "AA-123" gives airline "AA" and airflight
            // "123". "AA" alone sends no airflight, and "AA-12B" sends it empty.
            if (name == QLatin1String("airflight")) {
                const qsizetype dash = value.indexOf(QLatin1Char('-'));
                addPair(pairs, QStringLiteral("airline"), dash < 0 ? value : value.left(dash));
                if (dash >= 0) {
                    const QString flight = value.mid(dash + 1).trimmed();
                    addPair(pairs, name, Vb::IsNumeric(flight) ? flight : QString());
                }
            } else {
                addPair(pairs, name, value);
            }
        }

        if (!error.isEmpty()) {
            Prompt::msgBox(QStringLiteral("One or more required ODS fields are incomplete.\r\n\r\n") + error,
                           Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Incomplete Form"));
            return false;
        }

        // The request leaves for the limousine service's program: no field carries a card but the
        // card field, masked above.
        QByteArray request;
        for (const auto& [name, value] : pairs)
            request += Vb::toAnsi(name + QLatin1Char(':') + MaskOutgoingText(value) + QStringLiteral("\r\n"));
        // A numeric confirmation number means a reservation exists, to be changed or, in mode -1,
        // cancelled; without one the request is a new booking.
        const QString restype = !Vb::IsNumeric(confirmation) ? QStringLiteral("new")
                                : cancellation               ? QStringLiteral("cancel")
                                                             : QStringLiteral("change");
        request += Vb::toAnsi(QStringLiteral("restype:") + restype + QStringLiteral("\r\n"));
        QFile file(requestPath);
        const bool opened = FileModes::open(file, QIODevice::WriteOnly | QIODevice::Truncate);
        // A short write counts as a failure too, so the program is not run over a partial request.
        if (!opened || file.write(request) != request.size())
            throw OdsFailure{75, QStringLiteral("Path/File access error")};
        return true;
    } catch (const OdsFailure& failure) {
        // Failures thrown above, from addPair as well, end here as one error box and a false
        // result, which keeps TransmitToODS from running the program.
        Prompt::errorBoxInProcedure(failure.number, failure.description, QStringLiteral("ValidateODS"), kOdsOwner);
        return false;
    }
}

bool LogbookOdsPart::TransmitToODS(int mode)
{
    const QString folder = AppPaths::withSlash(gUserSettingsPath);
    const QString requestPath = folder + kRequestFile;
    if (!ValidateODS(requestPath, mode)) {
        if (mode == 1)
            w.picFrame[2]->setFocus();
        return false;
    }

    // The program gets the request path as its one argument, never through a shell; the local
    // loop keeps the desk's other windows painting while the entry window is hidden.
    w.hide();
    const bool started = RunProgramInEventLoop(odsProgram(), {requestPath});
    w.showNormal();
    // A program that did not start left no reply; an older reply file is not this one.
    if (!started)
        return false;

    QFile reply(folder + kReplyFile);
    if (!OpenRegularFile(reply, QIODevice::ReadOnly))
        return false;
    const QStringList lines = Vb::fromAnsi(reply.readAll()).split(QLatin1Char('\n'));
    reply.close();
    // A missing line reads as empty, so a short reply fails the checks below instead of reading
    // past the end. "logid:512" with its carriage return gives "512".
    const auto lineValue = [&lines](int i) {
        QString line = lines.value(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return replyValue(line);
    };
    // The reply's first line must repeat the log id, so an answer about another entry is not taken
    // for this one.
    if (lineValue(0) != QString::number(w.m_entry.logId))
        return false;
    const QString confirmation = lineValue(1);
    // No number means no reservation was made: the entry stays unchanged and the focus moves to
    // cmdExitDE.
    if (!Vb::IsNumeric(confirmation)) {
        w.cmdExitDE->setFocus();
        return false;
    }
    if (mOdsConfLine >= 0)
        w.dePanel->setValue(mOdsConfLine, confirmation);
    if (mode == -1) {
        if (!w.chkCancelled->isChecked()) {
            // setChecked emits the box's signals before it returns. CancelBusy is true for just
            // that time, so code reacting to them can tell this tick from the user's. Unlike a
            // booking, this branch does not save.
            w.CancelBusy = true;
            w.chkCancelled->setChecked(true);
            w.CancelBusy = false;
        }
        Prompt::msgBox(QStringLiteral("The Reservation Cancellation is complete.\r\n\r\nThis logbook entry will be "
                                      "automatically Save."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("Reservation Complete"));
        return true;
    }
    Prompt::msgBox(QStringLiteral("The Reservation is complete.\r\n\r\nThis logbook entry will be automatically Save."),
                   Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("Reservation Complete"));
    // The confirmation number is already in the panel at this point, so this save includes it.
    w.cmdSave_Click(2);
    if (!w.chkComplete->isChecked()) {
        w.chkComplete->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand; a box already ticked
        // skips both.
        w.chkComplete_Click();
    }
    w.cmdSave_Click(0);
    return true;
}

void LogbookOdsPart::imgODS_DblClick()
{
    if (w.entryRightRefusedAtClick())
        return;
    // The flag covers the first save alone and is lowered before the second. Both saves come
    // before TransmitToODS, since ValidateODS reads the entry's log id and refuses 0.
    mOdsHandOff = true;
    w.cmdSave_Click(2);
    mOdsHandOff = false;
    w.cmdSave_Click(0);
    TransmitToODS(1);
}
