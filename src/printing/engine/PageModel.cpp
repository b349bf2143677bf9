#include "PageModel.h"

QStringList ReportDocument::texts(int page) const
{
    QStringList result;
    for (int index = 0; index < pages.size(); ++index) {
        if (page >= 0 && index != page)
            continue;
        for (const PageItem& item : pages[index].items) {
            if (item.kind == ItemKind::Text && !item.header)
                result << item.text;
        }
    }
    return result;
}

QStringList ReportDocument::headerTexts(int page) const
{
    QStringList result;
    if (page < 0 || page >= pages.size())
        return result;
    for (const PageItem& item : pages[page].items) {
        if (item.kind == ItemKind::Text && item.header)
            result << item.text;
    }
    return result;
}

const PageItem* ReportDocument::findText(const QString& text, int* page) const
{
    for (int index = 0; index < pages.size(); ++index) {
        for (const PageItem& item : pages[index].items) {
            if (item.kind == ItemKind::Text && item.text == text) {
                if (page)
                    *page = index;
                return &item;
            }
        }
    }
    return nullptr;
}
