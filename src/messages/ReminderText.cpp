#include "ReminderText.h"

#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kGap = QStringLiteral("   ");

struct FieldLine
{
    int labelIndex;
    const char* field;
};

constexpr FieldLine kContactLines[] = {
    {0, "txtName"}, {8, "txtNickName"}, {1, "txtAddress"},    {15, "txtCrossStreets"},
    {2, "txtCity"}, {5, "txtState"},    {3, "txtPostalCode"},
};
constexpr FieldLine kProfileLines[] = {
    {1, "txtLastName"}, {0, "txtFirstName"}, {4, "txtAddress(0)"},    {32, "txtAddress2(0)"},
    {5, "txtCity(0)"},  {6, "txtState(0)"},  {7, "txtPostalCode(0)"}, {8, "txtEmailAddress"},
};
constexpr FieldLine kGroupLines[] = {
    {2, "txtGroupName"},    {9, "txtAttendees"},      {4, "txtSelect(1)"},     {6, "txtSelect(2)"},
    {5, "txtGroupContact"}, {3, "txtMeetingPlanner"}, {10, "cboGroupManager"}, {1, "cboSalesManager"},
};
constexpr FieldLine kEventLines[] = {
    {0, "txtName"}, {4, "txtLocation"},  {10, "txtTelephone"}, {1, "txtSelect(0)"}, {2, "txtSelect(1)"},
    {6, "txtTime"}, {5, "cboEventType"}, {8, "txtLowPrice"},   {9, "txtHighPrice"},
};
constexpr int kContactNotesLabel = 9;

template <std::size_t N> QString fieldLines(const ReminderSource& source, const FieldLine (&lines)[N])
{
    QString text;
    for (const FieldLine& line : lines)
        text +=
            source.labelCaption(line.labelIndex) + kGap + source.fieldValue(QString::fromLatin1(line.field)) + kLineEnd;
    return text;
}

QString heading(const char* what)
{
    return QStringLiteral("Please Note the following ") + QString::fromLatin1(what) + QStringLiteral(" information:") +
           kLineEnd + kLineEnd;
}

} // namespace

QString ReminderSourceWord(ReminderSourceKind kind)
{
    switch (kind) {
    case ReminderSourceKind::Contact:
        return QStringLiteral("Contact Msg");
    case ReminderSourceKind::Profile:
        return QStringLiteral("Profile Msg");
    case ReminderSourceKind::Group:
        return QStringLiteral("Group Msg");
    case ReminderSourceKind::Event:
        break;
    }
    return QStringLiteral("Event Msg");
}

bool ReminderNotesHidden(ReminderSourceKind kind)
{
    if (!gRestricted)
        return false;
    if (kind == ReminderSourceKind::Contact)
        return GetBooleanValue(BoolOption::kHideCN);
    if (kind == ReminderSourceKind::Event)
        return GetBooleanValue(BoolOption::kHideEN);
    return false;
}

QString ReminderText(const ReminderSource& source, bool notesHidden)
{
    switch (source.sourceKind()) {
    case ReminderSourceKind::Contact: {
        QString text = heading("Contact") + fieldLines(source, kContactLines);
        if (!notesHidden)
            text += source.labelCaption(kContactNotesLabel) + kGap + source.notes();
        const auto information = source.contactInformation();
        if (!information.isEmpty()) {
            text += kLineEnd + kLineEnd + QStringLiteral("Contact Information:") + kLineEnd;
            for (const auto& row : information)
                text += row.first + QStringLiteral(" = ") + row.second + kLineEnd;
        }
        return text;
    }
    case ReminderSourceKind::Profile:
        return heading("Profile") + fieldLines(source, kProfileLines);
    case ReminderSourceKind::Group:
        return heading("Group") + fieldLines(source, kGroupLines);
    case ReminderSourceKind::Event:
        break;
    }
    QString text = heading("Event") + fieldLines(source, kEventLines);
    if (!notesHidden)
        text += QStringLiteral("Notes:") + kGap + source.notes();
    return text;
}
