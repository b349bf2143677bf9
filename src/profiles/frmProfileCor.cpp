/*
 * Lets the user merge a letter template with the current profile's data, edit the text, then print
 * it, mail it or post it to the contact history. A double-click on a template fills the text box,
 * and that box is the single source of the letter from then on. Mail reads it directly, while the
 * print side asks for it by control name through a callback registered by the constructor. The
 * profile itself stays with the ProfileLetterSource passed in, which is asked again at each step
 * and must outlive the window. Sending and posting are separate actions; neither triggers the
 * other.
 */
#include "frmProfileCor.h"

#include "ProfileLetter.h"
#include "ProfileLookups.h"
#include "ProfileRights.h"

#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/EmptyListNote.h>
#include <common/MailHandOff.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/modDatabaseOther.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintLH.h>
#include <printing/engine/PrintJob.h>
#include <startup/UserRights.h>
#include <startup/CardNumbers.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

using DesignParts::button;
using DesignParts::named;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The open window, for the letter print that reads its text and logo choice.
QPointer<frmProfileCor>& openWindow()
{
    // A QPointer turns null when its window is destroyed, so a print request arriving later finds
    // no window and not a dangling pointer.
    static QPointer<frmProfileCor> window;
    return window;
}

// Answers the letter print by control name: the check box as 1 or 0, the text with CR LF line
// ends. With no window open, or for another name, the result is an invalid QVariant.
QVariant controlValue(const QString& control)
{
    const frmProfileCor* window = openWindow();
    if (!window)
        return {};
    if (control == QLatin1String("chkNoGraphic"))
        return window->chkNoGraphic->isChecked() ? 1 : 0;
    if (control == QLatin1String("txtCorrespondence"))
        return window->LetterText();
    return {};
}

} // namespace

frmProfileCor::frmProfileCor(ProfileLetterSource& profile, QWidget* parent) : QDialog(parent), m_profile(profile)
{
    buildWindow();
    // A static initialiser runs once per program run, so opening the window again does not
    // register again. One registration is enough because controlValue looks up the current window
    // at each call.
    static const bool registered = [] {
        RegisterPrintContext(QStringLiteral("frmProfileCor"), &controlValue);
        return true;
    }();
    Q_UNUSED(registered);
    // The window built last is the one that print requests read from.
    openWindow() = this;
}

frmProfileCor::~frmProfileCor() = default;

std::function<void(const PrintAsk&)>& frmProfileCor::showPrintWindow()
{
    // Returned by reference, so the way the print window is shown can be replaced, or emptied;
    // cmdSendLetter_Click checks for the empty case before calling.
    static std::function<void(const PrintAsk&)> show = [](const PrintAsk& ask) { frmPrintLH::Show(ask); };
    return show;
}

