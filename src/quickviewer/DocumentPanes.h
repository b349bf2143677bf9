#pragma once

#include "DocumentStore.h"

#include <QObject>
#include <QStringList>
#include <QString>

#include <array>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeView;
class frmQuickViewer;

// The memos pane of the quick viewer (frame 7): every document with the date the user confirmed
// it; double-clicking one opens it and, until confirmed, asks whether it was read. The window
// cannot close while that question is open.
class MemoPane : public QObject
{
    Q_OBJECT
public:
    static MemoPane* of(frmQuickViewer& window);

    std::array<QRadioButton*, 3> optSort{};
    std::array<QLabel*, 3> lblConfirmation{};
    std::array<QPushButton*, 2> cmdConfirm{};

    void GetDocumentsMe();
    void grdMemos_DblClick();
    void cmdConfirm_Click(int index);
    void optSort_Click(int index);
    // False (after telling the user) while the read question is open.
    bool Form_QueryUnload();
    bool asking() const;
    // The document the open question is about; 0 when none.
    qint32 askedDocument() const { return mAsked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MemoPane(frmQuickViewer& window);
    frmQuickViewer& w;
    qint32 mAsked = 0;
};

// The document links pane (frame 6): a file picked from the drive, folder and file lists (opened on
// the shared data folder) is
// stored as a link with its description and dates; links are listed, deleted, and for a chosen
// link the pane shows who of the staff confirmed it and when.
class DocumentLinksPane : public QObject
{
    Q_OBJECT
public:
    static DocumentLinksPane* of(frmQuickViewer& window);

    QComboBox* drvSelecter = nullptr;
    QTreeView* dirSelector = nullptr;
    QListWidget* lstFiles = nullptr;
    QPushButton* cmdPreview = nullptr;
    QLineEdit* txtDescription = nullptr;

    void GetDocumentsAll();
    void GetDocumentsRead(qint32 documentId);
    void drvSelecter_Change();
    // Lists the files of a folder (sorted by path); a folder that cannot be read is reported.
    void dirSelector_Change(const QString& folder);
    void cmdPreview_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void grdDocuments_DblClick();
    // The link's description and dates as last shown or stored.
    void keepShownLink();
    // Asks before a link described and not yet saved is dropped; Yes saves it. False keeps it.
    bool mayLeaveLink();

private:
    explicit DocumentLinksPane(frmQuickViewer& window);
    void startAtSharedFolder();
    QStringList linkValues() const;
    frmQuickViewer& w;
    QFileSystemModel* mFolders = nullptr;
    QStringList mShownLink;
};

// Opens a stored document for the desk: false, after telling the user, when it cannot be found
// or lies outside the network folder it names.
bool OpenDocumentFile(const QString& fileName);
