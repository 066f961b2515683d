# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A build folder whose window test binary is not built yet: ctest still lists and runs the other
# tests, and the missing binary stands as one test that fails the whole run.
#   cmake -DCTEST=ctest -DCLASSES=window_test_classes.cmake -DWORK=folder -P not_built_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/CTestTestfile.cmake"
"set(window_tests [==[${WORK}/window_tests]==])
set(window_tests_environment [==[]==])
include([==[${CLASSES}]==])
add_test(other.passes [==[${CMAKE_COMMAND}]==] -E true)
")

function(run_ctest output status)
  execute_process(COMMAND "${CTEST}" --test-dir "${WORK}" ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  set(${output} "${out}${err}" PARENT_SCOPE)
  set(${status} "${result}" PARENT_SCOPE)
endfunction()

run_ctest(listed status -N)
if(NOT status EQUAL 0 OR NOT listed MATCHES "other\\.passes" OR NOT listed MATCHES "window\\.NOT_BUILT")
  message(FATAL_ERROR "ctest -N should list both tests (status ${status}):\n${listed}")
endif()
run_ctest(one status -R "^other")
if(NOT status EQUAL 0 OR NOT one MATCHES "100% tests passed")
  message(FATAL_ERROR "ctest -R should run the other test alone (status ${status}):\n${one}")
endif()
run_ctest(all status)
if(status EQUAL 0 OR NOT all MATCHES "window\\.NOT_BUILT")
  message(FATAL_ERROR "the whole run should fail on the window tests not built (status ${status}):\n${all}")
endif()
file(REMOVE_RECURSE "${WORK}")
