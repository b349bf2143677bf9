/*
 * Checks how a launch text is split into a connection string and a network folder, and which part
 * of it is taken as the site key. A table of cases drives ParseLaunchText, each naming the
 * expected texts and whether each cut took place. LaunchSiteKeyPart has its own test, in which a
 * text without a slash comes back whole.
 */
#include <startup/modWhereDB.h>

#include <gtest/gtest.h>

namespace {

struct LaunchCase
{
    const char* name;
    const char* text;
    bool connectionCut;
    const char* connectString;
    // Needed beside the text because an empty folder can be a successful cut, as in EmptyFolder,
    // or no cut at all, as in NoMarker.
    bool folderCut;
    const char* folder;
};

class LaunchTextTest : public ::testing::TestWithParam<LaunchCase>
{
};

TEST_P(LaunchTextTest, CutsByPositions)
{
    const LaunchCase& c = GetParam();
    const LaunchParts parts = ParseLaunchText(QString::fromUtf8(c.text));
    EXPECT_EQ(parts.connectionCut, c.connectionCut);
    EXPECT_EQ(parts.connectString, QString::fromUtf8(c.connectString));
    EXPECT_EQ(parts.folderCut, c.folderCut);
    EXPECT_EQ(parts.networkPath, QString::fromUtf8(c.folder));
}

// The connection starts after four characters and ends at the marker. The folder normally runs to
// the last slash of the whole text, so /srv/qr/0A1B2C gives /srv/qr/; if that slash lies before
// the marker, as in SlashOnlyInConnection, no folder is cut.
const LaunchCase kCases[] = {
    {"Plain", "QRLTProvider=SQLite;Data Source=dbNetworkPath:/srv/qr/", true, "Provider=SQLite;Data Source=db", true,
     "/srv/qr/"},
    {"Trimmed", "   QRLTcsNetworkPath:/srv/qr/  ", true, "cs", true, "/srv/qr/"},
    {"SiteKeyAfterLastSlash", "QRLTcsNetworkPath:/srv/qr/0A1B2C", true, "cs", true, "/srv/qr/"},
    {"MaskedWithKey", "QRLTcsNetworkPath:Davazaze Masked/0A1B", true, "cs", true, "Davazaze Masked"},
    {"MaskedWithoutSlash", "QRLTcsNetworkPath:Davazaze Masked", true, "cs", true, "Davazaze Masked"},
    {"MaskedOtherCase", "QRLTcsNetworkPath:davazaze masked/", true, "cs", true, "davazaze masked/"},
    {"FolderWithoutSlash", "QRLTcsNetworkPath:shared", true, "cs", true, "shared"},
    {"SlashOnlyInConnection", "QRLTData Source=/a/b.dbNetworkPath:shared", true, "Data Source=/a/b.db", false, ""},
    {"NoMarker", "QRLTProvider=SQLite;Data Source=x", false, "", false, ""},
    {"MarkerInPrefix", "QRNetworkPath:/x/", false, "", false, ""},
    {"EmptyFolder", "QRLTcsNetworkPath:", true, "cs", true, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, LaunchTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchText, SiteKeyPartIsTheTextAfterTheLastSlash)
{
    EXPECT_EQ(LaunchSiteKeyPart(QStringLiteral("QRLTcsNetworkPath:/srv/qr/0A1B")), QStringLiteral("0A1B"));
    EXPECT_EQ(LaunchSiteKeyPart(QStringLiteral("QRLTcsNetworkPath:/srv/qr/")), QString());
    EXPECT_EQ(LaunchSiteKeyPart(QStringLiteral("nokey")), QStringLiteral("nokey"));
}

} // namespace