void frmProfileCor::buildWindow()
{
    setObjectName(QStringLiteral("frmProfileCor"));
    setWindowTitle(QStringLiteral("Create Profile Correspondence"));
    setModal(true);

    lblCaption = named(new QLabel(QStringLiteral("Create Profile Correspondence")), QStringLiteral("lblCaption"));
    QFont captionFont = lblCaption->font();
    captionFont.setBold(true);
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.3);
    lblCaption->setFont(captionFont);
    lstLetter = named(new QListWidget, QStringLiteral("lstLetter"));
    lstLetter->setFixedWidth(220);
    SetEmptyListNote(lstLetter, EmptyListNoteText(QStringLiteral("letters"),
                                                  QStringLiteral("They are set up on the \"Define Correspondence\" tab "
                                                                 "of the Configuration Options window.")));
    // Not meant for the eye: it holds the id of the merged template as text, with 0 until one has
    // been merged.
    lblCorrespondenceID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblCorrespondenceID"));
    lblCorrespondenceID->setVisible(false);
    txtCorrespondence = named(new QTextEdit, QStringLiteral("txtCorrespondence"));
    // Text pasted with formatting arrives as plain text, which is all LetterText passes on.
    txtCorrespondence->setAcceptRichText(false);
    txtCorrespondence->setMinimumSize(480, 360);

    auto* kind = new QHBoxLayout;
    const char* const kinds[] = {"Letter", "Correspondence"};
    for (int i : {0, 1}) {
        optCorrespondence[i] = named(new QRadioButton(QLatin1String(kinds[i])), QStringLiteral("optCorrespondence"), i);
        kind->addWidget(optCorrespondence[i]);
        // Raised by user clicks only. The setChecked() calls in Form_Load do not reach the
        // handlers, so mDocumentKind and mMailBy have to be set there as well.
        connect(optCorrespondence[i], &QRadioButton::clicked, this, [this, i] { optCorrespondence_Click(i); });
    }
    kind->addStretch(1);

    fraFrameS = named(new QGroupBox(QStringLiteral("Transmit via ")), QStringLiteral("fraFrameS"));
    auto* mailBy = new QHBoxLayout(fraFrameS);
    const char* const ways[] = {"Postal Mail", "Email"};
    for (int i : {0, 1}) {
        optMailBy[i] = named(new QRadioButton(QLatin1String(ways[i])), QStringLiteral("optMailBy"), i);
        mailBy->addWidget(optMailBy[i]);
        connect(optMailBy[i], &QRadioButton::clicked, this, [this, i] { optMailBy_Click(i); });
    }
    mailBy->addStretch(1);
    chkNoGraphic =
        named(new QCheckBox(QStringLiteral("Print On Your Letterhead Forrms")), QStringLiteral("chkNoGraphic"));
    chkNoGraphic->setToolTip(QStringLiteral("If Unchecked will print the Logo Graphic File "));

    cmdSendLetter = button(QStringLiteral("cmdSendLetter"), QStringLiteral("Send Letter"));
    cmdPost = button(QStringLiteral("cmdPost"), QStringLiteral("Post to Contact History"));
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Close"));

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Letter Templates:")));
    left->addWidget(lstLetter, 1);
    left->addLayout(kind);
    left->addWidget(fraFrameS);
    left->addWidget(chkNoGraphic);
    left->addWidget(cmdSendLetter);
    left->addWidget(cmdPost);
    left->addSpacing(12);
    left->addWidget(cmdClose);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(txtCorrespondence, 1);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lblCaption);
    outer->addLayout(body, 1);
    outer->addWidget(lblCorrespondenceID);

    connect(lstLetter, &QListWidget::itemDoubleClicked, this, [this] { lstLetter_DblClick(); });
    connect(cmdSendLetter, &QPushButton::clicked, this, &frmProfileCor::cmdSendLetter_Click);
    connect(cmdPost, &QPushButton::clicked, this, &frmProfileCor::cmdPost_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmProfileCor::cmdClose_Click);
}

// Resets the window to an empty printed letter with no template chosen.
void frmProfileCor::Form_Load()
{
    GetOtherData(lstLetter, QStringLiteral("B"), false, false, false);
    // Without a current row, sending does nothing until the user picks a template, and posting
    // passes an empty name.
    lstLetter->setCurrentRow(-1);
    lblCorrespondenceID->setText(QStringLiteral("0"));
    txtCorrespondence->clear();
    optCorrespondence[0]->setChecked(true);
    optMailBy[0]->setChecked(true);
    // These must agree with the two buttons checked above, since sending reads the numbers and not
    // the buttons.
    mDocumentKind = 0;
    mMailBy = 0;
    chkNoGraphic->setChecked(false);
    chkNoGraphic->setVisible(true);
}

QString frmProfileCor::LetterText() const
{
    // The box keeps lone line feeds; letters, card screening and mail work with CR LF.
    return txtCorrespondence->toPlainText().replace(QLatin1Char('\n'), kCrLf);
}

void frmProfileCor::setLetterText(const QString& text)
{
    // The reverse of LetterText: each CR LF becomes one line feed, so a text set with CR LF ends
    // is read back with the same ends.
    QString plain = text;
    plain.replace(kCrLf, QStringLiteral("\n"));
    txtCorrespondence->setPlainText(plain);
}

