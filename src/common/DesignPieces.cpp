#include "DesignPieces.h"

#include "ClickLabel.h"
#include "WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace DesignParts {

QPushButton* plainButton(const QString& name, const QString& caption, int index)
{
    QPushButton* b = button(name, caption, index);
    b->setAutoDefault(false);
    return b;
}

QLabel* hiddenLabel(const QString& name, const QString& caption, int index)
{
    auto* label = named(new QLabel(caption), name, index);
    label->setVisible(false);
    return label;
}

QComboBox* fixedCombo(const QString& name, int widthTwips, int index)
{
    auto* box = named(new QComboBox, name, index);
    box->setFixedWidth(px(widthTwips));
    return box;
}

QLineEdit* fixedTextBox(const QString& name, int widthTwips, int maxLength)
{
    auto* box = named(new QLineEdit, name);
    box->setFixedWidth(px(widthTwips));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

ClickLabel* picture(const QString& name, QStyle::StandardPixmap pixmap, const QString& tip, int index)
{
    auto* label = named(new ClickLabel, name, index);
    label->setPixmap(CachedStandardIcon(pixmap).pixmap(24, 24));
    label->setToolTip(tip);
    return label;
}

QWidget* rowOf(std::initializer_list<QWidget*> widgets, bool stretch)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    if (stretch)
        layout->addStretch(1);
    return holder;
}

void addWorkDayBoxes(QGridLayout* days, const QString& boxName,
                     const std::function<void(int day, QCheckBox* box, QFrame* frame)>& made)
{
    const char* const letters[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int i = 0; i < 7; ++i) {
        auto* letter = new QLabel(QLatin1String(letters[i]));
        letter->setAlignment(Qt::AlignCenter);
        days->addWidget(letter, 0, i);
        auto* frame = named(new QFrame, QStringLiteral("shpSchedule"), i);
        frame->setFrameShape(QFrame::Box);
        frame->setFixedSize(px(330), px(330));
        frame->setVisible(false);
        days->addWidget(frame, 1, i, Qt::AlignCenter);
        auto* box = named(new QCheckBox, boxName, i);
        days->addWidget(box, 1, i, Qt::AlignCenter);
        made(i, box, frame);
    }
}

} // namespace DesignParts
