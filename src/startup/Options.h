#pragma once

#include <platform/ProgramState.h>
#include <printing/engine/PrintOptions.h>

#include <QtGlobal>

// The copies of the site options (gSecureContacts, gPasswordDays, the print options ...) are the
// members of gOptions in platform/ProgramState.h: GetGlobalValues loads them once at start and
// the option windows refresh the copies they save.

// The data-entry line waiting for a picked contact, between the logbook's contact pick and the
// main window that hands the pick back; 16 means that none is waiting.
inline qint16 gContactLineIndex = 16;
