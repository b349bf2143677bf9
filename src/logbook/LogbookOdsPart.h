#pragma once

#include <QObject>
#include <QString>

class ClickLabel;
class frmLogbook;

// The entry window's side of the limousine service: the request file built from the entry and its
// panel, the booking program run over it, and the confirmation number taken from its reply. The
// window's handlers of the service hand over to the part.
class LogbookOdsPart : public QObject
{
public:
    explicit LogbookOdsPart(frmLogbook& frame);
    ~LogbookOdsPart() override;

    // The panel's limousine icon, hidden until the category offers the hand-off.
    ClickLabel* buildIcon();

    // Mode 1 books or changes, -1 cancels, 0 books again after a cancellation is withdrawn.
    // ValidateODS writes the request file; TransmitToODS runs the booking program over it and
    // takes the confirmation number from its reply.
    bool ValidateODS(const QString& requestPath, int mode);
    bool TransmitToODS(int mode);
    void imgODS_DblClick();
    // The limousine booking program, and whether a hand-off may start (category, program).
    QString odsProgram() const;
    bool odsHandOffOffered() const;

    ClickLabel* imgODS = nullptr;
    // Set while the icon's save runs: the save leaves the limousine's own steps to the hand-off.
    bool mOdsHandOff = false;
    // The panel line that receives the limousine confirmation number; -1 none.
    int mOdsConfLine = -1;

private:
    frmLogbook& w;
};
