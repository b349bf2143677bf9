// The Administration pane "Create Your Own Map": two points, the property's address copied
// into either, and the directions page of the web map.
#include "SearchMapPart.h"

#include "SearchDesign.h"
#include "frmSearch.h"

#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <options/MapAddress.h>
#include <options/MapLink.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace DesignParts;

namespace {

// The values are the positions in optMapAddress and in the option texts of buildMapPane, so all
// three must keep the same order.
enum MapOption { PropertyStarts = 0, PropertyEnds = 1, ResetPoints = 2 };

// Groups the five boxes of one point so that both points can be handled by the same code. It only
// borrows the boxes, and can be filled only after buildMapPane has created them.
struct PointBoxes
{
    QLineEdit* name;
    QLineEdit* address;
    QLineEdit* city;
    QLineEdit* state;
    QLineEdit* postalCode;

    MapAddress value() const
    {
        // The texts are matched to MapAddress by position. All five are text, so a changed order
        // would still compile and put values in the wrong fields.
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
    // City and state are left out because the two callers treat them differently.
    for (const auto& [box, value] : {std::pair{other.name, property.name}, std::pair{other.address, property.address},
                                     std::pair{other.postalCode, property.postalCode}}) {
        if (box->text() == value)
            box->clear();
    }
}

} // namespace

// The boxes and buttons do not exist yet after construction; buildMapPane must run before any
// other method of the part that touches them.
SearchMapPart::SearchMapPart(frmSearch& frame) : w(frame) {}

// Creates the controls, stores them in the members the handlers read, and installs the layout on
// the pane, which thereby becomes their parent.
void SearchMapPart::buildMapPane(QWidget* pane)
{
    struct Point
    {
        // These are addresses of the member pointers, so the loop below can store each new box
        // straight into its member.
        QLineEdit** boxes[5];
        int index;
        const char* caption;
    };
    const Point points[] = {
        {{&txtName1, &txtAddress1, &txtCity1, &txtState1, &txtPostalCode1}, 1, "Starting Point:"},
        {{&txtName2, &txtAddress2, &txtCity2, &txtState2, &txtPostalCode2}, 2, "Ending Point:"},
    };
    // boxNames, columns, stretch and the box lists above share one column order; a change to one
    // needs the same change in the others.
    static const char* const boxNames[] = {"txtName", "txtAddress", "txtCity", "txtState", "txtPostalCode"};
    static const char* const columns[] = {"Name:", "Address:", "City:", "State:", "Postal Code:"};
    static const int stretch[] = {3, 4, 3, 1, 2};
    auto* grid = new QGridLayout;
    for (int column = 0; column < 5; ++column) {
        // Row 0 holds the headings and column 0 the point captions, hence the shift by one. For
        // example, point 2 with column 4 makes txtPostalCode2 in row 2, column 5.
        grid->addWidget(new QLabel(QLatin1String(columns[column])), 0, column + 1);
        grid->setColumnStretch(column + 1, stretch[column]);
    }
    for (const Point& point : points) {
        grid->addWidget(new QLabel(QLatin1String(point.caption)), point.index, 0);
        for (int column = 0; column < 5; ++column) {
            *point.boxes[column] = SearchDesign::textBox(QLatin1String(boxNames[column]) + QString::number(point.index));
            grid->addWidget(*point.boxes[column], point.index, column + 1);
        }
    }
    txtState1->setMinimumWidth(px(600));
    txtState2->setMinimumWidth(px(600));

    static const char* const options[] = {"Use Your Address as the Starting Point",
                                          "Use Your Address as the Ending Point",
                                          "Reset Both Points to Default Values"};
    auto* optionsLayout = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optMapAddress[i] = named(new QRadioButton(QLatin1String(options[i])), QStringLiteral("optMapAddress"), i);
        // The clicked signal comes from the user only, not from setChecked, so code that checks an
        // option has to call the handler itself, as openMapPaneFill does.
        connect(optMapAddress[i], &QRadioButton::clicked, this, [this, i] { optMapAddress_Click(i); });
        optionsLayout->addWidget(optMapAddress[i]);
    }
    auto* note = new QLabel(
        QStringLiteral("*  Select this option to enable you to Save your starting location (if authorized)."));
    note->setWordWrap(true);
    optionsLayout->addWidget(note);

