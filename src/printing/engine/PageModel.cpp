#include "PageModel.h"

#include <cstring>
#include <type_traits>

// A packed page: each item's geometry, kind and place in the table, its text as a slice of one
// buffer, and its font, style, colour and picture as indices into lists that hold each once. The
// items and the texts are kept compressed (a long list's page shrinks to about a quarter).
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
    qsizetype itemCount = 0;
    QByteArray data;  // compressed: the items, then the texts
    bool latin1 = true; // the texts are Latin-1, else UTF-16
    QList<FontSpec> fonts;
    QStringList styles;
    QList<QColor> colors;
    QList<QImage> pictures;
};

// Items are stored as their bytes.
static_assert(std::is_trivially_copyable_v<PackedPage::Item>);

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
    QByteArray texts;
    texts.reserve(page->latin1 ? length : 2 * length);
    QList<PackedPage::Item> packedItems;
    packedItems.reserve(items.size());
    for (const PageItem& item : std::as_const(items)) {
        PackedPage::Item packedItem;
        packedItem.box = item.box;
        packedItem.textAt = quint32(texts.size());
        if (page->latin1) {
            for (const QChar c : item.text)
                texts.append(char(c.unicode()));
        } else {
            texts.append(reinterpret_cast<const char*>(item.text.utf16()), 2 * item.text.size());
        }
        packedItem.textLength = quint32(texts.size() - packedItem.textAt);
        packedItem.table = item.table;
        packedItem.row = item.row;
        packedItem.col = item.col;
        packedItem.font = indexOf(page->fonts, item.font);
        packedItem.style = indexOf(page->styles, item.style);
        packedItem.color = indexOf(page->colors, item.color);
        packedItem.picture = pictureIndex(page->pictures, item.picture);
        packedItem.kind = item.kind;
        packedItem.header = item.header;
        packedItems.append(packedItem);
    }
    page->itemCount = packedItems.size();
    QByteArray raw(reinterpret_cast<const char*>(packedItems.constData()),
                   packedItems.size() * qsizetype(sizeof(PackedPage::Item)));
    raw += texts;
    page->data = qCompress(raw, 1);
    packed = std::move(page);
    items = QList<PageItem>();
}

qsizetype Page::itemCount() const
{
    return packed ? packed->itemCount : items.size();
}

Page Page::unpacked() const
{
    if (!packed)
        return *this;
    Page page;
    page.size = size;
    page.paperSize = paperSize;
    page.orientation = orientation;
    const QByteArray raw = qUncompress(packed->data);
    const qsizetype textsAt = packed->itemCount * qsizetype(sizeof(PackedPage::Item));
    if (raw.size() < textsAt)
        return page;
    page.items.reserve(packed->itemCount);
    for (qsizetype index = 0; index < packed->itemCount; ++index) {
        PackedPage::Item packedItem;
        std::memcpy(static_cast<void*>(&packedItem), raw.constData() + index * qsizetype(sizeof(PackedPage::Item)),
                    sizeof(PackedPage::Item));
        PageItem item;
        item.kind = packedItem.kind;
        item.box = packedItem.box;
        const char* text = raw.constData() + textsAt + packedItem.textAt;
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
