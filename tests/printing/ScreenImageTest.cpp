/*
 * Checks that pressing F4 in a window prints a picture of that window. The fixture swaps in a
 * printer that only records documents and a fixed clock, then installs the key action, and
 * TearDown undoes this because these settings outlive a test. Control runs from HandleFunctionKeys
 * through the key action to either a modal preview, answered by ScriptedPrompt, or the recording
 * printer, depending on gNoPrintPreview.
 */
#include <printing/engine/PrintOptions.h>
#include <printing/frmPrintPanel.h>

#include <common/Clock.h>
#include <common/KeyHandling.h>

#include "ScriptedPrompt.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Keeps the documents instead of printing them, so tests can tell whether and how often the
// printer was used.
class ImagePrinter : public PrinterSink
{
public:
    void print(const ReportDocument& document) override { documents.append(document); }
    QList<ReportDocument> documents;
};

// A window of one colour, so that its picture is recognisable.
class PaintedWindow : public QWidget
{
public:
    PaintedWindow()
    {
        setWindowTitle(QStringLiteral("Reservations"));
        setFixedSize(240, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x30, 0x60, 0x90)); }
};

class ScreenImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousPrinter = setDefaultPrinterSink(&printer);
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        InstallScreenImageKey();
    }
    void TearDown() override
    {
        SetFunctionKeyAction(kKeyF2 + 2, {});
        setDefaultPrinterSink(previousPrinter);
        // Reset here, not in the test that sets it, so that a failed assertion there can't leave
        // the preview off for later tests.
        gNoPrintPreview = false;
        Clock::setNow({});
    }
    // Presses F4 in the window; the preview window's document, when one was shown.
    std::optional<ReportDocument> pressF4(QWidget* target)
    {
        std::optional<ReportDocument> shown;
        // The callback runs while the preview is open and copies its document, so the result
        // doesn't depend on the window still existing afterwards. If no window opens, shown stays
        // empty.
        prompt.onModal([&shown](QObject* preview) {
            shown = static_cast<frmPrintPanel*>(preview)->vp->document();
            return 1;
        });
        int key = kKeyF2 + 2;
        HandleFunctionKeys(key, target);
        return shown;
    }

    ScriptedPrompt prompt;
    ImagePrinter printer;
    PrinterSink* previousPrinter = nullptr;
    PaintedWindow window;
};

TEST_F(ScreenImageTest, F4PrintsTheWindowAtItsOwnSizeOnOneLandscapePage)
{
    const auto doc = pressF4(&window);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pages.size(), 1);
    EXPECT_EQ(doc->pages[0].orientation, 1);
    QList<PageItem> pictures;
    for (const PageItem& item : doc->pages[0].items)
        if (item.kind == ItemKind::Picture)
            pictures << item;
    ASSERT_EQ(pictures.size(), 1);
    // 1.5 in from the left, 1.7 in from the top, its pixels at screen resolution.
    EXPECT_EQ(pictures[0].box.topLeft(), QPointF(2160, 2448));
    // 15 twips to the pixel is 96 pixels to the inch: 240 gives 3600 and 120 gives 1800.
    EXPECT_NEAR(pictures[0].box.width(), 240 * 15, 1);
    EXPECT_NEAR(pictures[0].box.height(), 120 * 15, 1);
    // The client area only: no caption bar, the window's own colour from the top-left corner.
    EXPECT_EQ(pictures[0].picture.size(), QSize(240, 120));
    EXPECT_EQ(pictures[0].picture.pixelColor(0, 0), QColor(0x30, 0x60, 0x90));
    EXPECT_FALSE(doc->headerTexts(0).isEmpty());
    EXPECT_TRUE(printer.documents.isEmpty());
}

TEST_F(ScreenImageTest, WithoutPreviewThePrinterGetsThePictureAndNoWindowShows)
{
    gNoPrintPreview = true;
    int key = kKeyF2 + 2;
    HandleFunctionKeys(key, &window);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_EQ(printer.documents[0].pages.size(), 1);
}

} // namespace
