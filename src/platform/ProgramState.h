#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The program's state, kept in three objects with one owner each:
//   gSession   who is logged on at this desk: the logon fills it, the log-off empties it;
//   gOptions   the copies of the site options: GetGlobalValues loads them, the option windows'
//              saves refresh the copies they save;
//   gDatabase  the launch text, the folders and the open database: start-up and OpenDatabase.
// Every area reads the state under the names the whole system knows it by (gConciergeName,
// gSecureContacts, gConnectString ...): each name is a reference to its object's member, so the
// names hold no state of their own and a reset of the object resets them all. The objects live
// here, below every area, so that the shared helpers read them without depending on start-up.

// The card data keys of this workstation against the database's check of them (CheckSiteKeys).
enum class SiteKeyState {
    Unknown,  // no database checked yet (the cipher alone, as in its tests)
    Match,    // the keys give the database's check
    Mismatch, // keys of another site: card data is refused
};

// ---------------------------------------------------------------------------------------------
// The session

struct Session
{
    // Logon state: an empty conciergeName means nobody is logged on.
    QString conciergeName;
    QString userProfile;
    QString conciergeInitials;
    int conciergeID = 0;
    QString conciergeTelephone;
    bool authorized = false;
    bool restricted = false;
    bool readOnly = false;

    // Set by Cancel in the logon window: the main window's next activation skips the logon once.
    bool suppressLogon = false;
    // The About window's switch that stops the timer's message checks until the next logon or
    // log-off (each sets it back).
    bool messengerOff = false;

    // This workstation and the inactivity clock.
    QString computerName;
    QDateTime lastActivity;

    // The language of the guest texts and reports.
    int languageID = 0;

    // Empties the logon state: nobody is logged on and no flag of the last user remains. The
    // workstation, its clock and its language stay.
    void clearLogon()
    {
        conciergeName.clear();
        userProfile.clear();
        conciergeInitials.clear();
        conciergeID = 0;
        conciergeTelephone.clear();
        authorized = restricted = readOnly = false;
    }
    // Everything as at the program's start.
    void reset() { *this = Session{}; }
};

// ---------------------------------------------------------------------------------------------
// The options

struct Options
{
    // Contact and event tables on the common connection (see Db::mainOrCommon).
    bool commonContacts = false;
    bool commonEvents = false;
    // The currency symbol of the system's locale (a blank where it has none).
    QString currencySymbol;

    // Site options the areas test before they show or change guest data.
    bool cardScreening = false;
    bool secureContacts = false;
    bool secureEvents = false;
    bool secureGroups = false;
    bool authorizePurge = false; // only authorised users may purge or copy the logbook
    bool secureProfiles = false;
    bool useHeadFoot = false;

    // Security options.
    bool inactivateNoLogon = false;      // after logonDays without a logon
    bool inactivateFailedLogons = false; // after maxLogonAttempts failed logons
    bool strongPasswords = false;
    bool passwordExpiry = false;   // a change every passwordDays days
    bool inactivityLogoff = false; // after inactiveMinutes idle minutes
    // The limits of the security options above.
    qint32 passwordDays = 0;
    qint32 logonDays = 0;
    qint32 inactiveMinutes = 0;
    qint32 maxLogonAttempts = 3;

    // The computer that keeps the local backup copy (GlobalString MasterComputer), as last saved.
    QString masterComputer;

    // The print options every print window reads (GetGlobalValues, GetFontSettings; the print
    // options window and the About window change them).
    bool noPrintPreview = false; // print every request without preview
    bool useLHLogo = false;      // the logo on letterheads
    bool useLogo1 = false;       // the alternate logo file (About window)
    // Paper-size codes of letterhead prints and of standard reports.
    qint32 lhPaperSize = 0;
    qint32 reportPaperSize = 0;
    // Print layout of confirmations: 0 "Envelope with Window", 1 "Standard Report", 2 "Letterhead".
    qint16 confirmationStyle = 0;
    // Confirmation-form margins in inches.
    double cfLeftMargin = 0;
    double cfRightMargin = 0;
    double cfTopMargin = 0;
    double cfBottomMargin = 0;
    // Letterhead margins in inches.
    double lhLeftMargin = 0;
    double lhRightMargin = 0;
    double lhTopMargin = 0;
    double lhBottomMargin = 0;
    // The logo's distance from the left and from the top paper edge in inches (the top one is the
    // option named "right margin"), and its scale as a fraction of the picture's own size.
    double logoLeftMargin = 0;
    double logoRightMargin = 0;
    double logoAspect = 0;
    // The letterhead font of the current language.
    QString reportFontName;
    QString reportFontSize;
    bool mapPointInstalled = false;
    // Set once the site's web-map settings are in place: entries and contacts offer directions.
    bool googleMapEnabled = false;
    // The logbook category of limousine bookings (GetOdsLogbookCategoryID at start while the
    // limousine interface is on, and a committed save of its options); 0 = none.
    qint32 odsLogTypeId = 0;

