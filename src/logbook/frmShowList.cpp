#include "frmShowList.h"

#include "CategoriesOffered.h"

#include <common/EmptyListNote.h>
#include <common/SetUpLists.h>
#include <platform/Prompt.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmShowList::frmShowList(QStringList logbookTypes, QWidget* parent) : frmShowList(parent)
{
    m_logbookTypes = std::move(logbookTypes);
}

frmShowList::frmShowList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShowList"));
    setWindowTitle(QStringLiteral("Logbook Entry Types"));
    lblCaption = new QLabel(QStringLiteral("Available Logbook Entry Types"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    lstMain = new QListWidget(this);
    lstMain->setObjectName(QStringLiteral("lstMain"));
    SetEmptyListNote(lstMain, EmptyListNoteText(QStringLiteral("Logbook Categories"),
                                                AdministrationPane(QStringLiteral("Logbook Categories"))));
    lblInstructions = new QLabel(
        QStringLiteral(
            "Please select  a Logbook Type from the list below and then click the Select button to continue."),
        this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    cmdSelect = new QPushButton(QStringLiteral("Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(lstMain, 1);
    layout->addWidget(lblInstructions);
    layout->addLayout(buttons);
    resize(340, 360);

    connect(lstMain, &QListWidget::itemClicked, this, [this] { lstMain_Click(); });
    connect(lstMain, &QListWidget::itemDoubleClicked, this, [this] { lstMain_DblClick(); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmShowList::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmShowList::cmdCancel_Click);
}

bool frmShowList::Form_Load()
{
    m_loaded = true;
    m_chosen.reset();
    QStringList types;
    if (m_logbookTypes)
        types = *m_logbookTypes;
    else
        GetLogbookTypesArray(types);
    if (types.isEmpty()) {
        Prompt::msgBox(QStringLiteral("Unable to locate any custom Logbook Types."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information, QStringLiteral("No Types Found"));
        setResult(QDialog::Rejected);
        return false;
    }
    lstMain->addItems(types);
    return true;
}

void frmShowList::lstMain_Click()
{
    cmdSelect->setEnabled(lstMain->currentRow() >= 0);
}

void frmShowList::lstMain_DblClick()
{
    cmdSelect_Click();
}

void frmShowList::cmdSelect_Click()
{
    if (QListWidgetItem* item = lstMain->currentItem())
        m_chosen = item->text();
    accept();
}

void frmShowList::cmdCancel_Click()
{
    reject();
}

void frmShowList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Closing from inside the show would leave the modal loop running: close once it runs.
    if (!m_loaded && !Form_Load())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}