    cmdMakeMap = button(QStringLiteral("cmdMakeMap"), QStringLiteral("Generate Map"));
    cmdSaveAddress = button(QStringLiteral("cmdSaveAddress"), QStringLiteral("Save Your Address"));
    // Stays hidden until an authorized user takes the property as the starting point.
    cmdSaveAddress->hide();
    connect(cmdMakeMap, &QPushButton::clicked, this, &SearchMapPart::cmdMakeMap_Click);
    connect(cmdSaveAddress, &QPushButton::clicked, this, &SearchMapPart::cmdSaveAddress_Click);
    imgHidden = named(new QLabel, QStringLiteral("imgHidden"));
    imgHidden->setFixedSize(px(480), px(480));
    // A plain QLabel has no signal for mouse buttons, so its releases are picked up in
    // eventFilter.
    imgHidden->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdMakeMap);
    buttons->addWidget(cmdSaveAddress);
    buttons->addStretch(1);
    buttons->addWidget(imgHidden);

    auto* layout = new QVBoxLayout(pane);
    layout->addWidget(SearchDesign::boldLabel(QStringLiteral("Create Your Own Map")));
    layout->addLayout(grid);
    layout->addSpacing(px(180));
    layout->addLayout(optionsLayout);
    layout->addSpacing(px(180));
    layout->addLayout(buttons);
    layout->addStretch(1);
}

// Watches for the release without consuming it: the event still goes on to the base class and the
// label.
bool SearchMapPart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgHidden && event->type() == QEvent::MouseButtonRelease) {
        // The cast is valid only because the event type has been tested just before.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        imgHidden_MouseUp(mouse->button(), mouse->modifiers());
    }
    return QObject::eventFilter(watched, event);
}

// Fills one or both points from the stored property address and moves the focus to the name the
// user is likely to type next. With nobody logged on, the boxes and the save button stay as they
// are.
void SearchMapPart::optMapAddress_Click(int index)
{
    if (w.admin().nobodyLoggedOn())
        return;
    // Hidden for each choice first, so that only the starting-point case can bring it back.
    cmdSaveAddress->hide();
    const PointBoxes start{txtName1, txtAddress1, txtCity1, txtState1, txtPostalCode1};
    const PointBoxes end{txtName2, txtAddress2, txtCity2, txtState2, txtPostalCode2};
    const MapAddress property = GetPropertyAddress();
    // Comparisons are exact: letter case and blanks count.
    switch (index) {
    case ResetPoints:
        // Both points keep only the property's city and state; name, address and postal code are
        // emptied.
        for (const PointBoxes& point : {start, end})
            point.fill({QString(), QString(), property.city, property.state, QString()});
        txtName1->setFocus();
        break;
    case PropertyStarts:
        start.fill(property);
        clearRepeats(end, property);
        // The ending city survives only if it equals the property's, and the state below follows
        // the same rule. With the property in Miami Beach, an ending city of "Miami" is cleared
        // and "Miami Beach" stays.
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
        // Here the other point's city and state are overwritten with the property's, whatever they
        // held.
        start.city->setText(property.city);
        start.state->setText(property.state);
        txtName1->setFocus();
        break;
    default:
        break;
    }
}

// Saves the starting point as the property's address, but only when all five boxes are filled. The
// rights are tested again at the click because the logon may have changed since the button was
// shown.
void SearchMapPart::cmdSaveAddress_Click()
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
        // Blanks alone count as empty. The trimming is for this test only; the text is passed on
        // as typed.
        if (text.trimmed().isEmpty()) {
            Prompt::msgBox(QStringLiteral("We require a full address for MapPoint to work properly."));
            return;
        }
    }
    // The confirmation appears only when UpdateMapName reports success.
    if (UpdateMapName(start))
        Prompt::msgBox(QStringLiteral("Your address has been saved."), Prompt::Buttons::Ok, Prompt::Icon::Information,
                       QStringLiteral("Address Saved"));
}

// Builds the link from the boxes as they stand at the click, so texts typed by hand and those
// filled in by the options are treated alike.
void SearchMapPart::cmdMakeMap_Click()
{
    if (w.admin().nobodyLoggedOn())
        return;
    const PointBoxes start{txtName1, txtAddress1, txtCity1, txtState1, txtPostalCode1};
    const PointBoxes end{txtName2, txtAddress2, txtCity2, txtState2, txtPostalCode2};
    ShellOpenDocument(BuildMapLink(GetValueFromKey(QStringLiteral("MapURL"), QString()), start.value(), end.value(),
                                   GetValueFromKey(QStringLiteral("PropertyID"), QString())));
    gLastActivity = Clock::now();
}

// Overwrites only the ending point; the starting point and the chosen option stay, and the map
// opens only when cmdMakeMap is pressed.
void SearchMapPart::imgHidden_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift)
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

// Puts the pane in its opening state. Checking the button does not emit clicked, so the reset
// handler is called explicitly.
void SearchMapPart::openMapPaneFill()
{
    optMapAddress[ResetPoints]->setChecked(true);
    optMapAddress_Click(ResetPoints);
    // The handler returns early with nobody logged on, so city and state are filled here for that
    // case too. After a full reset this writes the same values again.
    const MapAddress property = GetPropertyAddress();
    for (QLineEdit* city : {txtCity1, txtCity2})
        city->setText(property.city);
    for (QLineEdit* state : {txtState1, txtState2})
        state->setText(property.state);
}
