# Keeps the layers of src/: a folder includes only the folders below it, and
# the core only the core.
#   cmake -DSOURCE_DIR=... -DCORE_SOURCES=a;b;... -P CheckLayers.cmake
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)

# The folders, each with those it may include besides itself. The table knows
# nothing of the log files and the catalogue built on it; the program in app/
# joins them all.
set(allowed_platform "")
set(allowed_table platform)
set(allowed_logfiles table platform)
set(allowed_catalogue logfiles table platform)
set(allowed_app catalogue logfiles table platform)

set(faults "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
foreach(source ${sources})
    get_filename_component(folder ${source} DIRECTORY)
    if(folder STREQUAL "")
        continue() # main.cpp, the thin start of the program
    endif()
    if(NOT DEFINED allowed_${folder})
        list(APPEND faults "src/${source}: the folder ${folder} has no place among the layers")
        continue()
    endif()
    set(core FALSE)
    if("${SOURCE_DIR}/src/${source}" IN_LIST CORE_SOURCES)
        set(core TRUE)
    endif()
    file(STRINGS ${SOURCE_DIR}/src/${source} lines REGEX "^#include \"[^\"]+/[^\"]+\"")
    foreach(line ${lines})
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        get_filename_component(includedFolder ${included} DIRECTORY)
        if(NOT includedFolder STREQUAL folder AND NOT includedFolder IN_LIST allowed_${folder})
            list(APPEND faults "src/${source}: ${folder} may not include ${included}")
        endif()
        if(core AND NOT "${SOURCE_DIR}/src/${included}" IN_LIST CORE_SOURCES)
            list(APPEND faults "src/${source}: the core may not include ${included}, which is not in it")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "${text}")
endif()
