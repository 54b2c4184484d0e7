# rh_test_costs(NAME SECONDS [NAME SECONDS ...]) gives long tests of this
# folder a cost: about the seconds each takes in the sanitizer build. Without
# times of its own (a fresh build folder) ctest starts the costliest tests
# first, so that a long test never starts last and keeps the whole run
# waiting; after a run it uses the times it measured. The tests of
# gtest_discover_tests exist only when ctest runs, so the costs go in a file
# that ctest reads after them. A name that matches no test is ignored.
function(rh_test_costs)
  set(body "")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args name seconds)
    string(APPEND body "set_tests_properties([==[${name}]==] PROPERTIES COST ${seconds})\n")
  endwhile()
  set(file "${CMAKE_CURRENT_BINARY_DIR}/rh_test_costs.cmake")
  file(WRITE "${file}" "${body}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()
