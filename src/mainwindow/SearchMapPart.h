#pragma once

#include <QMap>
#include <QObject>

class frmSearch;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The Administration pane "Create Your Own Map": two points, the property's address copied into
// either, and the directions page of the web map. The main window's handlers of these controls
// hand over to the part.
class SearchMapPart : public QObject
{
public:
    explicit SearchMapPart(frmSearch& frame);

    void buildMapPane(QWidget* pane);
    // Opening the pane: the points reset to the property's city and state.
    void openMapPaneFill();

    void optMapAddress_Click(int index);
    void cmdSaveAddress_Click();
    void cmdMakeMap_Click();
    void imgHidden_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);

    // Starting point (1) and ending point (2).
    QLineEdit* txtName1 = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtCity1 = nullptr;
    QLineEdit* txtState1 = nullptr;
    QLineEdit* txtPostalCode1 = nullptr;
    QLineEdit* txtName2 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtCity2 = nullptr;
    QLineEdit* txtState2 = nullptr;
    QLineEdit* txtPostalCode2 = nullptr;
    QMap<int, QRadioButton*> optMapAddress;
    QPushButton* cmdMakeMap = nullptr;
    QPushButton* cmdSaveAddress = nullptr;
    QLabel* imgHidden = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmSearch& w;
};
