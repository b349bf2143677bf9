/*
 * Lists the picture files of the photo folder, previews the current one and hands the choice to
 * whoever opened the window. Form_Load has to run first: it sets m_folder, which the handlers put
 * straight before a file name, so that path must end in its separator. Both closing buttons end in
 * accept(), so a caller learns the answer from 'choice' and 'chosenPath' and not from the dialog's
 * result. Outside profile mode the answer also goes to foundItem when one is set. Import and
 * delete change the folder itself and then fill the list from it again.
 */
#include "frmSelectPhoto.h"

#include "LostFoundItemParts.h"
#include "PhotoFolder.h"
#include "PhotoImport.h"

#include <common/BoundedRead.h>
#include <common/DesignParts.h>
#include <common/EmptyListNote.h>
#include <common/SetUpLists.h>
#include <platform/AppPaths.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <startup/UserRights.h>

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;

frmSelectPhoto::frmSelectPhoto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectPhoto"));
    setWindowTitle(QStringLiteral("Select Photograph"));
    ctlFileListBox = named(new QListWidget, QStringLiteral("ctlFileListBox"));
    ctlFileListBox->setMinimumWidth(px(3000));
    imgArtWork = named(new QLabel, QStringLiteral("imgArtWork"));
    imgArtWork->setMinimumSize(px(4200), px(3600));
    imgArtWork->setAlignment(Qt::AlignCenter);
    imgArtWork->setFrameShape(QFrame::StyledPanel);
    lblItemID = named(new QLabel, QStringLiteral("lblItemID"));
    lblItemID->setVisible(false);
    cmdImport = button(QStringLiteral("cmdImport"), QStringLiteral("&Import Photo"));
    cmdAccept = button(QStringLiteral("cmdAccept"), QStringLiteral("&Use this Photo"));
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&No Photograph Found"));

    auto* top = new QHBoxLayout;
    top->addWidget(ctlFileListBox);
    top->addWidget(imgArtWork, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdImport);
    buttons->addStretch(1);
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblItemID);

    // A new site's photograph folder is empty: the list says how photographs come into it.
    SetEmptyListNote(ctlFileListBox, EmptyListNoteText(QStringLiteral("photographs"),
                                                       QStringLiteral("They are added with \"Import Photo\" below.")));
    connect(ctlFileListBox, &QListWidget::itemClicked, this, &frmSelectPhoto::ctlFileListBox_Click);
    // The click signal alone would miss the arrow keys and selections made in code, such as
    // selectFile's. A click on another row runs the handler twice, which just loads the same
    // preview again.
    connect(ctlFileListBox, &QListWidget::currentRowChanged, this, &frmSelectPhoto::ctlFileListBox_Click);
    // The list takes its own key presses, so the filter is what lets this window see Delete before
    // the list does.
    ctlFileListBox->installEventFilter(this);
    connect(cmdImport, &QPushButton::clicked, this, &frmSelectPhoto::cmdImport_Click);
    connect(cmdAccept, &QPushButton::clicked, this, &frmSelectPhoto::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectPhoto::cmdCancel_Click);
}

void frmSelectPhoto::setItemHint(const QString& hint)
{
    m_itemHint = hint;
    lblItemID->setText(hint);
}

void frmSelectPhoto::Form_Load()
{
    m_folder = PhotoFolder();
    // Emptied before the folder is looked for, so a missing folder leaves an empty list and not
    // the names of an earlier load.
    ctlFileListBox->clear();
    if (!QDir(m_folder).exists()) {
        Prompt::errorBoxOccurredAt(76, QStringLiteral("Form_Load"), QStringLiteral("Form frmSelectPhoto"),
                                   QStringLiteral("Path not found"));
        return;
    }
    ctlFileListBox->addItems(PhotoFiles(m_folder));
}

