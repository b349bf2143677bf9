#include "DataEntryPanel.h"

#include <common/KeyHandling.h>
#include <common/SqlText.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

template<typename T>
T* at(const QList<T*>& controls, int slot)
{
    return slot >= 0 && slot < controls.size() ? controls[slot] : nullptr;
}

} // namespace

DataEntryPanel::DataEntryPanel(QWidget* parent)
    : DataEntryPanel(Features{}, parent)
{
}

DataEntryPanel::DataEntryPanel(const Features& features, QWidget* parent) : QWidget(parent), m_features(features)
{
    build(features);
}

void DataEntryPanel::build(const Features& features)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, QFontMetrics(font()).averageCharWidth() * 14);

    const QFontMetrics metrics(font());
    for (int slot = 0; slot < kDESlotCount; ++slot) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblLabel_") + QString::number(slot));
        // A long label takes a second line rather than widening its window; a word too long to
        // break keeps its whole width.
        label->setWordWrap(true);
        label->hide();
        lblLabel << label;

        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QStringLiteral("txtTextBox_") + QString::number(slot));
        box->setTabChangesFocus(true);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // One line high; a value typed on several lines scrolls inside the box.
        const int frame = box->frameWidth() * 2 + int(box->document()->documentMargin() * 2);
        box->setFixedHeight(metrics.lineSpacing() + frame);
        box->hide();
        txtTextBox << box;
        label->setBuddy(box);

        grid->addWidget(label, slot, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(box, slot, 1);

        if (features.rolodex) {
            auto* button = new QPushButton(QStringLiteral("->"), this);
            button->setObjectName(QStringLiteral("cmdRolodex_") + QString::number(slot));
            button->setToolTip(QStringLiteral("Launch the Rolodex"));
            button->setFixedSize(metrics.horizontalAdvance(QStringLiteral("->")) + 16, box->height());
            button->hide();
            connect(button, &QPushButton::clicked, this, [this, slot] { Q_EMIT RolodexClicked(slot); });
            grid->addWidget(button, slot, 2);
            cmdRolodex << button;
        }
    }
    grid->setRowStretch(kDESlotCount, 1);
}

void DataEntryPanel::clearSlot(int slot)
{
    if (slot < 0 || slot >= kDESlotCount)
        return;
    txtTextBox[slot]->clear();
    txtTextBox[slot]->hide();
    lblLabel[slot]->hide();
    // An unused slot hides its Rolodex button too, so no button is left from the last category.
    if (QPushButton* button = at(cmdRolodex, slot))
        button->hide();
    m_markers[slot] = DESlotMarkers{};
    m_shown[slot] = false;
}

void DataEntryPanel::showLine(int slot, const DESlotMarkers& markers)
{
    if (slot < 0 || slot >= kDESlotCount)
        return;
    QLabel* label = lblLabel[slot];
    label->setText(markers.labelCaption);
    m_captions[slot] = markers.labelCaption;
    m_shown[slot] = true;
    // Wrapping breaks only between words: the longest word keeps its whole width.
    const QFontMetrics metrics(label->font());
    int longestWord = 0;
    for (const QString& word : markers.labelCaption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, metrics.horizontalAdvance(word) + 1);
    label->setMinimumWidth(longestWord);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     markers.dnp.isEmpty() ? palette.color(QPalette::ButtonText) : doNotPrintColor());
    label->setPalette(palette);
    label->show();
    txtTextBox[slot]->clear();
    txtTextBox[slot]->show();
    if (QPushButton* button = at(cmdRolodex, slot))
        button->setVisible(markers.rolodex);
    DESlotMarkers& kept = m_markers[slot];
    kept = markers;
    kept.rolodex = markers.rolodex && m_features.rolodex;
    if (!m_features.encYMarker)
        kept.encY.clear();
    if (!m_features.dnpMarker)
        kept.dnp.clear();
}

void DataEntryPanel::setLineCount(int count)
{
    m_lineCount = count;
}

const DESlotMarkers& DataEntryPanel::markers(int slot) const
{
    static const DESlotMarkers none;
    return slot >= 0 && slot < kDESlotCount ? m_markers[slot] : none;
}

bool DataEntryPanel::isSlotShown(int slot) const
{
    return slot >= 0 && slot < kDESlotCount && m_shown[slot];
}

QString DataEntryPanel::label(int slot) const
{
    return slot >= 0 && slot < kDESlotCount ? m_captions[slot] : QString();
}

QString DataEntryPanel::value(int slot) const
{
    return slot >= 0 && slot < kDESlotCount ? txtTextBox[slot]->toPlainText() : QString();
}

void DataEntryPanel::setValue(int slot, const QString& value)
{
    if (slot >= 0 && slot < kDESlotCount)
        txtTextBox[slot]->setPlainText(value);
}

QList<DESlotValue> DataEntryPanel::slotValues() const
{
    QList<DESlotValue> values;
    for (int slot = 0; slot < kDESlotCount; ++slot)
        values.append({isSlotShown(slot), SingleAmpersands(label(slot)), value(slot)});
    return values;
}

QColor DataEntryPanel::doNotPrintColor()
{
    return QColor(0, 0, 128);
}

std::optional<QString> DroppedControlText(QObject* source)
{
    if (auto* label = qobject_cast<QLabel*>(source))
        return SingleAmpersands(label->text());
    if (auto* line = qobject_cast<QLineEdit*>(source))
        return line->text();
    if (auto* area = qobject_cast<QPlainTextEdit*>(source))
        return area->toPlainText();
    return std::nullopt;
}

std::optional<QString> DroppedPanelText(QObject* source)
{
    auto text = DroppedControlText(source);
    if (text)
        text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void FilterPanelLineKey(const DataEntryPanel& panel, int slot, int& keyAscii)
{
    if (panel.markers(slot).encY != QLatin1String("0-9"))
        return;
    if (AllowCurrencyKeys(keyAscii))
        return;
    Prompt::msgBox(QStringLiteral("This field must contain ONLY NUMBERS (0-9) or\ra Period (.),\ra Dash (-),\r"
                                  "a Slash (/),\ra Colon (:),\ra Comma (,),\ryour Currency Sign (") +
                   gCurrencySymbol + QStringLiteral(") ,\ror a Dollar Sign ($)."));
    panel.txtTextBox[slot]->setFocus();
}
