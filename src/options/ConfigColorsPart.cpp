// "Color Choices": the status colours with their samples and the alternating grid colours.
#include "ConfigColorsPart.h"

#include "ColorPicker.h"
#include "frmConfigOpt.h"

#include <common/DesignParts.h>
#include <common/GridColors.h>
#include <common/MSFlexGrid.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using DesignParts::named;

namespace {

// The picture of the buttons that swap a row's font and back colour: two opposed arrows.
QIcon designSwapIcon()
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1f, 0x4e, 0x9a), 2));
    painter.drawLine(4, 8, 19, 8);
    painter.drawLine(5, 16, 20, 16);
    // The heads are filled without a pen, since the 2 pixel outline would make them larger than
    // their corner points say.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x4e, 0x9a));
    painter.drawPolygon(QPolygon({QPoint(21, 8), QPoint(15, 3), QPoint(15, 13)}));
    painter.drawPolygon(QPolygon({QPoint(3, 16), QPoint(9, 11), QPoint(9, 21)}));
    return QIcon(picture);
}

} // namespace

// The window is kept as a reference and has to outlive this part.
ConfigColorsPart::ConfigColorsPart(frmConfigOpt& window) : w(window) {}

ConfigColorsPart::~ConfigColorsPart() = default;

// Creates the controls of both groups and connects them, but shows no stored colours yet.
// loadColors does that and needs the pickers and samples made here, so it has to come later.
void ConfigColorsPart::build(QWidget* panel)
{
    auto* fraStatus = named(new QGroupBox(QStringLiteral("Show Logbook Entries in Selected Color:"), panel),
                            QStringLiteral("fraStatus"));
    auto* grid = new QGridLayout(fraStatus);
    grid->setHorizontalSpacing(12);
    grid->addWidget(DesignParts::label(QStringLiteral("Font Color"), fraStatus), 0, 1, Qt::AlignCenter);
    grid->addWidget(DesignParts::label(QStringLiteral("Back Color"), fraStatus), 0, 2, Qt::AlignCenter);
    txtOnHold = named(new QLineEdit(fraStatus), QStringLiteral("txtOnHold"));
    txtOnHold->setFixedWidth(120);
    txtOnHold->setMaxLength(250);
    struct Row
    {
        // A row holds the addresses of the members to fill, so that one loop can both create the
        // controls and store them. The swap number follows the order of statusRows and not the
        // order on screen: "Complete:" stands first but has button 4.
        const char* picker;
        std::array<ColorPicker*, 2>* pickers;
        QLineEdit** sample;
        int swap;
        const char* caption; // nullptr: the on-hold name box
    };
    const Row rows[] = {
        {"cpComplete", &cpComplete, &txtSampleComplete, 4, "Complete:"},
        {"cpIncomplete", &cpIncomplete, &txtSampleIncomplete, 0, "Incomplete:"},
        {"cpPending", &cpPending, &txtSamplePending, 2, "Pending:"},
        {"cpCancelled", &cpCancelled, &txtSampleCancelled, 3, "Cancelled:"},
        {"cpOnHold", &cpOnHold, &txtSampleOnHold, 1, nullptr},
        {"cpAllOthers", &cpAllOthers, &txtSampleAllOthers, 5, "Show All Other Color Coded Entries in Selected Color:"},
    };
    // In the same order as the rows above, since the loop picks both with one index; reorder them
    // together.
    const std::array<void (ConfigColorsPart::*)(int), 6> clicks = {
        &ConfigColorsPart::cpComplete_Click, &ConfigColorsPart::cpIncomplete_Click,
        &ConfigColorsPart::cpPending_Click,  &ConfigColorsPart::cpCancelled_Click,
        &ConfigColorsPart::cpOnHold_Click,   &ConfigColorsPart::cpAllOthers_Click};
    const QIcon swap = designSwapIcon();
    for (int row = 0; row < 6; ++row) {
        const Row& design = rows[row];
        // The sample box takes its name from the picker's, without the leading "cp": cpPending
        // gives txtSamplePending. FindSampleTextbox rebuilds that name, so the two must keep the
        // same pattern.
        const QString pickerName = QString::fromLatin1(design.picker);
        for (int index = 0; index < 2; ++index) {
            auto* picker = named(new ColorPicker(fraStatus), pickerName, index);
            picker->setToolTip(index == 0 ? QStringLiteral("Font Color") : QStringLiteral("Back Color"));
            (*design.pickers)[index] = picker;
            // The handler is copied for the connection because the lambda runs long after this
            // loop has ended.
            const auto click = clicks[row];
            connect(picker, &ColorPicker::picked, this, [this, click, index] { (this->*click)(index); });
            grid->addWidget(picker, row + 1, 1 + index, Qt::AlignCenter);
        }
        // The button is created without a parent here; adding it to the layout makes it a child of
        // the group box.
        pbSwitch[design.swap] = DesignParts::button(QStringLiteral("pbSwitch"), QString(), design.swap);
        grid->addWidget(pbSwitch[design.swap], row + 1, 3);
        *design.sample = named(new QLineEdit(QStringLiteral(" Sample Text"), fraStatus),
                               QStringLiteral("txtSample") + pickerName.mid(2));
        (*design.sample)->setReadOnly(true);
        (*design.sample)->setFocusPolicy(Qt::NoFocus);
        (*design.sample)->setFixedWidth(160);
        grid->addWidget(*design.sample, row + 1, 4);
        if (design.caption)
            grid->addWidget(DesignParts::label(QString::fromLatin1(design.caption), fraStatus), row + 1, 0);
        else
            grid->addWidget(txtOnHold, row + 1, 0, Qt::AlignLeft);
    }
    grid->setColumnStretch(5, 1);

    auto* fraAlternate =
        named(new QGroupBox(QStringLiteral("Alternating Color for All Other Grid Search Results"), panel),
              QStringLiteral("fraAlternate"));
    auto* alternate = new QGridLayout(fraAlternate);
    alternate->setHorizontalSpacing(12);
    chkUseAlt = named(new QCheckBox(QStringLiteral("Use the Alternating Grid colors shown below"), fraAlternate),
                      QStringLiteral("chkUseAlt"));
    // Connected to clicked, which setChecked does not emit, so loadColors can set the box without
    // the handler running by itself.
    connect(chkUseAlt, &QCheckBox::clicked, this, &ConfigColorsPart::chkUseAlt_Click);
    alternate->addWidget(chkUseAlt, 0, 0, 1, 5);
    for (int index = 0; index < 2; ++index) {
        cpAltGrid[index] = named(new ColorPicker(fraAlternate), QStringLiteral("cpAltGrid"), index);
        const QString caption = index == 0 ? QStringLiteral("Back Color 1") : QStringLiteral("Back Color 2");
        cpAltGrid[index]->setToolTip(caption);
        connect(cpAltGrid[index], &ColorPicker::picked, this, [this, index] { cpAltGrid_Click(index); });
        alternate->addWidget(DesignParts::label(caption, fraAlternate), 1, index * 2, Qt::AlignRight);
        alternate->addWidget(cpAltGrid[index], 1, index * 2 + 1);
    }
    // Button 6 belongs to the alternating pair and has no entry in statusRows. It has to exist
    // before the loop below, which sets up all seven buttons.
    pbSwitch[6] = DesignParts::button(QStringLiteral("pbSwitch"), QString(), 6);
    alternate->addWidget(pbSwitch[6], 1, 4);
    alternate->addWidget(
        DesignParts::label(QStringLiteral("If you select to use the Alternating Grid color then the "
                                          "Quorvel will ignore the Back Colors you have selected above."),
                           fraAlternate, true),
        2, 0, 1, 6);
    alternate->setColumnStretch(5, 1);

    for (int index = 0; index < 7; ++index) {
        pbSwitch[index]->setToolTip(QStringLiteral("Switch Font Color with Back Color"));
        pbSwitch[index]->setIcon(swap);
        pbSwitch[index]->setIconSize(QSize(24, 24));
        pbSwitch[index]->setFixedSize(34, 30);
        pbSwitch[index]->setAutoDefault(false);
        connect(pbSwitch[index], &QPushButton::clicked, this, [this, index] { pbSwitch_Click(index); });
    }

    auto* page = new QVBoxLayout(panel);
    page->setContentsMargins(14, 14, 14, 14);
    page->addWidget(fraStatus);
    page->addSpacing(10);
    page->addWidget(fraAlternate);
    page->addStretch(1);
}

