#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class MSFlexGrid;
template <typename Row> class GridListFill;
struct ContactPickRow;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// "Select Contact to Display": finds a contact of the current language by a part of its name,
// of its address or by a keyword, and picks one with a double-click, Enter or the Ctrl key.
// The picked ContactID is the dialog's result and pickedContactId(); any other close leaves 0.
class frmGetContact : public QDialog
{
    Q_OBJECT
public:
    // 'lineText': the text of the data-entry line whose contact button opened the picker; when
    // not blank the picker searches the names for it as it opens.
    explicit frmGetContact(const QString& lineText = QString(), QWidget* parent = nullptr);
    ~frmGetContact() override;

    // The logged-on user's right at a position of a rights area (empty: GetUserRight).
    static std::function<bool(const QString& area, int position)>& userRight();

    QGroupBox* fraOneOfMany = nullptr;
    QMap<int, QRadioButton*> optAccess; // 0 "Primary Name", 1 "Address", 2 "Keyword"
    QMap<int, QLabel*> lblSelect;
    QMap<int, QLineEdit*> txtSelect;
    QMap<int, QComboBox*> cboSelect;
    QPushButton* cmdGetData = nullptr;
    QPushButton* cmdClose = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    QTimer* tmrResize = nullptr;

    // 0 name, 1 address, 2 keyword.
    qint16 SearchMode = 0;

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void tmrResize_Timer();
    void optAccess_Click(int index);
    void txtSelect_KeyPress(int& keyAscii);
    void cmdGetData_Click();
    void grdSearch_DblClick();
    // Picks the contact and closes, as a double-click on its row does.
    void pick(qint32 contactId);
    void grdSearch_KeyPress(int& keyAscii);
    void grdSearch_KeyDown(int keyCode);
    void cmdClose_Click();
    void FormatGrid();
    void ResizeGrid();

    // The text it searches for as it opens.
    const QString& lineText() const { return m_lineText; }
    // The id picked; 0 when none.
    qint32 pickedContactId() const { return m_picked; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The contacts a filter picks, whose rest may still be coming.
    std::unique_ptr<GridListFill<ContactPickRow>> m_pickFill;
    QString m_lineText;
    bool m_loaded = false;
    bool m_activated = false;
    bool m_picking = false;
    qint32 m_picked = 0;
    QMap<int, double> m_proportions;
};

// Shows the picker modally over 'parent' and returns the picked ContactID (0: none).
qint32 PickContact(QWidget* parent, const QString& lineText = QString());
// Plugs the picker into F6; the key only looks a contact up, the pick goes nowhere.
void InstallContactPickerKey();
