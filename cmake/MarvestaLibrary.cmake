# marvesta_library(<target> DIRECTORY <dir> DEPENDS <targets...>)
# Every .cpp/.h below <dir> belongs to the library; only the named targets are linked,
# so a layer cannot reach a layer above it.
function(marvesta_library target)
  cmake_parse_arguments(ARG "" "DIRECTORY" "DEPENDS" ${ARGN})
  if(NOT ARG_DIRECTORY)
    set(ARG_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${ARG_DIRECTORY}/*.cpp" "${ARG_DIRECTORY}/*.h" "${ARG_DIRECTORY}/*.qrc")
  list(FILTER sources EXCLUDE REGEX "/program/")
  add_library(${target} STATIC ${sources} "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
endfunction()
