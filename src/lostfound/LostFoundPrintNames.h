#pragma once

#include <QString>
#include <QStringList>

// The names under which the lost-and-found windows hand their controls to a print request (a
// ScopedPrintContext of the window's name) and the printouts read them back. Each window hands
// its values as the desk sees them at the moment of the request; the printouts read no window.
namespace LostFoundPrint {

inline QString foundWindow() { return QStringLiteral("frmLostFound"); }
inline QString lostWindow() { return QStringLiteral("frmLostLost"); }
inline QString listWindow() { return QStringLiteral("frmLostAndFound"); }
inline QString matchedWindow() { return QStringLiteral("frmLostMatched"); }
inline QString disposedWindow() { return QStringLiteral("frmLostDisposed"); }

// Besides its controls, a found or lost item window hands who last handled the item and when,
// from the item's data: the staff name of LastStatusBy (empty when blank) and
// LastStatusDateTime as stored ("yyyy/mm/dd hh:mm").
inline QString handledBy() { return QStringLiteral("LastStatusBy.Name"); }
inline QString handledAt() { return QStringLiteral("LastStatusDateTime"); }

// An element of a control array: "txtDisposed(12)".
inline QString indexed(const char* control, int index)
{
    return QLatin1String(control) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The texts the claim / disposal form and the returned-item acknowledgement read of the
// matched-items window: "lblLostID", "lblFoundID", "txtDisposed(0)" to "txtDisposed(24)",
// "txtSelect(0)" (date returned), "txtSelect(1)" (disposition date) and "cboReturned" (the
// return method shown).
inline QStringList matchedControls()
{
    QStringList names = {QStringLiteral("lblLostID"), QStringLiteral("lblFoundID")};
    for (int i = 0; i <= 24; ++i)
        names << indexed("txtDisposed", i);
    names << indexed("txtSelect", 0) << indexed("txtSelect", 1) << QStringLiteral("cboReturned");
    return names;
}

// The texts the claim / disposal form reads of the disposed-item window: "lblItemID" and
// "txtDisposed(0)" to "txtDisposed(26)".
inline QStringList disposedControls()
{
    QStringList names = {QStringLiteral("lblItemID")};
    for (int i = 0; i <= 26; ++i)
        names << indexed("txtDisposed", i);
    return names;
}

} // namespace LostFoundPrint
