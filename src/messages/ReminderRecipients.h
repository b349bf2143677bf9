#pragma once

#include <QStringList>

#include <optional>

class QListWidget;
class QVBoxLayout;

// The recipients of a reminder window, a part of its own: the caption, the users and groups that
// may get the reminder on the left and the chosen ones on the right (a double-click moves one
// across), and the check a send makes. The window keeps the lists' names as its own.
class ReminderRecipients
{
public:
    ReminderRecipients();

    QListWidget* lstConcierges = nullptr;
    QListWidget* lstSelected = nullptr;

    // Adds the caption and the two lists side by side to the window's layout, taking its spare height.
    void addTo(QVBoxLayout* layout) const;
    // Fills the left list afresh.
    void fill() const;
    // Moves the entry chosen on the left to the right, or back.
    void choose() const;
    void unchoose() const;
    bool anyChosen() const;
    // The chosen names in order; nothing, after asking for them, when none is chosen.
    std::optional<QStringList> chosenOrAsked() const;
};
