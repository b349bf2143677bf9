# One function per kind of target: they set the strict Qt defines, the warnings,
# AUTOMOC and the shared precompiled header of Qt and standard headers (GoogleTest's too for tests).

# The strict Qt defines and the warnings, which every target of ours, the precompiled headers' own
# included, is built with.
function(quorvel_strict_flags target)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
        QT_NO_FOREACH QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wsuggest-override -Wno-missing-field-initializers)
endfunction()

function(quorvel_target_defaults target pch)
    quorvel_strict_flags(${target})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# A target of the tests (a test program, or a library of test helpers): the test programs'
# precompiled header, and no AUTOMOC. No test file declares a QObject class of its own, and a
# target's AUTOMOC step both costs a cold build a second or two and holds the target's compiles
# back until every library it links is built; a test file that needs moc turns it on for its target.
function(quorvel_test_defaults target)
    quorvel_strict_flags(${target})
    target_precompile_headers(${target} REUSE_FROM quorvel_pch_test)
endfunction()

# A library or test program is compiled several files at a time (a unity build): the files share
# the templates Qt (and GoogleTest) instantiate, and a cold build compiles in a fraction of the time.
# The files of a target therefore share one anonymous namespace: a helper or constant of a file
# needs a name no other file of its target uses (docs/architecture/README.md, "Programs and build").
# -DQUORVEL_UNITY=OFF compiles every file on its own.
function(quorvel_unity target batch)
    if(QUORVEL_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    endif()
endfunction()

# quorvel_add_area(NAME [UI] SOURCES ... [ALONE ...] PUBLIC_LIBS ... LIBS ...): a static library of
# an area. Each area has a data library (Qt Core and Sql only) and, with UI, a window library.
# src/ is the include root, so dependants write "#include <startup/modWhereDB.h>". ALONE names files
# of SOURCES that are compiled on their own: they use a name of their own that another file of the
# library also uses (a statement constant, a local helper), which a unity build would see twice.
function(quorvel_add_area name)
    cmake_parse_arguments(ARG "UI" "" "SOURCES;ALONE;LIBS;PUBLIC_LIBS" ${ARGN})
    foreach(file IN LISTS ARG_ALONE)
        if(NOT file IN_LIST ARG_SOURCES)
            message(FATAL_ERROR "quorvel_add_area(${name}): ALONE names ${file}, which SOURCES does not list")
        endif()
    endforeach()
    if(ARG_ALONE)
        set_source_files_properties(${ARG_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    if(ARG_UI)
        target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
        quorvel_target_defaults(${name} quorvel_pch_ui)
    else()
        target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
        quorvel_target_defaults(${name} quorvel_pch_core)
    endif()
    quorvel_unity(${name} 8)
endfunction()

# quorvel_add_module(NAME SOURCES ... LIBS ...): a library of the program's own that is loaded on
# demand (platform/OnDemandModule.h), built into the build folder's modules and installed beside the
# programs. It is position-independent, so it has no share in the precompiled headers.
function(quorvel_add_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    quorvel_strict_flags(${name})
    # The check of dynamic types names each polymorphic type's description (its typeinfo). A module
    # holds its own classes' only: one it merely receives from the program (Prompt::Waiting) is
    # described in the program, which does not export it, and the module would not load.
    if(QUORVEL_SANITIZE MATCHES "undefined")
        target_compile_options(${name} PRIVATE -fno-sanitize=vptr)
    endif()
    set_target_properties(${name} PROPERTIES AUTOMOC ON PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${QUORVEL_BUILD_MODULES})
    install(TARGETS ${name} LIBRARY DESTINATION ${QUORVEL_MODULE_INSTALL_DIR})
endfunction()

# quorvel_add_test(NAME SOURCES ... [PART PART_NAME FILE ...]... LIBS ...): one test program per
# area, run by ctest. A PART names files of SOURCES whose tests run as a ctest entry of their own,
# NAME_PART_NAME; the tests of every other file run as NAME, a new file's included. ctest thus runs
# the parts of a long program side by side (docs/architecture/tests.md, "Tests").
function(quorvel_add_test name)
    set(mode "")
    set(sources "")
    set(libs "")
    set(parts "")
    set(parted "")
    foreach(arg IN LISTS ARGN)
        if(arg STREQUAL "SOURCES" OR arg STREQUAL "LIBS" OR arg STREQUAL "PART")
            set(mode ${arg})
        elseif(mode STREQUAL "PART")
            list(APPEND parts ${arg})
            set(part ${arg})
            set(part_${part} "")
            set(mode PART_FILES)
        elseif(mode STREQUAL "PART_FILES")
            if(arg IN_LIST parted)
                message(FATAL_ERROR "quorvel_add_test(${name}): ${arg} is named by two parts")
            endif()
            list(APPEND part_${part} ${arg})
            list(APPEND parted ${arg})
        elseif(mode STREQUAL "SOURCES")
            list(APPEND sources ${arg})
        elseif(mode STREQUAL "LIBS")
            list(APPEND libs ${arg})
        else()
            message(FATAL_ERROR "quorvel_add_test(${name}): ${arg} comes before SOURCES, PART or LIBS")
        endif()
    endforeach()
    foreach(file IN LISTS parted)
        if(NOT file IN_LIST sources)
            message(FATAL_ERROR "quorvel_add_test(${name}): PART names ${file}, which SOURCES does not list")
        endif()
    endforeach()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE quorvel_test_support ${libs} GTest::gtest GTest::gmock)
    quorvel_test_defaults(${name})
    quorvel_unity(${name} 12)
    # The program's own entry runs what no part takes; each part, the tests of its files alone
    # (tests/support/TestProgram.cpp reads the lists, joined by commas). A part is split off because
    # it is long: ctest, which knows no times on a new build, starts the parts first.
    set(rest ${sources})
    if(parted)
        list(REMOVE_ITEM rest ${parted})
    endif()
    list(FILTER rest INCLUDE REGEX "\\.cpp$")
    list(LENGTH rest cost)
    list(JOIN parted "," parted_files)
    quorvel_add_test_entry(${name} ${name} ${cost} QUORVEL_TEST_FILES_BUT=${parted_files})
    foreach(part IN LISTS parts)
        list(JOIN part_${part} "," part_files)
        list(LENGTH part_${part} cost)
        math(EXPR cost "100 + ${cost}")
        quorvel_add_test_entry(${name}_${part} ${name} ${cost} QUORVEL_TEST_FILES=${part_files})
    endforeach()
endfunction()

# A ctest entry running the test program with the environment given. Its cost lets ctest start
# the longest entries first on a build without timings of its own.
function(quorvel_add_test_entry test program cost)
    add_test(NAME ${test} COMMAND ${program})
    # Between the clearing of earlier runs' files and the scan for clear card numbers (tests/cardscan).
    set_tests_properties(${test} PROPERTIES
        FIXTURES_REQUIRED quorvel_test_files
        TIMEOUT ${QUORVEL_TEST_TIMEOUT}
        COST ${cost})
    quorvel_test_environment(${test} QT_QPA_PLATFORM=offscreen QUORVEL_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp ${ARGN})
endfunction()

# quorvel_test_environment(TEST VAR=value ...): the test's environment, with the sanitizers' options
# in a sanitizer build.
function(quorvel_test_environment test)
    set(environment ${ARGN} ${QUORVEL_SANITIZER_ENVIRONMENT})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# The targets that own the precompiled headers; everything else reuses one of them.
function(quorvel_add_pch name header)
    add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
    target_link_libraries(${name} PUBLIC ${ARGN})
    quorvel_strict_flags(${name})
    target_precompile_headers(${name} PRIVATE ${header})
endfunction()

quorvel_add_pch(quorvel_pch_core ${CMAKE_SOURCE_DIR}/cmake/pch_core.h Qt6::Core Qt6::Sql)
quorvel_add_pch(quorvel_pch_ui ${CMAKE_SOURCE_DIR}/cmake/pch_ui.h Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets)
