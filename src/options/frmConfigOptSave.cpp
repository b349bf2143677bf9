/*
 * Checks the entries of the options window, stores them and then makes them the values the running
 * program works with. A save goes through the right, the entry checks and the strong password
 * question before shownOptions gathers everything into one set for StoreConfigOptions. The globals
 * change only after the store succeeded, so a failed save leaves the program on its old values.
 * Last, the boxes are rewritten as stored and shownOptions is called again to renew
 * m_savedOptions, the state a later close is compared with.
 */
#include "frmConfigOpt.h"

#include "OptionStore.h"

#include <common/Clock.h>
#include <common/GridColors.h>
#include <common/SqlText.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <startup/Globals.h>
#include <startup/UserRights.h>
#include <startup/GridColorSettings.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kStrongPasswordQuestion =
    QStringLiteral("If you select to use Strong Passwords then ALL Users must choose a new Password at their next "
                   "Logon.  Do you wish to proceed with this change?");

// A number box read as the Save stores it; the checks have made sure it is a number.
qint32 savedNumber(const QLineEdit* box)
{
    return Vb::CLng(Vb::toNumber(box->text().trimmed()));
}

// The text a Save stores for a text option: trimmed, " " when empty, "|" as "!", "&" as "and".
QString savedText(const QLineEdit* box)
{
    QString text = box->text();
    return PrepareSQLText(text, false);
}

// Blank text gives the default word, but other text is returned untrimmed: three spaces become
// "True" for the true word, while " Yes " keeps its spaces.
QString savedWord(const QLineEdit* box, const QString& blank)
{
    return box->text().trimmed().isEmpty() ? blank : box->text();
}

} // namespace

// Judges a card-days box only when its switch is on, it holds text and it is enabled within the
// window; otherwise it passes. Both limits are included and the number is compared with its
// fraction: with 15 to 360, 15 and 360 pass, 14 and 360.5 are refused. A refusal shows the message
// and puts the focus back into the box.
bool frmConfigOpt::cardDaysAccepted(int check, QLineEdit* box, int low, int high, const QString& message)
{
    const QString text = box->text().trimmed();
    // isEnabledTo(this) looks at the box and the panels between it and the window, so a locked
    // panel counts but a disabled window does not.
    if (!chkSecurity[check]->isChecked() || text.isEmpty() || !box->isEnabledTo(this))
        return true;
    if (Vb::IsNumeric(text)) {
        const double days = Vb::toNumber(text);
        if (days >= low && days <= high)
            return true;
    }
    Prompt::msgBox(message, Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("Invalid Days"));
    box->setFocus();
    return false;
}

// Stops at the first entry that fails, so the user sees one refusal at a time and the focus stays
// on the box concerned.
bool frmConfigOpt::entriesAccepted()
{
    const QString interval = txtResendInterval->text().trimmed();
    // The order of the tests matters: CInt is reached only for text that is a number and fits, so
    // "abc" or a huge number is refused without being converted. 10 and 60 are both accepted.
    const bool intervalOk = Vb::IsNumeric(interval) && Vb::FitsCInt(Vb::toNumber(interval)) &&
                            Vb::CInt(Vb::toNumber(interval)) >= 10 && Vb::CInt(Vb::toNumber(interval)) <= 60;
    if (!intervalOk) {
        Prompt::msgBox(QStringLiteral("The Default Interval for Resending Messages\r"
                                      "must fall within the range of 10 to 60 minutes.  Please\r"
                                      "change the Default Interval to meet these requirements."));
        txtResendInterval->setFocus();
        return false;
    }
    // The switch numbers 5 and 7 belong to these two boxes in shownOptions as well, so they have
    // to change together.
    if (!cardDaysAccepted(5, txtCCPurgeDays, 15, 360,
                          QStringLiteral("The number of days Credit Cards are allowed must\r\n"
                                         "be between 15 and 360.")))
        return false;
    if (!cardDaysAccepted(7, txtLogCCPurgeDays, 1, 360,
                          QStringLiteral("The number of days Credit Cards are allowed to be stored after the\r\n"
                                         "Reference date must be between 1 and 360.")))
        return false;
    // Enter on the default button leaves no box, so the boxes' own checks run here as well. The
    // locked panels of masked mode keep what was stored.
    for (QLineEdit* box : {txtLogonDays, txtLogonAttempts, txtPasswordDays, txtInactiveMinutes}) {
        if (box->isEnabledTo(this) && !numberBoxInRange(box))
            return false;
    }
    return true;
}

