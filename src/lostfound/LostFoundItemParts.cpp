#include "LostFoundItemParts.h"

#include "LostFoundChanges.h"
#include "LostFoundDeletion.h"
#include "LostFoundPrintNames.h"
#include "LostFoundReaders.h"
#include "frmLostMatched.h"
#include "PhotoFolder.h"
#include "PhotoImport.h"

#include <common/TextFormat.h>
#include <common/ActivityLog.h>
#include <common/BoundedRead.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/GridListFill.h>
#include <common/DesignParts.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/modDatabaseOther.h>
#include <common/MSFlexGrid.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintLH.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

LostFoundItemHooks defaultLostFoundItemHooks()
{
    LostFoundItemHooks hooks;
    hooks.userRight = [](const QString& area, int position) {
        return GetUserRight(area, static_cast<qint16>(position));
    };
    hooks.openMatch = &ShowMatchedItemWindow;
    hooks.showPrint = [](const PrintAsk& ask) { frmPrintLH::Show(ask); };
    return hooks;
}

bool LostFoundRightAtClick(int position)
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (!logon.writes())
        return false;
    const auto& right = lostFoundItemHooks().userRight;
    return logon.administrator || (right && right(QStringLiteral("AddOns"), position));
}

LostFoundItemHooks& lostFoundItemHooks()
{
    static LostFoundItemHooks current = defaultLostFoundItemHooks();
    return current;
}

QString StoredDateOf(const QString& shown)
{
    const auto date = Vb::CDate(shown.trimmed());
    return date ? date->toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

void ShowPossibleMatches(int rows)
{
    Prompt::msgBox(QStringLiteral("The system has located ") +
                       CountOf(rows, QStringLiteral("possible match"), QStringLiteral("possible matches")) +
                       (rows == 1 ? QStringLiteral(".\r\n\r\nPlease examine the possible match in the grid below.")
                                  : QStringLiteral(".\r\n\r\nPlease examine the possible matches in the grid below.")),
                   Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("Possible Match"));
}

void LogItemDeleted(const QString& kind, const QString& description)
{
    WriteActivityLog(QStringLiteral("User: ") + gConciergeName + QStringLiteral(" Deleted the ") + kind +
                     QStringLiteral(" Item: ") + description + QStringLiteral(" on: ") +
                     Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName);
}

std::optional<double> EstimatedValueOf(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0.0;
    return Vb::CDbl(text);
}

QString PhotoPathInFolder(const QString& fileName)
{
    const QString folder = PhotoFolder();
    const QFileInfo file(QDir(folder).filePath(fileName));
    if (fileName.trimmed().isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        !file.isFile() || !IsPictureFile(fileName) || file.canonicalPath() != QDir(folder).canonicalPath())
        return QString();
    return file.canonicalFilePath();
}

QPushButton* ItemButton(const QString& name, const QString& caption, int index)
{
    QPushButton* button = DesignParts::button(name, caption, index);
    button->setAutoDefault(false);
    return button;
}

QGroupBox* ItemDetailsBox(std::span<QLineEdit* const> fields, QLabel** tagCaption)
{
    static const char* const kLabels[] = {
        "Item Description:", "Item Category:", "Where Found:",   "Where Lost:", "Disposition:", "Finder Name:",
        "Date Found:",       "Date Lost:",     "Date Disposed:", "Tag Number:", "Found Value:", "Lost Value:"};
    auto* box = new QGroupBox(QStringLiteral("Item Details"));
    auto* layout = new QGridLayout(box);
    layout->addWidget(new QLabel(QLatin1String(kLabels[0])), 0, 0);
    layout->addWidget(fields[0], 0, 1, 1, 3);
    for (int i = 1; i < 12; ++i) {
        const int row = 1 + (i - 1) / 2;
        const int col = ((i - 1) % 2) * 2;
        auto* label = new QLabel(QLatin1String(kLabels[i]));
        if (i == 9 && tagCaption)
            *tagCaption = label;
        layout->addWidget(label, row, col);
        layout->addWidget(fields[size_t(i)], row, col + 1);
    }
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    return box;
}

QVBoxLayout* ItemPhotoColumn(ClickLabel** picture, QLabel** notice)
{
    *picture = DesignParts::named(new ClickLabel, QStringLiteral("imgArtWork"));
    (*picture)->setFixedSize(DesignParts::px(3000), DesignParts::px(2000));
    (*picture)->setAlignment(Qt::AlignCenter);
    *notice = DesignParts::named(new QLabel(QStringLiteral("No Photograph is Linked to this Item")),
                                 QStringLiteral("lblNoPhoto"));
    (*notice)->setWordWrap(true);
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(QStringLiteral("Photograph (if any):")));
    column->addWidget(*picture);
    column->addWidget(*notice);
    column->addStretch(1);
    return column;
}

