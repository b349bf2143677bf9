/*
 * Builds the whole RTF text in memory and then puts it into a file. A Writer turns the flow blocks
 * one after another into control words in a body buffer, and on the way hands out numbers for
 * fonts and colours. The font and colour tables must stand ahead of the text that refers to them,
 * so the body is built first and joined on last. Measures are taken as twips already and are
 * merely rounded.
 */
#include "RtfWriter.h"

#include <platform/FileModes.h>

#include <QBuffer>
#include <QFile>
#include <QHash>

namespace RtfWriter {

namespace {

QByteArray escaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == '\r') {
            // With the return dropped, "\r\n" ends up as a single \line.
            continue;
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

class Writer
{
public:
    explicit Writer(const ReportDocument& document) : m_doc(document) {}

    QByteArray run()
    {
        // The header font is registered ahead of the others so that it gets index 0, the one
        // \deff0 names as the default.
        fontIndex(m_doc.headerFont.name);
        for (const FlowBlock& block : m_doc.flow) {
            for (const FlowRun& run : block.runs)
                fontIndex(run.font.name);
            for (const QList<FlowCell>& row : block.rows) {
                for (const FlowCell& cell : row)
                    fontIndex(cell.font.name);
            }
        }
        // Building the body fills m_colors through colorIndex, so the colour table can be written
        // only after this loop.
        QByteArray body;
        header(body);
        for (const FlowBlock& block : m_doc.flow) {
            switch (block.kind) {
            case FlowBlock::Kind::Paragraph:
                paragraph(body, block);
                break;
            case FlowBlock::Kind::Table:
                table(body, block);
                break;
            case FlowBlock::Kind::Picture:
                body += "\\pard\\plain ";
                picture(body, block.picture, block.pictureSize);
                body += "\\par\n";
                break;
            case FlowBlock::Kind::PageBreak:
                body += "\\page\n";
                break;
            }
        }

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int index = 0; index < m_fonts.size(); ++index)
            out += "{\\f" + QByteArray::number(index) + "\\fnil " + escaped(m_fonts[index]) + ";}";
        // The lone semicolon is entry 0, the automatic colour; this is why colorIndex counts from
        // 1.
        out += "}\n{\\colortbl;";
        for (const QColor& color : std::as_const(m_colors))
            out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
                   "\\blue" + QByteArray::number(color.blue()) + ';';
        out += "}\n";
        // The first page sets the paper for the whole document. Without pages no size is written
        // and the reader's default applies.
        if (!m_doc.pages.isEmpty()) {
            const Page& first = m_doc.pages.first();
            out += "\\paperw" + twips(first.size.width()) + "\\paperh" + twips(first.size.height());
            if (first.orientation == 1)
                out += "\\landscape";
        }
        out += "\\margl" + twips(m_doc.marginLeft) + "\\margr" + twips(m_doc.marginRight) + "\\margt" +
               twips(m_doc.marginTop) + "\\margb" + twips(m_doc.marginBottom) + '\n';
        out += body;
        out += "}\n";
        return out;
    }

private:
    static QByteArray twips(double value) { return QByteArray::number(qRound(value)); }

    int fontIndex(const QString& name)
    {
        const int found = static_cast<int>(m_fonts.indexOf(name));
        if (found >= 0)
            return found;
        m_fonts << name;
        return static_cast<int>(m_fonts.size()) - 1;
    }

    // Adds an unknown colour at the end and returns its place counted from 1: the first colour
    // gets 1, a different second one gets 2, and the first asked for again is found at 0 and gives
    // 1.
    int colorIndex(const QColor& color)
    {
        const int found = static_cast<int>(m_colors.indexOf(color));
        if (found >= 0)
            return found + 1;
        m_colors << color;
        return static_cast<int>(m_colors.size());
    }

    // \fs counts half points, so 9.5 points become \fs19. The closing space ends the last control
    // word; without it, text that follows could be read as part of that word. Nothing here
    // switches bold or italic off again, so callers put the codes inside a braced group.
    QByteArray fontCodes(const FontSpec& font)
    {
        QByteArray out =
            "\\f" + QByteArray::number(fontIndex(font.name)) + "\\fs" + QByteArray::number(qRound(font.size * 2));
        if (font.bold)
            out += "\\b";
        if (font.italic)
            out += "\\i";
        if (font.underline)
            out += "\\ul";
        if (font.strike)
            out += "\\strike";
        return out + ' ';
    }

    // Values repeat in threes: 1, 4 and 7 centre, 2, 5 and 8 go right, and 0, 3, 6 or a negative
    // number go left.
    static QByteArray alignCode(int align)
    {
        switch (align % 3) {
        case 1:
            return "\\qc";
        case 2:
            return "\\qr";
        default:
            return "\\ql";
        }
    }

    void header(QByteArray& out)
    {
        if (m_doc.header.isEmpty())
            return;
        // 12240 twips is RTF's default paper width, matching the case where run() writes no size.
        // With margins of 1440 on both sides the text is 9360 wide, which puts the centre tab at
        // 4680 and the right tab at 9360.
        double width = 12240 - m_doc.marginLeft - m_doc.marginRight;
        if (!m_doc.pages.isEmpty())
            width = m_doc.pages.first().size.width() - m_doc.marginLeft - m_doc.marginRight;
        out += "{\\header\\pard\\plain\\tqc\\tx" + twips(width / 2) + "\\tqr\\tx" + twips(width) + ' ' +
               fontCodes(m_doc.headerFont);
        // The parts between bars go left, centre and right, and a fourth or later part is dropped.
        // Splitting a part at "%d" leaves a gap for the page number: "Page %d" gives "Page " and
        // an empty piece, with \chpgn between them.
        const QStringList parts = m_doc.header.split(QLatin1Char('|'));
        for (int part = 0; part < qMin<qsizetype>(3, parts.size()); ++part) {
            if (part > 0)
                out += "\\tab ";
            QString text = parts[part];
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QStringList pieces = text.split(QStringLiteral("%d"));
            for (int piece = 0; piece < pieces.size(); ++piece) {
                if (piece > 0)
                    out += "\\chpgn ";
                out += escaped(pieces[piece]);
            }
        }
        out += "\\par}\n";
    }

    void paragraph(QByteArray& out, const FlowBlock& block)
    {
        out += "\\pard\\plain" + alignCode(block.align) + "\\sb" + twips(block.spaceBefore) + "\\sa" +
               twips(block.spaceAfter) + "\\li" + twips(block.leftIndent) + "\\ri" + twips(block.rightIndent) + ' ';
        // The braces end a run's font codes with the run, so bold does not leak into the next one.
        for (const FlowRun& run : block.runs)
            out += '{' + fontCodes(run.font) + escaped(run.text) + '}';
        out += "\\par\n";
    }

    void table(QByteArray& out, const FlowBlock& block)
    {
        const QByteArray rule = "\\brdrs\\brdrw10";
        for (const QList<FlowCell>& row : block.rows) {
            // A spanning cell takes its columns' widths; a place covered from a row above
            // stays an empty cell of its own.
            struct Place
            {
                const FlowCell* cell;
                double right;
            };
            QList<Place> places;
            // Cell edges are measured from the row's left side, so widths add up. With widths
            // 1000, 2000 and 1500 and a first cell spanning two columns, the edges are 3000 and
            // 4500. A span running past the row is cut off there, and a column without a width
            // adds 0.
            double right = 0;
            for (int col = 0; col < row.size();) {
                const FlowCell& cell = row[col];
                const int span = cell.covered ? 1 : qMax(1, cell.colSpan);
                for (int c = col; c < col + span && c < row.size(); ++c)
                    right += block.widths.value(c);
                places.append({cell.covered ? nullptr : &cell, right});
                col += span;
            }
            // RTF wants all cell definitions of a row before its contents, hence two passes over
            // the same places. Borders and shading must precede the \cellx that closes their
            // cell's definition.
            out += "\\trowd\\trgaph60\\trleft0";
            for (const Place& place : places) {
                if (block.border != 0)
                    out += "\\clbrdrt" + rule + "\\clbrdrl" + rule + "\\clbrdrb" + rule + "\\clbrdrr" + rule;
                if (place.cell && place.cell->back.isValid())
                    out += "\\clcbpat" + QByteArray::number(colorIndex(place.cell->back));
                out += "\\cellx" + twips(place.right);
            }
            out += '\n';
            for (const Place& place : places) {
                out += "\\pard\\intbl";
                // A covered place skips its contents but still writes \cell, as the number of
                // \cell marks has to match the number of \cellx.
                if (place.cell) {
                    out += alignCode(place.cell->align) + ' ';
                    // Pixels count as 15 twips, or 96 to the inch: 100 pixels become 1500 twips.
                    if (!place.cell->picture.isNull())
                        picture(out, place.cell->picture,
                                QSizeF(place.cell->picture.width() * 15.0, place.cell->picture.height() * 15.0));
                    out += '{' + fontCodes(place.cell->font) + escaped(place.cell->text) + '}';
                }
                out += "\\cell\n";
            }
            out += "\\row\n";
        }
        // Leaves the table's paragraph settings, so that what follows is not taken for table text.
        out += "\\pard\\plain\n";
    }

    // \picw and \pich carry the image's pixels, while the goal values carry the printed size in
    // twips; the reader scales from one to the other.
    void picture(QByteArray& out, const QImage& image, const QSizeF& size)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        out += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
               QByteArray::number(image.height()) + "\\picwgoal" + twips(size.width()) + "\\pichgoal" +
               twips(size.height()) + '\n';
        const QByteArray hex = png.toHex();
        // Breaks the hex digits into lines of 128, which is 64 bytes of PNG; readers skip the line
        // ends.
        for (qsizetype at = 0; at < hex.size(); at += 128)
            out += hex.mid(at, 128) + '\n';
        out += '}';
    }

    // Held by reference, so the document must outlive the Writer; toRtf uses it within a single
    // expression.
    const ReportDocument& m_doc;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace

QByteArray toRtf(const ReportDocument& document)
{
    return Writer(document).run();
}

// The file is opened before the text is built, so a failed open costs no layout work. The error
// pointer may be null.
bool write(const ReportDocument& document, const QString& path, QString* error)
{
    QFile file(path);
    if (!FileModes::open(file, QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray text = toRtf(document);
    if (file.write(text) != text.size()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace RtfWriter
