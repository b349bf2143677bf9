#pragma once

#include <startup/TryLimits.h>

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The steps both card reveal windows share.

inline const QString kEnterViewPasswordMessage = QStringLiteral(
    "Please enter the Password you created to view the Unmasked Credit Card Information.  Thank you.");
inline const QString kViewPasswordMismatchMessage = QStringLiteral(
    "The Password you entered to view the actual Credit Card Number does not match the Password you created.");

// The rights of revealing: position 18 of the Logbook rights reveals the card of one record, 19
// the cards of a guest profile. Administrators need no right; restricted users never have one.
enum class CardReveal { OneCard, ProfileCards };
// Tested when a reveal window opens and again at each reveal, for whoever is logged on then: the
// window may outlive its opener's logon. True (after the refusal) when the user may not.
bool CardRevealRefused(CardReveal what);

// Shows why no card can be revealed on this workstation; true when that is the case.
bool RefuseWhileCardDataLocked();
// Shows that card viewing is locked out for the logged-on user here; true when it is.
bool RefuseWhileCardViewingLocked();
// The message of a typed card-viewer password that was not accepted (TryCardViewerPassword): the
// mismatch, or the lock the try started or met. True when a lock holds, so the viewer closes.
bool ReportRefusedViewPassword(TryOutcome outcome);
// While the typed password is the logon name the user must first choose a card-viewer
// password: the change window is shown and the box emptied. True when that happened.
bool SendToViewPasswordChange(QLineEdit* password, QWidget* parent);
// While the user's card-viewer password is still the one the account started with
// (FirstCCViewPassword: a new site's factory manager, a new or reset account), a card view first
// has the user choose one, whatever was typed: the change window is shown and nothing is tested
// or recorded. True when that happened.
bool SendFirstViewToPasswordChange(QWidget* parent);
// The checks before a card-viewer password is tested, each with its message and focus: card
// data not locked, a password chosen (see above), a reason typed, a password typed and not the
// logon name. True when the password is to be tested.
bool ReadyToCheckViewPassword(QLineEdit* reason, QLineEdit* password, QWidget* parent);
// The heading label, the picture and the password box the reveal windows have in common.
QLabel* CardRevealHeading(const QString& text, QWidget* parent);
QLabel* CardRevealPicture(QWidget* parent);
QLineEdit* CardRevealBox(const QString& name, int maxLength, QWidget* parent, QPushButton* makesDefault);