void SelectEntryText(QComboBox* box, const QString& value)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    box->setCurrentIndex(LostFoundComboIndex(entries, value));
}

void FillPickList(QComboBox* box, const QString& list)
{
    const QString shown = box->currentIndex() >= 0 ? box->currentText() : QString();
    GetOtherData(box, list, false, false, false);
    box->setCurrentIndex(-1);
    if (!shown.isEmpty())
        SelectEntryText(box, shown);
}

bool PassesSaveChecks(std::initializer_list<SaveCheck> checks)
{
    for (const SaveCheck& check : checks) {
        if (check.failed) {
            Prompt::msgBox(QLatin1String(check.message));
            check.field->setFocus();
            return false;
        }
    }
    return true;
}

bool SetUpListsFilled(std::initializer_list<SetUpList> lists)
{
    for (const SetUpList& list : lists) {
        if (list.box->count() == 0) {
            Prompt::msgBox(EmptyListMessage(QLatin1String(list.items),
                                            ListButtonBeside(QLatin1String(list.caption), list.button->toolTip())));
            return false;
        }
    }
    return true;
}

bool IsDateOrEmpty(const QLineEdit* box)
{
    const QString text = box->text().trimmed();
    return text.isEmpty() || Vb::IsDate(text);
}

void ReportItemFailure(const StoreStatus& status)
{
    if (LostFoundItemGone(status))
        Prompt::msgBox(kItemNoLongerOnFile);
    else
        ReportLostFoundFailure(status);
}

bool ItemDeleted(ItemDeleteResult result, const StoreStatus& status)
{
    // An item changed elsewhere is the window's to offer again.
    if (result != ItemDeleteResult::Changed)
        ReportItemFailure(status);
    return result == ItemDeleteResult::Deleted;
}

bool DeleteItemAsked(bool saved, const QString& question, const std::function<ItemDeleteResult(StoreStatus*)>& remove,
                     bool* changed)
{
    *changed = false;
    if (!saved) {
        Prompt::msgBox(QStringLiteral("This Item has not been saved, it may not be selected for deletion.\r"
                                      "No action will occur.  Thank you."));
        return false;
    }
    if (Prompt::msgBox(question, Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return false;
    StoreStatus status;
    const ItemDeleteResult result = remove(&status);
    if (result == ItemDeleteResult::Changed) {
        *changed = true;
        return false;
    }
    return ItemDeleted(result, status);
}

std::optional<ItemView> ChangedItemToShow(std::optional<ItemView> (*read)(qint32, StoreStatus*), qint32 itemId,
                                          const QString& notDone)
{
    StoreStatus status;
    std::optional<ItemView> view = read(itemId, &status);
    if (!view) {
        ReportItemFailure(status.ok() ? StoreStatus::failed(QString(), LostFoundRowGone()) : status);
        return std::nullopt;
    }
    if (!AskToShowChangedItem(view->record.itemStatus, notDone))
        return std::nullopt;
    return view;
}

bool AskToShowChangedItem(const QString& nowStatus, const QString& notDone)
{
    const QString kind = nowStatus == kItemLost    ? QStringLiteral("a lost item")
                         : nowStatus == kItemFound ? QStringLiteral("a found item")
                                                   : QStringLiteral("a disposed item");
    return OfferRecordAsStored(QStringLiteral("item"), notDone, QStringLiteral("it is now ") + kind);
}

void RequestItemPrint(const QString& title, const QString& report, const QString& window,
                      const QHash<QString, QVariant>& values)
{
    const ScopedPrintContext context(window, values);
    if (lostFoundItemHooks().showPrint)
        lostFoundItemHooks().showPrint({.reportName = report, .reportTitle = title});
}

void ShowItemPhoto(ClickLabel* picture, QLabel* notice, const QString& fileName)
{
    const QPixmap image = QPixmap::fromImage(ReadSharedPicture(PhotoPathInFolder(fileName)));
    if (image.isNull())
        picture->clear();
    else
        picture->setPixmap(image.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    notice->setVisible(image.isNull());
}

void OpenItemPhoto(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return;
    const QString path = PhotoPathInFolder(fileName);
    if (!path.isEmpty())
        ShellOpenDocument(path);
}

void KeepHandling(QLabel* lblEntered, const ItemView* view)
{
    lblEntered->setProperty("HandledBy", view ? view->enteredByName : QString());
    lblEntered->setProperty("HandledAt", view ? view->record.lastStatusDateTime : QString());
}

void AddHandling(QHash<QString, QVariant>& values, const QLabel* lblEntered)
{
    values.insert(LostFoundPrint::handledBy(), lblEntered->property("HandledBy").toString());
    values.insert(LostFoundPrint::handledAt(), lblEntered->property("HandledAt").toString());
}
