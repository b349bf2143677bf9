// The "SignUp Sheets" tab: sheets with their disclaimer texts, the shared document links, the
// sheet's printout, and the sheet made from a reservation type on the set-up tab.
#include "ReservationSignUpPart.h"

#include "frmReservation.h"

#include "SignUpSheetStore.h"

#include <common/Clock.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/FlexGridDocuments.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/TextChunkStore.h>
#include <common/modDatabaseOther.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintLH.h>
#include <startup/CardNumbers.h>
#include <startup/Options.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString kNameTaken = QStringLiteral("A SignUp Sheet of this name already exists.  Thank you.");
const QString kFree = QStringLiteral("Complimentary");

// The sign-up documents belong to no sheet: one set for the whole tab.
const DocumentOwner kSignUpDocuments{QStringLiteral("S"), 0};

// Card screening of a sheet's text: a number that is found and stands in the text.
bool holdsCardNumber(const QString& text)
{
    QString probe = text;
    const auto card = CheckForCCNumber(probe, false);
    return card && CreditCardInString(*card, text);
}

} // namespace

ReservationSignUpPart::ReservationSignUpPart(frmReservation& frame) : w(frame) {}

ReservationSignUpPart::~ReservationSignUpPart() = default;

void ReservationSignUpPart::connectControls()
{
    connect(lstCorrespondence, &QListWidget::itemClicked, this, [this] { lstCorrespondence_Click(); });
    connect(cmdSaveSU, &QPushButton::clicked, this, &ReservationSignUpPart::cmdSaveSU_Click);
    connect(w.cmdClear[2], &QPushButton::clicked, this, [this] { w.cmdClear_Click(2); });
    connect(w.cmdDelete[2], &QPushButton::clicked, this, [this] { w.cmdDelete_Click(2); });
    connect(w.cmdSUS, &QPushButton::clicked, this, &ReservationSignUpPart::cmdSUS_Click);
    connect(cmdDocLink, &QPushButton::clicked, this, &ReservationSignUpPart::cmdDocLink_Click);
    connect(grdDocument, &MSFlexGrid::DblClick, this, &ReservationSignUpPart::grdDocument_DblClick);
    connect(cmdPrint, &QPushButton::clicked, this, &ReservationSignUpPart::cmdPrint_Click);
    connect(w.cmdDeleteRes, &QPushButton::clicked, &w, &frmReservation::cmdDeleteRes_Click);
}

void ReservationSignUpPart::lstCorrespondence_Click()
{
    const QListWidgetItem* chosen = lstCorrespondence->currentItem();
    if (!chosen)
        return;
    const qint32 id = chosen->data(Qt::UserRole).toInt();
    txtCorrespondenceName->setText(chosen->text());
    setSheetId(id);
    txtCorrespondence->setPlainText(GetECT(id, kSignUpKind));
    w.keepEditor(frmReservation::SignUpEditor);
}

void ReservationSignUpPart::cmdSaveSU_Click()
{
    if (w.tabRefusedAtClick(7))
        return;
    const QString name = txtCorrespondenceName->text().trimmed();
    if (name.isEmpty()) {
        Prompt::msgBox(QStringLiteral("The SignUp Sheet must be given a name.  Thank you."));
        txtCorrespondenceName->setFocus();
        return;
    }
    const QString text = txtCorrespondence->toPlainText();
    if (text.trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("You must define some text for this SignUp Sheet.  Thank you."));
        txtCorrespondence->setFocus();
        return;
    }
    // A sheet is printed for every guest: a card never stands in it, whatever the screening option.
    if (text.size() > 14 && holdsCardNumber(text)) {
        Prompt::msgBox(QStringLiteral("A Credit Card Number may Not be saved in the SignUp Sheet Content."));
        txtCorrespondence->setFocus();
        return;
    }
    const qint32 id = m_sheetId;
    SignUpSave saved;
    if (id != 0) {
        const QList<QListWidgetItem*> chosen = lstCorrespondence->selectedItems();
        const bool renamed = chosen.isEmpty() || chosen.first()->text() != name;
        saved = UpdateSignUpSheet(id, renamed ? std::optional<QString>(name) : std::nullopt, text);
    } else {
        saved = InsertSignUpSheet(name, text);
    }
    switch (saved.outcome) {
    case SignUpOutcome::Saved:
        break;
    case SignUpOutcome::NameTaken:
        Prompt::msgBox(kNameTaken);
        txtCorrespondenceName->setFocus();
        return;
    case SignUpOutcome::Gone:
        // Deleted at another desk: what was typed stays, to be saved as a new sheet.
        setSheetId(0);
        fillSignUpList();
        return;
    case SignUpOutcome::Failed:
        ReportResStoreFailure(saved.status);
        return;
    }
    clearSignUpSheet();
    fillSignUpList();
}

