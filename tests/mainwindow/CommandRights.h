/*
 * Compile-time data for a sweep that looks up each command found in an open window. The lookup
 * goes through kWindowCommands from top to bottom and takes the first line that fits both window
 * and command; kEveryWindow is tried only after that. A line whose right carries a refusal gets
 * its command pressed, and the refusal is compared with the first message shown; a line without
 * one only makes the command known. The shared refusal texts and rights come before the table
 * because its lines are built from them, so changing one changes what is expected in every window
 * that uses it.
 */
#pragma once

// Every command of both programs' windows (DeskWindows) with the right it asks when pressed, or
// with the reason it needs none. CommandRightsSweepTest walks every window and fails for a command
// this table does not name, and presses each that asks a right as people who do not hold it.

#include <functional>

class QWidget;

// A right of the rights rows: "AddOns" names the Future1 string. An empty area is a command for
// administrators only, whatever rights a user holds.
struct CommandRight
{
    // Apart from "AddOns", the text is taken as the name of a column of the rights table, so it
    // must be spelled like one of the test's kRightsColumns. A misspelled area matches no column:
    // the clerk meant to lack just this right would then hold it too. The null area of kNoRight is
    // tested for before it is compared.
    const char* area;
    // Counted from 1 within the area's string of '0' and '1' characters. For {"Logbook", 17} the
    // sweep fills 30 ones and sets index 16 to '0', so the clerk holds every Logbook right but the
    // seventeenth. Keep a real right within 1 to 30, since the string the sweep writes is no
    // longer than that; 0 goes with the empty area and takes no character away.
    int position;
    // The whole text of the first message the press must bring up, compared character by
    // character, so capitals and the final full stop count. It is also the switch for the sweep: a
    // null refusal means the command is never pressed, even if area and position are filled in. A
    // line that asks a right therefore needs all three values.
    const char* refusal;
};

// The commands of a window (its name in DeskWindows up to a first '_'), by object name, separated
// by blanks; a name ending in '*' stands for every name it begins. 'right' is asked by each of
// them; without one, 'reason' says why none is needed. A command that asks its right only to
// print or show ('reads') is open to a read-only account holding the right; every other command
// that asks a right writes, and no read-only account may press it.
struct WindowCommands
{
    // Several windows may share a line, as the three print windows do. Put exactly one blank
    // between the names: the check that each listed command exists splits this text without
    // dropping empty parts, so a double blank would yield a window with no name and no commands.
    // That check also looks the name up literally, so a '*' here would match in the lookup and
    // still be reported.
    const char* window;
    // Matching is case-sensitive, and '*' counts only at the end: "cmdSave_*" takes cmdSave_0 but
    // not cmdSaveSE. A command without an object name is called by its class, caption and
    // surroundings, which contain blanks, so only a prefix such as "QPushButton*" can name it.
    // Where the list runs over several literals, the compiler joins them as they stand; each but
    // the last must end in a blank, or two names become one. In kWindowCommands an entry that fits
    // no command of its window is reported.
    const char* commands;
    // Commands of one window that ask different rights, or refuse in different words, need
    // separate lines. The child windows that get their test from an opener are handed just one
    // right, that of the first command to be pressed in name order, so all lines of such a window
    // that ask a right must ask the same one.
    CommandRight right;
    // For the reader of the table; neither test looks at it. A line that asks a right may leave it
    // out, but one that also sets 'reads' has to write nullptr here, because the values are given
    // by position.
    const char* reason = nullptr;
    // When set, the sweep skips the press by the read-only clerk who holds every right, since that
    // person may use the command. The other five people, from the clerk without rights to the
    // removed account, must still be refused. The default is the strict case: a new line counts as
    // writing until it says otherwise.
    bool reads = false;
};

// The null refusal is what keeps a command from being pressed. The sweep also passes this value to
// holdAllBut to give the "every other right" clerk all rights back: with a null area no character
// is set to '0', so all columns hold thirty ones again before the table rows are compared.
inline constexpr CommandRight kNoRight{nullptr, 0, nullptr};

