#pragma once

#include <QObject>
#include <QString>

class frmLogbook;
class QLabel;
class QWidget;
struct OpenEntry;

// What the entry window shows of the entry without editing it: the panel's header (picFrame 3),
// repeating the front page beside the panel, and the in-window record as hidden labels, written
// from the open entry and never read back.
class LogbookRecordPart : public QObject
{
public:
    explicit LogbookRecordPart(frmLogbook& frame);
    ~LogbookRecordPart() override;

    // The header's captions and values.
    QWidget* buildHeader();
    // The hidden labels, children of the window as the opener's tests find them.
    void buildHiddenLabels();
    // Writes the open entry into the hidden labels.
    void showRecordLabels(const OpenEntry& entry);
    // The header as the front page stands now, under the category's name.
    void showHeader(const QString& category);

    // The panel's header.
    QLabel* lblFirstName = nullptr;
    QLabel* lblLastName = nullptr;
    QLabel* lblRoomNumber = nullptr;
    QLabel* lblArrivalDate = nullptr;
    QLabel* lblDepartureDate = nullptr;
    QLabel* lblReferenceDate = nullptr;
    QLabel* lblReferenceTime = nullptr;
    QLabel* lblTypeofEntry = nullptr;
    QLabel* lblComplete = nullptr;
    QLabel* lblCancelled = nullptr;
    QLabel* lblPending = nullptr;
    QLabel* lblOnHold = nullptr;

    // The hidden record.
    QLabel* lblLogBookID = nullptr;
    QLabel* lblLogTypeID = nullptr;
    QLabel* lblcboType = nullptr;
    QLabel* lblProfileID = nullptr;
    QLabel* lblProfileType = nullptr;
    QLabel* lblPicProfileID = nullptr;
    QLabel* lblContactID = nullptr;
    QLabel* lblOTRestaurantID = nullptr;
    QLabel* lblOpenTableID = nullptr;
    QLabel* lblGroupID = nullptr;
    QLabel* lblWebResID = nullptr;
    QLabel* lblWebDNP = nullptr;
    QLabel* lblCancelValue = nullptr;
    QLabel* lblCompleteValue = nullptr;
    QLabel* lblShowEncCC = nullptr;
    QLabel* lblKey = nullptr;
    QLabel* lblWhenTest = nullptr;

private:
    frmLogbook& w;
};
