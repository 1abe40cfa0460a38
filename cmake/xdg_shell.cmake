# Wayland's xdg-shell for the program's own connection to the compositor
# (qt/compositor_bounds.cpp): the client code made by wayland-scanner from
# the protocol wayland-protocols installs, as the static library tw_xdg_shell.
if(TARGET tw_xdg_shell)
  return()  # made already by the project that includes this one
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(WaylandClient REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT WAYLAND_PROTOCOLS_DIR OR NOT WAYLAND_SCANNER)
  message(FATAL_ERROR "wayland-protocols and wayland-scanner (packages wayland-protocols, libwayland-dev) are needed")
endif()
set(TOCKWISE_XDG_SHELL ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml)
set(TOCKWISE_XDG_SHELL_DIR ${CMAKE_CURRENT_BINARY_DIR}/xdg_shell)
add_custom_command(OUTPUT ${TOCKWISE_XDG_SHELL_DIR}/xdg-shell-client-protocol.h ${TOCKWISE_XDG_SHELL_DIR}/xdg-shell-protocol.c
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TOCKWISE_XDG_SHELL_DIR}
  COMMAND ${WAYLAND_SCANNER} client-header ${TOCKWISE_XDG_SHELL} ${TOCKWISE_XDG_SHELL_DIR}/xdg-shell-client-protocol.h
  COMMAND ${WAYLAND_SCANNER} private-code ${TOCKWISE_XDG_SHELL} ${TOCKWISE_XDG_SHELL_DIR}/xdg-shell-protocol.c
  DEPENDS ${TOCKWISE_XDG_SHELL} VERBATIM)
add_library(tw_xdg_shell STATIC ${TOCKWISE_XDG_SHELL_DIR}/xdg-shell-protocol.c ${TOCKWISE_XDG_SHELL_DIR}/xdg-shell-client-protocol.h)
set_target_properties(tw_xdg_shell PROPERTIES LINKER_LANGUAGE C)
target_include_directories(tw_xdg_shell PUBLIC ${TOCKWISE_XDG_SHELL_DIR})
target_link_libraries(tw_xdg_shell PUBLIC PkgConfig::WaylandClient)
