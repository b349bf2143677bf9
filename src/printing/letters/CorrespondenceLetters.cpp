/*
 * Prints two kinds of letter as running text on letterhead: the correspondence of a logbook entry,
 * merged from its category's stored text, and the text held in the profile correspondence window.
 * Both go through printLetterText, which sets up the frame and margins and then calls back for the
 * text. For a logbook entry, LogbookLetterFields pairs each field name with a function that gives
 * its value on demand, and the merge puts these into the text. Profile data is reached through
 * LogbookLetterSources, so the merge does not depend on the database lookups themselves.
 */
#include "CorrespondenceLetters.h"

#include "LetterParts.h"

#include <common/Clock.h>
#include <common/OutgoingText.h>
#include <common/SqlText.h>
#include <common/TextChunkStore.h>
#include <common/TextFormat.h>
#include <common/modDatabaseOther.h>
#include <logbook/DataEntryLines.h>
#include <platform/VbCompat.h>
#include <profiles/ProfileLookups.h>
#include <startup/CardNumbers.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

namespace {

constexpr int kPanelLines = 15;

// The letter's text with its own line breaks as line feeds.
QString letterLines(QString text)
{
    // The pairs must go first: if lone carriage returns were replaced before them, each pair would
    // end up as two line feeds and print an extra empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A date box in the long date form; "" when it is blank.
QString longDate(const QString& text)
{
    return text.trimmed().isEmpty() ? QString() : Vb::Format(text, QStringLiteral("Long Date"));
}

// "City, State  Postal" without a lone comma.
QString cityLine(const QString& city, const QString& state, const QString& postal)
{
    return CityStatePostal(city.trimmed(), state, postal, QStringLiteral("  "));
}

// A letter printed from its text on letterhead: the letterhead margins kept under the styles.
// The text function fills in the numbers its labels spared.
void printLetterText(ReportJob& job, const QString& procedure, const std::function<QString(QStringList*)>& text)
{
    const PrintOptionValues& options = job.request.options;
    const FrameOptions::Margins margins{options.lhLeftMargin, options.lhRightMargin, options.lhTopMargin,
                                        options.lhBottomMargin};
    FrameOptions frame = LetterFrame(procedure, margins);
    frame.rtf = true;
    RunFramed(job, frame, [&](ReportJob& framed) {
        ReportBuilder& vp = framed.vp;
        vp.ApplyStyle(QStringLiteral("Title"));
        vp.ApplyStyle(QStringLiteral("Normal"));
        // Set again after the two styles, so that the letterhead margins and not those of a style
        // hold for the paragraph.
        SetLetterMargins(vp, margins);
        QStringList spared;
        // A statement of its own, because calling text fills spared as a side effect. Inside the
        // WriteParagraph call the order in which the arguments are evaluated would not be fixed.
        const QString letter = letterLines(text(&spared));
        vp.WriteParagraph(letter, spared);
    });
}

} // namespace

LogbookLetterSources DatabaseLetterSources()
{
    // The spouse's name is a profile preference, while the other profile values are looked up by
    // field name.
    return {&GetProfileFieldValue,
            [](qint32 profileId) { return GetProfilePreference(profileId, QStringLiteral("Spouse Name")); }};
}

QList<MergeField> LogbookLetterFields(const PrintRequest& request, const LogbookLetterSources& sources,
                                      QStringList* spared)
{
    const EntryValues entry(request);
    const int language = request.options.languageId;
    const QString profileText = entry.text(QStringLiteral("lblProfileID")).trimmed();
    // Text that is not a number counts as 0, and anything below 1 means the entry has no profile.
    // The profile fields then give an empty text without a lookup.
    const qint32 profileId = Vb::IsNumeric(profileText) ? qint32(Vb::toNumber(profileText)) : 0;
    const bool withProfile = profileId >= 1;
    const auto out = [](const QString& text) { return MaskOutgoingText(text); };
    // The entry is copied into each function, because the fields are returned and called after
    // this local is gone.
    const auto box = [entry](const QString& control) { return [entry, control] { return entry.text(control); }; };
    // Index 0 is the reference date, 1 the arrival and 2 the departure.
    const auto date = [entry](int index) {
        return [entry, index] { return longDate(entry.indexed(QStringLiteral("txtSelect"), index)); };
    };
    // The sources are held by reference, so they must outlive the returned fields. The name is
    // kept as a bare pointer, which suits the string literals passed below but not a temporary
    // string.
    const auto column = [&sources, profileId, withProfile](const char* name) {
        return [&sources, profileId, withProfile, name] {
            return withProfile ? sources.profileField(QLatin1String(name), profileId) : QString();
        };
    };
    const auto city = [&sources, profileId, withProfile](const char* c, const char* s, const char* p) {
        return [&sources, profileId, withProfile, c, s, p]() -> QString {
            if (!withProfile)
                return QString();
            return cityLine(sources.profileField(QLatin1String(c), profileId),
                            sources.profileField(QLatin1String(s), profileId),
                            sources.profileField(QLatin1String(p), profileId));
        };
    };
    // Masking happens when the field is filled, not when the list is built. The panel fields
    // further down bypass this wrapper, as they mask according to their label.
    const auto field = [out](const char* name, std::function<QString()> value) {
        return MergeField{QLatin1String(name), [out, value = std::move(value)] { return out(value()); }};
    };

    QList<MergeField> fields{
        field("LogDeparture", date(2)),
        field("LogArrival", date(1)),
        field("LogReferDate", date(0)),
        field("LogReferTime",
              [entry] {
                  const QString time = entry.text(QStringLiteral("txtReferTime"));
                  if (time.trimmed().isEmpty())
                      return QString();
                  // With time segments on, the box's text goes into the letter as it stands and is
                  // not read as a clock time.
                  if (GetBooleanValue(BoolOption::kTimeSegments))
                      return time;
                  const auto clock = Vb::CDateTime(time);
                  // A time such as 14:30 comes out as 02:30 pm; text that cannot be read as a time
                  // is kept as typed.
                  return clock ? Vb::Format(*clock, QStringLiteral("hh:mm am/pm")) : time;
              }),
        field("LogFirstName", box(QStringLiteral("txtFirstName"))),
        field("LogLastName", box(QStringLiteral("txtLastName"))),
        field("NameSpouse",
              [&sources, profileId, withProfile] { return withProfile ? sources.spouseName(profileId) : QString(); }),
        field("LogRoomNumber",
              [entry, language]() -> QString {
                  const QString room = entry.text(QStringLiteral("txtRoomNumber"));
                  // A blank room gives an empty field, so the letter does not show the caption
                  // with nothing after it.
                  if (room.trimmed().isEmpty())
                      return QString();
                  return LetterCaptionText(language, LetterCaption::RoomNumber) + QLatin1Char(' ') + room;
              }),
        // The entry's group, with or without a profile.
        field("GroupName", box(QStringLiteral("cboGroup"))),
        field("DateTodayLong", [] { return Vb::Format(Clock::today(), QStringLiteral("Long Date")); }),
        field("DateTodayShort", [] { return Vb::Format(Clock::today(), QStringLiteral("Short Date")); }),
        field("NameSender", [name = request.options.conciergeName] { return name; }),
        field("NameFirst", column("FirstName")),
        field("NameLast", column("LastName")),
        field("NameBothFirstLast",
              [&sources, profileId, withProfile]() -> QString {
                  if (!withProfile)
                      return QString();
                  return sources.profileField(QStringLiteral("FirstName"), profileId) + QLatin1Char(' ') +
                         sources.profileField(QStringLiteral("LastName"), profileId);
              }),
        field("AddressHomeLine1", column("Address1S")),
        field("AddressHomeLine2", column("Address2S")),
        field("AddressHomeCityStatePostal", city("CityS", "StateS", "PostalCodeS")),
        field("AddressHomeCountry", column("CountryS")),
        field("AddressOtherLine1", column("Address13")),
        field("AddressOtherLine2", column("Address23")),
        field("AddressOtherCityStatePostal", city("City3", "State3", "PostalCode3")),
        field("AddressOtherCountry", column("Country3")),
        field("AddressBusinessLine1", column("Address12")),
        field("AddressBusinessLine2", column("Address22")),
        field("AddressBusinessCityStatePostal", city("City2", "State2", "PostalCode2")),
        field("AddressBusinessCountry", column("Country2")),
        field("JobTitle", column("Title")),
    };

    // The category's panel labels in label order; each fills from the entry window's line that
    // carries it, and one no line carries stays as written.
    QStringList labels;
    // The call fills the labels; on false the letter has just the fixed fields above.
    if (!GetLogbookCustomItems(labels, entry.text(QStringLiteral("cboTypes")).trimmed()))
        return fields;
    for (const QString& stored : std::as_const(labels)) {
        const QString label = SingleAmpersands(stored);
        for (int i = 0; i < kPanelLines; ++i) {
            // Both labels have been through SingleAmpersands, so the stored and the displayed form
            // are compared alike.
            if (SingleAmpersands(entry.indexed(QStringLiteral("lblLabel"), i)) != label)
                continue;
            // One closing colon is dropped from the field name, so the label "Phone:" fills the
            // field "Phone". The masking below still gets the label with its colon.
            const QString name = label.endsWith(QLatin1Char(':')) ? label.chopped(1) : label;
            // Unlike the fixed fields, the line's value is read now and stored; only its masking
            // waits for the merge. The spared list is held by pointer and must therefore stay
            // valid until the merge is done.
            fields.append({name, [value = entry.indexed(QStringLiteral("txtTextBox"), i), label, spared] {
                               return MaskUnderLabel(value, label, spared);
                           }});
            // The first line carrying the label wins, so a second line with the same label adds no
            // field.
            break;
        }
    }
    return fields;
}

QString LogbookLetterText(const PrintRequest& request, const LogbookLetterSources& sources, QStringList* spared)
{
    const EntryValues entry(request);
    const qint32 definition = GetLogCorrespondenceID(entry.text(QStringLiteral("cboTypes")));
    // The stored text is masked by itself before the merge, and the values are masked by their own
    // fields. Masking the merged letter instead would also catch the numbers that a label had
    // spared.
    const QString text = MaskOutgoingText(GetECT(definition, QStringLiteral("B")));
    return MergeCorrespondence(text, LogbookLetterFields(request, sources, spared));
}

void PrintLogbookCorrespondence(ReportJob& job)
{
    printLetterText(job, QStringLiteral("PrintLogbookCorrespondence"), [&job](QStringList* spared) {
        // The temporary sources live until this whole expression is finished, which covers the
        // merge that calls the fields referring to them.
        return LogbookLetterText(job.request, DatabaseLetterSources(), spared);
    });
}

void PrintLetter(ReportJob& job)
{
    // The list is left unnamed and empty: this text is masked as a whole, with no labels that
    // could spare a number.
    printLetterText(job, QStringLiteral("PrintLetter"), [&job](QStringList*) {
        return MaskOutgoingText(
            job.request.context.text(QStringLiteral("frmProfileCor"), QStringLiteral("txtCorrespondence")));
    });
}
