#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "Select Photograph": picks a picture file of the photo folder. In the mode "PROFILE" (its
// Tag) the choice is handed to the guest profile window: a file, or no photograph.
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

    // What the window handed to its caller; nothing until a button did.
    enum class Choice { None, Photo, NoPhoto };
    Choice choice = Choice::None;
    QString chosenPath; // the photo folder and the file name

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
    void selectFile(const QString& name);

    QString m_folder;
};
