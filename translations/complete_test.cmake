# SPDX-FileCopyrightText: 2026 The Vantrelle developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by ctest: refreshes copies of the .ts files from the sources, as update_translations does,
# and fails when a text of the sources is not translated in a language (new, or changed since),
# when an English plural form is missing, or when a file holds a text the sources dropped.
#   cmake -DLUPDATE=... -DPROJECT_IN=... -DGENERATE=... -DOPTIONS=... -DLANGUAGES=...
#         -DSOURCE=<translations folder> -DWORK=<scratch folder> -P complete_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DIN_FILE=${PROJECT_IN} -DOUT_FILE=${WORK}/project.json
  -P ${GENERATE} COMMAND_ERROR_IS_FATAL ANY)
# The project names the committed files; the copies are refreshed instead.
file(READ ${WORK}/project.json project)
string(REPLACE "${SOURCE}/" "${WORK}/" project "${project}")
file(WRITE ${WORK}/project.json "${project}")

set(failures "")
foreach(language IN LISTS LANGUAGES ITEMS en)
  file(COPY ${SOURCE}/vantrelle_${language}.ts DESTINATION ${WORK})
endforeach()
execute_process(COMMAND ${LUPDATE} -project ${WORK}/project.json ${OPTIONS} -silent
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}): ${out}")
endif()

foreach(language IN LISTS LANGUAGES ITEMS en)
  set(name vantrelle_${language}.ts)
  file(READ ${WORK}/${name} refreshed)
  file(READ ${SOURCE}/${name} committed)
  if(language STREQUAL "en")
    # Only the plural forms are translated into English; every other text stands as written.
    string(REGEX MATCHALL "<message numerus=\"yes\">[^<]*<source>[^<]*</source>[^<]*<translation type=\"unfinished\""
      missing "${refreshed}")
  else()
    string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"unfinished\""
      missing "${refreshed}")
  endif()
  foreach(message IN LISTS missing)
    string(REGEX REPLACE ".*<source>([^<]*)</source>.*" "\\1" text "${message}")
    string(APPEND failures "${name}: not translated: ${text}\n")
  endforeach()
  if(NOT refreshed STREQUAL committed AND missing STREQUAL "")
    string(APPEND failures "${name} differs from what update_translations makes of the sources\n")
  endif()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}Build the target update_translations and translate the new texts.")
endif()
