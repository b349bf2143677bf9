#include "MessagesSchema.h"

namespace {

using Schema::Type;

} // namespace

Schema::Part MessagesSchema()
{
    Schema::Part part;
    part.area = QStringLiteral("messages");
    part.tables = {
        // The whiteboard: numbered notice lines for the whole desk (NewsBookID 1 to 30).
        {QStringLiteral("NewsBook"),
         {{QStringLiteral("NewsBookID"), Type::Integer},
          {QStringLiteral("NewsItem"), Type::Text, 255},
          {QStringLiteral("DisplayColor"), Type::Long},
          {QStringLiteral("FontBold"), Type::Boolean}},
         {{QStringLiteral("UX_NewsBook_ID"), {QStringLiteral("NewsBookID")}, true}}},
    };
    return part;
}
