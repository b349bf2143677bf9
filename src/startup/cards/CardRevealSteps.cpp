/*
 * Holds the checks and widgets that the card reveal windows share. Before a typed card-viewer
 * password is tested the checks run in a fixed order, and the first one that fails stops the
 * attempt. The functions named Refuse or Send return true when they stopped the user, so callers
 * leave on true; ReadyToCheckViewPassword works the other way round. The user's name and rights
 * are read afresh at each call, not kept from when the window was opened.
 */
#include "CardRevealSteps.h"

#include "CardViewRecords.h"
#include "CardViewerPassword.h"
#include "SelectOnFocus.h"
#include "frmChangePWCC.h"

#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/UserRights.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

bool CardRevealRefused(CardReveal what)
{
    const bool oneCard = what == CardReveal::OneCard;
    const LogonAtClick logon = LoggedOnAtClick();
    // writes() and an unrestricted logon are required of administrators too; only the numbered
    // right is waived for them. Another user opening one card needs position 18, and holding 19
    // does not help.
    if (logon.writes() && !logon.restricted &&
        (logon.administrator || GetUserRight(QStringLiteral("Logbook"), oneCard ? 18 : 19)))
        return false;
    RefuseAtClick(oneCard ? QStringLiteral("You are not authorized to Decrypt Credit Card Numbers.")
                          : QStringLiteral("You are not authorized to Decrypt Profile Credit Card Numbers."));
    return true;
}

bool RefuseWhileCardViewingLocked()
{
    if (!CardViewingLockedOut())
        return false;
    Prompt::msgBox(kCardViewingLockedOutMessage);
    return true;
}

bool ReportRefusedViewPassword(TryOutcome outcome)
{
    switch (outcome) {
    case TryOutcome::Wrong:
        Prompt::msgBox(kViewPasswordMismatchMessage);
        return false;
    case TryOutcome::LockedNow:
    case TryOutcome::LockedOut:
        Prompt::msgBox(kCardViewingLockedOutMessage);
        return true;
    // Neither outcome shows a message here. False therefore does not mean that the password was
    // right: the caller has to look at the outcome itself.
    case TryOutcome::Accepted:
    case TryOutcome::Failed:
        break;
    }
    return false;
}

bool RefuseWhileCardDataLocked()
{
    if (!CardDataLocked())
        return false;
    Prompt::msgBox(kCardDataLockedMessage);
    return true;
}

bool SendToViewPasswordChange(QLineEdit* password, QWidget* parent)
{
    // Case is ignored, so "desk1" typed for the logon name "DESK1" opens the change window. Its
    // result is not looked at: the box is emptied after a cancel as well as after a change.
    if (password->text().toUpper() != gUserProfile.toUpper())
        return false;
    frmChangePWCC change(parent);
    Prompt::showModal(&change);
    password->clear();
    password->setFocus();
    return true;
}

bool SendFirstViewToPasswordChange(QWidget* parent)
{
    if (FirstCCViewPassword().isEmpty())
        return false;
    frmChangePWCC change(parent);
    Prompt::showModal(&change);
    return true;
}

bool ReadyToCheckViewPassword(QLineEdit* reason, QLineEdit* password, QWidget* parent)
{
    if (RefuseWhileCardDataLocked())
        return false;
    // This comes before the reason is asked for, so nobody fills in boxes for an attempt that will
    // not be tested. Even after a successful change the answer is false, and the user starts the
    // reveal again with the new password.
    if (SendFirstViewToPasswordChange(parent)) {
        password->clear();
        password->setFocus();
        return false;
    }
    if (reason->text().trimmed().isEmpty()) {
        Prompt::msgBox(
            QStringLiteral("Please enter the Reason why you wish to see the actual Credit Card Number.  Thank you."));
        reason->setFocus();
        return false;
    }
    if (password->text().trimmed().isEmpty()) {
        Prompt::msgBox(kEnterViewPasswordMessage);
        password->setFocus();
        return false;
    }
    return !SendToViewPasswordChange(password, parent);
}

QLabel* CardRevealHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("lblCaption"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    return heading;
}

QLabel* CardRevealPicture(QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
    return picture;
}

QLineEdit* CardRevealBox(const QString& name, int maxLength, QWidget* parent, QPushButton* makesDefault)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    // The filter is a child of the box and is deleted with it.
    new SelectOnFocus(box);
    // Typing makes the reveal button the one Enter presses.
    QObject::connect(box, &QLineEdit::textChanged, makesDefault, [makesDefault] { makesDefault->setDefault(true); });
    return box;
}
