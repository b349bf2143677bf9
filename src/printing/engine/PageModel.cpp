#include "PageModel.h"

#include <limits>

// A packed page: each item's geometry, kind and place in the table, its text as a slice of one
// buffer, and its font, style, colour and picture as indices into lists that hold each once.
struct PackedPage
{
    struct Item
    {
        QRectF box;
        quint32 textAt = 0;
        quint32 textLength = 0;
        qint32 table = 0, row = 0, col = 0;
        quint16 font = 0, style = 0, color = 0, picture = 0; // picture: 0 none, else index + 1
        ItemKind kind = ItemKind::Text;
        bool header = false;
    };
    QList<Item> items;
    QByteArray texts; // Latin-1 when every text of the page is, else UTF-16
    bool latin1 = true;
    QList<FontSpec> fonts;
    QStringList styles;
    QList<QColor> colors;
    QList<QImage> pictures;
};

namespace {

// The index of a value in a short list, added when new.
template <typename List, typename Value> quint16 indexOf(List& list, const Value& value)
{
    for (qsizetype index = list.size() - 1; index >= 0; --index) {
        if (list.at(index) == value)
            return quint16(index);
    }
    list.append(value);
    return quint16(list.size() - 1);
}

quint16 pictureIndex(QList<QImage>& pictures, const QImage& picture)
{
    if (picture.isNull())
        return 0;
    // Pictures repeated on a page are one image shared; others are kept whole.
    for (qsizetype index = 0; index < pictures.size(); ++index) {
        if (pictures.at(index).cacheKey() == picture.cacheKey())
            return quint16(index + 1);
    }
    pictures.append(picture);
    return quint16(pictures.size());
}

} // namespace

void Page::pack()
{
    if (packed)
        return;
    auto page = std::make_shared<PackedPage>();
    qsizetype length = 0;
    for (const PageItem& item : std::as_const(items)) {
        length += item.text.size();
        for (const QChar c : item.text)
            page->latin1 = page->latin1 && c.unicode() < 0x100;
    }
    page->texts.reserve(page->latin1 ? length : 2 * length);
    page->items.reserve(items.size());
    for (const PageItem& item : std::as_const(items)) {
        PackedPage::Item packedItem;
        packedItem.box = item.box;
        packedItem.textAt = quint32(page->texts.size());
        if (page->latin1) {
            for (const QChar c : item.text)
                page->texts.append(char(c.unicode()));
        } else
            page->texts.append(reinterpret_cast<const char*>(item.text.utf16()), 2 * item.text.size());
        packedItem.textLength = quint32(page->texts.size() - packedItem.textAt);
        packedItem.table = item.table;
        packedItem.row = item.row;
        packedItem.col = item.col;
        packedItem.font = indexOf(page->fonts, item.font);
        packedItem.style = indexOf(page->styles, item.style);
        packedItem.color = indexOf(page->colors, item.color);
        packedItem.picture = pictureIndex(page->pictures, item.picture);
        packedItem.kind = item.kind;
        packedItem.header = item.header;
        page->items.append(packedItem);
    }
    page->items.squeeze();
    page->texts.squeeze();
    packed = std::move(page);
    items = QList<PageItem>();
}

qsizetype Page::itemCount() const
{
    return packed ? packed->items.size() : items.size();
}

Page Page::unpacked() const
{
    if (!packed)
        return *this;
    Page page;
    page.size = size;
    page.paperSize = paperSize;
    page.orientation = orientation;
    page.items.reserve(packed->items.size());
    for (const PackedPage::Item& packedItem : packed->items) {
        PageItem item;
        item.kind = packedItem.kind;
        item.box = packedItem.box;
        const char* text = packed->texts.constData() + packedItem.textAt;
        item.text = packed->latin1 ? QString::fromLatin1(text, packedItem.textLength)
                                   : QString(reinterpret_cast<const QChar*>(text), packedItem.textLength / 2);
        item.font = packed->fonts.at(packedItem.font);
        item.color = packed->colors.at(packedItem.color);
        if (packedItem.picture > 0)
            item.picture = packed->pictures.at(packedItem.picture - 1);
        item.style = packed->styles.at(packedItem.style);
        item.table = packedItem.table;
        item.row = packedItem.row;
        item.col = packedItem.col;
        item.header = packedItem.header;
        page.items.append(std::move(item));
    }
    return page;
}

QStringList ReportDocument::texts(int page) const
{
    QStringList result;
    for (int index = 0; index < pages.size(); ++index) {
        if (page >= 0 && index != page)
            continue;
        for (const PageItem& item : this->page(index).items) {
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
    for (const PageItem& item : this->page(page).items) {
        if (item.kind == ItemKind::Text && item.header)
            result << item.text;
    }
    return result;
}

const PageItem* ReportDocument::findText(const QString& text, int* page) const
{
    for (int index = 0; index < pages.size(); ++index) {
        if (pages[index].isPacked()) {
            for (const PageItem& item : this->page(index).items) {
                if (item.kind == ItemKind::Text && item.text == text) {
                    if (page)
                        *page = index;
                    m_found = item;
                    return &m_found;
                }
            }
            continue;
        }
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