void ReservationSignUpPart::cmdSUS_Click()
{
    if (w.tabRefusedAtClick(5))
        return;
    const QList<QListWidgetItem*> chosen = w.lstResType->selectedItems();
    if (chosen.isEmpty())
        return;
    const QListWidgetItem* type = chosen.first();
    const QString text = w.txtPrice->text() == QLatin1String(".00") ? kFree : w.txtPrice->text();
    const SignUpSave saved = InsertSignUpSheet(type->text(), text);
    if (saved.outcome == SignUpOutcome::NameTaken) {
        Prompt::msgBox(kNameTaken);
    } else if (saved.outcome != SignUpOutcome::Saved) {
        ReportResStoreFailure(saved.status);
        return;
    }
    w.cmdSUS->setVisible(false);
}

void ReservationSignUpPart::cmdDocLink_Click()
{
    if (w.tabRefusedAtClick(7))
        return;
    if (w.hooks().showContactDoc)
        w.hooks().showContactDoc(&w);
    loadSignUpDocuments();
}

void ReservationSignUpPart::grdDocument_DblClick()
{
    const int row = grdDocument->Row();
    if (row < 1 || row >= grdDocument->Rows())
        return;
    PrintDocumentFile(grdDocument->TextMatrix(row, 1));
}

void ReservationSignUpPart::cmdPrint_Click()
{
    const QString text = txtCorrespondence->toPlainText();
    if (gCardScreening && !text.trimmed().isEmpty()) {
        const QString screened = ScreenOutEveryCard(text, false);
        if (screened != text)
            txtCorrespondence->setPlainText(screened);
    }
    // Without a sheet there is nothing to print; the desk is told rather than left waiting.
    if (lstCorrespondence->count() == 0) {
        TellNothingToPrint();
        return;
    }
    if (lstCorrespondence->selectedItems().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please select the SignUp Sheet you wish to print.  Thank you."));
        return;
    }
    frmPrintLH::Show({.reportName = QStringLiteral("PrintSignUpSheet"), .reportTitle = QStringLiteral("SignUpSheet")});
}

QVariant ReservationSignUpPart::signUpPrintValue(const QString& control) const
{
    if (control == QLatin1String("txtCorrespondenceName"))
        return txtCorrespondenceName->text();
    if (control == QLatin1String("txtCorrespondence"))
        return txtCorrespondence->toPlainText();
    if (control == QLatin1String("txtSelect(10)"))
        return w.txtSelect[10]->text();
    if (control == QLatin1String("txtAttendees"))
        return txtAttendees->text();
    if (control == QLatin1String("GetReservationForList")) {
        const auto date = Vb::CDate(w.txtSelect[10]->text(), Clock::today());
        if (!date)
            return QStringList();
        ResStoreStatus status;
        const QStringList names = GetReservationForList(txtCorrespondenceName->text(), *date, &status);
        ReportResStoreFailure(status);
        return names;
    }
    return {};
}

void ReservationSignUpPart::openSignUpTab()
{
    fillSignUpList();
    if (grdDocument->Rows() <= 1)
        loadSignUpDocuments();
    if (w.txtSelect[10]->text().trimmed().isEmpty())
        w.txtSelect[10]->setText(Vb::shortDate(Clock::today()));
}

void ReservationSignUpPart::clearSignUpSheet()
{
    setSheetId(0);
    txtCorrespondenceName->clear();
    txtCorrespondence->clear();
    w.keepEditor(frmReservation::SignUpEditor);
}

void ReservationSignUpPart::deleteSignUpSheet()
{
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this SignUp Sheet Definition.") + QLatin1Char('\r') +
                           QStringLiteral("Press <No> if you DO NOT wish to delete."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    const ResStoreStatus status = DeleteSignUpSheet(m_sheetId);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    clearSignUpSheet();
    fillSignUpList();
}

void ReservationSignUpPart::fillSignUpList()
{
    GetOtherData(lstCorrespondence, kSignUpKind, false, false, false);
}

void ReservationSignUpPart::loadSignUpDocuments()
{
    FlexGridDocuments grid(grdDocument);
    GetCDocuments(grid, kSignUpDocuments);
}

void ReservationSignUpPart::setSheetId(qint32 sheetId)
{
    m_sheetId = sheetId;
    lblCorrespondenceID->setText(QString::number(sheetId));
}
