#include "ProfileReport.h"

#include <printing/engine/ReportFrame.h>
#include <printing/lists/GridListTable.h>

#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <startup/CardNumbers.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

namespace {

const QString kProfileWindow = QStringLiteral("frmProfileEdit");

constexpr int kFieldRows = 36;
constexpr int kNotesRow = 36;

class ProfileValues
{
public:
    explicit ProfileValues(const PrintContext& context) : m_context(context) {}
    QString raw(const QString& control) const { return m_context.text(kProfileWindow, control); }
    // What the desk typed leaves masked.
    QString typed(const char* control) const { return MaskOutgoingText(raw(QLatin1String(control))); }
    QString typed(const char* array, int index) const
    {
        return MaskOutgoingText(raw(QLatin1String(array) + u'(' + QString::number(index) + u')'));
    }
    QList<QStringList> rows(const char* grid) const
    {
        return m_context.value(kProfileWindow, QLatin1String(grid)).value<QList<QStringList>>();
    }
    int flag(const char* box) const { return m_context.value(kProfileWindow, QLatin1String(box)).toInt(); }

private:
    const PrintContext& m_context;
};

QString lastNameValue(const ProfileValues& values)
{
    const QString salutation = values.raw(QStringLiteral("cboSalutation"));
    if (salutation.trimmed().isEmpty())
        return values.typed("txtLastName");
    return MaskOutgoingText(salutation + u' ' + values.raw(QStringLiteral("txtLastName")));
}

QString cityLine(const ProfileValues& values, int set)
{
    return CityStatePostal(values.typed("txtCity", set), values.typed("txtState", set),
                           values.typed("txtPostalCode", set), QStringLiteral("  "));
}

void fieldTable(ReportBuilder& vp, const ProfileValues& values)
{
    BeginTwoColumnTable(vp, kFieldRows, QStringLiteral("1.8in"), QStringLiteral("5in"));
    vp.TableCell(Tc::FontBold, vpAll, 2, vpAll, 2, true);
    const auto row = [&vp](int number, const char* label, const QString& value) {
        WriteLabelValue(vp, number, QLatin1String(label), value);
    };
    row(1, "Last Name:", lastNameValue(values));
    row(2, "First Name:", values.typed("txtFirstName"));
    // The unit row stays empty where the site keeps no units.
    if (GetBooleanValue(BoolOption::kIsResidential))
        row(3, "Unit Number:", values.typed("txtUnit"));
    row(4, "Company:", values.typed("txtCompanyName"));
    row(5, "Job/Title:", values.typed("txtJobTitle"));
    row(6, "Home Address:", values.typed("txtAddress", 0));
    row(7, "Address 2:", values.typed("txtAddress2", 0));
    row(8, "City, State, Postal Code:", cityLine(values, 0));
    row(9, "Country:", values.typed("txtCountry", 0));
    const std::pair<const char*, const char*> contactRows[] = {{"Home EMail:", "txtEmailAddress"},
                                                               {"Business EMail:", "txtEMailAddrB"},
                                                               {"Home Telephone:", "txtHomePhone"},
                                                               {"Cellular Telephone:", "txtCellPhone"},
                                                               {"Business Telephone:", "txtBusinessPhone"},
                                                               {"Fax Telephone:", "txtFaxPhone"},
                                                               {"Other Telephone:", "txtOtherPhone"},
                                                               {"Group Name:", "cboGroupName"},
                                                               {"Profile Type:", "cboProType"}};
    int number = 9;
    for (const auto& [label, control] : contactRows)
        row(++number, label, values.typed(control));
    const std::pair<int, const char*> otherSets[] = {{1, "Business Address:"}, {2, "Other Address:"}};
    for (const auto& [set, label] : otherSets) {
        const int first = set == 1 ? 20 : 25;
        row(first, label, values.typed("txtAddress", set));
        row(first + 1, "Address 2:", values.typed("txtAddress2", set));
        row(first + 2, "City, State, Postal Code:", cityLine(values, set));
        row(first + 3, "Country:", values.typed("txtCountry", set));
    }
    const char* assistantLabels[] = {
        "Assistant Name:", "Email Address:", "Cell Phone:", "Business Phone:", "Fax Phone:"};
    for (int index = 0; index < 5; ++index)
        row(30 + index, assistantLabels[index], values.typed("txtAssociate", index));
    vp.TableCell(Tc::Text, kNotesRow, 1, QStringLiteral("Notes:"));
    vp.TableCell(Tc::FontBold, kNotesRow, 1, true);
    vp.EndTable();
}

// A blank line, then a bold heading paragraph.
void sectionHeading(ReportBuilder& vp, const QString& heading)
{
    vp.ApplyStyle(QStringLiteral("Normal"));
    vp.WriteParagraph(QStringLiteral(" "));
    vp.setFontBold(true);
    vp.WriteParagraph(heading);
    vp.setFontBold(false);
}

struct ProfileList
{
    const char* heading;
    const char* grid;
    QList<const char*> widths; // one per printed grid column, from column 0
};

// A list of the window, heading row first, only when it holds a record.
void listTable(ReportBuilder& vp, const ProfileList& list, const QList<QStringList>& rows)
{
    if (rows.size() <= 1)
        return;
    sectionHeading(vp, QLatin1String(list.heading));
    vp.ApplyStyle(QStringLiteral("Table"));
    GridSnapshot grid;
    grid.cells = rows;
    GridListLayout layout;
    for (qsizetype col = 0; col < list.widths.size(); ++col)
        layout.columns.append({int(col), QLatin1String(list.widths.at(col))});
    WriteGridList(vp, grid, layout, [](const QString& cell) { return MaskOutgoingText(cell); });
}

void doNotUseTable(ReportBuilder& vp, const ProfileValues& values)
{
    sectionHeading(vp, QStringLiteral("Flagged As \"Do Not Use\" Contact Information:"));
    vp.ApplyStyle(QStringLiteral("Table"));
    const std::pair<const char*, const char*> flags[] = {
        {"Postal Mail Address:", "chkSnailMail"}, {"Home EMail:", "chkEmail"},
        {"Business EMail:", "chkEmailB"},         {"Home Telephone:", "chkHomePhone"},
        {"Cellular Telephone:", "chkCellPhone"},  {"Business Telephone:", "chkBusinessPhone"},
        {"Fax Telephone:", "chkFaxPhone"},        {"Other Telephone:", "chkOtherPhone"}};
    BeginTwoColumnTable(vp, 8, QStringLiteral("1.8in"), QStringLiteral("5in"));
    vp.TableCell(Tc::FontBold, 1, 2, 8, 2, true);
    int row = 0;
    for (const auto& [label, box] : flags) {
        // Only a ticked box says yes; a greyed one does not.
        WriteLabelValue(vp, ++row, QLatin1String(label),
                        values.flag(box) == 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    vp.EndTable();
}

void layOutProfile(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const ProfileValues values(job.request.context);
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(QStringLiteral("Profile Detail Information"));
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(10);
    vp.ApplyStyle(QStringLiteral("Table"));
    fieldTable(vp, values);

    vp.ApplyStyle(QStringLiteral("Normal"));
    vp.setFontBold(false);
    vp.WriteParagraph(MaskOutgoingText(RemoveCarriageReturns(values.raw(QStringLiteral("txtNotes")))));

    const ProfileList lists[] = {
        {"Profile Indicators:", "grdProfiler", {"1.5in", "5in"}},
        {"Contact History Information:", "grdContactHistory", {"1.0in", "2.4in", "2.5in"}},
        {"Group Logs:", "grdGroupLogs", {"1.5in", "5in"}},
        {"Profiled Logbook Entries:", "grdLogbook", {"1.0in", "2.4in", "2.5in"}},
        // The window's card list holds only masked numbers and expiries.
        {"Credit Card Information:", "grdCreditCards", {"1.5in", "3in", "1in"}},
    };
    for (const ProfileList& list : lists)
        listTable(vp, list, values.rows(list.grid));
    doNotUseTable(vp, values);
}

} // namespace

void PrintProfileReport(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = QStringLiteral("PrintProfileReport");
    frame.paper = FrameOptions::Paper::Report;
    frame.firstStyle = QStringLiteral("Header");
    RunFramed(job, frame, layOutProfile);
}
