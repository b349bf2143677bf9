// "Maintain Service Providers": the services each provider performs.
#include "frmTimedService.h"

#include "ProviderServiceLinks.h"
#include "ProviderStore.h"
#include "ServiceStore.h"

#include <common/KeyHandling.h>
#include <common/WindowHelpers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

// Shows which services a provider performs and stores changes to that choice. Choosing a provider
// sets mProvidersId and refills both lists from the stores; double clicks then move names between
// the lists, and the save hands over mProvidersId, the tick of chkAll and the texts left in
// lstSelected. The provider combo has to be filled by openLinksTab before a choice can reach
// cboProvider_Click. keepEditor(LinksEditor) runs after a load and after a successful save.
void frmTimedService::connectLinksHandlers()
{
    cboProvider->setEditable(true);
    cboProvider->setInsertPolicy(QComboBox::NoInsert);
    InstallComboAutoComplete(cboProvider);
    connect(cboProvider, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboProvider_Click();
    });
    connect(chkAll, &QCheckBox::toggled, this, &frmTimedService::chkAll_Click);
    connect(lstCategories, &QListWidget::itemDoubleClicked, this, &frmTimedService::lstCategories_DblClick);
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, &frmTimedService::lstSelected_DblClick);
    connect(cmdSave[3], &QPushButton::clicked, this, [this] { cmdSave_Click(3); });
}

void frmTimedService::openLinksTab()
{
    // A filled combo is left alone, so coming back to the tab keeps the provider chosen earlier. A
    // failed read leaves the count at 0, and the next opening tries again.
    if (cboProvider->count() > 0)
        return;
    const auto providers = readProviders();
    if (!providers)
        return;
    // Adding the first entry to an empty combo makes it current, which would run cboProvider_Click
    // for a provider nobody chose. The blocker lasts to the end of the method and so covers the
    // reset to -1 too.
    const QSignalBlocker blocker(cboProvider);
    for (const NamedId& provider : *providers)
        cboProvider->addItem(provider.name, provider.id);
    cboProvider->setCurrentIndex(-1);
}

void frmTimedService::cboProvider_Click()
{
    if (cboProvider->currentIndex() < 0)
        return;
    const qint32 providerId = cboProvider->currentData().toInt();
    mProvidersId = providerId;
    lblProvidersID->setText(QString::number(providerId));
    TSStoreStatus status;
    const QList<NamedId> services = GetServices(&status);
    ReportTSStoreFailure(status);
    lstCategories->clear();
    for (const NamedId& service : services) {
        auto* item = new QListWidgetItem(service.name, lstCategories);
        item->setData(Qt::UserRole, service.id);
    }
    // A change of the tick emits toggled, so chkAll_Click enables or disables both lists here,
    // before the test of the tick below.
    if (const auto all = GetProviderAllServices(providerId))
        chkAll->setChecked(*all);
    lstSelected->clear();
    // A provider of all services needs no single links: they are not read, lstSelected stays empty
    // and lstCategories keeps the full list.
    if (chkAll->isChecked()) {
        keepEditor(LinksEditor);
        return;
    }
    const QStringList links = GetServicesByP(providerId, &status);
    ReportTSStoreFailure(status);
    QStringList available = ListTexts(lstCategories);
    QStringList selected;
    MoveLinkedServices(available, selected, links);
    // Only the texts move; the list keeps no ids once entries have moved.
    lstCategories->clear();
    lstCategories->addItems(available);
    lstSelected->addItems(selected);
    keepEditor(LinksEditor);
}

void frmTimedService::chkAll_Click()
{
    lstCategories->setEnabled(!chkAll->isChecked());
    lstSelected->setEnabled(!chkAll->isChecked());
}

void frmTimedService::moveListEntry(QListWidget* from, QListWidget* to)
{
    const QList<QListWidgetItem*> chosen = from->selectedItems();
    if (chosen.isEmpty())
        return;
    to->addItem(chosen.first()->text());
    // takeItem only detaches the entry and leaves its ownership to the caller, hence the delete.
    // The text has to be copied first, because chosen points at the same entry.
    delete from->takeItem(from->row(chosen.first()));
}

void frmTimedService::lstCategories_DblClick()
{
    moveListEntry(lstCategories, lstSelected);
}

void frmTimedService::lstSelected_DblClick()
{
    moveListEntry(lstSelected, lstCategories);
}

void frmTimedService::cmdSave_Click(int index)
{
    if (tabRefusedAtClick(index == 4 ? 6 : 5))
        return;
    // Button 4 belongs to the logbook links tab, whose save runs here and then ends at the next
    // test; button 3 goes on to the provider's links.
    if (index == 4)
        saveLogLink();
    if (index != 3)
        return;
    const TSStoreStatus status = UpdateProviderServices(mProvidersId, chkAll->isChecked(), ListTexts(lstSelected));
    ReportTSStoreFailure(status);
    if (status)
        keepEditor(LinksEditor);
    cmdClose->setFocus();
}
