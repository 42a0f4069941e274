# SPDX-License-Identifier: MIT
# Reads every #include of src/ and fails on one that crosses from a library into another that
# the library's line below does not list. The lines go from the bottom layer up, and a line
# names only libraries of the lines before it, so no libraries can include each other in a
# circle. A library is the folder under src/ (gamefolder/launchers is its own); the sources
# of the start program beside its library count as "program". The core (everything but app)
# includes no Qt header. The CMake links of each library are the libraries of its line.
# Usage: cmake -DSOURCE=<src folder> -P IncludeLayers.cmake
cmake_minimum_required(VERSION 3.21)
set(layers
  "platform:"
  "lang:"
  "catalogue: lang"
  "launchers:"
  "gamefolder: platform launchers"
  "package: platform catalogue"
  "staging: platform"
  "install: platform catalogue gamefolder package staging"
  "records: platform catalogue gamefolder"
  "undo: platform gamefolder package staging"
  "job: platform catalogue gamefolder lang package staging install records undo"
  "start:"
  "cli: platform catalogue gamefolder lang package staging records undo job start"
  "program: package start cli"
  "app: platform catalogue gamefolder lang package staging records undo job start"
)

if(NOT SOURCE OR NOT IS_DIRECTORY "${SOURCE}")
  message(FATAL_ERROR "Give the src folder: cmake -DSOURCE=<folder> -P IncludeLayers.cmake")
endif()

get_filename_component(SOURCE "${SOURCE}" ABSOLUTE)
set(known "")
foreach(line IN LISTS layers)
  string(REGEX MATCH "^([a-z]+):(.*)$" matched "${line}")
  if(NOT matched)
    message(FATAL_ERROR "Layer line not understood: \"${line}\"")
  endif()
  set(library "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "[ \t]+" ";" below "${CMAKE_MATCH_2}")
  list(REMOVE_ITEM below "")
  foreach(other IN LISTS below)
    if(NOT other IN_LIST known)
      message(FATAL_ERROR "The line of ${library} lists ${other}, which is not on a line before it")
    endif()
  endforeach()
  set(allowed_${library} ${below})
  set(used_${library} "")
  list(APPEND known ${library})
endforeach()

# The library that a path below src/ belongs to.
function(library_of path out)
  if(path MATCHES "^start/(main|SqliteExtensions|GlibcFloor)\\.cpp$")
    set(${out} program PARENT_SCOPE)
  elseif(path MATCHES "^gamefolder/launchers/")
    set(${out} launchers PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(failures "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE}" "${SOURCE}/*.h" "${SOURCE}/*.cpp")
list(SORT sources)
foreach(file IN LISTS sources)
  library_of("${file}" from)
  if(NOT from IN_LIST known)
    list(APPEND failures "${file}: its folder is no library of the table; give it a line")
    continue()
  endif()
  file(STRINGS "${SOURCE}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(include IN LISTS includes)
    if(include MATCHES "<(Q[A-Za-z]*)[/>]")
      if(NOT from STREQUAL "app")
        list(APPEND failures "${file}: the core includes no Qt header: ${include}")
      endif()
      continue()
    endif()
    if(NOT include MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    library_of("${header}" to)
    if(NOT to OR NOT EXISTS "${SOURCE}/${header}")
      list(APPEND failures "${file}: \"${header}\" names no header of src/ as <library>/<file>")
    elseif(NOT to STREQUAL from)
      if(to IN_LIST allowed_${from})
        list(APPEND used_${from} ${to})
      else()
        list(APPEND failures "${file}: ${from} may not include ${to} (\"${header}\")")
      endif()
    endif()
  endforeach()
endforeach()

# Each library links in its CMakeLists.txt the libraries of its line, no others: a library sees
# the headers of those it links. The window library (carinstaller_ui) and the window program
# are "app"; the start program (carinstaller) is "program".
function(library_of_target target out)
  string(REGEX REPLACE "^carinstaller_?" "" name "${target}")
  if(name STREQUAL "")
    set(name program)
  elseif(name MATCHES "^(ui|window)$")
    set(name app)
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE lists "${SOURCE}/CMakeLists.txt")
foreach(list_file IN LISTS lists)
  file(READ "${list_file}" text)
  string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" calls "${text}")
  foreach(call IN LISTS calls)
    string(REGEX MATCHALL "carinstaller(_[a-z]+)?" targets "${call}")
    list(POP_FRONT targets target)
    library_of_target("${target}" from)
    foreach(linked IN LISTS targets)
      library_of_target("${linked}" to)
      if(NOT to STREQUAL from)
        list(APPEND linked_${from} ${to})
      endif()
    endforeach()
  endforeach()
endforeach()

# An edge the table allows but no include takes is not wrong, but worth knowing when the table
# is read as the graph of src/. Every edge is a link, and every link an edge.
foreach(library IN LISTS known)
  foreach(other IN LISTS allowed_${library})
    if(NOT other IN_LIST used_${library})
      message(STATUS "${library} may include ${other} but does not")
    endif()
    if(NOT other IN_LIST linked_${library})
      list(APPEND failures "${library} does not link ${other}, which its line lists")
    endif()
  endforeach()
  foreach(other IN LISTS linked_${library})
    if(NOT other IN_LIST allowed_${library})
      list(APPEND failures "${library} links ${other}, which its line does not list")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes and links that break the layers:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files of src/ keep the layers, and every library links what its line lists")
