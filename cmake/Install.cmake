# `cmake --install` puts the game where Debian puts games, and CPack makes a
# .deb of it:
#   <prefix>/games/juros                            the program
#   <prefix>/share/games/juros/                     the content, found at run time
#                                                   beside the program's folder
#   <prefix>/share/applications/org.juros.Juros.desktop
#   <prefix>/share/icons/hicolor/*/apps/juros.{svg,png}
#   <prefix>/share/metainfo/org.juros.Juros.metainfo.xml
#   <prefix>/share/man/man6/juros.6.gz, <prefix>/share/doc/juros/
# The player's files never go there: they live in the XDG data folder.

set(JUROS_INSTALL_BINDIR "games" CACHE STRING "Folder of the program, below the prefix")
set(JUROS_INSTALL_DATADIR "share/games/juros" CACHE STRING
    "Folder of the content, below the prefix (the program looks for it beside its own folder)")
set(packaging "${CMAKE_SOURCE_DIR}/packaging")

# Debian ships the DejaVu fonts the game bundles: a package build links to
# Debian's files and depends on their packages instead of carrying copies.
option(JUROS_SYSTEM_FONTS
       "Install links to Debian's DejaVu fonts (fonts-dejavu-core, fonts-dejavu-extra) instead of the bundled copies"
       OFF)
set(JUROS_DEBIAN_FONTS_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Where Debian's DejaVu fonts are, for JUROS_SYSTEM_FONTS")

install(TARGETS juros RUNTIME DESTINATION "${JUROS_INSTALL_BINDIR}")
# A stripped install (the package's) also drops the compiler's version notes,
# as Debian's own packaging does.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${JUROS_INSTALL_BINDIR}/juros\")
    endif()")
endif()
# Tilesets/ and the README are for the map editor and content authors only.
set(content_excludes PATTERN "README.md" EXCLUDE PATTERN "Tilesets" EXCLUDE)
if(JUROS_SYSTEM_FONTS)
  list(APPEND content_excludes PATTERN "Fonts" EXCLUDE)
endif()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION "${JUROS_INSTALL_DATADIR}"
        ${content_excludes})
if(JUROS_SYSTEM_FONTS)
  # Relative links from the package's /usr/share/games/juros/Fonts to Debian's
  # fonts (so the option is for the package, whose prefix is /usr).
  set(links "${CMAKE_BINARY_DIR}/packaging/Fonts")
  file(MAKE_DIRECTORY "${links}")
  file(RELATIVE_PATH up "/usr/${JUROS_INSTALL_DATADIR}/Fonts" "${JUROS_DEBIAN_FONTS_DIR}")
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-ExtraLight.ttf)
    file(CREATE_LINK "${up}/${font}" "${links}/${font}" SYMBOLIC)
  endforeach()
  install(DIRECTORY "${links}" DESTINATION "${JUROS_INSTALL_DATADIR}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
endif()
install(FILES "${packaging}/org.juros.Juros.desktop" DESTINATION share/applications)
install(FILES "${packaging}/org.juros.Juros.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${packaging}/juros.svg" DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES "${packaging}/icons/juros-${size}.png"
          DESTINATION "share/icons/hicolor/${size}x${size}/apps" RENAME juros.png)
endforeach()

# Compressed as Debian wants them: the manual page and the changelog.
find_program(GZIP gzip REQUIRED)
set(gz "${CMAKE_BINARY_DIR}/packaging")
add_custom_command(
  OUTPUT "${gz}/juros.6.gz" "${gz}/changelog.gz"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${gz}"
  COMMAND "${GZIP}" -9nc "${packaging}/juros.6" > "${gz}/juros.6.gz"
  COMMAND "${GZIP}" -9nc "${packaging}/changelog" > "${gz}/changelog.gz"
  DEPENDS "${packaging}/juros.6" "${packaging}/changelog"
  VERBATIM)
add_custom_target(juros_docs ALL DEPENDS "${gz}/juros.6.gz" "${gz}/changelog.gz")
install(FILES "${gz}/juros.6.gz" DESTINATION share/man/man6)
install(FILES "${gz}/changelog.gz" "${packaging}/copyright" DESTINATION share/doc/juros)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME juros)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Juros team <juros@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "educational maze game about simple and compound interest")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Emoji in the pupils' names are drawn with Debian's colour emoji font when it
# is there (without it they show in the text's own font).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description only: CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pupils tilt to roll a ball through a maze and collect debt \
contracts before\nthey expire, while every contract and the level's own debt grow by their\n\
interest rule (simple or compound). Texts are in Brazilian Portuguese.")
# The runtime dependencies are the Debian packages of the shared libraries the
# program links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/juros")
include(CPack)
