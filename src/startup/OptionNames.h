#pragma once

#include <QString>
#include <QStringList>

// The names of the Boolean options the program reads with GetBooleanValue, one constant each, so
// that a misspelt name fails to compile where a misspelt text would silently read False. Each maps
// to its GlobalValues column in the option reader (BooleanOptionColumn).
namespace BoolOption {

inline const QString kBulkPrint = QStringLiteral("BulkPrint");
inline const QString kCommonContacts = QStringLiteral("CommonContacts");
inline const QString kCommonEvents = QStringLiteral("CommonEvents");
inline const QString kCrossStreets = QStringLiteral("CrossStreets");
inline const QString kDoNotSyncRefDate = QStringLiteral("DoNotSyncRefDate");
inline const QString kEnhancedEncryption = QStringLiteral("EnhancedEncryption");
inline const QString kGuestDisabled = QStringLiteral("GuestDisabled");
inline const QString kGuestPrintAbility = QStringLiteral("GuestPrintAbility");
inline const QString kHideCA = QStringLiteral("HideCA");
inline const QString kHideCD = QStringLiteral("HideCD");
inline const QString kHideCN = QStringLiteral("HideCN");
inline const QString kHideEN = QStringLiteral("HideEN");
inline const QString kImportP = QStringLiteral("ImportP");
inline const QString kIsResidential = QStringLiteral("IsResidential");
inline const QString kMsgCtrControl = QStringLiteral("MsgCtrControl");
inline const QString kMVCIProperty = QStringLiteral("MVCIProperty");
inline const QString kNoCreditCards = QStringLiteral("NoCreditCards");
inline const QString kNoLUE = QStringLiteral("NoLUE");
inline const QString kNoMailMsg = QStringLiteral("NoMailMsg");
inline const QString kNoMessaging = QStringLiteral("NoMessaging");
inline const QString kOpenTable = QStringLiteral("OpenTable");
inline const QString kPMSSalutation = QStringLiteral("PMSSalutation");
inline const QString kPMSSchedule = QStringLiteral("PMSSchedule");
inline const QString kPrintCheckIn = QStringLiteral("PrintCheckIn");
inline const QString kPrintCheckOut = QStringLiteral("PrintCheckOut");
inline const QString kPrintLogID = QStringLiteral("PrintLogID");
inline const QString kPrintMasterID = QStringLiteral("PrintMasterID");
inline const QString kPrintRmNO = QStringLiteral("PrintRmNO");
inline const QString kPrintRoom = QStringLiteral("PrintRoom");
inline const QString kPrintRoomItin = QStringLiteral("PrintRoomItin");
inline const QString kPrintTeam = QStringLiteral("PrintTeam");
inline const QString kProperCaseName = QStringLiteral("ProperCaseName");
inline const QString kRental = QStringLiteral("Rental");
inline const QString kSecureNotifys = QStringLiteral("SecureNotifys");
inline const QString kShowReport = QStringLiteral("ShowReport");
inline const QString kSignatureSpacing = QStringLiteral("SignatureSpacing");
inline const QString kStartWithToday = QStringLiteral("StartWithToday");
inline const QString kStartWithTodayAll = QStringLiteral("StartWithTodayAll");
inline const QString kTimeSegments = QStringLiteral("TimeSegments");
inline const QString kUnNotifiedOnly = QStringLiteral("UnNotifiedOnly");
inline const QString kUseGuestID = QStringLiteral("UseGuestID");
inline const QString kUseGuestIDMand = QStringLiteral("UseGuestIDMand");
inline const QString kWhiteboard = QStringLiteral("Whiteboard");
inline const QString kYesterday = QStringLiteral("Yesterday");

// Every name above, for the check that the reader knows each.
inline const QStringList kAll = {
    kBulkPrint,      kCommonContacts,    kCommonEvents,  kCrossStreets,   kDoNotSyncRefDate, kEnhancedEncryption,
    kGuestDisabled,  kGuestPrintAbility, kHideCA,        kHideCD,         kHideCN,           kHideEN,
    kImportP,        kIsResidential,     kMsgCtrControl, kMVCIProperty,   kNoCreditCards,    kNoLUE,
    kNoMailMsg,      kNoMessaging,       kOpenTable,     kPMSSalutation,  kPMSSchedule,      kPrintCheckIn,
    kPrintCheckOut,  kPrintLogID,        kPrintMasterID, kPrintRmNO,      kPrintRoom,        kPrintRoomItin,
    kPrintTeam,      kProperCaseName,    kRental,        kSecureNotifys,  kShowReport,       kSignatureSpacing,
    kStartWithToday, kStartWithTodayAll, kTimeSegments,  kUnNotifiedOnly, kUseGuestID,       kUseGuestIDMand,
    kWhiteboard,     kYesterday};

} // namespace BoolOption
