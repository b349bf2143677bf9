#pragma once

#include <platform/ProgramState.h>

// The print options every print window reads (gNoPrintPreview, gConfirmationStyle, the letterhead
// and confirmation-form margins, the logo and the letterhead font) are members of gOptions in
// platform/ProgramState.h. Start-up loads them with the other options (GetGlobalValues,
// GetFontSettings); the print options window and the About window change them.
