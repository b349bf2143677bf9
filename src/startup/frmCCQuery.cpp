/*
 * Asks the user whether a text holds a real card number and stays open until one of its two
 * buttons is pressed. AskCardQuestion creates the window, fills it, runs it modally and returns
 * the answer. showEvent clears the answer as the window appears, cmdResponse_Click stores it and
 * ends the dialog, and reject and closeEvent consult m_answered to decide whether the window may
 * go.
 */
#include "frmCCQuery.h"

#include <platform/Prompt.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QLabel* caption(QWidget* parent, int index, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblCaption_") + QString::number(index));
    return label;
}

QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

frmCCQuery::frmCCQuery(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCCQuery"));
    setWindowTitle(QStringLiteral("Credit Card Detected"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblCaption[0] = caption(this, 0, QStringLiteral("If YES, the number will be removed."));
    lblCaption[1] = caption(
        this, 1,
        QStringLiteral(
            "If NO, the number will be stored as is and a record will be written to the Suspicious Activity Report."));
    lblCaption[2] = caption(this, 2, QStringLiteral("We have detected what appears to be a credit card number in "));
    lblCaption[3] = caption(this, 3, QString());
    lblCaption[4] = caption(this, 4, QStringLiteral("Credit Card numbers are not allowed to be stored in"));
    lblCaption[5] = caption(this, 5, QString());
    lblCaption[6] = caption(this, 6, QStringLiteral("Does this contain a valid credit card number?"));
    // Field, place and question stand out in bold; 3 and 5 stay empty until AskCardQuestion fills
    // them.
    for (int i : {3, 5, 6})
        lblCaption[i]->setFont(bold(lblCaption[i]->font()));
    for (int i : {0, 1}) {
        lblCaption[i]->setWordWrap(true);
        lblCaption[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    rtfText = new QTextEdit(this);
    rtfText->setObjectName(QStringLiteral("rtfText"));
    rtfText->setReadOnly(true);
    rtfText->setMinimumHeight(90);

    for (int i = 0; i < 2; ++i) {
        cmdResponse[i] = new QPushButton(i == 0 ? QStringLiteral("Yes") : QStringLiteral("No"), this);
        cmdResponse[i]->setObjectName(QStringLiteral("cmdResponse_") + QString::number(i));
        // Without auto-default neither button becomes the dialog's default, so pressing Enter in
        // the window does not answer the question by accident.
        cmdResponse[i]->setAutoDefault(false);
        // The index is captured by value, because the loop variable is gone by the time a click
        // arrives.
        connect(cmdResponse[i], &QPushButton::clicked, this, [this, i] { cmdResponse_Click(i); });
    }

    auto* placeRow = new QHBoxLayout;
    placeRow->addWidget(lblCaption[4]);
    placeRow->addWidget(lblCaption[5]);
    placeRow->addStretch();
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(0);
    fieldRow->addWidget(lblCaption[2]);
    fieldRow->addWidget(lblCaption[3]);
    fieldRow->addStretch();

    auto* answers = new QGridLayout;
    answers->addWidget(cmdResponse[0], 0, 0, Qt::AlignHCenter);
    answers->addWidget(cmdResponse[1], 0, 1, Qt::AlignHCenter);
    answers->addWidget(lblCaption[0], 1, 0);
    answers->addWidget(lblCaption[1], 1, 1);
    answers->setColumnStretch(0, 1);
    answers->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(placeRow);
    layout->addLayout(fieldRow);
    layout->addWidget(rtfText, 1);
    layout->addWidget(lblCaption[6], 0, Qt::AlignHCenter);
    layout->addLayout(answers);
    resize(520, 320);
}

// Called from showEvent, so an answer from an earlier showing cannot carry over and unlock the
// close box.
void frmCCQuery::Form_Load()
{
    m_answered = false;
    m_answeredYes = false;
}

void frmCCQuery::cmdResponse_Click(int index)
{
    // Index 0 is Yes. The answer is stored before done(), so reject and closeEvent no longer hold
    // the window back while it ends.
    m_answered = true;
    m_answeredYes = index == 0;
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void frmCCQuery::reject()
{
    // Escape and the close box leave the question open until it is answered.
    if (m_answered)
        QDialog::reject();
}

void frmCCQuery::closeEvent(QCloseEvent* event)
{
    if (m_answered)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmCCQuery::showEvent(QShowEvent* event)
{
    Form_Load();
    QDialog::showEvent(event);
}

// The answer is read from the window's flag after the modal run, not from the dialog result. A run
// that ended with no button pressed would give false, the same as No.
bool AskCardQuestion(const QString& fieldName, const QString& placeName, const QString& text)
{
    frmCCQuery query;
    query.lblCaption[3]->setText(fieldName.toUpper());
    query.lblCaption[5]->setText(placeName.toUpper());
    // Set as plain text so that markup in the screened text appears as typed and is not
    // interpreted.
    query.rtfText->setPlainText(text);
    Prompt::showModal(&query);
    return query.answeredYes();
}