    // The colours of the search result grids: status colours of the rows and the alternating
    // bands. OLE colour values (red + 256 x green + 65536 x blue). Loaded at start and saved from
    // the configuration window (LoadGridColors / SaveGridColors).
    qint32 completeForeColor = 1;
    qint32 completeBackColor = 16777215;
    qint32 incompleteForeColor = 255;
    qint32 incompleteBackColor = 16777215;
    qint32 pendingForeColor = 16711680;
    qint32 pendingBackColor = 16777215;
    qint32 cancelledForeColor = 12632256;
    qint32 cancelledBackColor = 16777215;
    qint32 onHoldForeColor = 8388736;
    qint32 onHoldBackColor = 16777215;
    qint32 allOthersForeColor = 32768;
    qint32 allOthersBackColor = 16777215;
    qint32 gridAltColor1 = 12648447;
    qint32 gridAltColor2 = 16777215;
    bool useGridAltColor = true;

    // Every option at its value before the site's are read.
    void reset() { *this = Options{}; }
};

// ---------------------------------------------------------------------------------------------
// The launch and the open database

struct DatabaseState
{
    // The launch text: the connection string and whether it is a masked launch (the masked cipher
    // key, the masked staff fields).
    QString connectString;
    bool maskedMode = false;

    // Folders; every folder text ends with "/".
    QString networkPath;
    QString workAreaPath;
    QString userSettingsPath;
    // The all-users settings folder (skin files and the one-shot "DisableSkin" marker).
    QString commonSettingsPath;

    // The options of this database have been read (GetGlobalValues).
    bool globalsLoaded = false;
    // The site key the launch text carries, deciphered.
    QString siteKey;
    // The words this database stores for true and false.
    QString trueValue = QStringLiteral("1");
    QString falseValue = QStringLiteral("0");
    // This workstation's card data keys against the database's check (CheckSiteKeys).
    SiteKeyState siteKeyState = SiteKeyState::Unknown;

    // The error number and text of the last failure of OpenDatabase, as its boxes showed them.
    qint32 lastErrorNumber = 0;
    QString lastErrorDescription;
    // The last failure of OpenDatabase said all there is in its one box (the database that did
    // not open and why, with what mends it where that is known; a database of a newer version of
    // the program; the options that could not be read): the caller adds no box of its own.
    bool openFailureTold = false;

    // Nothing launched, nothing open.
    void reset() { *this = DatabaseState{}; }
};

// The three objects.
inline Session gSession;
inline Options gOptions;
inline DatabaseState gDatabase;

// ---------------------------------------------------------------------------------------------
// The names of their members as the whole system knows them.

// The session.
inline QString& gConciergeName = gSession.conciergeName;
inline QString& gUserProfile = gSession.userProfile;
inline QString& gConciergeInitials = gSession.conciergeInitials;
inline int& gConciergeID = gSession.conciergeID;
inline QString& gConciergeTelephone = gSession.conciergeTelephone;
inline bool& gAuthorized = gSession.authorized;
inline bool& gRestricted = gSession.restricted;
inline bool& gReadOnly = gSession.readOnly;
inline bool& gSuppressLogon = gSession.suppressLogon;
inline bool& gMessengerOff = gSession.messengerOff;
inline QString& gComputerName = gSession.computerName;
inline QDateTime& gLastActivity = gSession.lastActivity;
inline int& gLanguageID = gSession.languageID;

