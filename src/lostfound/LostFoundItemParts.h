#pragma once

#include "LostFoundMatches.h"

#include <common/StoredRecordOffer.h>

#include <QHash>
#include <QList>
#include <QVariant>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <platform/db/StoreStatus.h>

#include <array>
#include <initializer_list>
#include <span>

enum class ItemDeleteResult;
class MSFlexGrid;
template <typename Row> class GridListFill;
class ClickLabel;
class QCheckBox;
class QGroupBox;
class QVBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
struct ItemView;
struct PrintAsk;
class QPushButton;
class QWidget;

// What the found and lost item windows reach outside themselves; tests replace the parts they
// observe.
struct LostFoundItemHooks
{
    std::function<bool(const QString& area, int position)> userRight;
    // Shows the match window modally for the pair; true when it recorded the return.
    std::function<bool(const MatchRequest& request, QWidget* owner)> openMatch;
    // Runs the print request of the print globals in the letterhead window.
    std::function<void(const PrintAsk& ask)> showPrint;
};
LostFoundItemHooks& lostFoundItemHooks();
LostFoundItemHooks defaultLostFoundItemHooks();

// An "AddOns" right of lost and found held by whoever is logged on now: administrators, as
// stored now, pass; anybody else needs the right (through the hooks' rights test).
bool LostFoundRightAtClick(int position);

// What a save, delete or match finds when the item left the file meanwhile.
inline const QString kItemNoLongerOnFile =
    QStringLiteral("This item is no longer on file.  It may have been matched or deleted at another workstation.");
// What did not happen when another desk changed the item meanwhile (kChangesNotSaved for a save).
inline const QString kItemNotDeleted = QStringLiteral("It has not been deleted.");
// Says that another desk changed the item's status since the window read it (to 'nowStatus'),
// that this desk's save or delete did not happen ('notDone'), and asks whether to show the item
// as it is now stored; true for Yes.
bool AskToShowChangedItem(const QString& nowStatus, const QString& notDone);
// The item read again with 'read' when the user asks to see it so (AskToShowChangedItem); nothing
// when it is gone meanwhile (said so) or the user keeps the window as it is.
std::optional<ItemView> ChangedItemToShow(std::optional<ItemView> (*read)(qint32, StoreStatus*), qint32 itemId,
                                          const QString& notDone);

// The "yyyy/mm/dd" form of a date box's text; empty for an empty or unreadable text.
QString StoredDateOf(const QString& shown);
// The information box that counts the candidates a save found.
void ShowPossibleMatches(int rows);
// The activity-log line of a deleted item ("Found" or "Lost").
void LogItemDeleted(const QString& kind, const QString& description);
// The path of a photograph name when it is a picture file inside the photo folder itself;
// empty for anything else (no name, a missing file, a name that leaves the folder).
QString PhotoPathInFolder(const QString& fileName);
// An estimated value box as the store takes it: empty as 0, unreadable text or a number beyond
// the range of a double as nothing.
std::optional<double> EstimatedValueOf(const QString& typed);

// A button of the item windows: Enter does not press it unless it is made the default.
QPushButton* ItemButton(const QString& name, const QString& caption, int index = -1);
// The "Item Details" box of the matched and disposed item windows: the description (field 0)
// across the top, fields 1 to 11 in two columns of captions and boxes. 'tagCaption' receives the
// "Tag Number:" caption for a window that renames it.
QGroupBox* ItemDetailsBox(std::span<QLineEdit* const> fields, QLabel** tagCaption = nullptr);
// The photograph column beside it: its caption, the picture and the no-photograph notice.
QVBoxLayout* ItemPhotoColumn(ClickLabel** picture, QLabel** notice);
// Selects the first entry whose text is the value exactly; none when no entry is.
void SelectEntryText(QComboBox* box, const QString& value);
// Fills a pick-list box from the Other list, keeping the entry it showed.
void FillPickList(QComboBox* box, const QString& list);

// One check of a save: when it fails, its message is shown and the focus goes to the field.
struct SaveCheck
{
    bool failed;
    QWidget* field;
    const char* message;
};
// Runs the checks in order; false at the first that fails.
bool PassesSaveChecks(std::initializer_list<SaveCheck> checks);
// A list a save needs a choice from, with the list button beside it that fills it.
struct SetUpList
{
    const QComboBox* box;
    const char* items;   // "Item Categories"
    const char* caption; // "Category"
    const QWidget* button;
};
// False at the first list with nothing to choose from yet, after saying where it is filled.
bool SetUpListsFilled(std::initializer_list<SetUpList> lists);
// A date box's check: empty, or a date.
bool IsDateOrEmpty(const QLineEdit* box);

// Reports a failed read, save or delete of an item: an item gone meanwhile with the message
// above, any other failure with the error box. Nothing for a success.
void ReportItemFailure(const StoreStatus& status);
// Whether a delete took the row; what went wrong is reported (a photograph left behind too).
bool ItemDeleted(ItemDeleteResult result, const StoreStatus& status);
// The delete of an item window's item, asked with 'question': false when the item is not saved
// (said so), the answer is No, or the delete did not take the row (reported; 'changed' set instead
// when another desk changed the item meanwhile, for the window to offer it as now stored).
bool DeleteItemAsked(bool saved, const QString& question, const std::function<ItemDeleteResult(StoreStatus*)>& remove,
                     bool* changed);
// Runs the item's print request in the letterhead window.
class ClickLabel;
class QLabel;
// Shows the item's photograph scaled into the picture, or the no-photograph notice when there is
// no name or no such file in the photo folder.
void ShowItemPhoto(ClickLabel* picture, QLabel* notice, const QString& fileName);
// Opens the item's photograph with its default program; nothing for no name or no file.
void OpenItemPhoto(const QString& fileName);
void RequestItemPrint(const QString& title, const QString& report, const QString& window,
                      const QHash<QString, QVariant>& values);
// Keeps on the entry caption who last handled the item and when, for its printouts.
void KeepHandling(QLabel* lblEntered, const ItemView* view);
// Adds the handling values kept by KeepHandling to a print context's values.
void AddHandling(QHash<QString, QVariant>& values, const QLabel* lblEntered);
