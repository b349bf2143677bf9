#pragma once

#include <QObject>
#include <QString>

#include <optional>

class frmLogbook;
struct LogbookEntry;
struct LogbookGridRow;

// Saving from the entry window: the status boxes and the values the save stores from them, the
// checks and note stamp of a save, the save commands, the panel save with its card screening, the
// rows written back to the opener's list, the delete and the notes on an archived entry. The
// window's handlers of these commands hand over to the part.
class LogbookSavePart : public QObject
{
public:
    explicit LogbookSavePart(frmLogbook& frame);
    ~LogbookSavePart() override;

    void SaveLogbookEntry(bool& saved);
    void cmdSave_Click(int index);
    void cmdSaveAndExit_Click();
    void cmdSaveAText_Click();
    void AddArchiveNote(bool& saved);
    void cmdDelete_Click();

    // The four status boxes (each reads its box's new value).
    void chkCancelled_Click();
    void chkComplete_Click();
    void chkOnHold_Click();
    void chkPending_Click();
    // Each box shows the remembered value the save stores.
    void setStatusBoxes();

    // The note box's text with its line breaks as CR LF, as the running text keeps them.
    QString noteText() const;
    // Puts the panel lines (kept exactly) and the rest of the note into the note box.
    void setNoteBox(const QString& head, const QString& rest);

    // The card number found by the panel save, held for the next save to encrypt.
    QString m_heldCardNumber;
    // The LogID and card cipher of the entry last saved with "Save and Repeat".
    QString m_lastEntryCipher;
    bool mSaveFinished = false;
    // Set while code ticks or clears the cancelled box, so that its handler leaves it alone.
    bool CancelBusy = false;

private:
    LogbookEntry entryFromForm() const;
    // Another desk saved the entry since it was shown: offers to show it as now stored.
    void offerStoredEntry();
    void webTakeover();
    bool openedFromOwnList() const;
    std::optional<qint32> statusColour() const;
    LogbookGridRow listRow(qint32 logId) const;
    void writeBackToList(bool isNew, qint32 logId);
    bool statusMessageRefusal(const QString& middle);
    void saveFrontPage(int index);
    void prepareRepeat();
    void savePanel();
    void statusTicked(int flag, bool ticked);
    void afterStatusClick();

    frmLogbook& w;
    // The panel lines the panel save last put at the head of the note box.
    QString m_noteHead;
    bool SaveBusy = false;
};
