# Fails when a source file makes a file or folder other than through platform/FileModes, which gives
# what is made the mode and group of the folder it is made in (the desks' group in a shared folder,
# the owner alone elsewhere) whatever the umask. The files named below make theirs otherwise, each
# for the reason given; a new maker belongs in FileModes (open, create, makeFolder, settle).
# Run as: cmake -DSOURCE_DIR=<checkout> -P CheckFileMakers.cmake
cmake_minimum_required(VERSION 3.16)

set(allowed
    # The rule itself, and the reader that opens only files that are there.
    "platform/FileModes.cpp" "platform/RegularFile.cpp"
    # Opens a folder to sync it; makes nothing.
    "platform/WriterFiles.cpp"
    # The user's own folders outside any shared one: the runtime folder's lock and socket, the
    # configuration folder, the desktop folder.
    "platform/SingleInstance.cpp" "platform/LaunchSource.cpp" "mainwindow/UserSettings.cpp"
    "options/DesktopShortcut.cpp"
    # site.ini holds the site's cipher keys: its owner's alone wherever it lies.
    "startup/SiteKeys.cpp"
    # Save files opened through FileModes::open(QSaveFile&); the message pages' lock is settled
    # by FileModes::settle once it is taken.
    "platform/ProfileFile.cpp" "startup/MessageCenterPage.cpp" "startup/MessageCenterPage.h"
    # The PDF writer writes over the file FileModes::open made first.
    "printing/engine/PagePainter.cpp")

set(makers "mkpath\\(|mkdir\\(|QFile::copy\\(|[.>]copy\\(|[.>]open\\([^)]*NewOnly|[^A-Za-z_:]::open\\(|::creat\\(|fopen\\(|ofstream|<QSaveFile>|<QLockFile>|<QTemporaryFile>|<QTemporaryDir>|<QPdfWriter>|QImageWriter|QSettings")

include("${CMAKE_CURRENT_LIST_DIR}/../support/SourceLines.cmake")
fail_on_source_lines("${makers}" "${allowed}"
    "Files or folders made outside platform/FileModes (make them through it, so that they take the mode and "
    "group of their folder)")