// One status row of the tab: its picker pair and the two colour globals it changes.
struct ConfigColorsPart::StatusRow
{
    // The row holds pointers and not values, so a copy of it still reads and writes the part's own
    // pickers and the global colours themselves.
    std::array<ColorPicker*, 2>* pickers;
    qint32* fore;
    qint32* back;
};

// In the order of the swap buttons pbSwitch(0) to pbSwitch(5).
std::array<ConfigColorsPart::StatusRow, 6> ConfigColorsPart::statusRows()
{
    // The position is the number used everywhere else: pbSwitch_Click takes its button index as
    // the position, and the picker handlers pass 0 for Incomplete up to 5 for all others. Moving a
    // line here means changing those as well.
    return {{{&cpIncomplete, &gIncompleteForeColor, &gIncompleteBackColor},
             {&cpOnHold, &gOnHoldForeColor, &gOnHoldBackColor},
             {&cpPending, &gPendingForeColor, &gPendingBackColor},
             {&cpCancelled, &gCancelledForeColor, &gCancelledBackColor},
             {&cpComplete, &gCompleteForeColor, &gCompleteBackColor},
             {&cpAllOthers, &gAllOthersForeColor, &gAllOthersBackColor}}};
}

// Copies the global colours into the controls. Setting a picker emits nothing, so no picker
// handler runs and nothing is written back.
void ConfigColorsPart::loadColors()
{
    for (const StatusRow& row : statusRows()) {
        (*row.pickers)[0]->setColor(*row.fore);
        (*row.pickers)[1]->setColor(*row.back);
        // Either picker of the pair would do here, since both lead to the same sample box.
        SetSampleTextColors((*row.pickers)[1], *row.fore, *row.back);
    }
    cpAltGrid[0]->setColor(gGridAltColor1);
    cpAltGrid[1]->setColor(gGridAltColor2);
    chkUseAlt->setChecked(gUseGridAltColor);
    // Called directly because setChecked does not emit clicked; loading the colours therefore also
    // ends in makeSaveDefault.
    chkUseAlt_Click();
}

