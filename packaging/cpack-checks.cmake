# Read by cpack before it packages: a Debian package must hold everything
# and install where its programs look for their files.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "A Debian package installs under /usr, where the programs must look "
      "for their files: configure with -DCMAKE_INSTALL_PREFIX=/usr "
      "(this build folder has ${CPACK_PACKAGING_INSTALL_PREFIX}).")
  endif()
  if(NOT CPACK_QUENVAR_HAS_MAN_PAGE OR NOT CPACK_QUENVAR_HAS_WINDOW OR NOT CPACK_QUENVAR_HAS_ENCHANT)
    message(FATAL_ERROR "The Debian package needs the manual pages (help2man), the window "
      "(QUENVAR_BUILD_UI) and the Enchant provider (QUENVAR_BUILD_ENCHANT): run scripts/install-deps.")
  endif()
endif()
