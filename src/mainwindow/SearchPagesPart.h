#pragma once

#include <logbook/LogbookEntry.h>

#include <QMap>
#include <QStringList>
#include <QString>

#include <optional>
#include <utility>

class ClickLabel;
class frmSearch;
struct LogbookQuery;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The three search pages (Contacts, Events, Logbook): their controls, their criteria panels, the
// searches they run into their grids and the sort lists that re-sort them. The main window's
// handlers of these controls hand over to the part.
class SearchPagesPart
{
public:
    explicit SearchPagesPart(frmSearch& frame);

    QWidget* buildContactsTab();
    QWidget* buildEventsTab();
    QWidget* buildLogbookTab();
    void setUpSearchPages();
    // The Logbook tab as it is chosen: the Guest ID column, the profile types and the categories
    // read again, the search button the default.
    void prepareLogbookTab();

    // The search pages. A search of tab 0 (Contacts), 1 (Events) or 2 (Logbook), after the
    // size check of an unfiltered list; any other index does nothing.
    void RunSearch(int index);
    void SearchProfiles();
    // Empties the grid of the selected page to its heading row, its highlight off.
    void ResetSearchGrid();
    // The Logbook page's criteria as a query, with the selection line in mSelectionText; nothing
    // ("Oops") when an entry is missing: the user has been told and the focus moved there.
    std::optional<LogbookQuery> BuildSelectionString();
    // Lists the Logbook entries of the query into the current tab's grid from the table of the
    // Current/Archive switch, with the count line; the entry of lblLogBookID stays selected.
    void GetTheLogEntries(int sortCode, int timeFrame, const LogbookQuery& query);
    void pbSearch_Click(int index);
    void txtLogSearch_KeyPress(int& keyAscii);
    void txtLogSearch_Change();
    void cboCategory_Click();
    void cboCityNames_Click();
    void cboSearchProfileTypes_Click();
    void chkNoCancels_Click();
    void chkStartWith_Click();
    void chkNoResults_Click();
    void optSelectDate_Click(int index);
    void optStatus_Click(int index);
    void cboContactSort_Click();
    void cboEventSort_Click();
    void cboLogSort_Click();
    void cmdWhich_Click();
    // Whether the lists show live or archived entries; cmdWhich's caption is written from it.
    LogSource which() const { return m_which; }
    void setWhich(LogSource source);
    // Criteria panels.
    void optAccess_Click(int index);
    void cboSelect_Click(int index);
    void txtSelect_Change(int index);
    void chkArea_Click();
    void chkElement_Click();
    void chkByDate_Click();
    void imgClear_DblClick();
    void imgClearC_DblClick();
    void imgClearEvent_DblClick();
    void cmdAorD_Click();
    void cmdEorU_Click();
    void cmdCorP_Click();
    // Date ranges.
    void datepickEventsFrom_Change();
    void datepickEventsTo_Change();
    void datepickLogFrom_Change();
    void datepickLogTo_Change();
    void pbThrough_Click(int index);
    // Selects an option from code and runs its click handling once.
    void selectAccess(int index);
    void selectStatus(int index);
    void selectDateOption(int index);

