# SPDX-License-Identifier: GPL-3.0-or-later
# The house drawn from the includes: every source file of a room (a folder
# under the root that holds one library) includes the headers of its own room
# and of the rooms its library links, and of no other, so that no room looks
# up and none reaches past its door; a program's own file in a room is held to
# what the program links. tests/CMakeLists.txt hands over what CMake's link
# rules say each one sees.
# Usage: cmake -DROOT=<source root> -DHOUSE=<room>=<seen>,<seen>...;...
#              -DPROGRAMS=<room>/<file>=<seen>,...;... -P check-includes.cmake
cmake_minimum_required(VERSION 3.25)

# "<name>=<seen>,<seen>..." into the name and the list it sees.
function(split entry name_out seen_out)
    string(FIND "${entry}" "=" at)
    string(SUBSTRING "${entry}" 0 ${at} name)
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${entry}" ${after} -1 seen)
    string(REPLACE "," ";" seen "${seen}")
    set(${name_out} "${name}" PARENT_SCOPE)
    set(${seen_out} "${seen}" PARENT_SCOPE)
endfunction()

set(rooms)
foreach(entry IN LISTS HOUSE)
    split("${entry}" room seen)
    list(APPEND rooms ${room})
    set("seen_by_${room}" ${room} ${seen})
endforeach()
foreach(entry IN LISTS PROGRAMS)
    split("${entry}" file seen)
    cmake_path(GET file PARENT_PATH room)
    set("seen_by_${file}" ${room} ${seen})
endforeach()

set(faults 0)
foreach(room IN LISTS rooms)
    file(GLOB sources RELATIVE ${ROOT} ${ROOT}/${room}/*.h ${ROOT}/${room}/*.cpp)
    foreach(source IN LISTS sources)
        set(seen ${seen_by_${room}})
        if(DEFINED "seen_by_${source}")
            set(seen ${seen_by_${source}})
        endif()
        file(STRINGS ${ROOT}/${source} includes REGEX "^#include \"[^\"/]+/")
        foreach(line IN LISTS includes)
            string(REGEX MATCH "^#include \"([^\"/]+)/" _ "${line}")
            if(NOT CMAKE_MATCH_1 IN_LIST seen)
                message("${source}: ${line}: ${CMAKE_MATCH_1}/ is not linked here")
                math(EXPR faults "${faults} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "${faults} includes reach a room that is not linked")
endif()
list(JOIN rooms " " checked)
message("every include of ${checked} looks only down")
