#pragma once

#include <profiles/ProfilePaneStore.h>
#include <startup/cards/CardRevealCaller.h>

#include <QObject>
#include <QString>

#include <array>

class ClickLabel;
class frmLogbook;
class MSFlexGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The entry window's guest pane (picFrame 1): the lookup of the guest's profiles, the summary,
// stored cards and indicators of the profile shown, the link of a chosen profile to the entry and
// the reveals of the shown profile's cards. The window's handlers of these controls hand over to
// the part.
class LogbookProfilePart : public QObject, public ProfileCardCaller, public GuestProfilePane
{
public:
    explicit LogbookProfilePart(frmLogbook& frame);
    ~LogbookProfilePart() override;

    // The pane's controls; the hidden boxes the card viewer and the drags use are the page's.
    QWidget* buildPane();
    // The three grids' heading rows, columns and widths.
    void SetLogbookGridHeadings();

    // Opening the pane searches the profiles by the Guest ID or the last name.
    void picShowProfile_Click();
    // Previews the match under the mouse (grdSelect's MouseRow) without linking it.
    void grdSelect_DblClick();
    // Links the chosen match and copies its names, guest id, unit and dates into the entry.
    void cmdSelect_Click();
    // The profile window on the pane's profile (0 = a new one).
    void cmdEdit_Click();
    // A press on an indicator row (the grid's MouseRow) drags its selection.
    void grdProfiler_MouseDown();
    // A press on a card row drags the card as one line, as the grid shows it.
    void grdCreditCards_MouseDown();
    // The shown profile's card reveal.
    void lblDecrypt_Click();

    // The card viewer's view of the shown profile's cards.
    qint32 cardProfileId() const override;
    QList<StoredCard> storedCards() const override;
    void showCard(int index, const QString& number, const QString& expiry) override;
    QString viewReason() const override;
    void setViewPassword(const QString& password) override;
    void setProfileCCID(const QString& cardId) override;

    // The pane as the guest lookup and the profile summary write it.
    QString LinkedProfileID() const override;
    void ClearMatches() override;
    int AddMatch(const QStringList& cells) override;
    void SelectMatch(int row) override;
    void LinkedProfileListed(const QString& profileId, const QString& groupId) override;
    void SetPicProfileID(const QString& profileId) override;
    void SetSummaryText(SummaryField field, const QString& text) override;
    bool UnitShown() const override;

    MSFlexGrid* grdSelect = nullptr;
    MSFlexGrid* grdProfiler = nullptr;
    MSFlexGrid* grdCreditCards = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QLabel* lblUnitCap = nullptr;
    QLabel* lblUnit = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdDESelect = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblAddress = nullptr;
    QLabel* lblTelephone = nullptr;
    QLabel* lblCellPhone = nullptr;
    QLabel* lblBPhone = nullptr;
    QLabel* lblFacsimile = nullptr;
    QLabel* lblEmailAddress = nullptr;
    QLabel* lblEMailAddressB = nullptr;
    ClickLabel* lblDecrypt = nullptr;
    // Covers the card list at sites that keep no cards.
    QLabel* picHideCC = nullptr;
    // The hidden box the indicator and card drags carry.
    QLineEdit* txtDragDrop = nullptr;
    // 0 the reason of the profile card views made here, 1 the password typed in the viewer.
    std::array<QLineEdit*, 2> txtActualCCN{};
    QLabel* lblProfileCCID = nullptr;

protected:
    // A press on a summary value drags its text into the entry.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The summary, cards and indicators of one profile in the pane.
    void showPaneProfile(qint32 profileId);
    void clearPaneSummary();
    // The summary's values, in the order of the pane.
    std::array<QLabel*, 9> summaryValues() const;

    frmLogbook& w;
};
