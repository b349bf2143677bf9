#pragma once

#include <QString>

class QComboBox;

// Selects the first entry whose text equals 'text' exactly, letter case included; false, with
// the box as it was, when none does.
bool SelectExactEntry(QComboBox* combo, const QString& text);

// Deselects the box, then selects its first entry equal to 'text' (none when no entry is).
void ReselectExactEntry(QComboBox* combo, const QString& text);
