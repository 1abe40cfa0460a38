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
# And the .deb itself 0644, and its ar members, which CPack gives the modes
# its temporary files got from the umask: each member's header holds its
# mode as text at byte 40, its size at byte 48.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/cpack-package-permissions.cmake)
file(WRITE ${CPACK_POST_BUILD_SCRIPTS} [=[
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(CHMOD ${deb} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  set(mode_file ${deb}.mode)
  file(WRITE ${mode_file} "100644  ")
  file(SIZE ${deb} total)
  set(header 8)  # after the line "!<arch>"
  while(header LESS total)
    file(READ ${deb} size OFFSET ${header} LIMIT 58)
    string(SUBSTRING "${size}" 48 10 size)
    string(STRIP "${size}" size)
    math(EXPR mode_at "${header} + 40")
    execute_process(COMMAND dd of=${deb} bs=1 seek=${mode_at} conv=notrunc status=none INPUT_FILE ${mode_file}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "could not set the mode of a member of ${deb}")
    endif()
    math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
  endwhile()
  file(REMOVE ${mode_file})
endforeach()
]=])

# Every time stamp in the package (ar members, tar entries) is the last
# commit's, unless SOURCE_DATE_EPOCH says otherwise: the same commit gives
# the same bytes, built wherever and whenever.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-source-date.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "set(tockwise_source ${PROJECT_SOURCE_DIR})\n" [=[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${tockwise_source} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND epoch)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  endif()
endif()
]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tockwise developers <dev@tockwise.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/tockwise/tockwise)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program leans on Qt's private side (qt/qt_private/), which
# dpkg-shlibdeps cannot see: it depends on the exact ABI of the Qt it was
# built with, which the package of that Qt's core library provides.
get_target_property(tockwise_qt_core Qt6::Core LOCATION)
get_filename_component(tockwise_qt_core "${tockwise_qt_core}" REALPATH)
execute_process(COMMAND dpkg-query -S "${tockwise_qt_core}" OUTPUT_VARIABLE tockwise_qt_package
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
string(REGEX REPLACE ":.*" "" tockwise_qt_package "${tockwise_qt_package}")
set(tockwise_qt_abi "")
if(tockwise_qt_package)
  execute_process(COMMAND dpkg-query -W -f=\${Provides} ${tockwise_qt_package} OUTPUT_VARIABLE tockwise_qt_provides
                  ERROR_QUIET)
  string(REGEX MATCH "qt6-base-abi \\(= [^)]+\\)" tockwise_qt_abi "${tockwise_qt_provides}")
endif()
if(NOT tockwise_qt_abi)
  set(tockwise_qt_abi "qt6-base-abi (= ${Qt6Core_VERSION})")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, ${tockwise_qt_abi}")
# Qt's Wayland platform: without it the window runs through XWayland.
# Qt's own translations: without them the error box's button stays English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