void frmProfileCor::lstLetter_DblClick()
{
    const QListWidgetItem* chosen = lstLetter->currentItem();
    // An item can be current without being selected, so both are tested here as in the send and
    // post handlers.
    if (!chosen || !chosen->isSelected())
        return;
    // The list shows the template's name; its id travels in the item's user data.
    const qint32 otherId = chosen->data(Qt::UserRole).toInt();
    lblCorrespondenceID->setText(QString::number(otherId));

    LetterValues values;
    // Has to come before the spouse lookup, which uses the profile id stored here.
    values.profile = m_profile.CurrentProfile();
    values.groupName = m_profile.CurrentGroupName();
    values.senderName = gConciergeName;
    values.spouseName = GetProfilePreference(values.profile.profileId, QStringLiteral("Spouse Name"));
    values.today = Clock::today();
    // Replaces the whole box, including anything typed since the last merge.
    setLetterText(MergeLetter(GetLetterTemplate(otherId), values));
}

void frmProfileCor::optCorrespondence_Click(int index)
{
    // 0 is Letter and 1 is Correspondence; cmdSendLetter_Click prints or mails only for 0.
    mDocumentKind = index;
}

void frmProfileCor::optMailBy_Click(int index)
{
    mMailBy = index;
    // The letterhead choice concerns paper only, so it is hidden for Email. Its check mark is kept
    // while hidden.
    chkNoGraphic->setVisible(index == 0);
}

// Screens the text for card numbers if that option is on, then prints or mails it. The screening
// comes first because both ways out read the text box again and not the local copy.
void frmProfileCor::cmdSendLetter_Click()
{
    QString letter = LetterText();
    if (gCardScreening && !letter.trimmed().isEmpty()) {
        const QString screened = ScreenOutEveryCard(letter, true);
        // Written back only when something was replaced: setting the text of a QTextEdit also
        // resets its cursor and undo history. Without the write-back, print and mail would take
        // the unscreened text.
        if (screened != letter) {
            letter = screened;
            setLetterText(letter);
        }
    }
    const QListWidgetItem* chosen = lstLetter->currentItem();
    // Needs a selected template even if the box holds typed text, and the kind Letter. Otherwise
    // nothing goes out, though the screening above has already been applied.
    if (chosen && chosen->isSelected() && mDocumentKind == 0) {
        if (mMailBy == 0) {
            // Only the report's name and title are passed; the print side fetches text and logo
            // choice through controlValue, so this window must still exist at that time.
            if (showPrintWindow())
                showPrintWindow()(
                    {.reportName = QStringLiteral("PrintLetter"), .reportTitle = QStringLiteral("Letter")});
        } else {
            EMailLetter();
        }
    }
    gLastActivity = Clock::now();
}

void frmProfileCor::EMailLetter()
{
    // The address is read from the profile at the moment of sending, not when the template was
    // merged.
    const QString recipient = m_profile.CurrentProfile().emailAddress;
    const QString subject =
        QStringLiteral("A Letter for you from ") + GetStringValue(QStringLiteral("ConfirmationText1"));
    // Reads the box again, which by now holds the screened text when called from
    // cmdSendLetter_Click.
    SendMapiMessage(recipient, subject, LetterText(), QString());
}

void frmProfileCor::cmdPost_Click()
{
    // The profile window's "Maintain Correspondence" ("Profiles" 7) opened the letters.
    if (!RightAtClick(QStringLiteral("Profiles"), ProfileRight::kContactHistory, ProfileRight::kContactHistoryRefusal))
        return;
    const QListWidgetItem* chosen = lstLetter->currentItem();
    // With nothing selected the contact is posted under an empty template name.
    const QString templateName = chosen && chosen->isSelected() ? chosen->text() : QString();
    // Posts the profile, the template name and today's date; the text in the box is not handed
    // over.
    PostLetter(m_profile.CurrentProfile().profileId, templateName, Clock::today());
    // Follows the post so that the profile window's history is read again with the new entry in
    // place.
    m_profile.RefreshContactHistory();
    gLastActivity = Clock::now();
}

void frmProfileCor::cmdClose_Click()
{
    gLastActivity = Clock::now();
    // Closes without asking, so text neither sent nor copied elsewhere is dropped with the window.
    accept();
}
