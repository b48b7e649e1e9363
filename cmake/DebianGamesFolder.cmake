# Run by cpack once it has staged the install for the Debian package (CPACK_PRE_BUILD_SCRIPTS):
# Debian keeps games' programs in /usr/games, so the program moves there from the folder the
# build installs it in. The program finds its data and its module by their paths from its own
# folder, which the build has checked are the same from both folders.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${usr}/${CPACK_TESSARIN_PROGRAM_FOLDER}/tessarin")
  message(FATAL_ERROR "The staged package has no ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_TESSARIN_PROGRAM_FOLDER}/tessarin.")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/${CPACK_TESSARIN_PROGRAM_FOLDER}/tessarin" "${usr}/games/tessarin")
file(GLOB left "${usr}/${CPACK_TESSARIN_PROGRAM_FOLDER}/*")
if(left STREQUAL "")
  file(REMOVE_RECURSE "${usr}/${CPACK_TESSARIN_PROGRAM_FOLDER}")
endif()
