#pragma once

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <initializer_list>

// The pieces the entry window and its parts build their controls from.
namespace LogbookDesign {

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;

// Editing commands start hidden: loading shows the ones the user may use.
inline QPushButton* editButton(const QString& name, const QString& caption, int index = -1)
{
    QPushButton* command = button(name, caption, index);
    command->hide();
    return command;
}

inline QLineEdit* box(const QString& name, int maxLength, int index = -1)
{
    auto* line = named(new QLineEdit, name, index);
    line->setMaxLength(maxLength);
    return line;
}

inline QPlainTextEdit* textArea(const QString& name, int heightTwips)
{
    auto* area = named(new QPlainTextEdit, name);
    area->setTabChangesFocus(true);
    area->setMinimumHeight(px(heightTwips));
    return area;
}

inline ClickLabel* picture(const QString& name, QStyle::StandardPixmap pixmap, const QString& tip, int index = -1)
{
    auto* image = named(new ClickLabel, name, index);
    image->setPixmap(CachedStandardIcon(pixmap).pixmap(24, 24));
    image->setToolTip(tip);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

inline QFrame* pane(const QString& name, int index)
{
    auto* frame = named(new QFrame, name, index);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

inline QLabel* caption(const QString& text)
{
    return new QLabel(text);
}

inline QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretchAtEnd = true)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(px(90));
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    if (stretchAtEnd)
        layout->addStretch(1);
    return layout;
}

inline MSFlexGrid* grid(const QString& name, int cols)
{
    auto* flexGrid = named(new MSFlexGrid, name);
    flexGrid->setCols(cols);
    flexGrid->setRows(1);
    return flexGrid;
}

// A grid's heading row: the column, its heading and its width in twips.
struct Heading
{
    int col;
    const char* text;
    int width;
};

inline void layOutHeadings(MSFlexGrid* grid, int cols, std::initializer_list<Heading> headings)
{
    grid->setRows(1);
    grid->setCols(cols);
    for (const Heading& heading : headings) {
        grid->setTextMatrix(0, heading.col, QLatin1String(heading.text));
        grid->setColWidth(heading.col, heading.width);
        grid->setColAlignment(heading.col, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

} // namespace LogbookDesign