// Without a current item, or with a file that cannot be read as a picture, the pixmap is null and
// the preview is cleared, so an earlier picture does not stay beside another name. A picture is
// fitted into the label's size of the moment: 800 by 400 in a label of 400 by 300 becomes 400 by
// 200.
void frmSelectPhoto::ctlFileListBox_Click()
{
    QListWidgetItem* item = ctlFileListBox->currentItem();
    const QPixmap picture = item ? QPixmap::fromImage(ReadSharedPicture(m_folder + item->text())) : QPixmap();
    if (picture.isNull())
        imgArtWork->clear();
    else
        imgArtWork->setPixmap(picture.scaled(imgArtWork->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmSelectPhoto::cmdAccept_Click()
{
    QListWidgetItem* item = ctlFileListBox->currentItem();
    // Without a selection the window stays open and 'choice' is left as it was; the found item
    // window is told first, then the user.
    if (!item || item->text().trimmed().isEmpty()) {
        if (!profileMode() && foundItem)
            foundItem->ShowNoPhotoNotice();
        Prompt::msgBox(QStringLiteral("No photograph selected."));
        return;
    }
    // The result is set before accept(), which ends a modal exec(). The caller gets the full path,
    // the found item window just the file name.
    choice = Choice::Photo;
    chosenPath = m_folder + item->text();
    if (!profileMode() && foundItem)
        foundItem->TakePhoto(item->text());
    accept();
}

// "No Photograph Found" is an answer too, so it closes with accept(). Closing the window by Escape
// leaves 'choice' at None, which is how a caller tells "no photograph" from "nothing decided".
void frmSelectPhoto::cmdCancel_Click()
{
    choice = Choice::NoPhoto;
    chosenPath.clear();
    if (!profileMode() && foundItem)
        foundItem->TakePhoto(QString());
    accept();
}

bool frmSelectPhoto::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ctlFileListBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ctlFileListBox_KeyDown(Qt::Key_Delete);
        // Delete ends here even when nothing was deleted, so the list does not act on it as well;
        // other keys go on to the base class.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelectPhoto::ctlFileListBox_KeyDown(int keyCode)
{
    QListWidgetItem* item = ctlFileListBox->currentItem();
    if (keyCode != Qt::Key_Delete || !item)
        return;
    // The right is asked before the question, so a user without it is refused at once. The
    // question itself has No as its default answer.
    if (!HoldsRightAtClick(QStringLiteral("AddOns"), 12, RightHolders::Administrators)) {
        RefuseAtClick(QStringLiteral("You are not authorized to delete Photographs."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Are you sure you wish to DELETE the selected Photo?"), Prompt::Buttons::YesNo,
                       Prompt::Icon::Question, QStringLiteral("Confirm Delete"),
                       Prompt::Answer::No) != Prompt::Answer::Yes)
        return;
    // Only a file that really lies in the photo folder is deleted.
    const QFileInfo file(m_folder + item->text());
    // The canonical path follows links: an entry linking to a file elsewhere has another parent
    // folder and is left alone.
    if (file.isFile() && file.canonicalPath() == QDir(m_folder).canonicalPath())
        QFile::remove(file.canonicalFilePath());
    // Read from the disk again rather than taking one row out, so a file that could not be removed
    // appears again.
    ctlFileListBox->clear();
    ctlFileListBox->addItems(PhotoFiles(m_folder));
    imgArtWork->clear();
}

void frmSelectPhoto::cmdImport_Click()
{
    // The item windows' photo import ("Add Lost and Found Items") opened the window.
    if (!LostFoundRightAtClick(10)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Add Lost and Found Items."));
        return;
    }
    Prompt::FileRequest request;
    // The desk's pictures lie among the user's own files, not at the machine's root.
    request.directory = AppPaths::documentsFolder();
    request.filter = QStringLiteral("Graphic Files (*.bmp *.gif *.jpg *.jpeg *.tif *.tiff);;All Files (*.*)");
    const QString source = Prompt::chooseFile(request);
    // A cancelled file choice gives an empty name and ends the import without a message, as does a
    // path that is no file.
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return;
    if (!IsPictureFile(source)) {
        Prompt::msgBox(QStringLiteral("Please choose a picture file."));
        return;
    }
    QString proposed = ProposedPhotoName(m_folder, m_itemHint, source);
    QString name;
    // Asks until a name is accepted and the file is copied, or the user cancels. Each refusal sets
    // what the next question proposes: a name with a folder in it comes back trimmed for
    // correction, a name already present is cleared, which also changes the question's wording,
    // and otherwise the name CheckPhotoName left in 'name' is offered.
    for (;;) {
        const QString question =
            proposed.isEmpty()
                ? QStringLiteral("Please enter a descriptive file name below.")
                : QStringLiteral(
                      "Listed below is the default file name. If you wish to change the name, you may do so below.");
        const std::optional<QString> typed =
            Prompt::inputBox(question, QStringLiteral("Photo File Name"), proposed);
        if (!typed)
            return;
        const PhotoNameCheck check = CheckPhotoName(m_folder, *typed, source, &name);
        if (check == PhotoNameCheck::Accepted) {
            bool present = false;
            // The copy reports a file already present by itself, since one can appear between the
            // check and the copy. That case falls through to the "already present" message below;
            // another failure ends the import.
            if (CopyPhotoIntoFolder(source, m_folder, name, &present))
                break;
            if (!present) {
                Prompt::errorBoxOccurredAt(75, QStringLiteral("cmdImport_Click"), QStringLiteral("Form frmSelectPhoto"),
                                           QStringLiteral("Path/File access error"));
                return;
            }
        }
        if (check == PhotoNameCheck::Folder) {
            Prompt::msgBox(QStringLiteral("The file name may not name a folder.  Please modify the name."),
                           Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
            proposed = typed->trimmed();
            continue;
        }
        if (check == PhotoNameCheck::Present || check == PhotoNameCheck::Accepted) {
            Prompt::msgBox(QStringLiteral("The file name you chose is already present. Please modify the name."),
                           Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("File Present"));
            proposed.clear();
            continue;
        }
        proposed = name;
    }
    ctlFileListBox->clear();
    ctlFileListBox->addItems(PhotoFiles(m_folder));
    // Making the new file current also shows its preview, through currentRowChanged.
    selectFile(name);
}

void frmSelectPhoto::selectFile(const QString& name)
{
    // Qt compares fixed strings without regard to case unless told otherwise; the flag keeps
    // "Ring.jpg" from selecting "ring.jpg" where both exist. A name not in the list leaves the
    // selection alone.
    const QList<QListWidgetItem*> found = ctlFileListBox->findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        ctlFileListBox->setCurrentItem(found.first());
}
