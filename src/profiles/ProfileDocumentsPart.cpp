// The documents of the profile window: its linked documents and the guest's picture.
#include "ProfileDocumentsPart.h"

#include "frmProfileEdit.h"

#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// The grids of the profile's own child rows: cut back to their heading row on a new profile.
void clearGrid(MSFlexGrid* grid)
{
    // Row 0 holds the headings, so a row count of 1 means an empty list, and the next row to fill
    // is then row 1.
    grid->setRows(1);
    grid->setHighLight(false);
}

// The profile window's document grid: the links of the profile, and its photograph.
class ProfileDocuments : public DocumentGrid
{
public:
    explicit ProfileDocuments(frmProfileEdit& window) : m_window(window) {}
    void ClearDocuments() override { clearGrid(m_window.grdDocument); }
    void AddDocument(const DocumentLink& link) override
    {
        MSFlexGrid* grid = m_window.grdDocument;
        // The old row count is the index of the row about to be added: with only the heading,
        // Rows() is 1, the grid grows to 2 and the link lands in row 1.
        const int row = grid->Rows();
        grid->setRows(row + 1);
        grid->setTextMatrix(row, 0, link.description);
        // grdDocument_DblClick reads the location back from column 1, so the two must keep using
        // the same column.
        grid->setTextMatrix(row, 1, link.location);
        grid->setTextMatrix(row, 3, QString::number(link.documentId));
    }
    bool ShowsGuestPicture() const override { return true; }
    void ClearGuestPicture() override
    {
        m_window.imgGuestPic->clear();
        // Two Tags carry the picture's state: the label's holds the file path, empty for no
        // picture, and the button's holds the document id, "0" for no link. cmdUpdatePic_Click
        // works from both, so they have to change together.
        m_window.imgGuestPic->setProperty("Tag", QString());
        m_window.cmdUpdatePic->setProperty("Tag", QStringLiteral("0"));
    }
    void SetGuestPicture(const DocumentLink& picture) override
    {
        QPixmap pixmap(picture.location);
        // A file that cannot be loaded gives a null pixmap, which is set unscaled and leaves the
        // label blank, while the Tags below still record the link. Otherwise the picture is fitted
        // inside the label: 400x200 in a 100x100 label becomes 100x50.
        m_window.imgGuestPic->setPixmap(pixmap.isNull() ? pixmap
                                                        : pixmap.scaled(m_window.imgGuestPic->size(),
                                                                        Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_window.imgGuestPic->setProperty("Tag", picture.location);
        m_window.cmdUpdatePic->setProperty("Tag", QString::number(picture.documentId));
    }

private:
    frmProfileEdit& m_window;
};

} // namespace

ProfileDocumentsPart::ProfileDocumentsPart(frmProfileEdit& frame) : w(frame) {}

ProfileDocumentsPart::~ProfileDocumentsPart() = default;

void ProfileDocumentsPart::connectControls()
{
    connect(cmdUpdatePic, &QPushButton::clicked, this, &ProfileDocumentsPart::cmdUpdatePic_Click);
    connect(cmdDocLink, &QPushButton::clicked, this, &ProfileDocumentsPart::cmdDocLink_Click);
    connect(grdDocument, &MSFlexGrid::DblClick, this, &ProfileDocumentsPart::grdDocument_DblClick);
}

void ProfileDocumentsPart::fillDocuments()
{
    ProfileDocuments documents(w);
    GetCDocuments(documents, DocumentOwner{QStringLiteral("P"), w.m_profileId});
}

void ProfileDocumentsPart::cmdUpdatePic_Click()
{
    if (!w.mayMaintainProfile())
        return;
    const QString linkTag = cmdUpdatePic->property("Tag").toString();
    // A Tag that is not numeric, such as one never set, counts as 0, meaning no stored link.
    const qint32 linkId = Vb::IsNumeric(linkTag) ? static_cast<qint32>(Vb::toNumber(linkTag)) : 0;
    const auto& choose = profileWindowOpeners().choosePhoto;
    // A choice that is neither Chosen nor NoPhoto leaves the label and its Tag alone, and the code
    // below then works from the path already there.
    const PhotoChoice choice = choose ? choose(&w, QString::number(w.m_profileId)) : PhotoChoice{};
    if (choice.kind == PhotoChoice::Kind::Chosen) {
        QPixmap pixmap(choice.path);
        imgGuestPic->setPixmap(pixmap.isNull()
                                   ? pixmap
                                   : pixmap.scaled(imgGuestPic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        imgGuestPic->setProperty("Tag", choice.path);
    } else if (choice.kind == PhotoChoice::Kind::NoPhoto) {
        imgGuestPic->clear();
        imgGuestPic->setProperty("Tag", QString());
    }
    const QString path = imgGuestPic->property("Tag").toString();
    const qint32 profileId = w.m_profileId;
    // The path decides what is stored. With a path, the link is written and the returned id kept
    // for the next click; with no path and a linkId of 12, link 12 is deleted; with no path and 0,
    // nothing happens.
    if (!path.isEmpty()) {
        const qint32 documentId =
            AddContactDocItem(QStringLiteral("P"), QStringLiteral("Guest Picture"), path, profileId, linkId);
        cmdUpdatePic->setProperty("Tag", QString::number(documentId));
    } else if (linkId > 0) {
        DeleteContactDocItem(linkId);
        cmdUpdatePic->setProperty("Tag", QStringLiteral("0"));
    }
}

void ProfileDocumentsPart::cmdDocLink_Click()
{
    if (!w.mayMaintainProfile())
        return;
    const qint32 profileId = w.m_profileId;
    if (const auto& show = profileWindowOpeners().showContactDoc) {
        show(&w, profileId);
    } else {
        QDialog window(&w);
        window.setObjectName(QStringLiteral("frmContactDoc"));
        window.setWindowTitle(QStringLiteral("Maintain Profile Document Links - ") + gConciergeName);
        Prompt::showModal(&window);
    }
    // The list is read again whichever window was shown, as links may have changed in it; this
    // also refreshes the picture.
    fillDocuments();
}

void ProfileDocumentsPart::grdDocument_DblClick()
{
    const int row = grdDocument->Row();
    // Row 0 is the heading and has no document to open.
    if (grdDocument->Rows() > 1 && row > 0)
        ShellOpenDocument(grdDocument->TextMatrix(row, 1));
}
