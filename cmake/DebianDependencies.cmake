# Read by cpack as the Debian package is made (through the options file the build writes, which sets
# TESSARIN_PROGRAM, TESSARIN_AUDIO_MODULE, TESSARIN_CHANGELOG, TESSARIN_RELEASE_DATE and
# TESSARIN_RECOMMENDS): checks that the changelog's newest entry is this release, and gives the package
# its Depends and Recommends from dpkg-shlibdeps.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# The changelog's newest entry names this version and the release's date.
file(READ "${TESSARIN_CHANGELOG}" changelog)
string(REGEX MATCH "^[^\n]*" title "${changelog}")
string(REGEX MATCH "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) " trailer "${changelog}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month "0${month}")
endif()
set(date "${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}")
if(NOT title MATCHES "^tessarin \\(${CPACK_PACKAGE_VERSION}\\) " OR NOT date STREQUAL TESSARIN_RELEASE_DATE)
  message(FATAL_ERROR "The newest entry of ${TESSARIN_CHANGELOG} is not this release, ${CPACK_PACKAGE_VERSION} of "
                      "${TESSARIN_RELEASE_DATE}: its title reads \"${title}\" and its date ${date}.")
endif()

# The libraries the program needs are required; those of the audio module, without which the game
# plays silently, are recommended. dpkg-shlibdeps reads the files in a package's folder.
find_program(TESSARIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT TESSARIN_DPKG_SHLIBDEPS)
  message(FATAL_ERROR "The package's dependencies are found by dpkg-shlibdeps: install dpkg-dev.")
endif()
set(work "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/debian/tessarin/DEBIAN")
file(WRITE "${work}/debian/control" "")
file(COPY "${TESSARIN_PROGRAM}" "${TESSARIN_AUDIO_MODULE}" DESTINATION "${work}/debian/tessarin")
get_filename_component(program "${TESSARIN_PROGRAM}" NAME)
get_filename_component(module "${TESSARIN_AUDIO_MODULE}" NAME)
execute_process(COMMAND "${TESSARIN_DPKG_SHLIBDEPS}" -O "-edebian/tessarin/${program}"
                        -dRecommends "-edebian/tessarin/${module}"
                WORKING_DIRECTORY "${work}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${work}")
if(NOT result EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed (${result}):\n${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${TESSARIN_RECOMMENDS}")
if(output MATCHES "shlibs:Recommends=([^\n]+)")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}, ${TESSARIN_RECOMMENDS}")
endif()
if(NOT errors STREQUAL "")
  message(WARNING "${errors}")
endif()
