/*
 * Asks what to do with one unknown word and keeps the answer for the caller to read. ShowWord
 * fills the window and presets Cancel; each button then goes through finish, which stores the
 * choice and closes the dialog. Picking a suggestion copies it into txtChangeTo, the one source of
 * the replacement text, so a typed correction and a picked one are treated alike.
 */
#include "frmSpelling.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmSpelling::frmSpelling(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpelling"));
    setWindowTitle(QStringLiteral("Spelling"));
    lblContext = new QLabel(this);
    lblContext->setObjectName(QStringLiteral("lblContext"));
    lblContext->setWordWrap(true);
    lblContext->setTextFormat(Qt::RichText);
    txtChangeTo = new QLineEdit(this);
    txtChangeTo->setObjectName(QStringLiteral("txtChangeTo"));
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    auto makeButton = [this](const QString& caption, const QString& name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // A focused auto-default button would take the Enter key for itself; with this off, Enter
        // on a button goes to cmdChange, the default one.
        button->setAutoDefault(false);
        return button;
    };
    cmdChange = makeButton(QStringLiteral("&Change"), QStringLiteral("cmdChange"));
    cmdChangeAll = makeButton(QStringLiteral("Change A&ll"), QStringLiteral("cmdChangeAll"));
    cmdIgnore = makeButton(QStringLiteral("&Ignore"), QStringLiteral("cmdIgnore"));
    cmdIgnoreAll = makeButton(QStringLiteral("I&gnore All"), QStringLiteral("cmdIgnoreAll"));
    cmdCancel = makeButton(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"));
    cmdChange->setDefault(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdChange, cmdChangeAll, cmdIgnore, cmdIgnoreAll, cmdCancel})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Not in Dictionary:"), this), 0, 0);
    layout->addWidget(lblContext, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Change To:"), this), 2, 0);
    layout->addWidget(txtChangeTo, 3, 0);
    layout->addWidget(new QLabel(QStringLiteral("Suggestions:"), this), 4, 0);
    layout->addWidget(lstSuggestions, 5, 0);
    layout->addLayout(buttons, 0, 1, 6, 1);
    resize(420, 300);

    connect(lstSuggestions, &QListWidget::currentRowChanged, this, [this] { lstSuggestions_Click(); });
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { cmdChange_Click(); });
    connect(cmdChange, &QPushButton::clicked, this, &frmSpelling::cmdChange_Click);
    connect(cmdChangeAll, &QPushButton::clicked, this, &frmSpelling::cmdChangeAll_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmSpelling::cmdIgnore_Click);
    connect(cmdIgnoreAll, &QPushButton::clicked, this, &frmSpelling::cmdIgnoreAll_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpelling::cmdCancel_Click);
}

void frmSpelling::ShowWord(const QString& word, const QString& context, const QStringList& suggestions)
{
    // Context and word are both escaped, so a < in the text shows as itself in the rich-text label
    // and a word containing & is still found. Every occurrence is marked, and the match is
    // case-sensitive.
    lblContext->setText(context.toHtmlEscaped().replace(word.toHtmlEscaped(),
                                                        QStringLiteral("<b><font color=\"red\">") +
                                                            word.toHtmlEscaped() + QStringLiteral("</font></b>")));
    lstSuggestions->clear();
    lstSuggestions->addItems(suggestions);
    // Without suggestions the box starts with the word itself, ready to be edited.
    txtChangeTo->setText(suggestions.isEmpty() ? word : suggestions.first());
    if (!suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    // Esc or the window's close button rejects without passing through finish; the preset makes
    // action() read Cancel then, not the previous word's choice.
    m_action = Action::Cancel;
}

void frmSpelling::lstSuggestions_Click()
{
    // With no current row, as in an emptied list, txtChangeTo keeps its text.
    if (QListWidgetItem* item = lstSuggestions->currentItem())
        txtChangeTo->setText(item->text());
}

QString frmSpelling::replacement() const
{
    return txtChangeTo->text();
}

void frmSpelling::finish(Action action)
{
    m_action = action;
    // The four other actions all accept, so the dialog's result alone does not tell them apart;
    // action() does.
    action == Action::Cancel ? reject() : accept();
}

void frmSpelling::cmdChange_Click()
{
    finish(Action::Change);
}
void frmSpelling::cmdChangeAll_Click()
{
    finish(Action::ChangeAll);
}
void frmSpelling::cmdIgnore_Click()
{
    finish(Action::Ignore);
}
void frmSpelling::cmdIgnoreAll_Click()
{
    finish(Action::IgnoreAll);
}
void frmSpelling::cmdCancel_Click()
{
    finish(Action::Cancel);
}
