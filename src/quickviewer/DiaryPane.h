#pragma once

#include "DiaryStore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class ClickLabel;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class frmQuickViewer;

// The daily diary pane of the quick viewer (frame 11): the day's notes, or the day's group
// meetings, and the editor that adds a note for one date or repeated over a range.
class DiaryPane : public QObject
{
    Q_OBJECT
public:
    static DiaryPane* of(frmQuickViewer& window);

    QPushButton* cmdDiaryShow = nullptr;
    std::array<ClickLabel*, 4> imgMove{}; // 2 and 3
    QPlainTextEdit* txtDailyNotes = nullptr;
    QLabel* lblCounterDN = nullptr;
    QCheckBox* chkColorCode = nullptr;
    QLabel* lblDailyNotes = nullptr;
    QLabel* lblNoteWho = nullptr;
    std::array<QRadioButton*, 4> optRecurDD{};
    std::array<QFrame*, 3> fraFramerDD{}; // 1 and 2; 0 is the window's editor frame
    QLineEdit* txtDoM = nullptr;
    QLabel* lblEvery = nullptr;
    QLabel* lblDoWD = nullptr;

    // Opening the pane: today's notes of every group.
    void Open();
    void ShowDiaryDay();
    void GetNotes();
    void GetGroupDiary();
    void AdjustDiaryRowHeight(int row, int col);
    void cmdSave_Click();
    void cmdDelete_Click();
    void imgMove_DblClick(int index);
    void cmdDiaryShow_Click();
    void grdDaily_DblClick();
    void optRecurDD_Click(int index);
    void cmdOtherGroup_Click();
    void cboDiaryGroup_Click();
    void txtDailyNotes_Change();
    void txtSelect8_Change();

    // Whether the pane shows the day's group meetings rather than its notes; cmdDiaryShow's
    // caption is written from it.
    bool showingGroupEvents() const { return m_groupEvents; }
    // A note typed, or a chosen one changed, and not yet saved.
    bool noteTyped() const;
    // Asks before the note typed is dropped; Yes saves it. False keeps the pane as it is.
    bool mayLeaveNote();

private:
    explicit DiaryPane(frmQuickViewer& window);
    void build();
    void resetEditor();
    void keepShownNote();

    frmQuickViewer& w;
    // The notes listed, row 1 first: their authors' staff ids and colour flags.
    QList<DayNoteRow> mNotes;
    qint64 mAuthorId = 0;
    qint32 mNoteVersion = 0; // of the note in the editor, for its save
    QStringList mShownNote;
    bool m_groupEvents = false;
    // The note in the editor, 0 for a new one; lblDailyNotes shows it.
    qint32 m_noteId = 0;
    // Who wrote the note in the editor, as the list names him; lblNoteWho shows it.
    QString m_noteWho;
    void setNoteId(qint32 noteId);
    // Shows the notes or the group meetings, the switch's caption naming the view shown.
    void setGroupEvents(bool groupEvents);
};

// Plugs the diary, memo, document-link and category panes into the quick viewer's hooks.
void InstallNotePanes();
