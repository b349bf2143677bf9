#pragma once

#include "modDatabaseOther.h"

class QComboBox;
class QListWidget;

// Fills a list control with the pick list, each entry's data (Qt::UserRole) being its OtherID.
// Without 'append' the control is emptied first.
void GetOtherData(QComboBox* control, const OtherKind& kind, bool append, bool starred, bool withAbbreviations);
void GetOtherData(QListWidget* control, const OtherKind& kind, bool append, bool starred, bool withAbbreviations);
