// The text, margin, header, fill colour and style settings of the builder hand over to its settings part.
#include "ReportBuilder.h"

#include "ReportSettings.h"

void ReportBuilder::setMarginLeft(const QVariant& length)
{
    m_text->setMarginLeft(length);
}

void ReportBuilder::setMarginRight(const QVariant& length)
{
    m_text->setMarginRight(length);
}

void ReportBuilder::setMarginTop(const QVariant& length)
{
    m_text->setMarginTop(length);
}

void ReportBuilder::setMarginBottom(const QVariant& length)
{
    m_text->setMarginBottom(length);
}

double ReportBuilder::MarginLeft() const
{
    return m_text->MarginLeft();
}

double ReportBuilder::MarginRight() const
{
    return m_text->MarginRight();
}

double ReportBuilder::MarginTop() const
{
    return m_text->MarginTop();
}

double ReportBuilder::MarginBottom() const
{
    return m_text->MarginBottom();
}

void ReportBuilder::setFontName(const QString& name)
{
    m_text->setFontName(name);
}

QString ReportBuilder::FontName() const
{
    return m_text->FontName();
}

void ReportBuilder::setFontSize(double points)
{
    m_text->setFontSize(points);
}

double ReportBuilder::FontSize() const
{
    return m_text->FontSize();
}

void ReportBuilder::setFontBold(bool on)
{
    m_text->setFontBold(on);
}

bool ReportBuilder::FontBold() const
{
    return m_text->FontBold();
}

void ReportBuilder::setFontItalic(bool on)
{
    m_text->setFontItalic(on);
}

bool ReportBuilder::FontItalic() const
{
    return m_text->FontItalic();
}

void ReportBuilder::setFontUnderline(bool on)
{
    m_text->setFontUnderline(on);
}

bool ReportBuilder::FontUnderline() const
{
    return m_text->FontUnderline();
}

void ReportBuilder::setFontStrikethru(bool on)
{
    m_text->setFontStrikethru(on);
}

bool ReportBuilder::FontStrikethru() const
{
    return m_text->FontStrikethru();
}

void ReportBuilder::setTextAlign(int code)
{
    m_text->setTextAlign(code);
}

int ReportBuilder::TextAlign() const
{
    return m_text->TextAlign();
}

void ReportBuilder::setSpaceAbove(const QVariant& length)
{
    m_text->setSpaceAbove(length);
}

double ReportBuilder::SpaceAbove() const
{
    return m_text->SpaceAbove();
}

void ReportBuilder::setParagraphSpacing(const QVariant& length)
{
    m_text->setParagraphSpacing(length);
}

double ReportBuilder::ParagraphSpacing() const
{
    return m_text->ParagraphSpacing();
}

void ReportBuilder::setHeader(const QString& text)
{
    m_text->setHeader(text);
}

QString ReportBuilder::Header() const
{
    return m_text->Header();
}

void ReportBuilder::setHdrFontName(const QString& name)
{
    m_text->setHdrFontName(name);
}

QString ReportBuilder::HdrFontName() const
{
    return m_text->HdrFontName();
}

void ReportBuilder::setHdrFontSize(double points)
{
    m_text->setHdrFontSize(points);
}

double ReportBuilder::HdrFontSize() const
{
    return m_text->HdrFontSize();
}

void ReportBuilder::setHdrFontBold(bool on)
{
    m_text->setHdrFontBold(on);
}

bool ReportBuilder::HdrFontBold() const
{
    return m_text->HdrFontBold();
}

void ReportBuilder::DefineStyle(const QString& name)
{
    m_text->DefineStyle(name);
}

void ReportBuilder::ApplyStyle(const QString& name)
{
    m_text->ApplyStyle(name);
}

bool ReportBuilder::hasStyle(const QString& name) const
{
    return m_text->hasStyle(name);
}

QString ReportBuilder::currentStyle() const
{
    return m_text->currentStyle();
}

void ReportBuilder::setFillColor(qint32 rgb)
{
    m_text->setFillColor(rgb);
}

qint32 ReportBuilder::FillColor() const
{
    return m_text->FillColor();
}
