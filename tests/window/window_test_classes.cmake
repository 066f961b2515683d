# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by ctest, not by the build: adds one test per class that the window test binary lists.
# window_tests, window_tests_environment and window_tests_locale are set by the file that
# includes this one.
# Not built yet (only some targets were built): one test that fails in its place, as
# gtest_discover_tests does, so that ctest -R still runs the others and a whole run stays red.
if(NOT EXISTS "${window_tests}")
  add_test("window.NOT_BUILT" "${window_tests}")
  return()
endif()
execute_process(COMMAND "${window_tests}" --list
  OUTPUT_VARIABLE classes ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${window_tests} --list failed (${status}): ${errors}")
endif()
string(REGEX REPLACE "\n$" "" classes "${classes}")
if(classes STREQUAL "")
  message(FATAL_ERROR "${window_tests} --list names no test class")
endif()
string(REPLACE "\n" ";" classes "${classes}")
foreach(class IN LISTS classes)
  if(NOT class MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${window_tests} --list gave \"${class}\", not a class name")
  endif()
  add_test("window.${class}" "${window_tests}" "${class}")
  set_tests_properties("window.${class}" PROPERTIES ENVIRONMENT "${window_tests_environment}"
    ENVIRONMENT_MODIFICATION "${window_tests_locale}")
endforeach()
