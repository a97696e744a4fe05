# Checks the includes of one layer's folder against the layers it may use,
# as the build runs it for every layer (cmake/layers.cmake). Every
# `#include` of a file in another layer's folder that LAYER may not use is
# reported as
#   engine/clear.cpp:12: includes "app/shell.h": engine/ may not include app/
# and fails the step.
#
#   cmake -DROOT=<source folder> -DLAYER=engine -DALLOWED=platform
#         -DLAYERS=platform,engine,... -DSTAMP=<file> -P check_includes.cmake
#
# ALLOWED and LAYERS are comma-separated; STAMP is touched when nothing is
# reported.
cmake_minimum_required(VERSION 3.25)

foreach(variable ROOT LAYER LAYERS STAMP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check_includes.cmake: ${variable} is not set")
  endif()
endforeach()
string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ";" layers "${LAYERS}")
list(APPEND allowed ${LAYER})

# The layer folder `path` (absolute) lies in, or empty.
function(layer_of path out)
  set(${out} "" PARENT_SCOPE)
  cmake_path(IS_PREFIX ROOT "${path}" NORMALIZE inside)
  if(NOT inside)
    return()
  endif()
  cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${ROOT}" OUTPUT_VARIABLE relative)
  string(REGEX MATCH "^[^/]+" first "${relative}")
  if(first IN_LIST layers)
    set(${out} ${first} PARENT_SCOPE)
  endif()
endfunction()

# The line of `file` that holds `text`, for the report.
function(line_of file text out)
  file(STRINGS "${file}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line STREQUAL text)
      set(${out} ${number} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} 0 PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false "${ROOT}/${LAYER}/*.h" "${ROOT}/${LAYER}/*.cpp")
list(SORT sources)
set(reports "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
  cmake_path(GET source PARENT_PATH folder)
  foreach(include_line IN LISTS includes)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" ignored "${include_line}")
    set(name "${CMAKE_MATCH_1}")
    # As the compiler looks: a quoted include beside the including file
    # first, then from the source folder (the include folder of every layer).
    set(target "")
    if(include_line MATCHES "\"" AND EXISTS "${folder}/${name}")
      cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE target)
    elseif(EXISTS "${ROOT}/${name}" OR include_line MATCHES "\"")
      cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${ROOT}" NORMALIZE OUTPUT_VARIABLE target)
    endif()
    if(target STREQUAL "")
      continue()
    endif()
    layer_of("${target}" used)
    if(used STREQUAL "" OR used IN_LIST allowed)
      continue()
    endif()
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${ROOT}" OUTPUT_VARIABLE shown)
    line_of("${source}" "${include_line}" number)
    string(APPEND reports "${shown}:${number}: includes \"${name}\": ${LAYER}/ may not include ${used}/\n")
  endforeach()
endforeach()

if(NOT reports STREQUAL "")
  if(ALLOWED STREQUAL "")
    set(may "nothing of the other layers")
  else()
    string(REPLACE "," "/, " may "${ALLOWED}/")
  endif()
  message(NOTICE "${reports}")
  message(FATAL_ERROR "${LAYER}/ runs against the layer order (cmake/layers.cmake): it may include ${may}")
endif()
# Ninja makes an output's folder itself; Make does not.
cmake_path(GET STAMP PARENT_PATH stamp_folder)
file(MAKE_DIRECTORY "${stamp_folder}")
file(TOUCH "${STAMP}")
