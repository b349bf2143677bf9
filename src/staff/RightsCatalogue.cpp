#include "RightsCatalogue.h"

#include <initializer_list>

namespace {

// Captions in position order, outside any group.
QList<RightBox> plainRightBoxes(std::initializer_list<const char*> captions)
{
    QList<RightBox> boxes;
    for (const char* caption : captions)
        boxes.append({QString::fromUtf8(caption), QString(), false});
    return boxes;
}

// Sets the group label of the boxes at these positions (counted from 1).
void groupRightBoxes(QList<RightBox>& boxes, const QString& group, std::initializer_list<int> positions)
{
    for (const int position : positions)
        boxes[position - 1].group = group;
}

QList<RightBox> otherRightBoxes()
{
    QList<RightBox> boxes = plainRightBoxes({
        "Work with Groups and Conventions",
        "Work with the Rental and Inventory Items",
        "Work with Reservations",
        "Edit your Personal Message Center ",
        "Work with the Logbook Report Writer",
        "Create Your Own MapPoint Map",
        "Add a Group",
        "Maintain Group Information",
        "Maintain Linked Documents",
        "Print Group Details",
        "Check In Items",
        "Check Out Items",
        "Print Rental/Inventory Reports",
        "Search Rentals by Date",
        "Set Default Values",
        "Maintain Reservations",
        "Reservation Report Writer",
        "Search by Name",
        "Unavailability and Wait List",
        "Define Reservation Items",
        "Delete Reservation Items",
        "View Document Links",
        "Maintain Rental Information",
        "Unbook Reservation Items",
    });
    groupRightBoxes(boxes, QStringLiteral("Groups and Conventions"), {7, 8, 9, 10, 22});
    groupRightBoxes(boxes, QStringLiteral("Rental and Inventory Items"), {11, 12, 13, 14, 15, 23});
    groupRightBoxes(boxes, QStringLiteral("Reservations"), {16, 17, 18, 19, 20, 21, 24});
    return boxes;
}

QList<RightBox> addOnRightBoxes()
{
    QList<RightBox> boxes = plainRightBoxes({
        "Work with Key Control Application",
        "Work with Lost and Found Items",
        "Work with Timed Services",
        "Work with Incident Reporting",
        "",
        "",
        "Show Overdue Keys",
        "Key Control Reports",
        "Maintenance and Administration",
        "Add Lost and Found Items",
        "Match Lost and Found Items",
        "Administration",
        "Print Daily Sheets",
        "Maintain Timed Services",
        "Define Logbook Links",
        "",
        "",
        "",
    });
    for (const int position : {4, 5, 6, 16, 17, 18})
        boxes[position - 1].hidden = true;
    groupRightBoxes(boxes, QStringLiteral("Key Control Application"), {7, 8, 9});
    groupRightBoxes(boxes, QStringLiteral("Lost and Found Items"), {10, 11, 12});
    groupRightBoxes(boxes, QStringLiteral("Timed Services"), {13, 14, 15});
    return boxes;
}

QList<RightsArea> buildRightsCatalogue()
{
    const QString noTab;
    auto area = [](const char* column, const QString& tab, int page, int width, QList<RightBox> boxes,
                   const char* creation, const char* recreation = nullptr) {
        const QString name = QString::fromLatin1(column);
        return RightsArea{name,
                          name,
                          tab,
                          page,
                          width,
                          std::move(boxes),
                          QString::fromLatin1(creation),
                          QString::fromLatin1(recreation ? recreation : creation)};
    };
    QList<RightsArea> areas = {
        area("Tabs", noTab, -1, 8,
             plainRightBoxes({"Contacts", "Events", "Logbook", "Messages", "Others && AddOns", "Profiles",
                              "Administration", "Maintenance"}),
             "11111101"),
        area(
            "Globals", QStringLiteral("General"), 0, 20,
            plainRightBoxes({"Print Search Lists", "View Quorvel Web Pages", "View Whiteboard/Message Center",
                             "Use the Quick Viewer", "Maintain Quick Viewer Categories", "Maintain Master Task List",
                             "Maintain Document Links", "Work with Logbook Activity Graphs", "Use the Logbook Export"}),
            "11110000000000000000"),
        // The only difference of the two masks: "Search for Contacts" is withheld at re-creation.
        area(
            "Contacts", QStringLiteral("Contacts"), 1, 15,
            plainRightBoxes({"Add/Maintain Contacts", "Import Contacts", "Extract Contacts to CSV File",
                             "Print Guest List", "Maintain Guest List Information",
                             "Clone a Contact in Another Language", "Maintain Extra Contact Information",
                             "Maintain Linked Documents", "Work with Status Messages", "Print Contact Details",
                             "Send Contact Messages", "View Document Links", "Search for Contacts", "Delete Contacts"}),
            "111111111111100", "111111111111000"),
        area("Events", QStringLiteral("Events"), 2, 10,
             plainRightBoxes({"Add/Maintain Event Information", "Import Events", "Print Guest Lists",
                              "Maintain Event Notes", "Maintain Document Links", "Print Event Details",
                              "Send Event Messages", "View Document Links"}),
             "1111111100"),
        area("Logbook", QStringLiteral("Logbook"), 3, 20,
             plainRightBoxes({"Add/Maintain Logbook Entry", "Show Due and Overdue",
                              "Print Confirmations for Selected Guests", "Print Guest Itineraries",
                              "Show Logbook Messages", "Link to Profiled Guests", "Edit Guest Profile",
                              "Select Guest Profile", "Deselect Guest Profile", "Work with Reservations",
                              "Export Logbook Information", "Send Logbook Messages", "Print Logbook Details",
                              "Print/Email Vendor Service Request", "Print/Email Guest Service Request",
                              "Print/Email Guest Confirmation", "Maintain Guest Notifications",
                              "Decrypt Credit Card Number", "Decrypt Profile Credit Card Numbers"}),
             "11111111111111111000"),
        area("Messages", QStringLiteral("Messages"), 4, 1, plainRightBoxes({"Work with All Message Features"}), "1"),
        area("Others", QStringLiteral("Others"), 5, 25, otherRightBoxes(), "1111111111111101111011100"),
        area("Profiles", QStringLiteral("Profiles"), 7, 15,
             plainRightBoxes({"Add/Maintain Profile Information", "Import Profiles", "Extract Profile Lists",
                              "Maintain Profile Notes", "Send Indicator Email", "Maintain Indicators",
                              "Maintain Correspondence", "Create/Maintain Group Logs", "Maintain Logbook Entries",
                              "Maintain/Decrypt Credit Cards", "Maintain Contact Flags", "Maintain Contact Types",
                              "Maintain Contact Results", "Maintain Profile Types"}),
             "111111111011100"),
        area("Administration", QStringLiteral("Administration"), 8, 15,
             plainRightBoxes({"Maintain Contact Keywords", "Maintain Event Types", "Maintain Logbook Categories",
                              "Maintain Profile Indicators", "Maintain Zedodidur Staff",
                              "Maintain Zedodidur Whiteboard", "Check Message Center Usage", "Manage Messages",
                              "Create Your Own Map", "Manage Configuration Options", "Manage Palm and Print Options",
                              "Manage Interface Options"}),
             "000000000000000"),
        area(
            "Maintenance", QStringLiteral("Maintenance"), 9, 8,
            plainRightBoxes({"Check for Logged On Users", "Archive Logbook Entries", "Delete Events",
                             "Delete Logbook Archives", "Create and Clean Up Database Backups", "Delete Guest Profiles",
                             "Repair and Compact the Current Database (under normal circumstances)",
                             "Repair and Compact the Archive Database (under normal circumstances)"}),
            "11111111"),
        // The add-on rights: asked for as "AddOns"; the masks are shorter than the saved strings.
        area("Future1", QStringLiteral("Other AddOns"), 6, 30, addOnRightBoxes(), "00000000000000000000"),
    };
    areas[RightsIndex::Future1].areaName = QStringLiteral("AddOns");
    return areas;
}

} // namespace

const QList<RightsArea>& RightsCatalogue()
{
    static const QList<RightsArea> areas = buildRightsCatalogue();
    return areas;
}

const RightsArea* FindRightsArea(const QString& name)
{
    for (const RightsArea& area : RightsCatalogue()) {
        if (area.column.compare(name, Qt::CaseInsensitive) == 0 ||
            area.areaName.compare(name, Qt::CaseInsensitive) == 0)
            return &area;
    }
    return nullptr;
}

QStringList CreationRightsMasks()
{
    QStringList masks;
    for (const RightsArea& area : RightsCatalogue())
        masks << area.creationMask;
    return masks;
}

QStringList RecreationRightsMasks()
{
    QStringList masks;
    for (const RightsArea& area : RightsCatalogue())
        masks << area.recreationMask;
    return masks;
}

QString RightsStringAtWidth(const RightsArea& area, const QString& rights)
{
    return rights.left(area.width).leftJustified(area.width, QLatin1Char('0'));
}