    QMap<int, QLabel*> lblSelect;
    QMap<int, QLineEdit*> txtSelect;
    QMap<int, QComboBox*> cboSelect;
    QMap<int, QRadioButton*> optAccess;
    QMap<int, QRadioButton*> optStatus;
    QMap<int, QRadioButton*> optSelectDate;
    QMap<int, QGroupBox*> fraOneOfMany;
    QMap<int, QPushButton*> pbThrough;
    QMap<int, QRadioButton*> optPaper;
    // The guest events lists: 0 on-going, 1 running now, 2 future.
    QMap<int, QPushButton*> cmdPrintGL;
    // Contacts page.
    QCheckBox* chkStartWith = nullptr;
    QComboBox* cboCityNames = nullptr;
    ClickLabel* imgClearC = nullptr;
    QCheckBox* chkArea = nullptr;
    QComboBox* cboContactSort = nullptr;
    QPushButton* pbNewContact = nullptr;
    QPushButton* cmdImportC = nullptr;
    QPushButton* cmdContactCSV = nullptr;
    QPushButton* cmdPrintGLc = nullptr;
    // The number of contacts the last guest list printed.
    QLabel* lblCountGL = nullptr;
    // Events page.
    QLineEdit* txtEventSearch = nullptr;
    QDateEdit* datepickEventsFrom = nullptr;
    QDateEdit* datepickEventsTo = nullptr;
    QComboBox* cboEventType = nullptr;
    ClickLabel* imgClearEvent = nullptr;
    QComboBox* cboEventSort = nullptr;
    QPushButton* pbNewEvent = nullptr;
    QPushButton* pbImportEvents = nullptr;
    // Holds the events of one guest list while it prints; never shown.
    MSFlexGrid* grdEvents = nullptr;
    // Logbook page.
    QLineEdit* txtLogSearch = nullptr;
    QDateEdit* datepickLogFrom = nullptr;
    QDateEdit* datepickLogTo = nullptr;
    QPushButton* cmdItinerary = nullptr;
    QPushButton* cmdCorP = nullptr;
    QComboBox* cboCategory = nullptr;
    QComboBox* cboSearchProfileTypes = nullptr;
    ClickLabel* imgClear = nullptr;
    QCheckBox* chkElement = nullptr;
    QPushButton* cmdWhich = nullptr;
    QPushButton* cmdAorD = nullptr;
    QPushButton* cmdEorU = nullptr;
    QCheckBox* chkNoCancels = nullptr;
    QComboBox* cboLogSort = nullptr;
    QPushButton* pbNewLogEntry = nullptr;
    LogSource m_which = LogSource::Current;

    // The search state of the three pages (criterion, sort code and text of each page, the
    // Logbook status and time frame).
    qint16 mContactCriterion = 10;
    qint16 mEventCriterion = 24;
    qint16 mLogbookCriterion = 7;
    qint16 mContactSort = 10;
    QString mContactSortText = QStringLiteral("Rank and Name");
    qint16 mEventSort = 20;
    QString mEventSortText = QStringLiteral("Event Name");
    qint16 mLogbookSort = 2;
    QString mLogbookSortText = QStringLiteral("Reference Date, Name");
    // The Logbook page's status and time-frame options, by index: their captions, which the
    // selection line repeats.
    static inline const QStringList kStatusCaptions{QStringLiteral("Open"), QStringLiteral("Closed"),
                                                    QStringLiteral("All")};
    static inline const QStringList kDateOptionCaptions{QStringLiteral("Recent"), QStringLiteral("Last 7 Days"),
                                                        QStringLiteral("All Dates")};
    qint16 mStatusOption = 2;
    QString mStatusText = QStringLiteral("All");
    qint16 mDateOption = 2;
    QString mDateOptionText = QStringLiteral("All Dates");
    // The two toggled date options: Departure in place of Arrival Date, Update in place of Entry Date.
    bool mByDeparture = false;
    bool mByUpdateDate = false;
    // What the Logbook page's filter list holds, which its caption (lblCaption(4)) names.
    enum class CategoryFilter { Category, Element, ProfileType };
    CategoryFilter mCategoryFilter = CategoryFilter::Category;

private:
    // Search helpers.
    bool sizeCheckAllows(qint32 count, qint32 asked, qint32 refused, const QString& refusal, const QString& question);
    void searchContacts();
    void searchEvents();
    void searchLogbook();
    // The data-entry element the list is limited to (Element ticked, one chosen); empty for none.
    QString chosenElement() const;
    // Switches a date option between its two captions (caption, date prompt); 'second' says which
    // shows, and the prompt follows while the option's criterion is chosen.
    void toggleDateOption(QRadioButton* option, bool& second, int criterion, const std::pair<QString, QString>& first,
                          const std::pair<QString, QString>& secondCaptions);
    void showCategoryFilter(CategoryFilter filter);

    frmSearch& w;
};
