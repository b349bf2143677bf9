# One function per kind of target: they set the strict Qt defines, the warnings,
# AUTOMOC and the shared precompiled header of Qt and standard headers.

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

# quorvel_add_area(NAME [UI] SOURCES ... PUBLIC_LIBS ... LIBS ...): a static library of an area.
# Each area has a data library (Qt Core and Sql only) and, with UI, a window library.
# src/ is the include root, so dependants write "#include <startup/modWhereDB.h>".
function(quorvel_add_area name)
    cmake_parse_arguments(ARG "UI" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    if(ARG_UI)
        target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
        quorvel_target_defaults(${name} quorvel_pch_ui)
    else()
        target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
        quorvel_target_defaults(${name} quorvel_pch_core)
    endif()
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
    set_target_properties(${name} PROPERTIES AUTOMOC ON PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${QUORVEL_BUILD_MODULES})
    install(TARGETS ${name} LIBRARY DESTINATION ${QUORVEL_MODULE_INSTALL_DIR})
endfunction()

# quorvel_add_test(NAME SOURCES ... LIBS ...): one test program per area, run by ctest.
function(quorvel_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quorvel_test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
    quorvel_target_defaults(${name} quorvel_pch_ui)
    add_test(NAME ${name} COMMAND ${name})
    # Between the clearing of earlier runs' files and the scan for clear card numbers (tests/cardscan).
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED quorvel_test_files
        TIMEOUT ${QUORVEL_TEST_TIMEOUT})
    quorvel_test_environment(${name} QT_QPA_PLATFORM=offscreen QUORVEL_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp)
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