namespace refusal {
// Not tied to one area: besides the Administration positions it is the answer for the lost and
// found categories (AddOns 12) and for saving the address, which is for administrators only. The
// wording must stay equal to what the windows say, because a single differing character fails
// every command that uses it.
inline constexpr const char* kAdministration = "You are not authorized to use this Administration feature.";
// Shared by several AddOns and Others positions, so the message alone does not show which right
// was asked. The clerk with every other right settles that: if cmdSave_2 of frmReservation asked
// Others 16 instead of 21, the text would be the same, but this clerk holds 16 and lacks only 21,
// so the command would not refuse and the sweep would report it.
inline constexpr const char* kTab = "You are not authorized to access this tab.";
// Used through kStaffRight. The right lies in the Administration area but is refused in its own
// words, not with kAdministration.
inline constexpr const char* kStaff = "You are not authorized to Maintain Staff Information.";
// Expected wherever kEntryRight is asked, also from the contact window, so the text names logbook
// entries even when the press comes from elsewhere.
inline constexpr const char* kEntry = "You are not authorized to Add Logbook Entries.";
// Covers saving a profile. Deleting one asks the same right but answers with a different sentence,
// so that line spells out its own text.
inline constexpr const char* kProfile = "You are not authorized to Add Profiles Information.";
// The one answer for the commands under kHistoryRight, whether they add, change, delete or post.
inline constexpr const char* kHistory = "You are not authorized to Maintain Contact History.";
// Belongs to Profiles 6, asked by the three XP commands of frmProfileEdit.
inline constexpr const char* kIndicators = "You are not authorized to Maintain Indicators.";
// Written with a small "maintain", unlike most of its neighbours; the comparison sees the
// difference, so do not even out the spelling here alone.
inline constexpr const char* kCards = "You are not authorized to maintain Credit Cards.";
// Goes with kGroupRight. Other rights of the group windows, such as adding a group or printing,
// have sentences of their own in the table.
inline constexpr const char* kGroups = "You are not authorized to Maintain Group Information.";
// Also the expected answer when a found or lost item is saved, deleted or disposed of, although
// the sentence speaks of adding.
inline constexpr const char* kLostFound = "You are not authorized to Add Lost and Found Items.";
// Stands for Others 23. Check-out (Others 12) and check-in (Others 11) are separate rights with
// separate texts, so a clerk can hold one and lack another.
inline constexpr const char* kRentals = "You are not authorized to Maintain Rental Information.";
// Shared through kMessagesRight by the two messager windows and the main window's send button,
// which must all answer alike.
inline constexpr const char* kMessages = "You are not authorized to send Messages.";
// The quick viewer's general right, Globals 4. The panes for categories, master tasks and document
// links ask Globals 5, 6 and 7 and refuse in other words.
inline constexpr const char* kQuickViewer = "You are not authorized to use the Quick Viewer.";
// Paired with the empty area in kConsoleRight, so even the clerks who hold every right must be
// shown it.
inline constexpr const char* kConsole = "You are not authorized to use the Master Control Center.";
// Expected in two windows, frmRWDefaults and frmVenCom, both for Others 5.
inline constexpr const char* kReportWriter = "You are not authorized to Work with the Logbook Report Writer.";
} // namespace refusal

// Kinds of command that need no right in any window, by the beginning of their name.
inline constexpr WindowCommands kEveryWindow[] = {
    {"*", "picDropDown*", kNoRight, "opens the calendar beside a date box"},
    {"*", "cmdClose* cmdExit* pbClose pbExit cmdCloseR* cmdClosePane cmdCancel", kNoRight,
     "closes a window or panel; a question about typed values saves through the window's own Save, which asks"},
    {"*", "imgLogo* imgAbout imgIcon", kNoRight, "shows the About window"},
};

// Position 10 is index 9 of the Administration string. The SQL maintenance buttons of the same
// window do not use it: each asks its own Maintenance right, so holding this one must not open
// them.
inline constexpr CommandRight kConfigOptions{"Administration", 10, refusal::kAdministration};
// Reaches beyond frmPrintOpt to frmItinText and frmInternational. For frmInternational the sweep
// itself hands this right over before pressing, so the press shows that the window obeys the test
// it is given, not which right an opener would hand it.
inline constexpr CommandRight kPrintOptions{"Administration", 11, refusal::kAdministration};
// Also guards saving in frmOdsCodes, so the code editor cannot be a way around the right of the
// window that lists the codes.
inline constexpr CommandRight kInterfaceOptions{"Administration", 12, refusal::kAdministration};
// Kept apart from the other Administration rights by its refusal. In frmStaffPlus the commands
// that only tick or copy ask nothing; the stored change is stopped at its save.
inline constexpr CommandRight kStaffRight{"Administration", 5, refusal::kStaff};
// The form and design windows use this constant, while the category commands of frmSearch write
// the same area, position and refusal out in full. If the right moves, change both places.
inline constexpr CommandRight kCategories{"Administration", 3, refusal::kAdministration};
// Asked in frmLogbook, frmOpenTable and by the logbook picture of frmContactForm. The pictures
// named imgLogbook in other windows are listed as needing no right, so the name of a command does
// not settle what it asks.
inline constexpr CommandRight kEntryRight{"Logbook", 1, refusal::kEntry};
// The delete command of frmProfileEdit asks this same position but cannot use the constant, as its
// refusal differs. Taking the right from a clerk must stop both saving and deleting.
inline constexpr CommandRight kProfileRight{"Profiles", 1, refusal::kProfile};
// Shared by frmProfileCHR, frmProfileCor and the history commands of frmProfileEdit, so the same
// record is guarded alike from each window.
inline constexpr CommandRight kHistoryRight{"Profiles", 7, refusal::kHistory};
// Position 8 of Others covers saving and deleting in frmGroupLog and frmGroupsD. The neighbouring
// positions 7, 9 and 10 stand for adding groups, linked documents and printing or extracting, and
// are written out in the table.
inline constexpr CommandRight kGroupRight{"Others", 8, refusal::kGroups};
// "AddOns" is turned into the Future1 column, so this is index 9 of that string. Matching items
// asks position 11 and keeping the categories position 12; the clerk who lacks just position 10
// holds both of those and must still be refused here.
inline constexpr CommandRight kLostFoundRight{"AddOns", 10, refusal::kLostFound};
// Sending from the main window and saving in frmSetMessager or frmEvtMessager ask the same right.
// Acknowledging or answering a message already presented asks none.
inline constexpr CommandRight kMessagesRight{"Messages", 1, refusal::kMessages};
// The text stands here and not among the shared refusals because nothing but this constant uses
// it. It serves frmContactForm and frmContactType; saving the contact itself is Contacts 1, a
// different right.
inline constexpr CommandRight kExtraContacts{"Contacts", 7,
                                             "You are not authorized to work with Extra Contact Information."};
