#pragma once

#include <QObject>
#include <QString>

#include <array>

class ColorPicker;
class frmConfigOpt;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The "Color Choices" page of the configuration window: the font and back colours of the logbook
// statuses with their samples, the alternating grid colours and the on-hold name. The pickers
// change the colour globals at once; the window's Save stores them. The window's handlers of
// these controls hand over to the part.
class ConfigColorsPart : public QObject
{
public:
    explicit ConfigColorsPart(frmConfigOpt& window);
    ~ConfigColorsPart() override;

    // The page's controls on its panel.
    void build(QWidget* panel);
    // The pickers, samples and alternating colours as the colour globals hold them.
    void loadColors();

    QLineEdit* FindSampleTextbox(const QString& controlName) const;
    void cpComplete_Click(int index);
    void cpIncomplete_Click(int index);
    void cpPending_Click(int index);
    void cpCancelled_Click(int index);
    void cpOnHold_Click(int index);
    void cpAllOthers_Click(int index);
    void cpAltGrid_Click(int index);
    void pbSwitch_Click(int index);
    void chkUseAlt_Click();

    // Element 0 the font colour, 1 the back colour (cpAltGrid: the two alternating row colours).
    std::array<ColorPicker*, 2> cpComplete{};
    std::array<ColorPicker*, 2> cpIncomplete{};
    std::array<ColorPicker*, 2> cpPending{};
    std::array<ColorPicker*, 2> cpCancelled{};
    std::array<ColorPicker*, 2> cpOnHold{};
    std::array<ColorPicker*, 2> cpAllOthers{};
    std::array<ColorPicker*, 2> cpAltGrid{};
    QLineEdit* txtSampleComplete = nullptr;
    QLineEdit* txtSampleIncomplete = nullptr;
    QLineEdit* txtSamplePending = nullptr;
    QLineEdit* txtSampleCancelled = nullptr;
    QLineEdit* txtSampleOnHold = nullptr;
    QLineEdit* txtSampleAllOthers = nullptr;
    // 0 Incomplete, 1 On hold, 2 Pending, 3 Cancelled, 4 Complete, 5 All others, 6 alternating rows.
    std::array<QPushButton*, 7> pbSwitch{};
    QCheckBox* chkUseAlt = nullptr;
    QLineEdit* txtOnHold = nullptr;

private:
    struct StatusRow;
    std::array<StatusRow, 6> statusRows();
    void SetSampleTextColors(ColorPicker* picker, qint32 foreColor, qint32 backColor);
    void statusPicker_Click(int row, int index);

    frmConfigOpt& w;
};
