# The layers and what each may use, written once: a folder includes only
# from the layers listed for it, and its library links only theirs.
#
#   ui/  ->  app/  ->  settings/  log/  engine/  ->  platform/
#
# Every arrow points down; the one edge beside it is log/ -> engine/ (the log
# formats its sizes with engine/format.h), and ui/ reaches below app/ only
# for the platform layer's helpers. The build checks the includes of
# every layer's folder against this table (cmake/check_includes.cmake), and
# the configure step checks the links of every layer's library.
set(SWEEPLING_LAYERS platform engine settings log app ui)
set(SWEEPLING_LAYER_USES_platform "")
set(SWEEPLING_LAYER_USES_engine platform)
set(SWEEPLING_LAYER_USES_settings platform)
set(SWEEPLING_LAYER_USES_log engine platform)
set(SWEEPLING_LAYER_USES_app settings log engine platform)
set(SWEEPLING_LAYER_USES_ui app platform)

# Makes `target` a library of `layer`: the source folder as its include
# folder, the project's warnings, and a check of the layer's includes that
# runs before it is built, so that an include against the order fails the
# build naming the file and both layers.
function(sweepling_layer target layer)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PRIVATE sweepling_warnings)
  sweepling_check_layer_includes(${target} ${layer})
endfunction()

# Runs the include check of `layer`'s folder before `target` is built.
# Once per layer, however many targets ask for it.
function(sweepling_check_layer_includes target layer)
  set(check sweepling_${layer}_includes)
  if(NOT TARGET ${check})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/*.h ${PROJECT_SOURCE_DIR}/${layer}/*.cpp)
    list(JOIN SWEEPLING_LAYER_USES_${layer} "," allowed)
    list(JOIN SWEEPLING_LAYERS "," layers)
    set(stamp ${PROJECT_BINARY_DIR}/layer-checks/${layer}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DLAYER=${layer} -DALLOWED=${allowed}
              -DLAYERS=${layers} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
      DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake ${PROJECT_SOURCE_DIR}/cmake/layers.cmake
      COMMENT "Checking the includes of ${layer}/ against the layer order"
      VERBATIM)
    add_custom_target(${check} DEPENDS ${stamp})
  endif()
  add_dependencies(${target} ${check})
endfunction()

# The libraries each layer's library links, against the table: called once
# every layer is defined.
function(sweepling_check_layer_links)
  foreach(layer IN LISTS SWEEPLING_LAYERS)
    if(NOT TARGET sweepling_${layer})
      continue()
    endif()
    get_target_property(links sweepling_${layer} LINK_LIBRARIES)
    get_target_property(interface_links sweepling_${layer} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "^sweepling_(.+)$" AND CMAKE_MATCH_1 IN_LIST SWEEPLING_LAYERS
         AND NOT CMAKE_MATCH_1 STREQUAL layer AND NOT CMAKE_MATCH_1 IN_LIST SWEEPLING_LAYER_USES_${layer})
        message(FATAL_ERROR "sweepling_${layer} links ${link}: ${layer}/ may not use ${CMAKE_MATCH_1}/ (cmake/layers.cmake)")
      endif()
    endforeach()
  endforeach()
endfunction()
