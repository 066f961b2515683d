# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs make_demo_data on the demo list with the line OLD replaced by NEW and expects it to stop
# with a message matching EXPECTED before drawing any photo.
#   cmake -DGENERATOR=... -DLIST=... -DWORK=... -DOLD=... -DNEW=... -DEXPECTED=... -P this
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${LIST} text)
string(FIND "${text}" "${OLD}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the demo list has no line \"${OLD}\"")
endif()
string(REPLACE "${OLD}\n" "${NEW}" text "${text}")
file(WRITE ${WORK}/castles.txt "${text}")
execute_process(COMMAND ${GENERATOR} ${WORK}/castles.txt ${WORK}/pics ${WORK}/icons
  RESULT_VARIABLE status ERROR_VARIABLE error OUTPUT_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "make_demo_data accepted the list: ${output}")
endif()
if(NOT error MATCHES "${EXPECTED}")
  message(FATAL_ERROR "make_demo_data said \"${error}\", not \"${EXPECTED}\"")
endif()
if(EXISTS ${WORK}/pics)
  message(FATAL_ERROR "make_demo_data drew photos for a list it refused")
endif()
file(REMOVE_RECURSE ${WORK})