// Gathers the options as the window shows them, without changing anything, so it serves both for
// storing and for comparing. Keys left out on purpose, such as the language when none is chosen,
// are not part of a save.
OptionValues frmConfigOpt::shownOptions() const
{
    OptionValues values;
    values[QStringLiteral("DefaultAreaCode")] = savedText(txtDefaultAreaCode);
    values[QStringLiteral("MasterComputer")] = savedText(txtComputerName);
    values[QStringLiteral("DefaultCountry")] = savedText(txtDefaultCountry);
    const std::pair<const char*, qint32> fontColors[] = {
        {"ColorCancel", gCancelledForeColor},      {"ColorComplete", gCompleteForeColor},
        {"ColorOnHold", gOnHoldForeColor},         {"ColorPending", gPendingForeColor},
        {"ColorIncomplete", gIncompleteForeColor}, {"ColorProfile", gAllOthersForeColor}};
    // These colors come from the globals and not from controls, and are stored as decimal text.
    for (const auto& [name, color] : fontColors)
        values[QString::fromLatin1(name)] = QString::number(color);
    // The stored MapPoint keys are written only when the window showed them.
    if (m_mapPointLoaded) {
        values[QStringLiteral("MapPointKey")] = txtMapPoint[0]->text();
        values[QStringLiteral("MapPointDataPath")] = txtMapPoint[1]->text();
    }
    values[QStringLiteral("TrueValue")] = savedWord(txtTrueValue, QStringLiteral("True"));
    values[QStringLiteral("FalseValue")] = savedWord(txtFalseValue, QStringLiteral("False"));

    // Each stored name is tied to its check box here and nowhere else in this function; a new
    // plain switch needs one more row.
    const std::pair<const char*, const QCheckBox*> switches[] = {
        {"SecureContacts", chkSecureContacts},
        {"SecureEvents", chkSecureEvents},
        {"SecureGroups", chkSecureGroups},
        {"SecureProfiles", chkSecureProfiles},
        {"MsgCtrControl", chkMsgCtrControl},
        {"Whiteboard", chkReplaceWB},
        {"NoMessaging", chkRestrictMessaging},
        {"GuestDisabled", chkDisableGuest},
        {"Rental", chkRental4Restrict},
        {"HideCN", chkHideRestrict[0]},
        {"HideCD", chkHideRestrict[1]},
        {"HideEN", chkHideRestrict[2]},
        {"HideCA", chkHideRestrict[3]},
        {"NoLUE", chkDisableLUE},
        {"AuthorizePurge", chkAuthorizePurge},
        {"SecureNotifys", chkGNotifys},
        {"UseGuestID", chkGuestID},
        {"UseGuestIDMand", chkGuestIDMand},
        {"InactivateNoLogon", chkSecurity[0]},
        {"InactivateFailedLogons", chkSecurity[1]},
        {"PasswordExpiry", chkSecurity[3]},
        {"InactivityLogoff", chkSecurity[4]},
        {"TimeSegments", chkAvailable},
        {"StartWithToday", chkStartupToday},
        {"Yesterday", chkYTasks},
        {"StartWithTodayAll", chkShowAll},
        {"DoNotSyncRefDate", chkDoNotSync},
        {"IsResidential", chkResidential},
        {"NoMailMsg", chkGotMail},
        {"GuestPrintAbility", chkGuestCanPrint},
        {"ProperCaseName", chkProperCase},
    };
    for (const auto& [name, box] : switches)
        values[QString::fromLatin1(name)] = box->isChecked();
    // This is the state of the box. A save puts the user's answer to the strong password question
    // over it.
    values[QStringLiteral("StrongPasswords")] = chkSecurity[2]->isChecked();
    values[QStringLiteral("CrossStreets")] = optCityCross[1]->isChecked();
    // The Save has checked the number boxes; a close compares them before any check, so a box
    // that holds no number keeps its text.
    const auto number = [](const QLineEdit* box) {
        // "30" gives the number 30, while "abc" or a number too large for CLng stays text. The
        // size test comes first so that savedNumber is never given a value it cannot convert.
        const QString text = box->text().trimmed();
        return Vb::IsNumeric(text) && Vb::FitsCLng(Vb::toNumber(text)) ? QVariant(savedNumber(box)) : QVariant(text);
    };
    values[QStringLiteral("ResendInterval")] = number(txtResendInterval);
    // No language chosen keeps the stored default language.
    if (cboLanguage->currentIndex() >= 0)
        values[QStringLiteral("FutureD1")] = cboLanguage->currentData().toInt();
    values[QStringLiteral("PasswordDays")] = number(txtPasswordDays);
    values[QStringLiteral("LogonDays")] = number(txtLogonDays);
    values[QStringLiteral("FutureD4")] = number(txtLogonAttempts);
    values[QStringLiteral("InactiveMinutes")] = number(txtInactiveMinutes);

    const auto cardDays = [this](int check, const QLineEdit* box) {
        // The result is text, and "0" stands for no limit in use: with the switch on, " 30 " gives
        // "30"; with the switch off, or with an empty or non-numeric box, it gives "0".
        const QString text = box->text().trimmed();
        return chkSecurity[check]->isChecked() && !text.isEmpty() && Vb::IsNumeric(text) ? text : QStringLiteral("0");
    };
    values[QStringLiteral("Purge_CC_N_Days")] = cardDays(5, txtCCPurgeDays);
    values[QStringLiteral("Purge_CC_LogRefer_N_Days")] = cardDays(7, txtLogCCPurgeDays);
    // Stored as a word because the logbook archive button compares this key with TRUE.
    values[QStringLiteral("Purge_CC_While_Archiving")] =
        chkSecurity[6]->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    values[QStringLiteral("ReferenceDateFormat")] = cboReferenceDateFormat->currentText();
    values[QStringLiteral("ArrivalDateFormat")] = cboArrivalDateFormat->currentText();
    // An empty box leaves the key out, so this save does not touch the stored address.
    if (!txtGoogleURL->text().isEmpty())
        values[QStringLiteral("MapURL")] = txtGoogleURL->text().trimmed();
    values[QStringLiteral("OnHoldName")] = txtOnHold->text();
    for (const auto& [key, value] : GridColorSettingValues(chkUseAlt->isChecked()))
        values[key] = value;

    return values;
}

