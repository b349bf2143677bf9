// The key and employee list imports of the key control window.
#include "frmKeyControl.h"

#include "KeyImport.h"

#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Describes one list file. Its place in the table is the index of the import button, 0 for keys
// and 1 for employees.
struct ImportFile
{
    const char* name;
    qsizetype maxFields; // one more than the columns: a trailing comma passes
};

// The key file has five columns, so a line of six fields still passes and one of seven is refused;
// for employees the limits are four and five.
const ImportFile kImportFiles[] = {{"KeyList.csv", 6}, {"EmployeeList.csv", 4}};

// A data line with fewer fields than the import reads ends it, as a missing subscript would.
constexpr int kMissingFieldError = 9;

// Compares case and spaces exactly: "doors" does not find "Doors", and importKeyLine then adds it
// as a new group. Gives -1 when nothing matches.
int exactEntry(const QComboBox* box, const QString& text)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text)
            return i;
    return -1;
}

} // namespace

// Works in two passes: the whole file is read and its field counts checked, and only then is it
// stored line by line through the boxes of the tab. Whatever was typed on that tab is overwritten.
void frmKeyControl::cmdImport_Click(int index)
{
    if (index < 0 || index > 1 || tabRefusedAtClick(index == 0 ? 6 : 7))
        return;
    const ImportFile& file = kImportFiles[index];
    // The name is joined on directly, so gNetworkPath must already end with a separator.
    const QString path = gNetworkPath + QLatin1String(file.name);
    if (!QFile::exists(path)) {
        Prompt::msgBox(QStringLiteral("Could not find the file: ") + path);
        return;
    }
    const KeyImportFile in = ReadKeyImportFile(path);
    if (!in.read.opened) {
        Prompt::errorBoxOccurredAt(75, QStringLiteral("cmdImport_Click"), QStringLiteral("Form frmKeyControl"),
                                   in.read.refusal);
        return;
    }
    if (!in.read.ok()) {
        Prompt::msgBox(in.read.refusal, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return;
    }
    const QList<QStringList>& lines = in.lines;
    // Looks at every line before the first is stored, so a surplus comma stops the import with
    // nothing written. Rows are reported from 1, with the heading row counted.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).size() > file.maxFields) {
            Prompt::msgBox(
                QStringLiteral("The file ") + path + QStringLiteral(" contains at least one comma in row number ") +
                QString::number(i + 1) +
                QStringLiteral(".  This will cause the import to fail.  Please repair the file and try again."));
            return;
        }
    for (const QStringList& fields : lines) {
        // False means only that a field is missing. A line the store refuses, such as a duplicate
        // number, has shown its message and the loop goes on.
        const bool stored = index == 0 ? importKeyLine(fields) : importEmployeeLine(fields);
        if (!stored) {
            // The tab keeps what the failing line put into it.
            Prompt::errorBoxOccurredAt(kMissingFieldError, QStringLiteral("cmdImport_Click"),
                                       QStringLiteral("Form frmKeyControl"), QStringLiteral("Subscript out of range"));
            // Lines before this one stay stored, and the grid is not filled again on this path.
            return;
        }
    }
    cmdClear_Click(index);
    if (index == 0)
        fillKeys();
    else
        fillEmployees();
}

// Offers one line of the key file to the key store; false when the line lacks a field it reads.
bool frmKeyControl::importKeyLine(const QStringList& fields)
{
    if (fields.isEmpty())
        return false;
    // The heading row and lines without a key number are passed over and count as done.
    if (fields.at(0) == QLatin1String("Key Number") || fields.at(0).trimmed().isEmpty())
        return true;
    // The field count is tested step by step, not once at the top, so the boxes filled before the
    // gap show how far the line got.
    if (fields.size() < 2)
        return false;
    const QString& group = fields.at(1);
    int entry = exactEntry(cboKeyGroup, group);
    if (entry < 0) {
        KeyStoreStatus status;
        KeyAddGroup(group, &status);
        ReportKeyStoreFailure(status);
        refillKeyGroups();
        entry = exactEntry(cboKeyGroup, group);
    }
    // Set only after the look-up, because refillKeyGroups leaves the box without a selection.
    cboKeyGroup->setCurrentIndex(entry);
    txtData[4]->setText(fields.at(0));
    if (fields.size() < 3)
        return false;
    txtData[5]->setText(fields.at(2));
    if (fields.size() < 4)
        return false;
    const QString duration = fields.at(3);
    // A blank or "0" duration becomes "10"; "48" stays "48".
    txtData[0]->setText(duration.trimmed().isEmpty() || duration == QLatin1String("0") ? QStringLiteral("10")
                                                                                       : duration);
    if (fields.size() < 5)
        return false;
    QString unit = fields.at(4);
    if (unit == QLatin1String("D"))
        unit = QStringLiteral("Days");
    else if (unit == QLatin1String("H"))
        unit = QStringLiteral("Hours");
    // Anything that is not the unit of index 0 falls to index 1, an empty or misspelt unit
    // included.
    const int unitIndex = unit == durationUnitOf(0) ? 0 : 1;
    optDuration[unitIndex]->setChecked(true);
    // storeKeyTab reads DurationUnit, not the buttons, so it is set here directly.
    DurationUnit = durationUnitOf(unitIndex);
    // Id 0 makes storeKeyTab insert. An import therefore adds keys and does not update one already
    // in the list.
    showKeyId(2, 0);
    storeKeyTab();
    return true;
}

// Skips only the heading row; a line with a blank name is treated like any other, unlike in
// importKeyLine.
bool frmKeyControl::importEmployeeLine(const QStringList& fields)
{
    if (fields.isEmpty())
        return false;
    if (fields.at(0) == QLatin1String("Employee Name"))
        return true;
    txtData[6]->setText(fields.at(0));
    if (fields.size() < 2)
        return false;
    txtData[8]->setText(fields.at(1));
    if (fields.size() < 3)
        return false;
    txtData[7]->setText(fields.at(2));
    // Id 0 again, so each line is offered as a new employee.
    showEmployeeId(2, 0);
    storeEmployeeTab();
    return true;
}
