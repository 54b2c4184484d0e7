# rh_add_folders(base d1 d2 ...) adds base/d1, base/d2, ... to the build.
# A folder that is listed but missing (or has no CMakeLists.txt) stops the
# configure step, so a rename or a lost directory never silently drops a
# library, its tests or its benchmarks.
function(rh_add_folders base)
  foreach(d ${ARGN})
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${base}/${d}/CMakeLists.txt")
      message(FATAL_ERROR "${base}/${d}/CMakeLists.txt is listed in CMakeLists.txt but does not exist")
    endif()
    add_subdirectory(${base}/${d})
  endforeach()
endfunction()
