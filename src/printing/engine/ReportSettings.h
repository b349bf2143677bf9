#pragma once

#include "PageModel.h"

#include <QHash>
#include <QString>
#include <QVariant>

class ReportBuilder;

// The settings a report sets and reads back through its builder: the text (font, alignment,
// spacing), the margins, the page header and the fill colour, and the named styles that snapshot
// them. The builder lays out with the settings in force; its setting and reading operations hand
// over to this part. Each of them first lays out the builder's rows left for later, so a report
// reads and writes the settings as if the document had been laid out at once, and a value it
// cannot use fails as the builder's skippable failure.
class ReportSettings
{
public:
    struct Settings
    {
        FontSpec font;
        int textAlign = 0;
        double spaceAbove = 0;
        double paragraphSpacing = 0;
        double marginLeft = 1440, marginRight = 1440, marginTop = 1440, marginBottom = 1440;
        QString header;
        FontSpec headerFont;
        qint32 fillColor = 0xFFFFFF;
    };

    explicit ReportSettings(ReportBuilder& builder);

    void setMarginLeft(const QVariant& length);
    void setMarginRight(const QVariant& length);
    void setMarginTop(const QVariant& length);
    void setMarginBottom(const QVariant& length);
    double MarginLeft() const;
    double MarginRight() const;
    double MarginTop() const;
    double MarginBottom() const;

    void setFontName(const QString& name);
    QString FontName() const;
    void setFontSize(double points);
    double FontSize() const;
    void setFontBold(bool on);
    bool FontBold() const;
    void setFontItalic(bool on);
    bool FontItalic() const;
    void setFontUnderline(bool on);
    bool FontUnderline() const;
    void setFontStrikethru(bool on);
    bool FontStrikethru() const;
    void setTextAlign(int code);
    int TextAlign() const;
    void setSpaceAbove(const QVariant& length);
    double SpaceAbove() const;
    void setParagraphSpacing(const QVariant& length);
    double ParagraphSpacing() const;

    void setHeader(const QString& text);
    QString Header() const;
    void setHdrFontName(const QString& name);
    QString HdrFontName() const;
    void setHdrFontSize(double points);
    double HdrFontSize() const;
    void setHdrFontBold(bool on);
    bool HdrFontBold() const;

    void DefineStyle(const QString& name);
    void ApplyStyle(const QString& name);
    bool hasStyle(const QString& name) const;
    QString currentStyle() const;

    void setFillColor(qint32 rgb);
    qint32 FillColor() const;

    // The settings in force, the styles by their names in lower case, and the style applied last.
    Settings settings;
    QHash<QString, Settings> styles;
    QString styleName;

private:
    void setLength(double& target, const QVariant& value, const QString& failure);
    void setFontNameOf(FontSpec& font, const QString& name);
    void setFontSizeOf(FontSpec& font, double points);
    // Lays out the builder's rows left for later before a setting is read or changed.
    void settle() const;

    ReportBuilder& b;
};
