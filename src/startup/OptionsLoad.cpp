#include "OptionsLoad.h"

#include "Globals.h"
#include "GridColorSettings.h"
#include "OptionReaders.h"
#include "Options.h"
#include "UpdateLadder.h"
#include "modWhereDB.h"

#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/ConnectionString.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlRecord>
#include <QSysInfo>

#include <variant>

namespace {

using Target = std::variant<bool*, qint16*, qint32*, double*, QString*>;

// One option copy: read from a GlobalValues column, or by logical name through the reader.
struct OptionRow
{
    QString source;
    bool logicalName;
    Target target;
};

const std::vector<OptionRow>& optionRows()
{
    static const std::vector<OptionRow> rows = {
        {QStringLiteral("NewBool01"), false, &gCardScreening},
        {QStringLiteral("FutureB4"), false, &gCommonContacts},
        {QStringLiteral("FutureB5"), false, &gCommonEvents},
        {BooleanOptionColumn(QStringLiteral("SecureContacts")), false, &gSecureContacts},
        {BooleanOptionColumn(QStringLiteral("SecureEvents")), false, &gSecureEvents},
        {BooleanOptionColumn(QStringLiteral("SecureGroups")), false, &gSecureGroups},
        {BooleanOptionColumn(QStringLiteral("AuthorizePurge")), false, &gAuthorizePurge},
        {BooleanOptionColumn(QStringLiteral("SecureProfiles")), false, &gSecureProfiles},
        {QStringLiteral("UseHeadFoot"), true, &gUseHeadFoot},
        {QStringLiteral("NoPrintPreview"), true, &gNoPrintPreview},
        {BooleanOptionColumn(QStringLiteral("InactivateNoLogon")), false, &gInactivateNoLogon},
        {BooleanOptionColumn(QStringLiteral("InactivateFailedLogons")), false, &gInactivateFailedLogons},
        {BooleanOptionColumn(QStringLiteral("StrongPasswords")), false, &gStrongPasswords},
        {BooleanOptionColumn(QStringLiteral("PasswordExpiry")), false, &gPasswordExpiry},
        {BooleanOptionColumn(QStringLiteral("InactivityLogoff")), false, &gInactivityLogoff},
        {QStringLiteral("ConfirmationStyle"), false, &gConfirmationStyle},
        {QStringLiteral("UseLHLogo"), true, &gUseLHLogo},
        {QStringLiteral("LHLeftMargin"), false, &gLHLeftMargin},
        {QStringLiteral("LHRightMargin"), false, &gLHRightMargin},
        {QStringLiteral("LHTopMargin"), false, &gLHTopMargin},
        {QStringLiteral("LHBottomMargin"), false, &gLHBottomMargin},
        {QStringLiteral("CFLeftMargin"), false, &gCFLeftMargin},
        {QStringLiteral("CFRightMargin"), false, &gCFRightMargin},
        {QStringLiteral("CFTopMargin"), false, &gCFTopMargin},
        {QStringLiteral("CFBottomMargin"), false, &gCFBottomMargin},
        {QStringLiteral("LogoLeftMargin"), false, &gLogoLeftMargin},
        {QStringLiteral("LogoRightMargin"), false, &gLogoRightMargin},
        {QStringLiteral("LogoAspect"), false, &gLogoAspect},
        {QStringLiteral("PasswordDays"), false, &gPasswordDays},
        {QStringLiteral("LogonDays"), false, &gLogonDays},
        {QStringLiteral("InactiveMinutes"), false, &gInactiveMinutes},
        {QStringLiteral("FutureD4"), false, &gMaxLogonAttempts},
        {QStringLiteral("FutureD2"), false, &gLHPaperSize},
        {QStringLiteral("FutureD3"), false, &gReportPaperSize},
        {QStringLiteral("FutureD1"), false, &gLanguageID},
        {QStringLiteral("TrueValue"), false, &gTrueValue},
        {QStringLiteral("FalseValue"), false, &gFalseValue},
    };
    return rows;
}

// Statement numbers of the error box: the frame's reads, then 100 + the option's row.
enum Line { kLineOpen = 1, kLineRow = 2, kLineLevel = 3, kLineTrue = 4, kLineFalse = 5, kLineOptions = 100 };

const QString kMaxAttemptsColumn = QStringLiteral("FutureD4");

// The single GlobalValues row as read at the start of the pass.
class GlobalValuesRow
{
public:
    GlobalValuesRow(const QSqlRecord& record, GlobalValuesPass& pass) : m_record(record), m_pass(pass) {}

    // The value of a column; nothing when the row has no such column (that read is
    // skipped) or when it is NULL, which ends the pass unless 'nullAllowed'.
    std::optional<QVariant> value(const QString& column, int line, bool nullAllowed = false)
    {
        const int index = m_record.indexOf(column);
        if (index < 0)
            return std::nullopt;
        const QVariant value = m_record.value(index);
        if (Sql::isNull(value)) {
            if (nullAllowed)
                return QVariant();
            m_pass.fail(kErrInvalidUseOfNull, QStringLiteral("Invalid use of Null"), line);
            return std::nullopt;
        }
        return value;
    }

