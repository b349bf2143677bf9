// The Logbook page's criteria as a query and as the selection line printed under list titles.
#include "SearchPagesPart.h"

#include "frmSearch.h"

#include <common/SqlText.h>
#include <logbook/LogbookQuery.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using Field = LogbookQuery::Field;
using Match = LogbookQuery::Match;

// The focus moves after the message call returns, so the user ends up in the control that has to
// be filled in or corrected.
void tellMissing(const QString& text, QWidget* focus)
{
    Prompt::msgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    focus->setFocus();
}

// The value a typed text stands for once prepared: the doubled apostrophes of the shown text
// are one apostrophe each.
QString boundText(const QString& prepared)
{
    return SingleApostrophes(prepared);
}

} // namespace

// cboCategory has two uses: with chkElement ticked its text is an element, without the tick it is
// a category. No tick or no choice gives an empty string. BuildSelectionString tests the same tick
// the other way round, so one choice cannot count as both.
QString SearchPagesPart::chosenElement() const
{
    return chkElement->isChecked() && cboCategory->currentIndex() >= 0 ? cboCategory->currentText() : QString();
}

// Collects the conditions and, step by step, the same choices in words. An input that is missing
// or out of order is reported and gives nullopt; the window's text was cleared first and those
// returns come before its first write, so it is then empty.
std::optional<LogbookQuery> SearchPagesPart::BuildSelectionString()
{
    w.mSelectionText.clear();
    LogbookQuery query;
    // A reference, so each change to line goes straight into the window's text.
    QString& line = w.mSelectionText;
    const int criterion = mLogbookCriterion;
    // These criteria bring their own date range, so the end of the method leaves out the words of
    // the general date option for them.
    const bool dateCriterion = criterion == 0 || criterion == 5 || criterion == 6;

    if (dateCriterion) {
        const QString from = Vb::dbDate(datepickLogFrom->date());
        const QString to = Vb::dbDate(datepickLogTo->date());
        // The dates are compared as text, which relies on dbDate writing them so that they sort in
        // calendar order. Equal dates pass.
        if (from > to) {
            tellMissing(QStringLiteral("The Through date must be greater than the from date."), datepickLogTo);
            return std::nullopt;
        }
        // The values for criterion 6; criteria 0 and 5 replace them below.
        Field field = Field::ReferDate;
        QString name = QStringLiteral("Reference Date");
        QString between = QStringLiteral("between  ");
        if (criterion == 0) {
            const bool arrival = !mByDeparture;
            field = arrival ? Field::ArrivalDate : Field::DepartureDate;
            name = arrival ? QStringLiteral("Arrival Date") : QStringLiteral("Departure Date");
        } else if (criterion == 5) {
            const bool entry = !mByUpdateDate;
            field = entry ? Field::EntryDate : Field::UpdatedDate;
            name = entry ? QStringLiteral("Entry Date") : QStringLiteral("Update Date");
            between = QStringLiteral("between ");
        }
        const QString fromShown = Vb::shortDate(datepickLogFrom->date());
        // 5 March in both pickers gives one Equal condition and a line with one date; 5 to 8 March
        // gives Between and both dates.
        if (from == to) {
            query.where(field, Match::Equal, from);
            line = QStringLiteral("Where ") + name + QStringLiteral(" is ") + fromShown;
        } else {
            query.where(field, Match::Between, from, to);
            line = QStringLiteral("Where ") + name + QStringLiteral(" is ") + between + fromShown +
                   QStringLiteral(" and ") + Vb::shortDate(datepickLogTo->date());
        }
    } else if (criterion == 1 || criterion == 9) {
        // The same list serves criterion 1, matched by its text, and criterion 9, matched by the
        // number stored with the item.
        QComboBox* list = cboSelect[2];
        if (list->currentIndex() < 0) {
            tellMissing(criterion == 1 ? QStringLiteral("Please select the entry you wish to use to filter"
                                                        " your selections.")
                                       : QStringLiteral("Please select the Group Name you wish to use to filter"
                                                        " your selections."),
                        list);
            return std::nullopt;
        }
        if (criterion == 1) {
            query.where(Field::EnteredBy, Match::Equal, list->currentText());
            line = QStringLiteral("Where Zedodidur Name is ") + list->currentText();
        } else {
            // toInt gives 0 for an item without a number, so whatever fills the list must store
            // the group's id as item data.
            query.where(Field::GroupID, Match::Equal, list->currentData().toInt());
            line = QStringLiteral("Where Group Name is ") + list->currentText();
        }
    } else if (criterion == 2 || criterion == 3 || criterion == 4 || criterion == 19) {
        QString typed = txtLogSearch->text();
        // Tested before the box is rewritten, so a blank entry is refused with the box as the user
        // left it.
        if (TrimBlanks(typed).isEmpty()) {
            tellMissing(QStringLiteral("Please enter the text you wish to use to filter"
                                       " your selections."),
                        txtLogSearch);
            return std::nullopt;
        }
        const QString prepared = PrepareSQLText(typed, true);
        txtLogSearch->setText(prepared);
        // v keeps the doubled apostrophes for the line, while the query gets them single: O''Brien
        // is printed as it stands and searched as O'Brien.
        const QString v = TrimBlanks(prepared);
        const qsizetype comma = v.indexOf(QLatin1Char(','));
        // "Smith, Jo" typed under either name criterion becomes last name like %Smith% and first
        // name like Jo%. A part left empty adds no letters to its pattern, so "Smith," gives just
        // % for the first name. In a room number or guest ID a comma is an ordinary character.
        if ((criterion == 2 || criterion == 3) && comma >= 0) {
            const QString last = TrimBlanks(v.left(comma));
            const QString first = TrimBlanks(v.mid(comma + 1));
            query.where(Field::LastName, Match::Like, QString(QLatin1Char('%') + boundText(last) + QLatin1Char('%')));
            query.where(Field::FirstName, Match::Like, QString(boundText(first) + QLatin1Char('%')));
            line = QStringLiteral("Where Last Name contains ") + last + QStringLiteral(" And FirstName starts with ") +
                   first;
        } else if (criterion == 2 || criterion == 3) {
            const Field field = criterion == 2 ? Field::LastName : Field::FirstName;
            query.where(field, Match::Like, QString(QLatin1Char('%') + boundText(v) + QLatin1Char('%')));
            line = (criterion == 2 ? QStringLiteral("Where Last Name contains ")
                                   : QStringLiteral("Where First Name contains ")) +
                   v;
        } else if (criterion == 4) {
            // Room number and guest ID must match in full; no wildcards are added.
            query.where(Field::RoomNumber, Match::Equal, boundText(v));
            line = QStringLiteral("Where Room Number is ") + v;
        } else {
            query.where(Field::GuestID, Match::Equal, boundText(v));
            line = QStringLiteral("Where Guest ID is ") + v;
        }
    }

    // Each further filter extends the line, or starts it when the criterion gave none.
    auto addToLine = [&line](const QString& words) {
        line += line.isEmpty() ? QStringLiteral("Where ") + words : QStringLiteral(" And ") + words;
    };
    // The category list and the profile type list exclude each other; mCategoryFilter decides
    // which one is read.
    if (mCategoryFilter == CategoryFilter::Category) {
        if (cboCategory->currentIndex() >= 0 && !chkElement->isChecked()) {
            query.category = cboCategory->currentText();
            addToLine(QStringLiteral("Category is ") + query.category);
        }
    } else if (cboSearchProfileTypes->currentIndex() >= 1) {
        // Position 0 of the list counts as no filter, hence the test for 1 or higher.
        query.profileType = cboSearchProfileTypes->currentText();
        addToLine(QStringLiteral("Profile Type is ") + query.profileType);
    }
    // Options other than 0 and 1 leave the status as the query was created and add no words.
    if (mStatusOption == 0) {
        query.status = LogbookQuery::Status::Open;
        addToLine(QStringLiteral("Status is Open"));
    } else if (mStatusOption == 1) {
        query.status = LogbookQuery::Status::Closed;
        addToLine(QStringLiteral("Status is Closed"));
    }
    if (chkNoCancels->isChecked()) {
        query.noCancels = true;
        addToLine(QStringLiteral("Cancelled entries are not Included"));
    }
    query.element = chosenElement();

    // A date criterion has added a condition by now, so the "all entries" text can replace the
    // line just for the other criteria.
    const bool unfiltered = query.conditions.isEmpty() && query.category.isEmpty() && query.profileType.isEmpty() &&
                            query.status == LogbookQuery::Status::All && !query.noCancels;
    if (unfiltered)
        line = QStringLiteral("Where All Entries Have Been Selected ");
    // With status Open as the sole filter the line reads "Where Status is Open And Date Range is
    // ..., Sorted by ...".
    if (dateCriterion)
        line += QStringLiteral(", Sorted by ") + mLogbookSortText;
    else
        line +=
            QStringLiteral(" And Date Range is ") + mDateOptionText + QStringLiteral(", Sorted by ") + mLogbookSortText;
    return query;
}
