# Tells the desktop about the saved-game type, the menu entry and the icons in TESSARIN_DATA_DIR
# (a "share" folder) after an install or an uninstall: rebuilds the MIME database, the cache of
# which application opens which type, and the icon cache. A staged install leaves it to the
# package that will carry the files, whose system refreshes these caches itself: one with DESTDIR
# set, and CPack's, which says so with TESSARIN_STAGING_PACKAGE whatever way it stages. A missing
# tool is skipped: the files are in place and the next refresh picks them up.
if(NOT "$ENV{DESTDIR}" STREQUAL "" OR TESSARIN_STAGING_PACKAGE)
  return()
endif()

function(tessarin_refresh tool folder)
  find_program(path ${tool} NO_CACHE)
  if(path AND IS_DIRECTORY "${folder}")
    message(STATUS "Refreshing: ${tool} ${folder}")
    execute_process(COMMAND ${path} ${ARGN} "${folder}" RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
      message(WARNING "${tool} ${folder} failed (${result})")
    endif()
  endif()
endfunction()

# The MIME database's build deletes and writes files in the mime folder's entries: through a link
# among them, it would do so wherever that leads.
execute_process(COMMAND find "${TESSARIN_DATA_DIR}/mime" -mindepth 1 -maxdepth 1 -type l
                OUTPUT_VARIABLE links ERROR_QUIET)
if(NOT links STREQUAL "")
  message(WARNING "Not refreshing the MIME database in ${TESSARIN_DATA_DIR}/mime: these entries of it are "
                  "links, which the refresh would follow:\n${links}")
elseif(IS_DIRECTORY "${TESSARIN_DATA_DIR}/mime/packages")
  # The database is built from the packages folder; without one (an earlier uninstall that could not
  # refresh took our package, and its folder, away) there is nothing to build it from.
  tessarin_refresh(update-mime-database "${TESSARIN_DATA_DIR}/mime")
endif()
tessarin_refresh(update-desktop-database "${TESSARIN_DATA_DIR}/applications" -q)
# -t: the prefix's hicolor folder usually has no index.theme of its own (the system's one counts).
tessarin_refresh(gtk-update-icon-cache "${TESSARIN_DATA_DIR}/icons/hicolor" -q -t -f)
