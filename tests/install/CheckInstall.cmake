# Installs the build into a scratch prefix, as a site installs a workstation, and checks what lands
# there: the two programs, the modules they load on demand, a desktop entry for each and the icon
# they name, and nothing more. Nothing is built: the programs must be built already.
# Run as: cmake -DBUILD_DIR=<build folder> -DPREFIX=<scratch folder> -DMODULE_DIR=<the modules'
# folder under the prefix> -P CheckInstall.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${output}${errors}")
endif()

set(expected
    bin/Kestal
    bin/Vantor
    ${MODULE_DIR}/quorvel_graphs.so
    ${MODULE_DIR}/quorvel_http.so
    share/applications/kestal.desktop
    share/applications/vantor.desktop
    share/icons/hicolor/scalable/apps/quorvel.svg)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
    string(REPLACE ";" "\n  " shown "${installed}")
    message(FATAL_ERROR "The prefix holds:\n  ${shown}")
endif()

set(faults "")
foreach(module quorvel_graphs quorvel_http)
    file(READ "${PREFIX}/${MODULE_DIR}/${module}.so" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        string(APPEND faults "${MODULE_DIR}/${module}.so is no library\n")
    endif()
endforeach()
foreach(program Kestal Vantor)
    # A program, not a copy of something else: an ELF file that its owner may run.
    file(READ "${PREFIX}/bin/${program}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        string(APPEND faults "bin/${program} is no program\n")
    endif()
    execute_process(COMMAND test -x "${PREFIX}/bin/${program}" RESULT_VARIABLE runnable)
    if(NOT runnable EQUAL 0)
        string(APPEND faults "bin/${program} may not be run\n")
    endif()

    string(TOLOWER ${program} entry)
    set(desktop "${PREFIX}/share/applications/${entry}.desktop")
    file(STRINGS "${desktop}" lines)
    foreach(line "[Desktop Entry]" "Type=Application" "Name=${program}" "Exec=${program}" "Icon=quorvel")
        if(NOT line IN_LIST lines)
            string(APPEND faults "${entry}.desktop lacks \"${line}\"\n")
        endif()
    endforeach()
    find_program(VALIDATE desktop-file-validate)
    if(VALIDATE)
        execute_process(COMMAND ${VALIDATE} "${desktop}" RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
        if(NOT valid EQUAL 0)
            string(APPEND faults "${entry}.desktop: ${said}\n")
        endif()
    endif()
endforeach()

file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/quorvel.svg" icon)
if(NOT icon MATCHES "<svg")
    string(APPEND faults "quorvel.svg is no SVG picture\n")
endif()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
# The programs' copies are large; a passing check leaves nothing behind.
file(REMOVE_RECURSE "${PREFIX}")