// No column is named "" and position 0 clears no character, so the "every other right" clerk
// really holds thirty ones in all eleven columns and must be refused all the same. When the rights
// cannot be read, the expected answer is the read failure and not this refusal.
inline constexpr CommandRight kConsoleRight{"", 0, refusal::kConsole};

// Put a narrower entry above a wider one: imgOthers_10 has to stand before imgOthers_*, or the
// wider line would answer for it. A line here also wins over kEveryWindow, so a window whose
// cmdCancel or cmdClose asks a right can say so. A command is pressed only in the first case of
// its window that shows it, though each object of that name is pressed there. Both tests expect
// more than 250 command names to be pressed, so turning many lines into kNoRight makes them fail.
inline constexpr WindowCommands kWindowCommands[] = {
    {"frmAbout", "cmdShortcut", kNoRight, "puts the program's shortcut on this workstation's desktop"},
    {"frmAbout", "lblEmailSupport lblHyperLink", kNoRight, "opens the maker's mail address or web page"},
    {"frmCalendar", "cmdToday imgMove lblNumber", kNoRight, "picks a date"},
    {"frmQuarter", "lblNumber", kNoRight, "picks a date"},
    {"frmCCQuery", "cmdResponse_*", kNoRight, "answers the question asked"},
    {"frmChangePW", "cmdOK", kNoRight, "changes the logged-on user's own password"},
    {"frmChangePWCC", "cmdOK", kNoRight, "changes the logged-on user's own card viewer password"},

    // The configuration window: "Configuration Options" and the maintenance rights of its purges.
    {"frmConfigOpt",
     "cmdSaveOptions cmdSave cmdCreateCenter cmdEditCenter cmdDelete cmdDeleteCCV cmdDeleteCCViewL "
     "cmdDeleteFL cmdDeleteSA",
     kConfigOptions},
    {"frmConfigOpt", "cmdSQLMaint_0", {"Maintenance", 2, "You are not authorized to Archive Logbook Entries."}},
    {"frmConfigOpt", "cmdSQLMaint_1", {"Maintenance", 4, "You are not authorized to Delete Logbook Archives."}},
    {"frmConfigOpt", "cmdSQLMaint_2", {"Maintenance", 3, "You are not authorized to Delete Events."}},
    {"frmConfigOpt", "cmdSQLMaint_3", {"Maintenance", 6, "You are not authorized to Delete Guest Profiles."}},
    {"frmConfigOpt", "cmdClear cmdFindTypes cp* pbSwitch_* imgClear", kNoRight,
     "clears, picks or changes what the window shows; Save stores it"},
    {"frmConfigOpt", "cmdExport_*", kNoRight, "writes the list shown to a file of the desk's own work folder"},
    {"frmConfigOpt", "cmdWhoAmI", kNoRight, "hidden, does nothing"},
    {"frmCopyDatabase", "cmdCopy cmdFile", kNoRight,
     "the maintenance program's window, run by the site's IT person with the databases' own passwords; no desk "
     "logs on to it"},

    // Child windows of several openers take the opener's test (handed over by the sweep).
    {"frmContactDoc", "cmdSave cmdDelete", {"Contacts", 8, "You are not authorized to work with Linked Documents."}},
    {"frmContactDoc", "cmdPreview", kNoRight, "opens the document"},
    {"frmOtherData",
     "cmdAdd cmdChange cmdDelete",
     {"Profiles", 12, "You are not authorized to maintain Contact Types."}},
    {"frmInternational", "cmdSave", kPrintOptions},
    {"frmEditMsgCtr",
     "cmdSave cmdDelete",
     {"Others", 4, "You are not authorized to Work with Your Personal Message Center."}},

    {"frmContactForm", "cmdSave cmdOther", {"Contacts", 1, "You are not authorized to Add Contacts."}},
    {"frmContactForm", "cmdClone", {"Contacts", 6, "You are not authorized to Clone the Contact in Another Language."}},
    {"frmContactForm", "cmdSaveContact cmdDeleteType cmdTypeMnt", kExtraContacts},
    {"frmContactForm", "cmdLinks", {"Contacts", 8, "You are not authorized to work with Linked Documents."}},
    {"frmContactForm", "cmdTickler", {"Contacts", 9, "You are not authorized to work with Status Messages."}},
    {"frmContactForm", "imgReminder", {"Contacts", 11, "You are not authorized to send Contact Messages."}},
    {"frmContactForm", "cmdDelete", {"Contacts", 14, "You are not authorized to Delete Contacts."}},
    {"frmContactForm", "imgLogbook", kEntryRight},
    {"frmContactForm", "cmdClear cmdClearType cmdSpellCheck* imgNext*", kNoRight,
     "clears, checks spelling or steps; a question about typed values saves through Save"},
    {"frmContactForm", "imgDocLink imgMap imgPrint* imgPrintGL", kNoRight, "opens a document or map page, or prints"},
    {"frmContactType", "cmdSave cmdResequence cmdDelete", kExtraContacts},
    {"frmContactType", "cmdClear", kNoRight, "clears the boxes"},

    {"frmDEForm",
     "cmdFirstPage cmdFitWidth cmdLastPage cmdNextPage cmdPreviousPage cmdPrint cmdWholePage cmdZoomIn "
     "cmdZoomOut QAction*",
     kNoRight, "pages, zooms or prints the form shown"},
    {"frmDEFormD", "cmdSave cmdDelete", kCategories},
    {"frmDEFormD", "cmdPreview", kNoRight, "shows the form"},
    {"frmDesignEdit", "cmdSave", kCategories},
    {"frmDesignEdit", "cmdAdd cmdC2DE cmdClear cmdClone cmdDelete cmdOKC2DE", kNoRight,
     "changes the design shown; Save stores it"},

    {"frmEvent", "cmdSave_* cmdDelete cmdSaveSE cmdDeleteSE", {"Events", 1, "You are not authorized to Add Events."}},
    {"frmEvent", "cmdDocLink", {"Events", 4, "You are not authorized to work with Linked Documents."}},
    {"frmEvent", "imgReminder", {"Events", 7, "You are not authorized to Send Event Messages."}},
    {"frmEvent", "cmdClear cmdClearSE cmdSpellCheck imgNext_* imgPrint", kNoRight,
     "clears, checks spelling, steps or prints; a question about typed values saves through Save"},
    {"frmEvtMessager", "cmdSave", kMessagesRight},
    {"frmEvtMessager", "cmdNow", kNoRight, "sets the time box"},
    {"frmExport", "pbSave pbDel pbExportCSV", {"Globals", 9, "You are not authorized to work with Logbook Export."}},
    {"frmExport", "pbBrowse", kNoRight, "chooses the file"},
    {"frmFakeMsgbox", "cmdResponse", kNoRight, "answers the question asked"},
    {"frmMsgBox", "cmdNo cmdYes", kNoRight, "answers the question asked"},
    {"frmInputBox", "cmdOK", kNoRight, "hands over what was typed"},
    {"frmWarning", "cmdResponse", kNoRight, "acknowledges the warning"},
    {"frmOTCancel", "cmdOK", kNoRight, "acknowledges the cancellation"},
    {"frmShowList", "cmdSelect", kNoRight, "picks a value"},
    {"frmShowRecord", "cmdCopy", kNoRight, "copies the masked record to the clipboard"},
    {"frmRecordView", "cmdSaveAs", kNoRight, "writes the masked record to a file the desk chooses"},
    {"frmSpelling", "cmdChange cmdChangeAll cmdIgnore cmdIgnoreAll", kNoRight, "acts on the text being checked"},
    {"frmPropShow", "txtPath", kNoRight, "opens the data folder"},
    {"frmGetContact", "QPushButton*", kNoRight, "searches"},
    {"frmGetProfile", "cmdGetData", kNoRight, "searches"},

    {"frmGroupLog", "cmdSave_* cmdDelete", kGroupRight},
    {"frmGroupLog",
     "imgItinerary",
     {"Others", 10, "You are not authorized to print Group Information."},
     nullptr,
     true},
    {"frmGroupLog", "cmdClear cmdSendAll imgContact", kNoRight, "clears or fills the panel shown; Save stores it"},
    {"frmGroups", "cmdGroupOldDelete", {"Others", 1, "You are not authorized to Work with Groups and Conventions."}},
    {"frmGroups", "cmdAdd", {"Others", 7, "You are not authorized to Add Groups."}},
    {"frmGroups", "imgPrint", kNoRight, "prints the list"},
    {"frmGroupsD", "cmdSave cmdSaveMS cmdDelete cmdDeleteMS cmdOther_*", kGroupRight},
    {"frmGroupsD", "cmdDocLink", {"Others", 9, "You are not authorized to work with Linked Documents."}},
    {"frmGroupsD",
     "imgCSV",
     {"Others", 10, "You are not authorized to extract Group Logbook Information."},
     nullptr,
     true},
    {"frmGroupsD", "cmdClear cmdClearMS cmdLogbook imgItinerary imgPrint_* imgReminder imgResCheck", kNoRight,
     "clears, prints, or opens a window whose own commands ask their rights"},

    {"frmInterfaceOpt",
     "cmdSaveOptions cmdSavePMS cmdSaveV cmdSave cmdDelete cmdAdd cmdSelect cmdAddOdsCode "
     "cmdEditOdsCode cmdDelOdsCode btnSaveODS",
     kInterfaceOptions},
    {"frmInterfaceOpt", "cmdImport cmdSearch cmdPrefill cmdClear", kNoRight,
     "lists, searches or fills what the window shows; Save, Add and Update store it"},
    {"frmOdsCodes", "cmdSave", kInterfaceOptions},
    {"frmOdsCodes", "cmdCancel_*", kNoRight, "closes the editor"},
    {"frmItinerary",
     "cmdByADate cmdEmailItinerary cmdGetSpaSoft cmdGuestSelect cmdPrintADate cmdPrintItinerary "
     "cmdSearch",
     kNoRight, "searches, prints or mails itineraries"},
    {"frmItineraryGI", "cmdEmailItinerary cmdPrintItinerary", kNoRight, "prints or mails itineraries"},
    {"frmItinText", "cmdSave cmdDelete", kPrintOptions},

    // Key control: lending and returning are the window's own, the lists their tabs'.
    {"frmKeyAssign", "cmdSave", {"AddOns", 9, refusal::kTab}},
    {"frmKeyAssign", "cmdAdd", kNoRight, "moves a group's keys into the selection shown; Save stores it"},
    {"frmKeyControl", "cmdSave_0 cmdSave_1", {"AddOns", 1, "You are not authorized to Work with Key Control."}},
    {"frmKeyControl",
     "cmdSave_3 cmdSave_4 cmdSave_5 cmdImport_* cmdDelete_* cmdDeleteTS cmdOther",
     {"AddOns", 9, refusal::kTab}},
    {"frmKeyControl", "cmdClear_* cmdSearch cmdShowKeys cmdExport_*", kNoRight,
     "clears, searches, writes the list shown to the work folder, or opens the assignments (whose Save asks)"},
    {"frmLanguage", "cmdOther", kNoRight, "any desk user keeps the language list"},
    {"frmLanguage", "cmdPrint", kNoRight, "prints"},

    // The entry window.
    {"frmLogbook", "cmdSave_* cmdSaveAndExit cmdSaveAText cmdDelete imgODS imgOpenTable imgOTEntry", kEntryRight},
    {"frmLogbook", "cmdOther", {"Logbook", 17, "You are not authorized to Maintain Guest Notifications."}},
    {"frmLogbook", "cmdShowEncCC_*", {"Logbook", 18, "You are not authorized to Decrypt Credit Card Numbers."}},
    {"frmLogbook",
     "cmdClear cmdClone cmdCloneEntry cmdDESelect cmdSelect cmdEdit cmdShowProfile cmdOK cmdRolodex_* "
     "cmdSendAll cmdSpellCheck cmdExitDE imgShowForm imgTNotes imgContact picShowProfile",
     kNoRight, "changes or fills what the window shows; Save stores it"},
    {"frmLogbook",
     "cmdDocLink cmdUnsentMsg cmdExport imgCorrespondence imgDEForm imgMap imgNext_* imgPrint_* "
     "imgReminder imgResCheck lblDecrypt",
     kNoRight, "prints, steps, shows, or opens a window whose own commands ask their rights"},

    {"frmLostAndFound", "cmdAdd", kLostFoundRight},
    {"frmLostAndFound",
     "cmdSave pbSave cmdNewCat cmdNetCatItem cmdRenameCat cmdRenameCatItem cmdDeleteCatItem "
     "cmdDispose cmdDeleteLF_*",
     {"AddOns", 12, refusal::kAdministration}},
    {"frmLostAndFound", "cmdSearch pbPrint imgClearCat imgSafe_* lblPhotoPath", kNoRight,
     "searches, prints, logs on or off, or opens the photo folder"},
    {"frmLostAndFound", "cmdDeleteCat", kNoRight, "does nothing: a category is not deleted"},
    {"frmLostDisposed", "cmdSave", kLostFoundRight},
    {"frmLostDisposed", "cmdDecrypt", {"Logbook", 18, "You are not authorized to Decrypt Credit Card Numbers."}},
    {"frmLostDisposed", "cmdAddNote cmdCancel pbPrint imgArtWork", kNoRight,
     "opens or closes the note panel (its Save asks), prints or shows the photo"},
    {"frmLostFound", "pbSave pbDelete cmdImportPhoto cmdOther_* cmdReturn", kLostFoundRight},
    {"frmLostFound", "cmdMatch", {"AddOns", 11, "You are not authorized to Match Found Items."}},
    {"frmLostFound", "cmdSearchFor pbClear pbPrint imgArtWork", kNoRight,
     "searches, clears, prints or shows the photo"},
    {"frmLostLost", "pbSave_* pbDelete cmdOther_*", kLostFoundRight},
    {"frmLostLost", "cmdMatch", {"AddOns", 11, "You are not authorized to Match Lost Items."}},
    {"frmLostLost", "cmdSearchFor pbClear pbPrint imgProfile", kNoRight, "searches, clears, prints or picks a guest"},
    {"frmLostMatched", "cmdMatch cmdOther_*", {"AddOns", 11, "You are not authorized to Match Found Items."}},
    {"frmLostMatched", "imgArtWork imgProfile", kNoRight, "shows the photo or picks a guest"},
    {"frmSelectPhoto", "cmdImport", kLostFoundRight},
    {"frmSelectPhoto", "cmdAccept cmdCancel", kNoRight, "hands the choice back"},

    {"frmLogon", "cmdOK cmdChangePassword", kNoRight, "logs on, or changes the password of the account logging on"},
    {"frmOpenTable", "cmdSave", kEntryRight},
    {"frmOpenTable", "cmdSearch imgClear", kNoRight, "searches or clears"},
    {"frmPresentMsg", "cmdRead cmdRemind cmdPostCompletion cmdReply cmdSendReply cmdForward", kNoRight,
     "the message presented is the logged-on user's to acknowledge, put off, answer or pass on"},
    {"frmPresentMsg", "imgLogbook imgMyMessages imgPrint ClickLabel*", kNoRight,
     "opens the entry, copies the message to the user's own page, or prints"},
    {"frmPrintLH frmPrintObj frmPrintPanel",
     "cmdFirstPage cmdFitWidth cmdLastPage cmdNextPage cmdPreviousPage cmdPrint cmdWholePage cmdZoomIn cmdZoomOut "
     "cmdPDF cmdRTF lblPDF QAction*",
     kNoRight, "pages, zooms, prints or writes the masked printout"},

    {"frmPrintOpt",
     "cmdSaveOptions2 cmdAllContacts cmdAllEvents cmdAllProfiles cmdPalmContacts cmdPalmSync cmdOther "
     "cmdInternationalize",
     kPrintOptions},
    {"frmPrintOpt", "cmdLogoPreview cmdPreview cmdMaintainIHF cmdCreateVC", kNoRight,
     "shows a preview, or opens a window whose own commands ask their rights"},
    {"frmProfileCHR", "cmdSave", kHistoryRight},
    {"frmProfileCor", "cmdPost", kHistoryRight},
    {"frmProfileCor", "cmdSendLetter", kNoRight, "prints or mails the masked letter"},
    {"frmProfileEdit", "cmdSave cmdUpdatePic cmdDocLink cmdOther_3 cmdOther_4", kProfileRight},
    {"frmProfileEdit", "cmdDelete", {"Profiles", 1, "You are not authorized to Delete Guest Profiles."}},
    {"frmProfileEdit", "cmdAddXP cmdChangeXP cmdDeleteXP", {"Profiles", 6, refusal::kIndicators}},
    {"frmProfileEdit", "cmdAddCH cmdChangeCH cmdDeleteCH cmdDeleteBD cmdRecur cmdCorrespondence", kHistoryRight},
    {"frmProfileEdit", "cmdAddCC cmdChangeCC cmdDeleteCC cmdShowCCN", {"Profiles", 10, refusal::kCards}},
    {"frmProfileEdit", "cmdOther_0", {"Profiles", 12, "You are not authorized to maintain Contact Types."}},
    {"frmProfileEdit", "cmdOther_1", {"Profiles", 13, "You are not authorized to Maintain Contact Results."}},
    {"frmProfileEdit", "cmdOther_2", {"Profiles", 14, "You are not authorized to Maintain Profile Types."}},
    {"frmProfileEdit", "cmdGroupLog", {"Profiles", 8, "You are not authorized to Create Group Logbook Entries."}},
    {"frmProfileEdit", "cmdCreateEmail", {"Profiles", 5, "You are not authorized to Send Indicator Email."}},
    {"frmProfileEdit", "cmdChangeCCPW", kNoRight, "changes the logged-on user's own card viewer password"},
    {"frmProfileEdit",
     "cmdClear cmdCloseCCV cmdRefresh cmdTrips cmdViewCCNH cmdWhich imgLogbook imgNext_* imgPrint "
     "imgReminder pbService",
     kNoRight, "clears, shows, steps or prints, or opens a window whose own commands ask their rights"},

    {"frmQMaster", "cmdRunQuery cmdDelete_* cmdDeleteQueryKeys cmdTestArchive_* imgReset imgOtherData", kConsoleRight},
    {"frmQMaster", "cmdClearResults cmdClear_* cmdFinalPrep cmdFunction_* cmdShowTest imgCalculator imgDatabase",
     kNoRight, "clears or prepares what the console shows, or computes a test value"},

    // The quick viewer: the maintenance panes ask their own right, the others the window's.
    {"frmQuickViewer",
     "cmdSave_1 cmdDelete_1",
     {"Globals", 5, "You are not authorized to maintain the Quick Viewer Categories."}},
    {"frmQuickViewer",
     "cmdSave_2 cmdDelete_2 cmdResequence cmdOneTimeTask cmdOther",
     {"Globals", 6, "You are not authorized to maintain the Master Task List."}},
    {"frmQuickViewer",
     "cmdSave_4 cmdDelete_4",
     {"Globals", 7, "You are not authorized to maintain the Document Links."}},
    {"frmQuickViewer",
     "cmdSave_0 cmdDelete_0 cmdSave_3 cmdSave_5 cmdDelete_3 cmdUndo cmdConfirm_* cmdOtherGroup",
     {"Globals", 4, refusal::kQuickViewer}},
    {"frmQuickViewer",
     "cmdAllYear cmdCompare cmdDayGraph cmdFind cmdGraph* cmdTimeGraph cmdExport_* cmdPreview "
     "cmdDiaryShow cmdGetATasks cmdWhich cmdToday_* cmdClearLabel_* imgClear* imgMove_* imgPrint_* "
     "imgSwap lblDashboard_* lblFramed_*",
     kNoRight, "shows, graphs, prints, writes a graph's list to the work folder, clears, or opens a pane"},
    {"frmQuickViewer", "cmdNumber* cmdOperator* cmdDecimal cmdEquals cmdClear cmdClearEntry lblNumber", kNoRight,
     "the calculator and calendar"},

    {"frmRWDefaults", "cmdSave cmdDelete", {"Others", 5, refusal::kReportWriter}},
    {"frmRWDefaults", "cmdClone cmdCreate imgClear", kNoRight, "starts a new selection in the window; Save stores it"},
    {"frmVenCom", "imgEraseOld", {"Others", 5, refusal::kReportWriter}},
    {"frmVenCom", "cmdCancel cmdExport cmdGetData cmdWhich imgClear imgDefault_* imgPrint_*", kNoRight,
     "searches, prints, writes the list shown to the work folder, or opens the saved selections (whose Save asks)"},

    // Rentals: the maintenance right, check-out and check-in rights, and the default texts' tab.
    {"frmRental1",
     "cmdSave_* cmdSaveR_* cmdDelete_* cmdOther_* cmdRentText_* cmdSaveRText_*",
     {"Others", 23, refusal::kRentals}},
    {"frmRental1", "cmdCheckOut_*", {"Others", 12, "You are not authorized to Check Out Rental Items."}},
    {"frmRental1", "cmdCheckIn cmdChangeDate", {"Others", 11, "You are not authorized to Check In Rental Items."}},
    {"frmRental1", "cmdClear_* cmdHistory_* cmdSearch cmdUseLast_* imgExtract imgPrint_* imgProfile_*", kNoRight,
     "clears, shows, searches, fills, prints or writes the list shown to the work folder"},

    // Reservations: the right of the tab each command stands on.
    {"frmReservation", "cmdBook cmdIU cmdWaitList", {"Others", 16, refusal::kTab}},
    {"frmReservation",
     "cmdSave_0 cmdSave_1 cmdResequence cmdSUS cmdDelete_0 cmdDelete_1",
     {"Others", 20, refusal::kTab}},
    {"frmReservation", "cmdSave_2", {"Others", 21, refusal::kTab}},
    {"frmReservation", "cmdDeleteRes", {"Others", 21, "You are not authorized to Delete All Reservation Information."}},
    {"frmReservation", "cmdSaveSU cmdDelete_2 cmdDocLink", {"Others", 22, refusal::kTab}},
    {"frmReservation", "cmdClearRes cmdClear_* cmdSearch_* cmdExport cmdPrint imgLogbook imgPrint_*", kNoRight,
     "clears, searches, prints, writes the list shown to the work folder, or opens the entry"},
    {"frmWaitList", "cmdSave cmdRemove", {"Others", 19, refusal::kTab}},
    {"frmWaitList", "cmdClear", kNoRight, "clears the boxes"},

    {"frmSetMessager", "cmdSave", kMessagesRight},
    {"frmSetMessager", "cmdNow_*", kNoRight, "sets the time box"},
    {"frmShowEncCC", "cmdShowCCN", {"Logbook", 18, "You are not authorized to Decrypt Credit Card Numbers."}},
    {"frmShowEncCCP", "cmdShowCCN", {"Logbook", 19, "You are not authorized to Decrypt Profile Credit Card Numbers."}},

    {"frmStaffPlus", "cmdChange_0 cmdSave_* cmdDelete cmdReset_* cmdAddMsgGroup cmdDeleteMsgGroup cmdOther",
     kStaffRight},
    {"frmStaffPlus", "cmdCheckAll_* cmdUncheckAll_* cmdClear cmdClone cmdCloneL cmdCloneR imgMsgGroup", kNoRight,
     "ticks, clears or copies into what the window shows; Save stores it"},
    {"frmStaffPlus", "cmdExport", kNoRight, "writes the staff list shown to a file of the work folder"},

    {"frmTickler",
     "cmdSave cmdSaveT cmdDelete",
     {"Contacts", 9, "You are not authorized to work with Status Messages."}},
    {"frmTickler", "cmdClear imgClear", kNoRight, "clears the boxes"},

    // Timed services: the right of the tab each command stands on.
    {"frmTimedService", "cmdBookSS_0 cmdBookSS_3", {"AddOns", 13, refusal::kTab}},
    {"frmTimedService",
     "cmdSaveS cmdDeleteS cmdOther_* cmdSaveP_* cmdDeleteP cmdSave_3 cmdDeleteTS",
     {"AddOns", 14, refusal::kTab}},
    {"frmTimedService", "cmdSave_4", {"AddOns", 15, refusal::kTab}},
    {"frmTimedService", "cmdBookSS_2 cmdClear_* cmdCheckCal cmdPrintPS_* cmdUseLG imgLogbook imgProfile", kNoRight,
     "clears, fills, prints, or opens the calendar or the entry"},
    {"frmTSCalendar", "cmdProvider cmdSearch cmdSelect imgClear*", kNoRight,
     "searches, or hands the time chosen to the booking tab, whose Save asks"},
    {"frmTSPSchedule", "cmdSaveP_* cmdDelete_*", {"AddOns", 14, refusal::kTab}},
    {"frmTSPSchedule", "cmdClear", kNoRight, "clears the boxes"},

    // The main window.
    {"frmSearch", "cmdAddKeyword cmdDeleteKeyword", {"Administration", 1, refusal::kAdministration}},
    {"frmSearch", "cmdAddType cmdDeleteType", {"Administration", 2, refusal::kAdministration}},
    {"frmSearch",
     "cmdAddCategory cmdDeleteCategory cmdConfirmationText",
     {"Administration", 3, refusal::kAdministration}},
    {"frmSearch",
     "cmdAddPreference cmdDeletePreference cmdUpdateSequence",
     {"Administration", 4, refusal::kAdministration}},
    {"frmSearch", "cmdSaveNews", {"Administration", 6, refusal::kAdministration}},
    {"frmSearch", "cmdSendWBMsg", {"Administration", 7, refusal::kAdministration}},
    {"frmSearch", "pbMsgButton_1 pbMsgButton_2", {"Administration", 8, refusal::kAdministration}},
    {"frmSearch", "cmdSaveAddress", {"", 0, refusal::kAdministration}},
    {"frmSearch", "pbSendMsg", kMessagesRight},
    {"frmSearch", "cmdImportC", {"Contacts", 2, "You are not authorized to Import Contacts."}},
    {"frmSearch", "pbImport", {"Profiles", 2, "You are not authorized to Import Profile Information."}},
    {"frmSearch", "pbImportEvents", {"Events", 2, "You are not authorized to Import Events."}},
    {"frmSearch", "imgOthers_10 lblOthers_10", kNoRight,
     "runs the site's web-site import program; no right is asked for it"},
    {"frmSearch",
     "imgOthers_* lblOthers_* cmdSelect_* cmdStaff cmdConfigOpt cmdPrintOpt cmdInterOpt cmdPanel "
     "cmdDEForm cmdTickler pbAddProfile pbNewContact pbNewEvent pbNewLogEntry pbMessageCenter "
     "pbMailAlert pbMsgButton_0 mnuDialerCreateLogbook",
     kNoRight, "opens a window or pane after its own rights test; the window's commands ask their rights"},
    {"frmSearch", "Command1025 Command1026 Command1030 Command1032 Command1033 Command1049", kNoRight,
     "opens a window after its own rights test"},
    {"frmSearch", "Command1027 Command1028 Command57665", kNoRight, "logs on, logs off or ends the program"},
    {"frmSearch",
     "Command1038 Command1039 Command1040 Command1041 Command1043 Command1044 Command1046 Command1047 "
     "Command1051 QWidgetAction*",
     kNoRight, "chooses the desk user's own skin, bar sizes or language"},
    {"frmSearch", "Command1034 Command1035 Command1052 Command1053 Command57664 mnuDialerWebSite", kNoRight,
     "opens the maker's pages, the remote support or About"},
    {"frmSearch",
     "Command1050 Command57607 cmdPrintGL_* cmdPrintGLc cmdItinerary imgPrintConfirmations "
     "mnuContextPrintConfirmation mnuProfilePhotograph",
     kNoRight, "prints or shows"},
    {"frmSearch", "cmdContactCSV cmdExtract", kNoRight, "writes the list shown to a file of the work folder"},
    {"frmSearch",
     "pbSearch_* pbThrough_* cmdAorD cmdEorU cmdCorP cmdWhich cmdGetToday cmdNow cmdSpellCheck "
     "cmdCloneText cmdMakeMap imgClear* lblCaption_* lblMessageSort lblToday lblUpToday "
     "lblWhiteBoardSort",
     kNoRight, "searches, sorts, fills or clears what the window shows, or opens the map page"},
    {"frmSearch", "Command1 cmdTemp QAction*", kNoRight, "hidden, does nothing"},
};
