#pragma once

#include "DEFormPrint.h"

#include <QDialog>

#include <optional>

class PreviewControl;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

// "Print Preview" of a custom form: "PrintDEForm" prints the category's stored design filled
// from the entry window, "PrintDEFormPreview" shows the designer's unsaved design with sample
// texts. Any other report name shows nothing.
class frmDEForm : public QDialog
{
    Q_OBJECT
public:
    // noPreviewOnce: print this one form without preview, whatever the option gNoPrintPreview says.
    frmDEForm(const QString& reportName, qint32 logTypeId, const DEFormEntry* entry, const DEFormDraft* draft,
              bool noPreviewOnce, QWidget* parent = nullptr);
    ~frmDEForm() override;

    // Shows the form modally, unless it closed itself while loading (a category without a
    // form, or a print without preview, which has gone to the default printer).
    static void Show(const QString& reportName, qint32 logTypeId, const DEFormEntry* entry, const DEFormDraft* draft,
                     bool noPreviewOnce, QWidget* parent = nullptr);

    // Builds the document; false when the window closed itself.
    bool Form_Load();
    void PrintDEForm();
    void PrintDEFormPreview();
    void cmdExit_Click();

    const DEFormDesign& design() const { return m_design; }
    bool closedItself() const { return m_closedItself; }
    qint32 logTypeId() const { return m_logTypeId; }

    QLabel* lblCaption = nullptr;
    QPushButton* cmdExit = nullptr;
    QFrame* picFrame = nullptr;
    PreviewControl* vp = nullptr;
    QLabel* picLogo = nullptr;
    QListWidget* lstDeElements = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs one building step: a failure other than the skippable kind shows its box; false then.
    template <typename Step> bool step(const QString& procedure, Step work);

    QString m_reportName;
    qint32 m_logTypeId = 0;
    const DEFormEntry* m_entry = nullptr;
    std::optional<DEFormDraft> m_draft;
    DEFormDesign m_design;
    QImage m_logo;
    bool m_noPreviewOnce = false;
    bool m_closedItself = false;
};
