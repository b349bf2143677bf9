# Fails when a source file includes a header of a higher layer (docs/architecture/README.md, "Layers").
# Run as: cmake -DSOURCE_DIR=<checkout> -P CheckLayers.cmake
#
# Layers, lowest first. An area not named here is a feature area. In src/printing/ the engine,
# the preview widget and the print windows at the top of the folder are the engine layer; any
# other sub-folder holds report families.
set(layer_platform 0)
set(layer_common 1)
set(layer_printing 2)
set(layer_startup 3)
set(layer_staff 4)
set(layer_feature 5)
set(layer_mainwindow 6)
set(layer_reports 7)
set(layer_schema 8)

function(layer_of_area area out)
    if(DEFINED layer_${area})
        set(${out} ${layer_${area}} PARENT_SCOPE)
    else()
        set(${out} ${layer_feature} PARENT_SCOPE)
    endif()
endfunction()

# The layer of a file under src/ given its path relative to src/.
function(layer_of_file relative out)
    string(REGEX MATCH "^[^/]+" area "${relative}")
    if(area STREQUAL "printing" AND relative MATCHES "^printing/[^/]+/"
       AND NOT relative MATCHES "^printing/(engine|preview)/")
        set(${out} ${layer_reports} PARENT_SCOPE)
    else()
        layer_of_area(${area} layer)
        set(${out} ${layer} PARENT_SCOPE)
    endif()
endfunction()

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(faults "")
foreach(relative IN LISTS sources)
    layer_of_file(${relative} own)
    file(STRINGS ${SOURCE_DIR}/src/${relative} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][a-z]+/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
        if(NOT EXISTS ${SOURCE_DIR}/src/${header})
            continue() # a system header such as <sys/file.h>
        endif()
        layer_of_file(${header} used)
        if(used GREATER own)
            string(APPEND faults "  src/${relative} includes ${header}\n")
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Includes of a higher layer (see docs/architecture/README.md, \"Layers\"):\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files: every include points to the same or a lower layer")
