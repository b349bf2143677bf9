#include "frmSelectPhoto.h"

#include "PhotoFolder.h"

#include <common/DesignParts.h>
#include <platform/Prompt.h>

#include <QDir>
#include <QHBoxLayout>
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
    cmdAccept = button(QStringLiteral("cmdAccept"), QStringLiteral("&Use this Photo"));
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&No Photograph Found"));

    auto* top = new QHBoxLayout;
    top->addWidget(ctlFileListBox);
    top->addWidget(imgArtWork, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblItemID);

    connect(ctlFileListBox, &QListWidget::itemClicked, this, &frmSelectPhoto::ctlFileListBox_Click);
    connect(ctlFileListBox, &QListWidget::currentRowChanged, this, &frmSelectPhoto::ctlFileListBox_Click);
    connect(cmdAccept, &QPushButton::clicked, this, &frmSelectPhoto::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectPhoto::cmdCancel_Click);
}

void frmSelectPhoto::Form_Load()
{
    m_folder = PhotoFolder();
    ctlFileListBox->clear();
    if (!QDir(m_folder).exists()) {
        Prompt::errorBoxOccurredAt(76, QStringLiteral("Form_Load"), QStringLiteral("Form frmSelectPhoto"),
                                   QStringLiteral("Path not found"));
        return;
    }
    ctlFileListBox->addItems(PhotoFiles(m_folder));
}

void frmSelectPhoto::ctlFileListBox_Click()
{
    QListWidgetItem* item = ctlFileListBox->currentItem();
    const QPixmap picture = item ? QPixmap(m_folder + item->text()) : QPixmap();
    if (picture.isNull())
        imgArtWork->clear();
    else
        imgArtWork->setPixmap(picture.scaled(imgArtWork->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmSelectPhoto::cmdAccept_Click()
{
    QListWidgetItem* item = ctlFileListBox->currentItem();
    if (!item || item->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("No photograph selected."));
        return;
    }
    choice = Choice::Photo;
    chosenPath = m_folder + item->text();
    accept();
}

void frmSelectPhoto::cmdCancel_Click()
{
    choice = Choice::NoPhoto;
    chosenPath.clear();
    accept();
}
