#include "RWDefaultLoading.h"

#include <QComboBox>

bool SelectExactEntry(QComboBox* combo, const QString& text)
{
    for (int row = 0; row < combo->count(); ++row) {
        if (combo->itemText(row) == text) {
            combo->setCurrentIndex(row);
            return true;
        }
    }
    return false;
}

void ReselectExactEntry(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(-1);
    SelectExactEntry(combo, text);
}
