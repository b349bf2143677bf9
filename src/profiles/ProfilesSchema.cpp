#include "ProfilesSchema.h"

Schema::Part ProfilesSchema()
{
    using Schema::Type;
    Schema::Part part;
    part.area = QStringLiteral("profiles");
    part.tables = {
        {QStringLiteral("ProfileTS"),
         {{QStringLiteral("TypeID"), Type::Id},
          {QStringLiteral("PreferenceType"), Type::Text, 50},
          {QStringLiteral("EntryHint"), Type::Text, 255},
          {QStringLiteral("EmailAddress"), Type::Text, 100},
          {QStringLiteral("PublicPrivate"), Type::Boolean, 0, QStringLiteral("0")},
          {QStringLiteral("SequenceNo"), Type::Integer}},
         // Indicators refer to their type by name, so a name exists once.
         {{QStringLiteral("UX_ProfileTS_PreferenceType"), {QStringLiteral("PreferenceType")}, true}}},
        // The indicators of the profiles; each repeats its type's display sequence and private
        // flag so that lists order and filter them without reading the types.
        {QStringLiteral("ProfilePI"),
         {{QStringLiteral("ProfilePIID"), Type::Id},
          {QStringLiteral("ProfileID"), Type::Long},
          {QStringLiteral("PublicPrivate"), Type::Boolean, 0, QStringLiteral("0")},
          {QStringLiteral("SequenceNo"), Type::Integer},
          {QStringLiteral("PreferenceType"), Type::Text, 50},
          {QStringLiteral("PreferenceSelection"), Type::Text, 255}},
         {{QStringLiteral("IX_ProfilePI_ProfileID"), {QStringLiteral("ProfileID")}, false},
          {QStringLiteral("IX_ProfilePI_PreferenceType"), {QStringLiteral("PreferenceType")}, false}}},
    };
    return part;
}
