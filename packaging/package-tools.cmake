# Read by cpack before it packs. Without dpkg-shlibdeps, or without `file` to find what it should read, cpack would
# make a package that names none of the libraries that the game links, which installs cleanly and then cannot start.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  find_program(shlibdeps_program dpkg-shlibdeps)
  find_program(file_program file)
  set(missing "")
  if(NOT shlibdeps_program)
    list(APPEND missing "dpkg-shlibdeps (Debian package dpkg-dev)")
  endif()
  if(NOT file_program)
    list(APPEND missing "file (Debian package file)")
  endif()
  if(missing)
    list(JOIN missing " and " missing)
    message(FATAL_ERROR "The Debian package cannot name the libraries that the game needs without ${missing}: "
                        "install what is missing and run cpack again.")
  endif()
endif()
