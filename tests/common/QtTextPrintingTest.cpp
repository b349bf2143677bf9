// A failed expectation about texts shows the texts: Qt's strings, and lists of them, print as text.

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(QtTextPrinting, TextsAndListsOfTextsPrintAsTheirText)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Café 4929")), "\"Café 4929\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("Indexing"), QString()}), "{ \"Indexing\", \"\" }");
    EXPECT_EQ(::testing::PrintToString(QByteArrayLiteral("PRAGMA")), "\"PRAGMA\"");
}

} // namespace
