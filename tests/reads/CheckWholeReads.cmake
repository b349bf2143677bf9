# Fails when a source file reads a file or device whole (readAll) without being named below with the
# reason it may. Files of the shared data folder are read through common/BoundedRead, within a cap
# of bytes and of lines; a new whole read elsewhere must either go through it or be named here.
# Run as: cmake -DSOURCE_DIR=<checkout> -P CheckWholeReads.cmake
cmake_minimum_required(VERSION 3.16)

set(allowed
    # The program's own settings files, in the user's folders: the launch text, the registry file,
    # site.ini, QrSettings.ini and the skin style sheets.
    "platform/LaunchSource.cpp"
    "platform/Registry.cpp"
    "platform/ProfileFile.cpp"
    "mainwindow/UserSettings.cpp"
    "mainwindow/frmSearch.cpp"
    # The single-instance answer of this user's other copy, a few bytes on a local socket.
    "platform/SingleInstance.cpp"
    # A line of /proc of a program this desk started.
    "common/Files.cpp"
    # The reply file of the ODS program, in the user's settings folder.
    "logbook/LogbookOdsPart.cpp"
    # The file cipher of the support console, given files by the support desk itself.
    "startup/clsCryptAPI.cpp"
)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
set(failures "")
foreach(relative IN LISTS sources)
    # Any object of the read: a file, a socket, a process, a text stream ("." or "->").
    file(STRINGS "${SOURCE_DIR}/src/${relative}" hits REGEX "(\\.|->)readAll\\(")
    if(hits AND NOT relative IN_LIST allowed)
        string(APPEND failures "\n  src/${relative}: ${hits}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "Whole reads outside common/BoundedRead (read the file within limits, or name it with "
                        "its reason in tests/reads/CheckWholeReads.cmake):${failures}")
endif()
