# Fails when a source file other than common/Files hands a path or link to the desktop itself, or
# through ShellOpenFile, which says nothing when no program takes the file. Every hand-off goes
# through the exits of common/Files that say it (ShellOpenDocument, PrintDocumentFile,
# OpenDocumentLink, OpenWrittenFile), which take the link to the local file it names, refuse what
# the desktop would run and name a file no program took; FilesTest sweeps them. A new exit belongs
# there.
# Run as: cmake -DSOURCE_DIR=<checkout> -P CheckDesktopHandOffs.cmake
cmake_minimum_required(VERSION 3.16)

set(allowed "common/Files.cpp" "common/Files.h")
set(handoffs "QDesktopServices|xdg-open|gio open|kde-open|gnome-open|exo-open|mimeopen|sensible-browser|x-www-browser|ShellOpenFile\\(")

include("${CMAKE_CURRENT_LIST_DIR}/../support/SourceLines.cmake")
fail_on_source_lines("${handoffs}" "${allowed}"
    "Hand-offs to the desktop outside common/Files, or through ShellOpenFile (open the file through the exits "
    "that refuse what the desktop would run and say when no program took it)")
