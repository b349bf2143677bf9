/*
 * Carries one decision per word: the caller passes the word in with ShowWord, runs the dialog,
 * then reads action() and, for a change, replacement().
 */
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The spelling dialog of the spell check: one unknown word at a time, with suggestions.
class frmSpelling : public QDialog
{
    Q_OBJECT
public:
    // Cancel is the one value that closes the dialog as rejected.
    enum class Action { Change, ChangeAll, Ignore, IgnoreAll, Cancel };

    explicit frmSpelling(QWidget* parent = nullptr);

    void ShowWord(const QString& word, const QString& context, const QStringList& suggestions);
    void lstSuggestions_Click();
    void cmdChange_Click();
    void cmdChangeAll_Click();
    void cmdIgnore_Click();
    void cmdIgnoreAll_Click();
    void cmdCancel_Click();

    Action action() const { return m_action; }
    // The text of txtChangeTo as it stands, untrimmed and possibly empty, whatever the action was.
    QString replacement() const;

    QLabel* lblContext = nullptr;
    QLineEdit* txtChangeTo = nullptr;
    QListWidget* lstSuggestions = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdChangeAll = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdIgnoreAll = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void finish(Action action);

    Action m_action = Action::Cancel;
};
