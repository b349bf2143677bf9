/*
 * Holds the settings a report prints with as one value, which is replaced whole when a named style
 * is applied. Setters first let the builder finish its postponed rows, so that those are laid out
 * with the old settings; getters settle in the same way before they read. An input that fails its
 * check is handed to the builder as a failure and leaves the old value standing. Lengths are held
 * in twips, whatever form the caller gave them in.
 */
#include "ReportSettings.h"

#include "ReportBuilder.h"
#include "Units.h"

ReportSettings::ReportSettings(ReportBuilder& builder) : b(builder) {}

void ReportSettings::settle() const
{
    // The builder may change here although the method is const, because b is a reference; that
    // lets the getters settle too.
    b.settle();
}

void ReportSettings::setLength(double& target, const QVariant& value, const QString& failure)
{
    // The parsed length is in twips, 1440 to the inch, so ".5in" is stored as 720. Zero is
    // accepted; a negative or unreadable length leaves the target as it was.
    const auto twips = Units::parseLength(value);
    if (!twips || *twips < 0) {
        b.fail(failure);
        return;
    }
    target = *twips;
}

void ReportSettings::setMarginLeft(const QVariant& value)
{
    settle();
    setLength(settings.marginLeft, value, QStringLiteral("Invalid margin"));
}

void ReportSettings::setMarginRight(const QVariant& value)
{
    settle();
    setLength(settings.marginRight, value, QStringLiteral("Invalid margin"));
}

void ReportSettings::setMarginTop(const QVariant& value)
{
    settle();
    setLength(settings.marginTop, value, QStringLiteral("Invalid margin"));
}

void ReportSettings::setMarginBottom(const QVariant& value)
{
    settle();
    setLength(settings.marginBottom, value, QStringLiteral("Invalid margin"));
}

void ReportSettings::setFontName(const QString& name)
{
    settle();
    setFontNameOf(settings.font, name);
}

void ReportSettings::setFontSize(double points)
{
    settle();
    setFontSizeOf(settings.font, points);
}

void ReportSettings::setFontNameOf(FontSpec& font, const QString& name)
{
    if (name.trimmed().isEmpty()) {
        b.fail(QStringLiteral("Invalid font name"));
        return;
    }
    font.name = name;
}

void ReportSettings::setFontSizeOf(FontSpec& font, double points)
{
    // The negated test also refuses NaN, which compares false with everything. A size of exactly
    // 1638 still passes.
    if (!(points > 0) || points > 1638) {
        b.fail(QStringLiteral("Invalid font size"));
        return;
    }
    font.size = points;
}

void ReportSettings::setTextAlign(int code)
{
    settle();
    if (code < 0 || code > 14) {
        b.fail(QStringLiteral("Invalid alignment"));
        return;
    }
    settings.textAlign = code;
}

void ReportSettings::setSpaceAbove(const QVariant& value)
{
    settle();
    setLength(settings.spaceAbove, value, QStringLiteral("Invalid spacing"));
}

void ReportSettings::setParagraphSpacing(const QVariant& value)
{
    settle();
    setLength(settings.paragraphSpacing, value, QStringLiteral("Invalid spacing"));
}

void ReportSettings::setHdrFontName(const QString& name)
{
    settle();
    setFontNameOf(settings.headerFont, name);
}

void ReportSettings::setHdrFontSize(double points)
{
    settle();
    setFontSizeOf(settings.headerFont, points);
}

void ReportSettings::setHeader(const QString& text)
{
    settle();
    // The text is kept in its outgoing form, so Header() and the styles defined afterwards hold
    // that form and not the argument.
    settings.header = ReportBuilder::outgoing(text);
}

void ReportSettings::DefineStyle(const QString& name)
{
    settle();
    if (name.isEmpty()) {
        b.fail(QStringLiteral("Invalid style name"));
        return;
    }
    // A copy is stored, so later changes reach the style only when it is defined again, which
    // replaces the old one. Lower case makes "Title" and "TITLE" the same style. Defining does not
    // apply: styleName stays.
    styles.insert(name.toLower(), settings);
}

void ReportSettings::ApplyStyle(const QString& name)
{
    settle();
    const auto found = styles.constFind(name.toLower());
    if (found == styles.constEnd()) {
        b.fail(QStringLiteral("Unknown style ") + name);
        return;
    }
    // Margins, header and fill colour are replaced along with the fonts, so single changes meant
    // on top of a style have to come after this call.
    settings = found.value();
    // Kept in the caller's spelling. Later single changes leave it standing, so the settings may
    // have moved away from the style it names.
    styleName = name;
}

bool ReportSettings::hasStyle(const QString& name) const
{
    // Looks up without settling, so asking for a style does not force postponed rows to be laid
    // out.
    return styles.contains(name.toLower());
}

void ReportSettings::setFontBold(bool on)
{
    settle();
    settings.font.bold = on;
}

void ReportSettings::setFontItalic(bool on)
{
    settle();
    settings.font.italic = on;
}

void ReportSettings::setFontUnderline(bool on)
{
    settle();
    settings.font.underline = on;
}

void ReportSettings::setFontStrikethru(bool on)
{
    settle();
    settings.font.strike = on;
}

void ReportSettings::setHdrFontBold(bool on)
{
    settle();
    settings.headerFont.bold = on;
}

void ReportSettings::setFillColor(qint32 rgb)
{
    settle();
    settings.fillColor = rgb;
}

double ReportSettings::MarginLeft() const
{
    settle();
    return settings.marginLeft;
}

double ReportSettings::MarginRight() const
{
    settle();
    return settings.marginRight;
}

double ReportSettings::MarginTop() const
{
    settle();
    return settings.marginTop;
}

double ReportSettings::MarginBottom() const
{
    settle();
    return settings.marginBottom;
}

QString ReportSettings::FontName() const
{
    settle();
    return settings.font.name;
}

double ReportSettings::FontSize() const
{
    settle();
    return settings.font.size;
}

bool ReportSettings::FontBold() const
{
    settle();
    return settings.font.bold;
}

bool ReportSettings::FontItalic() const
{
    settle();
    return settings.font.italic;
}

bool ReportSettings::FontUnderline() const
{
    settle();
    return settings.font.underline;
}

bool ReportSettings::FontStrikethru() const
{
    settle();
    return settings.font.strike;
}

int ReportSettings::TextAlign() const
{
    settle();
    return settings.textAlign;
}

double ReportSettings::SpaceAbove() const
{
    settle();
    return settings.spaceAbove;
}

double ReportSettings::ParagraphSpacing() const
{
    settle();
    return settings.paragraphSpacing;
}

QString ReportSettings::Header() const
{
    settle();
    return settings.header;
}

QString ReportSettings::HdrFontName() const
{
    settle();
    return settings.headerFont.name;
}

double ReportSettings::HdrFontSize() const
{
    settle();
    return settings.headerFont.size;
}

bool ReportSettings::HdrFontBold() const
{
    settle();
    return settings.headerFont.bold;
}

QString ReportSettings::currentStyle() const
{
    settle();
    return styleName;
}

qint32 ReportSettings::FillColor() const
{
    settle();
    return settings.fillColor;
}
