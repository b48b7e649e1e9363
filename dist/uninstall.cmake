# Removes what `cmake --install` put in place, as listed in an install manifest (MANIFEST), lets
# the desktop forget the saved-game type, the menu entry and the icons, then removes the folders
# of ours that are left empty.
#   cmake -DMANIFEST=<build>/install_manifest.txt -P dist/uninstall.cmake
# A folder goes only when it is ours and nothing of anyone else's is left in it. Ours are the
# folders the manifest lists with a trailing slash (dist/install.sh lists there those its install
# made: never one that was there before, nor the prefix itself), and our data and module folders
# share/tessarin and lib/tessarin with what lies in them. The desktop's caches (mimeinfo.cache,
# icon-theme.cache, and all of a mime folder but its packages) describe others' files without
# being any: a folder of ours that holds nothing else goes with them.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at ${MANIFEST}: nothing was installed from this build folder.")
endif()
file(STRINGS "${MANIFEST}" installed)
set(prefix "")
foreach(line IN LISTS installed)
  if(line MATCHES "^(.*)/bin/tessarin$")
    set(prefix "${CMAKE_MATCH_1}")
  endif()
endforeach()
set(data_dir "")
set(folders "")
foreach(line IN LISTS installed)
  if(line MATCHES "^(.+)/$")
    list(APPEND folders "${CMAKE_MATCH_1}")
    continue()
  endif()
  if(EXISTS "${line}" OR IS_SYMLINK "${line}")
    message(STATUS "Removing ${line}")
    file(REMOVE "${line}")
  endif()
  # The share folder the desktop files went to, for the caches below.
  if(line MATCHES "^(.*)/applications/tessarin\\.desktop$")
    set(data_dir "${CMAKE_MATCH_1}")
  endif()
  # The folders from our data or module folder down to the file, found from the prefix so that a
  # prefix that is itself named "tessarin" never counts.
  if(prefix)
    cmake_path(RELATIVE_PATH line BASE_DIRECTORY "${prefix}" OUTPUT_VARIABLE relative)
    if(relative MATCHES "^((share|lib(/[^/]+)?)/tessarin)/")
      set(own "${prefix}/${CMAKE_MATCH_1}")
      get_filename_component(folder "${line}" DIRECTORY)
      cmake_path(IS_PREFIX own "${folder}" inside)
      while(inside)
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
        cmake_path(IS_PREFIX own "${folder}" inside)
      endwhile()
    endif()
  endif()
endforeach()

if(data_dir)
  set(TESSARIN_DATA_DIR "${data_dir}")
  include("${CMAKE_CURRENT_LIST_DIR}/linux/RefreshDesktopCaches.cmake")
endif()

# Deepest first, so that a folder's own folders have gone before it is looked at.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${folder}" OR IS_SYMLINK "${folder}")
    continue()
  endif()
  file(GLOB left LIST_DIRECTORIES true "${folder}/*")
  if(data_dir AND folder STREQUAL "${data_dir}/mime" AND NOT IS_DIRECTORY "${folder}/packages")
    set(left "")
  endif()
  list(REMOVE_ITEM left "${folder}/mimeinfo.cache" "${folder}/icon-theme.cache")
  if(NOT left)
    message(STATUS "Removing ${folder}")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