    // Converts into the target's type; false (the pass records why) when it cannot.
    bool assign(const QVariant& value, const Target& target, int line)
    {
        if (auto* text = std::get_if<QString*>(&target)) {
            **text = value.toString();
            return true;
        }
        bool ok = false;
        double number = value.toDouble(&ok);
        if (!ok) {
            const QString text = value.toString().trimmed();
            if (std::holds_alternative<bool*>(target) &&
                text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
                number = 1;
            } else if (std::holds_alternative<bool*>(target) &&
                       text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
                number = 0;
            } else if (Vb::IsNumeric(text)) {
                number = Vb::toNumber(text);
            } else {
                m_pass.fail(kErrTypeMismatch, QStringLiteral("Type mismatch"), line);
                return false;
            }
        }
        if (auto* flag = std::get_if<bool*>(&target)) {
            **flag = number != 0;
        } else if (auto* integer = std::get_if<qint16*>(&target)) {
            if (!Vb::FitsCInt(number))
                return overflow(line);
            **integer = static_cast<qint16>(Vb::CInt(number));
        } else if (auto* longValue = std::get_if<qint32*>(&target)) {
            if (!Vb::FitsCLng(number))
                return overflow(line);
            **longValue = Vb::CLng(number);
        } else if (auto* real = std::get_if<double*>(&target)) {
            **real = number;
        }
        return true;
    }

private:
    bool overflow(int line)
    {
        m_pass.fail(kErrOverflow, QStringLiteral("Overflow"), line);
        return false;
    }

    QSqlRecord m_record;
    GlobalValuesPass& m_pass;
};

// The second half of the pass: the option copies, then the per-start preparation.
bool loadOptions(GlobalValuesRow& row, GlobalValuesPass& pass)
{
    int line = kLineOptions;
    for (const OptionRow& option : optionRows()) {
        ++line;
        if (option.logicalName) {
            *std::get<bool*>(option.target) = GetBooleanValue(option.source);
            continue;
        }
        const bool maxAttempts = option.source == kMaxAttemptsColumn;
        const auto value = row.value(option.source, line, maxAttempts);
        if (pass.failed())
            return false;
        if (!value)
            continue;
        if (maxAttempts) {
            // No number or 0 would lock every account out at the first failed logon.
            qint32 attempts = 0;
            if (!Sql::isNull(*value) && !row.assign(*value, &attempts, line))
                return false;
            gMaxLogonAttempts = attempts == 0 ? 3 : attempts;
            continue;
        }
        if (!row.assign(*value, option.target, line))
            return false;
    }

    GetFontSettings();
    LoadGridColors();
    // The workstation's name as the system knows it, at most 15 characters.
    gComputerName = QSysInfo::machineHostName().left(15);
    gMapPointInstalled = IsMapPointInstalled();
    gLastActivity = Clock::now();
    return true;
}

// The first reads of the pass: the row, its schema level and its words for true and false. False
// when one failed, the pass recording why.
bool readFrame(QSqlRecord& record, qint32& level, GlobalValuesPass& pass)
{
    pass.sql = QStringLiteral("SELECT * FROM GlobalValues");
    {
        QSqlQuery query = Sql::run(Db::main(), pass.sql);
        if (query.lastError().isValid()) {
            const int number = Db::errorNumber(query.lastError());
            pass.fail(number != 0 ? number : Db::kProviderError, query.lastError().text(), kLineOpen);
            return false;
        }
        if (!query.next()) {
            pass.fail(kErrNoCurrentRecord,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                     "Requested operation requires a current record."),
                      kLineRow);
            return false;
        }
        record = query.record();
    }
    GlobalValuesRow row(record, pass);


    level = 0;
    if (const auto value = row.value(QStringLiteral("DBUpdateLevel"), kLineLevel))
        row.assign(*value, &level, kLineLevel);
    if (!pass.failed()) {
        if (const auto value = row.value(QStringLiteral("TrueValue"), kLineTrue))
            gTrueValue = value->toString();
    }
    if (!pass.failed()) {
        if (const auto value = row.value(QStringLiteral("FalseValue"), kLineFalse))
            gFalseValue = value->toString();
    }
    return !pass.failed();
}

} // namespace

qint32 EndGlobalValuesPass(const GlobalValuesPass& pass)
{
    ReleaseMainSplash();
    Prompt::msgBox(QStringLiteral("The following error has occured during 'GetGlobalValues':\r\nError Number: ") +
                       QString::number(pass.number) + QStringLiteral("\r\nDescription: ") + pass.description +
                       QStringLiteral("\r\nLine Number: ") + QString::number(pass.line) +
                       QStringLiteral("\r\nLast SQL statement:") + pass.sql +
                       QStringLiteral("\r\n\r\nPlease copy this error message and email to Tolvane."),
                   Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("GetGlobalValues Error"));
    if (UpdateProgress* progress = CurrentUpdateProgress())
        progress->close();
    return pass.number;
}

std::optional<qint32> ReadStoredUpdateLevel(GlobalValuesPass& pass, QSqlRecord* row)
{
    QSqlRecord record;
    qint32 level = 0;
    if (!readFrame(record, level, pass))
        return std::nullopt;
    if (row)
        *row = record;
    return level;
}

qint32 GetGlobalValues(const QSqlRecord* readRow)
{
    GlobalValuesPass pass;
    QSqlRecord record;
    qint32 level = 0;
    if (readRow)
        record = *readRow;
    else if (!readFrame(record, level, pass))
        return EndGlobalValuesPass(pass);
    GlobalValuesRow row(record, pass);
    if (!loadOptions(row, pass))
        return EndGlobalValuesPass(pass);
    return 0;
}
