#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "  Internationalize Guest Forms": the 31 fixed words of the printed guest documents, per
// language of the guest texts. Opened with gLanguageID preselected.
class frmInternational : public QDialog
{
    Q_OBJECT
public:
    explicit frmInternational(QWidget* parent = nullptr);

    void Form_Load();
    void cboLanguage_Click();
    void txtInternational_Change();
    void cmdSave_Click();
    void cmdClose_Click();

    // The language id of the selection; -1 when none is selected.
    int selectedLanguage() const;
    // The rights test of the command that opened the window, made again when Save is pressed (of
    // whoever is logged on then): false after it has shown its refusal.
    void setRightAtClick(std::function<bool()> allowed) { m_rightAtClick = std::move(allowed); }

    QLabel* lblHeader = nullptr;
    QLabel* lblLanguage = nullptr;
    QComboBox* cboLanguage = nullptr;
    QLabel* lblNote = nullptr;
    std::array<QLabel*, 6> lblTitle{};
    std::array<QLineEdit*, 31> txtInternational{};
    std::array<QLabel*, 31> lblCaption{};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* imgLogo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

public:
    // Words changed since the language's texts were shown or saved.
    bool hasUnsavedChanges() const { return selectedLanguage() >= 0 && shownTexts() != m_savedTexts; }

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

private:
    QStringList shownTexts() const;

    bool m_loaded = false;
    QStringList m_savedTexts;
    bool m_closing = false;
    std::function<bool()> m_rightAtClick;
};
