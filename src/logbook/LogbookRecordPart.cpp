/*
 * Shows the open entry in two sets of labels. The header summary is filled by showHeader from the
 * window's input controls, so it shows what is typed at that moment. The hidden labels are filled
 * by showRecordLabels from an OpenEntry and carry its ids and marks as text. Each set is built by
 * its own method, which has to run before the matching fill. Neither fill writes back, and a later
 * change shows only after the next call.
 */
#include "LogbookRecordPart.h"

#include "LogbookDesign.h"
#include "OpenEntry.h"
#include "frmLogbook.h"

#include <common/SqlText.h>
#include <platform/VbCompat.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

LogbookRecordPart::LogbookRecordPart(frmLogbook& frame) : w(frame) {}

LogbookRecordPart::~LogbookRecordPart() = default;

// The value labels are made first because the pairs below copy their pointers. The page has no
// parent yet; the caller has to place it in the window.
QWidget* LogbookRecordPart::buildHeader()
{
    using namespace LogbookDesign;
    auto* page = new QWidget;
    // Long names wrap: the summary stands beside the entry within the screen.
    auto value = [](const QString& name) {
        auto* label = named(new QLabel, name);
        label->setWordWrap(true);
        return label;
    };
    lblFirstName = value(QStringLiteral("lblFirstName"));
    lblLastName = value(QStringLiteral("lblLastName"));
    lblRoomNumber = value(QStringLiteral("lblRoomNumber"));
    lblArrivalDate = value(QStringLiteral("lblArrivalDate"));
    lblDepartureDate = value(QStringLiteral("lblDepartureDate"));
    lblReferenceDate = value(QStringLiteral("lblReferenceDate"));
    lblReferenceTime = value(QStringLiteral("lblReferenceTime"));
    lblTypeofEntry = value(QStringLiteral("lblTypeofEntry"));
    lblComplete = value(QStringLiteral("lblComplete"));
    lblCancelled = value(QStringLiteral("lblCancelled"));
    lblPending = value(QStringLiteral("lblPending"));
    lblOnHold = value(QStringLiteral("lblOnHold"));
    // This caption goes into the window's own array at index 36, while no pointer is kept to the
    // other captions here. It is therefore laid out by hand after the loop.
    w.lblCaption[36] = named(caption(QStringLiteral("Entry is On Hold:")), QStringLiteral("lblCaption"), 36);

    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::pair<QString, QLabel*> pairs[] = {
        {QStringLiteral("Name:"), lblFirstName},
        {QString(), lblLastName},
        {QStringLiteral("Room Number:"), lblRoomNumber},
        {QStringLiteral("Type of Entry:"), lblTypeofEntry},
        {QStringLiteral("Arrival:"), lblArrivalDate},
        {QStringLiteral("Departure:"), lblDepartureDate},
        {QStringLiteral("Reference Date:"), lblReferenceDate},
        {QStringLiteral("Time:"), lblReferenceTime},
        {QStringLiteral("Entry is Complete:"), lblComplete},
        {QStringLiteral("Entry is Cancelled:"), lblCancelled},
        {QStringLiteral("Entry is Pending:"), lblPending},
    };
    int i = 0;
    // Two pairs fill a grid line, each taking a caption column and a value column: i = 3 gives row
    // 1, with the caption in column 2 and the value in column 3.
    for (const auto& [text, label] : pairs) {
        layout->addWidget(caption(text), i / 2, (i % 2) * 2);
        layout->addWidget(label, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // The eleven pairs leave i at 11, so On Hold takes the free right half of row 5, beside
    // Pending.
    layout->addWidget(w.lblCaption[36], i / 2, (i % 2) * 2);
    layout->addWidget(lblOnHold, i / 2, (i % 2) * 2 + 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    return page;
}

// The labels are children of the window and go into no layout, so they live as long as it does.
// The texts given here stand until the first showRecordLabels call.
void LogbookRecordPart::buildHiddenLabels()
{
    using LogbookDesign::named;
    auto hidden = [this](const QString& name, const QString& designText) {
        auto* label = named(new QLabel(designText, &w), name);
        label->hide();
        return label;
    };
    const QString zero = QStringLiteral("0");
    lblLogBookID = hidden(QStringLiteral("lblLogBookID"), zero);
    lblLogTypeID = hidden(QStringLiteral("lblLogTypeID"), zero);
    lblcboType = hidden(QStringLiteral("lblcboType"), QString());
    lblProfileID = hidden(QStringLiteral("lblProfileID"), zero);
    lblProfileType = hidden(QStringLiteral("lblProfileType"), QString());
    lblPicProfileID = hidden(QStringLiteral("lblPicProfileID"), zero);
    lblContactID = hidden(QStringLiteral("lblContactID"), zero);
    lblOTRestaurantID = hidden(QStringLiteral("lblOTRestaurantID"), zero);
    lblOpenTableID = hidden(QStringLiteral("lblOpenTableID"), zero);
    lblGroupID = hidden(QStringLiteral("lblGroupID"), zero);
    // The two web labels start from "X" and the two marks below from "None", where the numeric ids
    // start from "0".
    lblWebResID = hidden(QStringLiteral("lblWebResID"), QStringLiteral("X"));
    lblWebDNP = hidden(QStringLiteral("lblWebDNP"), QStringLiteral("X"));
    lblCancelValue = hidden(QStringLiteral("lblCancelValue"), QStringLiteral("None"));
    lblCompleteValue = hidden(QStringLiteral("lblCompleteValue"), QStringLiteral("None"));
    lblShowEncCC = hidden(QStringLiteral("lblShowEncCC"), QString());
    lblKey = hidden(QStringLiteral("lblKey"), zero);
    lblWhenTest = hidden(QStringLiteral("lblWhenTest"), QString());
}

// Copies the entry as it is now; the labels do not follow it, so a change to the entry needs
// another call.
void LogbookRecordPart::showRecordLabels(const OpenEntry& e)
{
    lblLogBookID->setText(QString::number(e.logId));
    lblLogTypeID->setText(QString::number(e.logTypeId));
    lblcboType->setText(e.loadedCategory);
    lblProfileID->setText(QString::number(e.profileId));
    lblProfileType->setText(e.profileMarker);
    // The profile on show in the guest pane, which differs from lblProfileID while another match
    // is being previewed.
    lblPicProfileID->setText(QString::number(e.paneProfileId));
    lblContactID->setText(QString::number(e.contactId));
    lblOTRestaurantID->setText(QString::number(e.restaurantId));
    lblOpenTableID->setText(e.openTableId);
    lblGroupID->setText(QString::number(e.groupId));
    lblWebResID->setText(e.webResId);
    lblWebDNP->setText(e.webDnp);
    lblCancelValue->setText(StoredMarkText(e.storedCancelled));
    lblCompleteValue->setText(StoredMarkText(e.storedComplete));
    lblShowEncCC->setText(e.encCC);
    lblKey->setText(QString::number(e.repeatedLogId));
    lblWhenTest->setText(e.entryDate);
}

void LogbookRecordPart::showHeader(const QString& category)
{
    const auto yesNo = [](bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); };
    // The weekday name and the short date are formatted apart and joined: 1/1/2024 becomes
    // "Monday, 1/1/2024".
    const auto longForm = [](const QString& typed) -> QString {
        return Vb::Format(typed, QStringLiteral("dddd")) + QStringLiteral(", ") +
               Vb::Format(typed, QStringLiteral("Short Date"));
    };
    lblFirstName->setText(DoubleAmpersands(w.txtFirstName->text()));
    lblLastName->setText(DoubleAmpersands(w.txtLastName->text()));
    lblRoomNumber->setText(DoubleAmpersands(w.txtRoomNumber->text()));
    // The box numbers do not follow the order shown: 0 is the reference date, 1 arrival and 2
    // departure, the same numbering that cmdSelect_Click fills.
    lblArrivalDate->setText(longForm(w.txtSelect[1]->text()));
    lblDepartureDate->setText(longForm(w.txtSelect[2]->text()));
    lblReferenceDate->setText(longForm(w.txtSelect[0]->text()));
    lblReferenceTime->setText(w.txtReferTime->text());
    lblTypeofEntry->setText(category);
    lblComplete->setText(yesNo(w.chkComplete->isChecked()));
    lblCancelled->setText(yesNo(w.chkCancelled->isChecked()));
    lblPending->setText(yesNo(w.chkPending->isChecked()));
    lblOnHold->setText(yesNo(w.chkOnHold->isChecked()));
}
