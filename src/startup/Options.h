#pragma once

#include <platform/ProgramState.h>
#include <printing/engine/PrintOptions.h>

#include <QtGlobal>

// The copies of the site options (gSecureContacts, gPasswordDays, the print options ...) are the
// members of gOptions in platform/ProgramState.h: GetGlobalValues loads them once at start and
// the option windows refresh the copies they save.
