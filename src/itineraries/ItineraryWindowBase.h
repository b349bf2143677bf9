#pragma once

#include <itineraries/ItineraryQueries.h>
#include <printing/PrintRequest.h>

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <functional>

class ClickLabel;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

// What the two itinerary windows share: the guest's entry grid, the paper and print options,
// the language, the closing text, and printing and e-mailing the itinerary. The print
// windows read the window through the ask's form (ItineraryPrintForm).
class ItineraryWindowBase : public QDialog, public ItineraryPrintForm
{
    Q_OBJECT
public:
    // How a print window is shown: "frmPrintLH" or "frmPrintObj" on the print request; tests
    // replace it with a recording one.
    struct Hooks
    {
        std::function<void(const QString& window, const PrintAsk& ask)> showPrintWindow;
    };
    static Hooks& hooks();
    // One column of a grid layout: its header and width in twips (-1: the grid's own width).
    struct GridColumn
    {
        const char* header;
        int width;
    };

    ~ItineraryWindowBase() override;

    // Selects the language of gLanguageID in the list (none when the list has no such entry).
    void selectCurrentLanguage();
    void cboLanguage_Click();
    void optPaperType_Click(int index);
    void cmdPrintItinerary_Click();
    void cmdEmailItinerary_Click();
    void imgIcon_Click();
    void Form_KeyDown(int keyCode);
    int paperType() const { return m_paperType; }

    QString selectedGuestCaption() const override;
    QString profileIdCaption() const override;
    ItineraryFormValues itineraryValues() const override;

    std::array<QLabel*, 8> lblCaption{};
    QLabel* lblSelectedGuest = nullptr;
    QLabel* lblProfileID = nullptr;
    MSFlexGrid* grdGuestSearch = nullptr;
    QGroupBox* fraFrame = nullptr;
    std::array<QRadioButton*, 2> optPaperType{};
    QCheckBox* chkNoTime = nullptr;
    QCheckBox* chkUseLHLogo = nullptr;
    QCheckBox* chkUseHeadFoot = nullptr;
    QCheckBox* chkFontPlus = nullptr;
    QCheckBox* chkExta = nullptr;
    QComboBox* cboLanguage = nullptr;
    QTextEdit* txtValediction = nullptr;
    QPushButton* cmdPrintItinerary = nullptr;
    QPushButton* cmdEmailItinerary = nullptr;
    std::array<QPushButton*, 2> cmdClose{};
    ClickLabel* imgIcon = nullptr;

protected:
    // The language list of printed texts with id 4 listed as 'userLanguage': after Italian, or
    // last when 'userLanguageLast'.
    static QList<QPair<QString, int>> languageList(const QString& userLanguage, bool userLanguageLast);
    // 'languages' in list order with their ids; 'recipientWordIsEmpty' is the e-mail's
    // recipient rule of the window.
    ItineraryWindowBase(const QString& objectName, const QList<QPair<QString, int>>& languages,
                        bool recipientWordIsEmpty, QWidget* parent);

    // Lays the window out: the title row, the window's own controls ('top'), the grid with its
    // note and close button on the left, the options, language, closing text and the print and
    // e-mail buttons on the right.
    void buildLayout(QLayout* top);
    // Offers the logo box when the site's logo is not always printed and its file exists.
    void offerLogoChoice();
    // Letterhead, the option boxes and the default of the heading and footer box, as at load.
    void resetOptions();
    // Masks a card number in the closing text when screening is on.
    void screenClosingText();
    // One print of the itinerary under the title, on the chosen paper; the logo box applies to
    // this print only and is cleared after it.
    void printItinerary(const QString& title, bool noPreviewOnce = false);
    // Lays the grid out with one header row, no data rows, every column left-aligned.
    static void formatGrid(MSFlexGrid* grid, const QList<GridColumn>& columns);
    // Removes the data row under the mouse; the header row stays. False when nothing was removed.
    static bool removeRowUnderMouse(MSFlexGrid* grid);
    // Lays the guest's entries into the grid with their status colours (the grid's own columns).
    void fillEntries(const QList<ItineraryEntryRow>& rows, ItineraryGrid grid);
    void setDefaultButton(QPushButton* button);
    // A print that failed; the single-guest window goes on silently.
    virtual void reportPrintFailure(const QString& description);
    // Keeps the chosen guest's profile id as its row lists it ("0" before a choice) and writes
    // the hidden label.
    void showProfileId(const QString& profileId);
    const QString& chosenProfileId() const { return m_profileId; }

private:
    int m_paperType = 0;
    QString m_profileId = QStringLiteral("0");
    bool m_printBusy = false;
    bool m_recipientWordIsEmpty = false;
};

// The grid's data rows (row 1 on) as cell texts.
QList<QStringList> GridDataRows(const MSFlexGrid* grid);
