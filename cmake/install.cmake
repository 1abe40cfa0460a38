include(GNUInstallDirs)

set(TOCKWISE_ID io.github.tockwise.Tockwise)
set(TOCKWISE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(TOCKWISE_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(TOCKWISE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tockwise)

# Debian policy wants the manual page and the changelog compressed,
# with no file name or time stamp in the gzip header.
set(TOCKWISE_MAN_GZ ${PROJECT_BINARY_DIR}/tockwise.1.gz)
set(TOCKWISE_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${TOCKWISE_MAN_GZ}
  COMMAND gzip -9nc ${TOCKWISE_PACKAGING}/tockwise.1 > ${TOCKWISE_MAN_GZ}
  DEPENDS ${TOCKWISE_PACKAGING}/tockwise.1
  VERBATIM)
add_custom_command(
  OUTPUT ${TOCKWISE_CHANGELOG_GZ}
  COMMAND gzip -9nc ${TOCKWISE_PACKAGING}/changelog > ${TOCKWISE_CHANGELOG_GZ}
  DEPENDS ${TOCKWISE_PACKAGING}/changelog
  VERBATIM)
add_custom_target(tockwise-packaging ALL DEPENDS ${TOCKWISE_MAN_GZ} ${TOCKWISE_CHANGELOG_GZ})

install(TARGETS tockwise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TOCKWISE_PACKAGING}/${TOCKWISE_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TOCKWISE_PACKAGING}/${TOCKWISE_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TOCKWISE_PACKAGING}/icons/tockwise.svg
        DESTINATION ${TOCKWISE_ICON_DIR}/scalable/apps)
foreach(size 16 32 48 64 128)
  install(FILES ${TOCKWISE_PACKAGING}/icons/hicolor/${size}x${size}/apps/tockwise.png
          DESTINATION ${TOCKWISE_ICON_DIR}/${size}x${size}/apps)
endforeach()
install(FILES ${TOCKWISE_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TOCKWISE_PACKAGING}/copyright ${TOCKWISE_CHANGELOG_GZ}
        DESTINATION ${TOCKWISE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tockwise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for durations in minutes and seconds")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tockwise adds and subtracts two durations, Time 1 and Time 2, each made of\n"
  "two-digit minutes and seconds, and shows the sum and the difference both in\n"
  "seconds and as minutes : seconds. The fields are stepped with spin buttons\n"
  "and the arrow and page keys, with wrap, carry and borrow. Durations taken\n"
  "from Time 1 can be collected in a list that shows their total.\n"
  "It runs on X11 and, with qt6-wayland installed, natively on Wayland.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# CPack creates the staged directories with the builder's umask;
# Debian wants them 0755 whatever that umask is.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/cpack-directory-permissions.cmake)
file(WRITE ${CPACK_PRE_BUILD_SCRIPTS} [=[
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
file(CHMOD ${entries} DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tockwise developers <dev@tockwise.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/tockwise/tockwise)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Qt's Wayland platform: without it the window runs through XWayland.
# Qt's own translations: without them the error box's button stays English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
