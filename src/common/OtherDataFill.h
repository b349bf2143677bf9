#pragma once

class QComboBox;
class QListWidget;

// Fills a list control with the pick list gOtherType, each entry's data (Qt::UserRole) being
// its OtherID. Without 'append' the control is emptied first.
void GetOtherData(QComboBox* control, bool append, bool starred, bool withAbbreviations);
void GetOtherData(QListWidget* control, bool append, bool starred, bool withAbbreviations);
