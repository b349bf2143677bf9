// The Administration pane "Create Your Own Map": two points, the property's address copied
// into either, and the directions page of the web map.
#include "frmSearch.h"

#include <common/Clock.h>
#include <common/Files.h>
#include <options/MapAddress.h>
#include <options/MapLink.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

enum MapOption { PropertyStarts = 0, PropertyEnds = 1, ResetPoints = 2 };

struct PointBoxes
{
    QLineEdit* name;
    QLineEdit* address;
    QLineEdit* city;
    QLineEdit* state;
    QLineEdit* postalCode;

    MapAddress value() const
    {
        return {name->text(), address->text(), city->text(), state->text(), postalCode->text()};
    }
    void fill(const MapAddress& point) const
    {
        name->setText(point.name);
        address->setText(point.address);
        city->setText(point.city);
        state->setText(point.state);
        postalCode->setText(point.postalCode);
    }
};

// Empties the other point's name, address and postal code where they repeat the property's.
void clearRepeats(const PointBoxes& other, const MapAddress& property)
{
    for (const auto& [box, value] : {std::pair{other.name, property.name}, std::pair{other.address, property.address},
                                     std::pair{other.postalCode, property.postalCode}}) {
        if (box->text() == value)
            box->clear();
    }
}

} // namespace

void frmSearch::optMapAddress_Click(int index)
{
    if (nobodyLoggedOn())
        return;
    cmdSaveAddress->hide();
    const PointBoxes start{txtName1, txtAddress1, txtCity1, txtState1, txtPostalCode1};
    const PointBoxes end{txtName2, txtAddress2, txtCity2, txtState2, txtPostalCode2};
    const MapAddress property = GetPropertyAddress();
    // Comparisons are exact: letter case and blanks count.
    switch (index) {
    case ResetPoints:
        for (const PointBoxes& point : {start, end})
            point.fill({QString(), QString(), property.city, property.state, QString()});
        txtName1->setFocus();
        break;
    case PropertyStarts:
        start.fill(property);
        clearRepeats(end, property);
        if (end.city->text() != property.city)
            end.city->clear();
        if (end.state->text() != property.state)
            end.state->clear();
        txtName2->setFocus();
        if (gAuthorized)
            cmdSaveAddress->show();
        break;
    case PropertyEnds:
        end.fill(property);
        clearRepeats(start, property);
        start.city->setText(property.city);
        start.state->setText(property.state);
        txtName1->setFocus();
        break;
    default:
        break;
    }
}

void frmSearch::cmdSaveAddress_Click()
{
    // Only administrators are offered the button, and only one still stored as such saves.
    const LogonAtClick logon = LoggedOnAtClick();
    if (!logon.writes() || !logon.administrator) {
        RefuseAtClick(kAdministrationRefusal);
        return;
    }
    const MapAddress start{txtName1->text(), txtAddress1->text(), txtCity1->text(), txtState1->text(),
                           txtPostalCode1->text()};
    for (const QString& text : {start.name, start.address, start.city, start.state, start.postalCode}) {
        if (text.trimmed().isEmpty()) {
            Prompt::msgBox(QStringLiteral("We require a full address for MapPoint to work properly."));
            return;
        }
    }
    if (UpdateMapName(start))
        Prompt::msgBox(QStringLiteral("Your address has been saved."), Prompt::Buttons::Ok, Prompt::Icon::Information,
                       QStringLiteral("Address Saved"));
}

void frmSearch::cmdMakeMap_Click()
{
    if (nobodyLoggedOn())
        return;
    const PointBoxes start{txtName1, txtAddress1, txtCity1, txtState1, txtPostalCode1};
    const PointBoxes end{txtName2, txtAddress2, txtCity2, txtState2, txtPostalCode2};
    ShellOpenDocument(BuildMapLink(GetValueFromKey(QStringLiteral("MapURL"), QString()), start.value(), end.value(),
                                   GetValueFromKey(QStringLiteral("PropertyID"), QString())));
    gLastActivity = Clock::now();
}

void frmSearch::imgHidden_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    // A sample destination for showing the map page: right button with Ctrl alone.
    if (button != Qt::RightButton || shift != Qt::ControlModifier)
        return;
    txtName2->setText(QStringLiteral("Harbor Grill"));
    txtAddress2->setText(QStringLiteral("100 Ocean Drive"));
    txtCity2->setText(QStringLiteral("Miami Beach"));
    txtState2->setText(QStringLiteral("FL"));
    txtPostalCode2->setText(QStringLiteral("33139"));
}

void frmSearch::openMapPaneFill()
{
    optMapAddress[ResetPoints]->setChecked(true);
    optMapAddress_Click(ResetPoints);
    const MapAddress property = GetPropertyAddress();
    for (QLineEdit* city : {txtCity1, txtCity2})
        city->setText(property.city);
    for (QLineEdit* state : {txtState1, txtState2})
        state->setText(property.state);
}