// Looks through the line edits of the whole window and not just this tab, so a sample's name must
// not be used by another box. "cpOnHold" loses its first two letters and is searched as
// "txtSampleOnHold"; null comes back when there is none.
QLineEdit* ConfigColorsPart::FindSampleTextbox(const QString& controlName) const
{
    const QString wanted = QStringLiteral("txtSample") + controlName.mid(2);
    const QList<QLineEdit*> boxes = w.findChildren<QLineEdit*>();
    for (QLineEdit* box : boxes) {
        if (box->objectName() == wanted)
            return box;
    }
    return nullptr;
}

void ConfigColorsPart::SetSampleTextColors(ColorPicker* picker, qint32 foreColor, qint32 backColor)
{
    // A picker of a pair is named "cpPending_1": the sample belongs to the pair.
    QLineEdit* sample = FindSampleTextbox(picker->objectName().section(QLatin1Char('_'), 0, 0));
    if (!sample)
        return;
    // Works on a copy of the sample's palette so that its other colours stay. Base is the
    // background of a line edit, Text its lettering.
    QPalette colors = sample->palette();
    colors.setColor(QPalette::Text, MSFlexGrid::toQColor(foreColor));
    colors.setColor(QPalette::Base, MSFlexGrid::toQColor(backColor));
    sample->setPalette(colors);
}

// Shared by the six status pairs. The row is a position in statusRows and must be 0 to 5, as it is
// not checked here; index 0 is the font colour, any other the back colour. The new colour goes
// into its global at once.
void ConfigColorsPart::statusPicker_Click(int row, int index)
{
    const StatusRow status = statusRows()[static_cast<size_t>(row)];
    ColorPicker* picker = (*status.pickers)[index == 0 ? 0 : 1];
    *(index == 0 ? status.fore : status.back) = picker->Color();
    // Runs after the global has been written, because the sample is painted from both globals and
    // would otherwise show the old colour.
    SetSampleTextColors(picker, *status.fore, *status.back);
    w.makeSaveDefault();
}

void ConfigColorsPart::cpIncomplete_Click(int index)
{
    statusPicker_Click(0, index);
}

void ConfigColorsPart::cpOnHold_Click(int index)
{
    statusPicker_Click(1, index);
}

void ConfigColorsPart::cpPending_Click(int index)
{
    statusPicker_Click(2, index);
}

void ConfigColorsPart::cpCancelled_Click(int index)
{
    statusPicker_Click(3, index);
}

void ConfigColorsPart::cpComplete_Click(int index)
{
    statusPicker_Click(4, index);
}

void ConfigColorsPart::cpAllOthers_Click(int index)
{
    statusPicker_Click(5, index);
}

// Stores the picked colour in its global straight away. There is no sample box to repaint for this
// pair.
void ConfigColorsPart::cpAltGrid_Click(int index)
{
    (index == 0 ? gGridAltColor1 : gGridAltColor2) = cpAltGrid[index == 0 ? 0 : 1]->Color();
    w.makeSaveDefault();
}

// Swaps the globals first and then shows them, so controls and globals agree afterwards: font 255
// on back 0 becomes font 0 on back 255. An index outside 0 to 6 changes no colour.
void ConfigColorsPart::pbSwitch_Click(int index)
{
    if (index >= 0 && index < 6) {
        const StatusRow row = statusRows()[static_cast<size_t>(index)];
        std::swap(*row.fore, *row.back);
        (*row.pickers)[0]->setColor(*row.fore);
        (*row.pickers)[1]->setColor(*row.back);
        SetSampleTextColors((*row.pickers)[1], *row.fore, *row.back);
    } else if (index == 6) {
        // The alternating pair is two back colours, so the swap exchanges which rows of a banded
        // list get which colour.
        std::swap(gGridAltColor1, gGridAltColor2);
        cpAltGrid[0]->setColor(gGridAltColor1);
        cpAltGrid[1]->setColor(gGridAltColor2);
    }
    w.makeSaveDefault();
}

// Leaves gUseGridAltColor as it is, unlike the colour handlers, which write their globals at once.
void ConfigColorsPart::chkUseAlt_Click()
{
    w.makeSaveDefault();
}
