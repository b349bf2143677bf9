#pragma once

#include "DEDefinition.h"
#include "DataEntryLines.h"

#include <QList>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The data-entry panel of a logbook category as the entry windows host it: 15 slots of
// a label and a value box, one under another. Each shown line keeps its caption and the codes of
// its design (the contact field it takes, numbers only, do not print) as values for the host's
// code; the controls only show them.
// Which codes and buttons a host has depends on the host (an absent code reads empty, the
// control list of absent buttons stays empty). Slots the design does not use are hidden.
class DataEntryPanel : public QWidget, public DEPanelSlots
{
    Q_OBJECT
public:
    struct Features
    {
        bool rolodex = true; // a "Launch the Rolodex" button beside contact-name lines
        bool dnpMarker = true;  // the do-not-print code
        bool encYMarker = true; // the numbers-only code
    };
    // The full set of the logbook entry window.
    explicit DataEntryPanel(QWidget* parent = nullptr);
    DataEntryPanel(const Features& features, QWidget* parent = nullptr);

    void clearSlot(int slot) override;
    void showLine(int slot, const DESlotMarkers& markers) override;
    void setLineCount(int count) override;

    bool isSlotShown(int slot) const;
    // The caption of the slot's line as last laid out (each "&" doubled), kept when the slot is
    // hidden.
    QString label(int slot) const;
    QString value(int slot) const;
    void setValue(int slot, const QString& value);
    // The slots as the block writer needs them: shown, label as stored, box text.
    QList<DESlotValue> slotValues() const;

    // The codes of the slot's line as the design gave them, those the host has; empty for a
    // hidden slot.
    const DESlotMarkers& markers(int slot) const;
    // The lines the category's design uses.
    int lineCount() const { return m_lineCount; }

    // Dark blue, the label colour of a do-not-print line.
    static QColor doNotPrintColor();

    QList<QLabel*> lblLabel;
    QList<QPlainTextEdit*> txtTextBox;
    QList<QPushButton*> cmdRolodex;

Q_SIGNALS:
    void RolodexClicked(int slot);

private:
    void build(const Features& features);

    Features m_features;
    std::array<DESlotMarkers, kDESlotCount> m_markers{};
    std::array<QString, kDESlotCount> m_captions{};
    std::array<bool, kDESlotCount> m_shown{};
    int m_lineCount = 0;
};

// The text a drop onto a window's box brings: a label's caption with single ampersands, a text
// box's text; nothing for any other source.
std::optional<QString> DroppedControlText(QObject* source);
// The same for a panel line's box, whose value keeps a line break as a bare LF.
std::optional<QString> DroppedPanelText(QObject* source);

// The rule of a numbers-only line (its code "0-9"): a key AllowCurrencyKeys refuses becomes no
// key, and the message says what the line takes, the focus staying in its box. Every other
// line takes every key.
void FilterPanelLineKey(const DataEntryPanel& panel, int slot, int& keyAscii);
