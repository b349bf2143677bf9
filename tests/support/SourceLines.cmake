# Shared by the source checks run with cmake -P: fails, with the message (the texts after 'allowed',
# joined) and every line found, when a file under src/ other than those in 'allowed' (paths relative
# to src/) has a line matching 'pattern'.
function(fail_on_source_lines pattern allowed)
    string(JOIN "" message ${ARGN})
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
    set(failures "")
    foreach(relative IN LISTS sources)
        file(STRINGS "${SOURCE_DIR}/src/${relative}" hits REGEX "${pattern}")
        if(hits AND NOT relative IN_LIST allowed)
            string(APPEND failures "\n  src/${relative}: ${hits}")
        endif()
    endforeach()
    if(failures)
        message(FATAL_ERROR "${message}:${failures}")
    endif()
endfunction()
