#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class ClickLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// "  Maintain Itinerary Header and Footer Text": per language the additional itinerary header,
// the itinerary footer and the confirmation footer texts; whether itineraries use them by
// default; the alignments; and a custom itinerary header of three columns.
class frmItinText : public QDialog
{
    Q_OBJECT
public:
    explicit frmItinText(QWidget* parent = nullptr);

    void Form_Load();
    void cboLanguage_Click();
    void cboItinHead_Click(int column);
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void imgLogo_Click();
    void txtHeader_Change();
    void txtFooter_Change();
    void txtConfFoot_Change();

    // Shows the value control that fits the column's content entry and sets its captions.
    void AdjustItineraryHeaderOptions(int column);
    // Selects the first entry whose text equals 'text' exactly; otherwise leaves the list alone.
    static void SelectProfileIndicatorByText(QComboBox* list, const QString& text);

    QGroupBox* grpOther = nullptr;
    QGroupBox* grpItinHeadtext = nullptr;
    QGroupBox* grpItinCap = nullptr;
    QComboBox* cboLanguage = nullptr;
    QComboBox* cboHeadAlign = nullptr;
    QComboBox* cboItinAlign = nullptr;
    QComboBox* cboFootAlign = nullptr;
    QTextEdit* txtHeader = nullptr;
    QTextEdit* txtFooter = nullptr;
    QTextEdit* txtConfFoot = nullptr;
    QLabel* lblCounterHead = nullptr;
    QLabel* lblCounterFoot = nullptr;
    QLabel* lblConfFoot = nullptr;
    QPushButton* cmdDelete = nullptr;
    QCheckBox* chkUseCustomItin = nullptr;
    std::array<QComboBox*, 3> cboItinHead{};
    std::array<QLabel*, 3> lblItinCaption{};
    std::array<QLineEdit*, 3> txtLeftItin{};
    std::array<QComboBox*, 3> cboIndicator{};
    std::array<QComboBox*, 3> cboDateFormat{};
    std::array<QLabel*, 3> lblItinTextVal{};
    QCheckBox* chkUseHeadFoot = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    ClickLabel* imgLogo = nullptr;

    // Texts or options changed since they were shown or saved.
    bool hasUnsavedChanges() const { return shownTexts() != m_savedTexts || shownOptions() != m_savedOptions; }

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

private:
    void showTexts(int languageId);
    int selectedLanguage() const;
    // The language's three texts, and the rest of what Save stores.
    QStringList shownTexts() const;
    QStringList shownOptions() const;

    QStringList m_savedTexts;
    QStringList m_savedOptions;
    bool m_closing = false;
};
