#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The found item window as the picker's found-item mode writes into it.
class FoundPhotoTarget
{
public:
    virtual ~FoundPhotoTarget() = default;
    // The file name chosen in the photo folder; empty for no photograph.
    virtual void TakePhoto(const QString& fileName) = 0;
    // "Use this Photo" without a file: the window shows that no photograph is linked.
    virtual void ShowNoPhotoNotice() = 0;
};

// "Select Photograph": picks a picture file of the photo folder. In the mode "PROFILE" (its
// Tag) the choice is handed to the guest profile window: a file, or no photograph; in any other
// mode to the found item window set as 'foundItem'.
class frmSelectPhoto : public QDialog
{
    Q_OBJECT
public:
    explicit frmSelectPhoto(QWidget* parent = nullptr);

    QListWidget* ctlFileListBox = nullptr;
    QLabel* imgArtWork = nullptr;
    QLabel* lblItemID = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The mode: "PROFILE" for the profile window.
    QString Tag;

    // The found item window of the found-item mode.
    FoundPhotoTarget* foundItem = nullptr;

    // What the window handed to its caller; nothing until a button did.
    enum class Choice { None, Photo, NoPhoto };
    Choice choice = Choice::None;
    QString chosenPath; // the photo folder and the file name

    // The start of the name an imported photograph is offered under (the item's tag or id, the
    // profile's id); the hidden lblItemID shows it.
    void setItemHint(const QString& hint);
    const QString& itemHint() const { return m_itemHint; }

    void Form_Load();
    void ctlFileListBox_Click();
    // The Delete key deletes the selected file; other keys do nothing.
    void ctlFileListBox_KeyDown(int keyCode);
    void cmdImport_Click();
    void cmdAccept_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_itemHint;
    bool profileMode() const { return Tag == QLatin1String("PROFILE"); }
    void selectFile(const QString& name);

    QString m_folder;
};
