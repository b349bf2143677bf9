#pragma once

#include <printing/engine/ReportBuilder.h>

#include <QScrollArea>

// The print-preview control of the print windows: the document builder the report procedures
// write to, and the view that shows its pages one below the other, scaled to the width.
class PreviewControl : public QScrollArea
{
    Q_OBJECT
public:
    explicit PreviewControl(QWidget* parent = nullptr);
    ~PreviewControl() override;

    ReportBuilder& builder() { return m_builder; }
    const ReportDocument& document() const { return m_builder.document(); }
    // Shows the document as it now stands.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Pages;
    ReportBuilder m_builder;
    Pages* m_pages = nullptr;
};

// The PDF control: writes the preview's document as a PDF file.
class PdfControl
{
public:
    // False with a message when the file cannot be written.
    bool ConvertDocument(const PreviewControl* vp, const QString& path, QString* error = nullptr) const;
};

// Sends documents to the default printer without a dialog; installed as the engine's default
// printer when the first print window opens and no other printer was installed.
void InstallDefaultPrinter();
