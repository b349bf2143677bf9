/*
 * Gates both card reveal windows: the rights test comes first, then the viewing lock, and a user
 * refused by the first never reaches the second.
 */
#include "CardRevealOpeners.h"

#include "CardRevealSteps.h"
#include "frmShowEncCC.h"
#include "frmShowEncCCP.h"

#include <platform/Prompt.h>

void OpenShowEncCC(const CardHandOff& handOff, QWidget* parent)
{
    if (CardRevealRefused(CardReveal::OneCard) || RefuseWhileCardViewingLocked())
        return;
    if (handOff.recordId < 1) {
        Prompt::msgBox(QStringLiteral("Entry must be <Saved> before the credit card may be decrypted."));
        return;
    }
    // The window lives on the stack, so showModal must not return before it is closed.
    frmShowEncCC window(handOff, parent);
    Prompt::showModal(&window);
}

void OpenShowEncCCP(ProfileCardCaller& caller, QWidget* parent)
{
    if (CardRevealRefused(CardReveal::ProfileCards) || RefuseWhileCardViewingLocked())
        return;
    frmShowEncCCP window(caller, parent);
    Prompt::showModal(&window);
}
