# The Debian package for a system-wide install: `cmake --build <build> --target package` on a Release
# build writes tessarin_<version>_<arch>.deb, installed with `apt-get install ./tessarin_*.deb`. It
# holds what `cmake --install` puts in place under /usr, a manual page among them, plus the copyright
# file and the changelog Debian asks for; the desktop's caches are left to dpkg's triggers.

set(TESSARIN_MAINTAINER "The Tessarin developers <developers@tessarin.example.org>")
set(TESSARIN_HOMEPAGE "https://tessarin.example.org/")

# The copyright file, in Debian's machine-readable format, from LICENSE.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(Permission.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE no longer reads as the MIT licence this build turns into Debian's copyright file.")
endif()
set(TESSARIN_COPYRIGHT "${CMAKE_MATCH_1}")
# The licence's text as a field's continuation lines: each indented, a blank line as " .".
string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " text "${text}")
set(TESSARIN_LICENSE_TEXT " ${text}")
configure_file(${CMAKE_SOURCE_DIR}/dist/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)

# The changelog, compressed as Debian wants it (no name or time in the gzip header, so that the
# same sources make the same package).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/dist/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/debian/changelog
  VERBATIM)
add_custom_target(tessarin_debian_files ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)

# Only the package carries them: they describe the package, and an install elsewhere stays as it was.
# A version is native to the package (no Debian revision), so its changelog is changelog.gz.
install(CODE "
  if(TESSARIN_STAGING_PACKAGE)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/doc/tessarin\" TYPE FILE
         FILES \"${CMAKE_BINARY_DIR}/debian/copyright\" \"${CMAKE_BINARY_DIR}/debian/changelog.gz\")
  endif()")

# The description is the software centres' one, in English: its summary, then its paragraphs,
# wrapped as a control field's continuation lines.
file(READ ${CMAKE_SOURCE_DIR}/dist/linux/org.example.tessarin.metainfo.xml.in metainfo)
string(REGEX MATCH "<summary>([^<]+)</summary>" summary "${metainfo}")
set(TESSARIN_SUMMARY "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "<p>[^<]+</p>" paragraphs "${metainfo}")
if(TESSARIN_SUMMARY STREQUAL "" OR paragraphs STREQUAL "")
  message(FATAL_ERROR "The metainfo file has no English summary or description for the package.")
endif()
set(description "")
foreach(paragraph IN LISTS paragraphs)
  string(REGEX REPLACE "</?p>" "" paragraph "${paragraph}")
  string(STRIP "${paragraph}" paragraph)
  string(REGEX REPLACE "[ \t\n]+" " " paragraph "${paragraph}")
  # CPack's Debian generator cuts the description at every semicolon.
  if(paragraph MATCHES ";")
    message(FATAL_ERROR "The metainfo's description holds a semicolon, which the package's description cannot: "
                        "\"${paragraph}\"")
  endif()
  # Wrapped at 72 columns, word by word; CPack indents the lines and marks the blank ones.
  string(REPLACE " " ";" words "${paragraph}")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(NOT line STREQUAL "" AND length GREATER 72)
      string(APPEND description "${line}\n")
      set(line "${word}")
    elseif(line STREQUAL "")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(APPEND description "${line}\n\n")
endforeach()
string(STRIP "${description}" description)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessarin developers")
set(CPACK_PACKAGE_CONTACT "${TESSARIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TESSARIN_SUMMARY}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${description}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSARIN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The install rules learn from this variable that the files go to the package: the copyright file
# and the changelog then come along, and the desktop's caches are left to dpkg's triggers (CPack's
# Debian generator stages with DESTDIR, which says so too, but other generators point the prefix
# at their own folder instead).
set(CPACK_CUSTOM_INSTALL_VARIABLES "TESSARIN_STAGING_PACKAGE=ON")
# The dependencies come from dpkg-shlibdeps, run by the options file below rather than by CPack:
# the program's libraries are required, the audio module's only recommended, since the game plays
# silently without them (Qt Multimedia brings in the media decoders, a large part of a minimal
# system). CPack, scanning no shared object then, adds no ldconfig call to the maintainer scripts,
# which a private module in the program's own folder does not need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# Recommended besides: Qt's texts in French, and the opener of the about window's links (without
# it, a box shows the address).
set(TESSARIN_RECOMMENDS "qt6-translations-l10n, xdg-utils")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/TessarinCPackOptions.cmake CONTENT "
set(TESSARIN_PROGRAM \"$<TARGET_FILE:tessarin>\")
set(TESSARIN_AUDIO_MODULE \"$<TARGET_FILE:tessarin_audio>\")
set(TESSARIN_CHANGELOG \"${CMAKE_SOURCE_DIR}/dist/debian/changelog\")
set(TESSARIN_RELEASE_DATE \"${TESSARIN_RELEASE_DATE}\")
set(TESSARIN_RECOMMENDS \"${TESSARIN_RECOMMENDS}\")
include(\"${CMAKE_SOURCE_DIR}/cmake/DebianDependencies.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/TessarinCPackOptions.cmake)
# Debian keeps games' programs in /usr/games: the program moves there once staged, which keeps its
# paths to its data and its module only when both folders lie as deep under the prefix.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "games")
  foreach(folder ${CMAKE_INSTALL_FULL_DATADIR}/tessarin ${CMAKE_INSTALL_FULL_LIBDIR}/tessarin)
    file(RELATIVE_PATH from_program ${CMAKE_INSTALL_FULL_BINDIR} ${folder})
    file(RELATIVE_PATH from_games ${CMAKE_INSTALL_PREFIX}/games ${folder})
    if(NOT from_program STREQUAL from_games)
      message(FATAL_ERROR "The Debian package moves the program from ${CMAKE_INSTALL_FULL_BINDIR} to "
                          "${CMAKE_INSTALL_PREFIX}/games, from where it would not find ${folder}.")
    endif()
  endforeach()
  set(CPACK_TESSARIN_PROGRAM_FOLDER ${CMAKE_INSTALL_BINDIR})
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianGamesFolder.cmake)
endif()
# `--target package_source` would take the build folders along.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")
include(CPack)
