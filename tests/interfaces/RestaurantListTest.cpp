#include <interfaces/RestaurantList.h>

#include "DbTest.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const char* const kList = "MetroArea,Imported,Restaurant,Phone,Address,City,State,PostalCode,Cuisine,Neighborhood,"
                          "Price,OTListID,OTID\n"
                          "Boston,,Le Petit Bistro,6175551234,\"1 Main St, Suite 2\",Boston,MA,02108,French,"
                          "Back Bay,$$,1,501\n"
                          "Boston,Yes,Old Place,6175550000,2 Elm St,Boston,MA,02109,Seafood,,$,2,502\n"
                          "Boston,yes,\"Joe's \"\"Diner\"\"\",617555,3 Oak St,Boston,MA,02110,American,,$,3,503\n"
                          "Chicago,,Deep Dish,3125551234,4 Lake St,Chicago,IL,60601,Pizza,,$,4,504\n"
                          "boston,,Lower Case Area,,5 Pine St,Boston,MA,02111,Thai,,$,5,505\n";

void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

QStringList names(const QList<RestaurantRow>& rows)
{
    QStringList list;
    for (const RestaurantRow& row : rows)
        list << row.restaurant;
    return list;
}

TEST(RestaurantListTest, PhonesShowInTheDeskForm)
{
    const struct
    {
        const char* phone;
        const char* shown;
    } cases[] = {{"6175551234", "(617) 555-1234"}, {"6175551", "(617) 555-1"}, {"61", "(61) -"}, {"", "() -"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatListPhone(QLatin1String(c.phone)), QLatin1String(c.shown)) << c.phone;
}

TEST(RestaurantListTest, CsvFileListsTheAreaNotYetImported)
{
    const QString folder = TestScratchFolder(QStringLiteral("otlist-csv"));
    RestaurantListSource source(folder);
    EXPECT_FALSE(source.exists());
    writeFile(folder + QStringLiteral("OTList.csv"), kList);
    ASSERT_TRUE(source.exists());

    QString error;
    const auto rows = source.rows(&error);
    ASSERT_TRUE(rows) << error.toStdString();
    ASSERT_EQ(rows->size(), 5);
    const RestaurantRow& first = rows->first();
    EXPECT_EQ(first.address, QStringLiteral("1 Main St, Suite 2"));
    EXPECT_EQ(first.postalCode, QStringLiteral("02108"));
    EXPECT_EQ(first.neighborhood, QStringLiteral("Back Bay"));
    EXPECT_EQ(first.otListId, 1);
    EXPECT_EQ(first.otId, 501);
    EXPECT_EQ(rows->at(2).restaurant, QStringLiteral("Joe's \"Diner\""));

    // "Yes" exactly counts as imported; the area compares exactly; a marked id is imported too.
    EXPECT_EQ(names(RowsToImport(*rows, QStringLiteral("Boston"), {})),
              TextList({"Le Petit Bistro", "Joe's \"Diner\""}));
    EXPECT_EQ(names(RowsToImport(*rows, QStringLiteral("Boston"), {1})), TextList({"Joe's \"Diner\""}));
    EXPECT_TRUE(RowsToImport(*rows, QStringLiteral("Paris"), {}).isEmpty());
}

TEST(RestaurantListTest, MdbFileIsReadThroughTheExporter)
{
    const QString folder = TestScratchFolder(QStringLiteral("otlist-mdb"));
    const QString bin = TestScratchFolder(QStringLiteral("otlist-bin"));
    // The stand-in prints the table and records the arguments it was given.
    writeFile(bin + QStringLiteral("mdb-export"),
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\ncat \"$(dirname \"$0\")/table.csv\"\n",
              true);
    writeFile(bin + QStringLiteral("table.csv"), kList);
    // The mdb file wins over a CSV file beside it.
    writeFile(folder + QStringLiteral("OTList.mdb"), "not read by the program itself");
    writeFile(folder + QStringLiteral("OTList.csv"), "MetroArea,Restaurant\nBoston,From The Csv\n");

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    QString error;
    const auto rows = RestaurantListSource(folder).rows(&error);
    qputenv("PATH", path);
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(names(RowsToImport(*rows, QStringLiteral("Boston"), {})),
              TextList({"Le Petit Bistro", "Joe's \"Diner\""}));
    QFile args(bin + QStringLiteral("args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), folder + QStringLiteral("OTList.mdb\nRestaurant\n"));
}

TEST(RestaurantListTest, AMissingExporterIsAnError)
{
    const QString folder = TestScratchFolder(QStringLiteral("otlist-noexporter"));
    writeFile(folder + QStringLiteral("OTList.mdb"), "x");
    QString error;
    EXPECT_FALSE(RestaurantListSource(folder, folder + QStringLiteral("no-such-program")).rows(&error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
