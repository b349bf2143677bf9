// "Logbook Links": which logbook category, and which of its data-entry lines, the bookings of a
// timed-service category are written on.
#include "frmTimedService.h"

#include "TSLogLinks.h"

#include <common/KeyHandling.h>
#include <common/StoredRecordOffer.h>
#include <logbook/DataEntryLines.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// Ties a timed-service category to a logbook category and to labels of its data-entry lines.
// Choosing in cboCategoryTS drops the link shown before and loads the stored one; setting the
// logbook category from it refills the label boxes through cboCategoryLS_Click, and the stored
// labels are then picked in them. mLogLinkId decides whether saveLogLink inserts or updates, and
// mLogLinkVersion travels with an update.
void frmTimedService::connectLogLinksHandlers()
{
    connect(cboCategoryTS, &QComboBox::currentIndexChanged, this, &frmTimedService::cboCategoryTS_Click);
    connect(cboCategoryLS, &QComboBox::currentIndexChanged, this, &frmTimedService::cboCategoryLS_Click);
    for (QComboBox* box : {cboCategoryTS, cboCategoryLS}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        InstallComboAutoComplete(box);
    }
    // A typed text that is no label stays as typed.
    for (QComboBox* box : cboDEElement) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    connect(cmdSave[4], &QPushButton::clicked, this, [this] { cmdSave_Click(4); });
}

void frmTimedService::cboCategoryTS_Click()
{
    // 0 stands for no stored link. It is set before the index test, so a cleared choice also
    // forgets the former link and a later save cannot update it.
    showLogLinkId(0);
    if (cboCategoryTS->currentIndex() < 0)
        return;
    // Going to -1 empties the label boxes through cboCategoryLS_Click. Without it a category with
    // no stored link would go on showing the previous category's choices.
    cboCategoryLS->setCurrentIndex(-1);
    GetTSLogLink();
    keepEditor(LogLinkEditor);
}

void frmTimedService::GetTSLogLink()
{
    TSStoreStatus status;
    // The leading :: picks the free function; inside the class the plain name would find this
    // method itself.
    const auto link = ::GetTSLogLink(cboCategoryTS->currentData().toInt(), &status);
    ReportTSStoreFailure(status);
    if (!link) {
        showLogLinkId(0);
        return;
    }
    const int category = cboCategoryLS->findData(link->logTypeId);
    // A change of index runs cboCategoryLS_Click at once, which clears and refills the label
    // boxes. The loop that picks the stored labels therefore has to come after it.
    if (category >= 0)
        cboCategoryLS->setCurrentIndex(category);
    showLogLinkId(link->linkId);
    mLogLinkVersion = link->rowVersion;
    for (int k = 0; k < kTSLinkDetails; ++k) {
        const int item = link->elements.at(k).isEmpty() ? -1 : cboDEElement[k]->findText(link->elements.at(k));
        cboDEElement[k]->setCurrentIndex(item);
    }
}

void frmTimedService::cboCategoryLS_Click()
{
    for (QComboBox* box : cboDEElement)
        box->clear();
    if (cboCategoryLS->currentIndex() < 0)
        return;
    const auto labels = GetDEElements(cboCategoryLS->currentData().toInt());
    if (!labels)
        return;
    for (QComboBox* box : cboDEElement) {
        box->addItems(*labels);
        // Filling an empty combo selects its first entry, so the choice is taken back and no label
        // is linked unasked.
        box->setCurrentIndex(-1);
    }
}

void frmTimedService::showLogLinkId(qint32 linkId)
{
    mLogLinkId = linkId;
    lblLogLinkID->setText(QString::number(linkId));
}

void frmTimedService::saveLogLink()
{
    if (cboCategoryTS->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Must select a Category for this Logbook Link."));
        cboCategoryTS->setFocus();
        return;
    }
    if (cboCategoryLS->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Must select a Logbook Category for this Logbook Link."));
        cboCategoryLS->setFocus();
        return;
    }
    TSLogLink link;
    link.linkId = mLogLinkId;
    link.categoryId = cboCategoryTS->currentData().toInt();
    // The box is editable and its text may differ from the chosen entry. Name and id are both
    // taken from the current index, so they belong together.
    link.categoryName = cboCategoryTS->itemText(cboCategoryTS->currentIndex());
    link.logTypeId = cboCategoryLS->currentData().toInt();
    link.logType = cboCategoryLS->itemText(cboCategoryLS->currentIndex());
    for (int k = 0; k < kTSLinkDetails; ++k)
        link.elements[k] = cboDEElement[k]->currentText();
    link.rowVersion = mLogLinkVersion;
    if (link.linkId > 0) {
        const TSStoreStatus status = UpdateTSLogLink(link);
        if (RecordChanged(status.error)) {
            if (OfferRecordAsStored(QStringLiteral("logbook link"))) {
                // Loading again replaces what the boxes show with the stored link and takes over
                // its row version for the next save.
                GetTSLogLink();
                keepEditor(LogLinkEditor);
            }
        } else {
            ReportTSStoreFailure(status);
        }
        if (status) {
            // Keeps the window's version in step for a second save without a reload: a link read
            // at version 3 is sent with 3, then with 4.
            ++mLogLinkVersion;
            keepEditor(LogLinkEditor);
        }
    } else {
        const TSInsertResult inserted = InsertTSLogLink(link);
        ReportTSStoreFailure(inserted.status);
        if (inserted.status) {
            showLogLinkId(inserted.id);
            // With the new id the next save takes the update branch, and it starts from version 0.
            mLogLinkVersion = 0;
            keepEditor(LogLinkEditor);
        }
    }
    cmdClose->setFocus();
}
