# The flags Debian builds its packages with (dpkg-buildflags, every hardening
# feature: _FORTIFY_SOURCE, the stack protector, full RELRO and bindnow), and
# the source and build folders mapped to fixed names so that the binary,
# its build-id too, does not depend on where it was built.
find_program(TOCKWISE_DPKG_BUILDFLAGS dpkg-buildflags)
if(TOCKWISE_DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${TOCKWISE_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Its own prefix map names the folder it ran in; ours follow.
    list(FILTER flags EXCLUDE REGEX "^-f(file|debug|macro)-prefix-map=")
    set(TOCKWISE_${kind} ${flags})
  endforeach()
  add_compile_options(${TOCKWISE_CPPFLAGS} ${TOCKWISE_CXXFLAGS})
  add_link_options(${TOCKWISE_LDFLAGS})
endif()
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
