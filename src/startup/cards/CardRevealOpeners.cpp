#include "CardRevealOpeners.h"

#include "frmShowEncCC.h"
#include "frmShowEncCCP.h"

#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/UserRights.h>

namespace {

constexpr qint16 kDecryptCardRight = 18;
constexpr qint16 kDecryptProfileCardsRight = 19;

// Administrators need no right; restricted users never have it.
bool mayDecrypt(qint16 position)
{
    if (gRestricted)
        return false;
    return gAuthorized || GetUserRight(QStringLiteral("Logbook"), position);
}

} // namespace

void OpenShowEncCC(const CardHandOff& handOff, QWidget* parent)
{
    if (!mayDecrypt(kDecryptCardRight)) {
        Prompt::msgBox(QStringLiteral("You are not authorized to Decrypt Credit Card Numbers."));
        return;
    }
    if (handOff.recordId < 1) {
        Prompt::msgBox(QStringLiteral("Entry must be <Saved> before the credit card may be decrypted."));
        return;
    }
    frmShowEncCC window(handOff, parent);
    Prompt::showModal(&window);
}

void OpenShowEncCCP(ProfileCardCaller& caller, QWidget* parent)
{
    if (!mayDecrypt(kDecryptProfileCardsRight)) {
        Prompt::msgBox(QStringLiteral("You are not authorized to Decrypt Profile Credit Card Numbers."));
        return;
    }
    frmShowEncCCP window(caller, parent);
    Prompt::showModal(&window);
}
