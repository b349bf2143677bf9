#pragma once

#include "ContactDocOwner.h"

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <functional>

class ClickLabel;
class MSFlexGrid;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeView;
class QWidget;

// "Maintain ~~~ Document Links": lists, adds, changes, previews and deletes the document links
// of one owner, handed over by the window that opens it. The files themselves are never touched.
class frmContactDoc : public QDialog
{
    Q_OBJECT
public:
    explicit frmContactDoc(const ContactDocOwner& owner, QWidget* parent = nullptr);
    ~frmContactDoc() override;

    QMap<int, QLabel*> lblCaption; // 28 the title
    ClickLabel* imgLogo = nullptr;
    QLabel* lblContactName = nullptr;
    MSFlexGrid* grdDocument = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLabel* lblDocumentID = nullptr; // hidden: shows documentId()
    QGroupBox* fraFrame = nullptr;   // "Quick Descriptions"
    QMap<int, QRadioButton*> optDescribe;
    QComboBox* drvSelecter = nullptr;
    QTreeView* dirSelector = nullptr;
    QListWidget* lstFiles = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdExit = nullptr;

    void Form_Load();
    void FormatGrid();
    void drvSelecter_Change();
    void dirSelector_Change();
    void lstFiles_Click();
    void optDescribe_Click(int index);
    void txtFileName_Change();
    void grdDocument_DblClick();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdPreview_Click();
    void cmdExit_Click();
    void imgLogo_Click();

    // The folder the folder list shows; setting it lists the folder's files as choosing it does.
    QString dirPath() const { return m_dirPath; }
    void setDirPath(const QString& path);

    // The rights test of the button that opened the window, made again when a link is saved or
    // deleted (of whoever is logged on then): false after it has shown its refusal. Unset, the
    // window asks no right.
    void setRightAtClick(std::function<bool()> allowed) { m_rightAtClick = std::move(allowed); }

    // A description or file typed or picked and not saved yet.
    bool hasUnsavedChanges() const { return shownLink() != m_savedLink; }
    // The link in the editor: 0 for a new link, else the link being changed.
    qint32 documentId() const { return m_documentId; }
    // Writes the link in the editor and the hidden label showing it.
    void setDocumentId(qint32 id);

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

private:
    void buildWindow();
    void fillDocuments();
    void startNewLink();
    QStringList shownLink() const;

    ContactDocOwner m_owner;
    QFileSystemModel* m_folders = nullptr;
    QString m_dirPath;
    int m_drive = -1; // the drive chosen last that could be read
    // The link as loaded or saved; the window opens on an empty one.
    QStringList m_savedLink{QString(), QString()};
    // The row versions of the listed links, and of the link in the editor.
    QHash<qint32, qint32> m_linkVersions;
    qint32 m_linkVersion = 0;
    qint32 m_documentId = 0;
    bool m_closing = false;
    std::function<bool()> m_rightAtClick;
};

// Shows the document-link window modally for the owner. The caller refreshes its own list of
// links afterwards; it hands over the rights test of the command that opened the window, which
// the window's changes ask again.
void OpenContactDoc(const ContactDocOwner& owner, QWidget* parent, std::function<bool()> rightAtClick);