// The options.
inline bool& gCommonContacts = gOptions.commonContacts;
inline bool& gCommonEvents = gOptions.commonEvents;
inline QString& gCurrencySymbol = gOptions.currencySymbol;
inline bool& gCardScreening = gOptions.cardScreening;
inline bool& gSecureContacts = gOptions.secureContacts;
inline bool& gSecureEvents = gOptions.secureEvents;
inline bool& gSecureGroups = gOptions.secureGroups;
inline bool& gAuthorizePurge = gOptions.authorizePurge;
inline bool& gSecureProfiles = gOptions.secureProfiles;
inline bool& gUseHeadFoot = gOptions.useHeadFoot;
inline bool& gInactivateNoLogon = gOptions.inactivateNoLogon;
inline bool& gInactivateFailedLogons = gOptions.inactivateFailedLogons;
inline bool& gStrongPasswords = gOptions.strongPasswords;
inline bool& gPasswordExpiry = gOptions.passwordExpiry;
inline bool& gInactivityLogoff = gOptions.inactivityLogoff;
inline qint32& gPasswordDays = gOptions.passwordDays;
inline qint32& gLogonDays = gOptions.logonDays;
inline qint32& gInactiveMinutes = gOptions.inactiveMinutes;
inline qint32& gMaxLogonAttempts = gOptions.maxLogonAttempts;
inline QString& gMasterComputer = gOptions.masterComputer;
inline bool& gNoPrintPreview = gOptions.noPrintPreview;
inline bool& gUseLHLogo = gOptions.useLHLogo;
inline bool& gUseLogo1 = gOptions.useLogo1;
inline qint32& gLHPaperSize = gOptions.lhPaperSize;
inline qint32& gReportPaperSize = gOptions.reportPaperSize;
inline qint16& gConfirmationStyle = gOptions.confirmationStyle;
inline double& gCFLeftMargin = gOptions.cfLeftMargin;
inline double& gCFRightMargin = gOptions.cfRightMargin;
inline double& gCFTopMargin = gOptions.cfTopMargin;
inline double& gCFBottomMargin = gOptions.cfBottomMargin;
inline double& gLHLeftMargin = gOptions.lhLeftMargin;
inline double& gLHRightMargin = gOptions.lhRightMargin;
inline double& gLHTopMargin = gOptions.lhTopMargin;
inline double& gLHBottomMargin = gOptions.lhBottomMargin;
inline double& gLogoLeftMargin = gOptions.logoLeftMargin;
inline double& gLogoRightMargin = gOptions.logoRightMargin;
inline double& gLogoAspect = gOptions.logoAspect;
inline QString& gReportFontName = gOptions.reportFontName;
inline QString& gReportFontSize = gOptions.reportFontSize;
inline bool& gMapPointInstalled = gOptions.mapPointInstalled;
inline bool& gGoogleMapEnabled = gOptions.googleMapEnabled;
inline qint32& gOdsLogTypeID = gOptions.odsLogTypeId;
inline qint32& gCompleteForeColor = gOptions.completeForeColor;
inline qint32& gCompleteBackColor = gOptions.completeBackColor;
inline qint32& gIncompleteForeColor = gOptions.incompleteForeColor;
inline qint32& gIncompleteBackColor = gOptions.incompleteBackColor;
inline qint32& gPendingForeColor = gOptions.pendingForeColor;
inline qint32& gPendingBackColor = gOptions.pendingBackColor;
inline qint32& gCancelledForeColor = gOptions.cancelledForeColor;
inline qint32& gCancelledBackColor = gOptions.cancelledBackColor;
inline qint32& gOnHoldForeColor = gOptions.onHoldForeColor;
inline qint32& gOnHoldBackColor = gOptions.onHoldBackColor;
inline qint32& gAllOthersForeColor = gOptions.allOthersForeColor;
inline qint32& gAllOthersBackColor = gOptions.allOthersBackColor;
inline qint32& gGridAltColor1 = gOptions.gridAltColor1;
inline qint32& gGridAltColor2 = gOptions.gridAltColor2;
inline bool& gUseGridAltColor = gOptions.useGridAltColor;

// The launch and the open database.
inline QString& gConnectString = gDatabase.connectString;
inline bool& gMaskedMode = gDatabase.maskedMode;
inline QString& gNetworkPath = gDatabase.networkPath;
inline QString& gWorkAreaPath = gDatabase.workAreaPath;
inline QString& gUserSettingsPath = gDatabase.userSettingsPath;
inline QString& gCommonSettingsPath = gDatabase.commonSettingsPath;
inline bool& gGlobalsLoaded = gDatabase.globalsLoaded;
inline QString& gSiteKey = gDatabase.siteKey;
inline QString& gTrueValue = gDatabase.trueValue;
inline QString& gFalseValue = gDatabase.falseValue;
inline SiteKeyState& gSiteKeyState = gDatabase.siteKeyState;
inline qint32& gLastErrorNumber = gDatabase.lastErrorNumber;
inline QString& gLastErrorDescription = gDatabase.lastErrorDescription;
inline bool& gOpenFailureTold = gDatabase.openFailureTold;
