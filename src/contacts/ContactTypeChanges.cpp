#include "ContactTypeChanges.h"

ContactTypeChanges& ContactTypeChanges::instance()
{
    static ContactTypeChanges changes;
    return changes;
}