// Asks for the right at the moment of the click. Save and both message-centre buttons share it,
// and the message editor receives it as a function.
bool ConfigOptionsRightAtClick()
{
    return RightAtClick(QStringLiteral("Administration"), kConfigOptionsRight, kAdministrationRefusal);
}

// Nothing is stored or taken over until all checks and questions are done, and each refusal
// returns early. The globals still hold the old settings up to the store, which the tests for
// newly switched options depend on.
void frmConfigOpt::cmdSaveOptions_Click()
{
    if (!ConfigOptionsRightAtClick())
        return;
    // A refusal moves the focus: that is no leaving of a box to be checked on its own.
    m_checkingBox = true;
    const bool accepted = entriesAccepted();
    m_checkingBox = false;
    if (!accepted)
        return;

    bool strongPasswords = chkSecurity[2]->isChecked();
    bool markAccounts = false;
    // The question comes only when strong passwords go from off to on. If they were already on,
    // they stay on and no account is marked for a new password.
    if (strongPasswords && !gStrongPasswords) {
        if (Prompt::msgBox(kStrongPasswordQuestion, Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
            markAccounts = true;
        } else {
            // The window shows what is stored.
            strongPasswords = false;
            chkSecurity[2]->setChecked(false);
        }
    }
    // A Guest ID cannot be mandatory while it is not in use. This has to happen before
    // shownOptions reads both boxes.
    if (!chkGuestID->isChecked())
        chkGuestIDMand->setChecked(false);

    const QString areaCode = savedText(txtDefaultAreaCode);
    const QString country = savedText(txtDefaultCountry);
    const QString masterComputer = savedText(txtComputerName);
    const QString trueWord = savedWord(txtTrueValue, QStringLiteral("True"));
    const QString falseWord = savedWord(txtFalseValue, QStringLiteral("False"));
    const bool useAltColors = chkUseAlt->isChecked();
    // With no language chosen, currentData is empty and toInt gives 0. This flag keeps that 0 out
    // of gLanguageID.
    const bool languageChosen = cboLanguage->currentIndex() >= 0;
    const int languageId = cboLanguage->currentData().toInt();

    ConfigOptionsSave save;
    // True only when the switch goes from off to on, so saving again with it on stamps nothing. It
    // compares with the old global and therefore has to stay ahead of the assignments below.
    save.stampLastLogons = chkSecurity[0]->isChecked() && !gInactivateNoLogon;
    save.markPasswordChanges = markAccounts;
    save.addGuestIdType = chkGuestID->isChecked();
    save.options = shownOptions();
    // The answer to the question decides the stored value, whatever the box shows.
    save.options[QStringLiteral("StrongPasswords")] = strongPasswords;

    QSqlError error;
    // On failure the globals and m_savedOptions stay as they were, so the entries still count as
    // unsaved. A failure that brings no valid database error is reported under the general
    // provider number with a fixed text.
    if (!StoreConfigOptions(save, &error)) {
        Prompt::errorBoxOccurredAt(error.isValid() ? Db::errorNumber(error) : Db::kProviderError,
                                   QStringLiteral("cmdSaveOptions_Click"), QStringLiteral("Form frmConfigOpt"),
                                   error.isValid() ? error.text() : QStringLiteral("The options could not be stored."));
        return;
    }

    // Stored: the running program takes the new values from here on.
    gInactivateNoLogon = chkSecurity[0]->isChecked();
    gInactivateFailedLogons = chkSecurity[1]->isChecked();
    gStrongPasswords = strongPasswords;
    gPasswordExpiry = chkSecurity[3]->isChecked();
    gInactivityLogoff = chkSecurity[4]->isChecked();
    gPasswordDays = savedNumber(txtPasswordDays);
    gLogonDays = savedNumber(txtLogonDays);
    gMaxLogonAttempts = savedNumber(txtLogonAttempts);
    gInactiveMinutes = savedNumber(txtInactiveMinutes);
    if (languageChosen)
        gLanguageID = languageId;
    gSecureProfiles = chkSecureProfiles->isChecked();
    gSecureGroups = chkSecureGroups->isChecked();
    gSecureEvents = chkSecureEvents->isChecked();
    gSecureContacts = chkSecureContacts->isChecked();
    gAuthorizePurge = chkAuthorizePurge->isChecked();
    gMasterComputer = masterComputer;
    gUseGridAltColor = useAltColors;
    KeepBlackBackColorsAsStored();
    gTrueValue = trueWord;
    gFalseValue = falseWord;
    // The boxes now show what was stored: "A|B" turns into "A!B", and an empty area code into a
    // single space. This comes before the next shownOptions call, so that the window and the saved
    // state agree.
    txtComputerName->setText(masterComputer);
    txtDefaultAreaCode->setText(areaCode);
    txtDefaultCountry->setText(country);
    txtTrueValue->setText(trueWord);
    txtFalseValue->setText(falseWord);

    // Taken from the rewritten window, so a close straight after this save finds no difference.
    m_savedOptions = shownOptions();
    // The hook is optional. It runs last of the updates, so its receiver already finds the new
    // globals.
    if (hooks().optionsSaved)
        hooks().optionsSaved();
    gLastActivity = Clock::now();
    cmdExit->setFocus();
}
