#pragma once

#include "frmConfigOpt.h"

#include <QObject>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QLineEdit;
class QTextEdit;

// "Define Correspondence", the seventh tab of the configuration window: the letter texts named
// after logbook categories, composed with merge fields ("~~~" and a field name).
class CorrespondencePage : public QObject, public ConfigOptPage
{
    Q_OBJECT
public:
    static constexpr int kTab = 7;
    static void addTo(frmConfigOpt::Hooks& hooks);
    // The common merge fields, in the list's order.
    static QStringList CommonDataItems();

    explicit CorrespondencePage(QWidget* panel);

    void load() override;

    void lstCorrespondence_Click();
    void cmdFindTypes_Click();
    void lstElements_DblClick();
    void lstLogbookElements_DblClick();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    // The merge fields of the category's data-entry lines.
    void LoadLogbookElements(const QString& categoryName);

    QListWidget* lstCorrespondence = nullptr;
    QLineEdit* txtCorrespondenceName = nullptr;
    QLabel* lblCorrespondenceID = nullptr;
    QTextEdit* txtCorrespondence = nullptr;
    QListWidget* lstElements = nullptr;
    QListWidget* lstLogbookElements = nullptr;
    QPushButton* cmdFindTypes = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;

    bool hasUnsavedChanges() const override { return shownDefinition() != m_savedDefinition; }
    bool saveChanges() override;

private:
    void fillDefinitions();
    void appendItem(QListWidget* list);
    QStringList shownDefinition() const;
    void keepDefinition() { m_savedDefinition = shownDefinition(); }
    // Keeps the chosen definition's id (0 for a new one) and writes the hidden label from it.
    void showCorrespondenceId(qint32 id);

    qint32 m_correspondenceId = 0;

    // The definition as chosen, cleared or saved; the page opens on an empty one.
    QStringList m_savedDefinition{QString(), QString()};
};
