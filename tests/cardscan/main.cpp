// clear_card_scan FOLDER...: lists every card number left in the clear in the databases and
// files under the folders, and fails when there is one.

#include "ClearCardScan.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList found;
    const QStringList folders = QCoreApplication::arguments().mid(1);
    for (const QString& folder : folders)
        found << ClearCardScan::scanFolder(folder);
    for (const QString& line : found)
        std::printf("Clear card number in %s\n", qPrintable(line));
    std::printf("%lld clear card number(s) under %s\n", static_cast<long long>(found.size()),
                qPrintable(folders.join(QStringLiteral(", "))));
    return found.isEmpty() ? 0 : 1;
}
