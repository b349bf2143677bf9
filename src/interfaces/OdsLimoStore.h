#pragma once

#include <QtGlobal>

// The logbook category of the first limousine field-mapping row; 0 when there is none.
qint32 GetOdsLogbookCategoryID();
