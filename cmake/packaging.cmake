# The Debian package: `tools/package.sh` builds it (cpack on the Release build).
# What the installed files link against comes from dpkg-shlibdeps; the rest
# is loaded at run time and named here.
set(NOCTURNE_PACKAGE_CONTACT "Nocturne maintainers <maintainers@nocturne.invalid>"
  CACHE STRING "The maintainer the Debian package names")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nocturne)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NOCTURNE_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Below the summary line, which cpack puts first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ride a physics-driven motorbike with a jointed rider over ramps, spikes,
mines, swinging axes and moving obstacles, against a countdown clock with
three tries for each level.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy opens GL and EGL at run time; fontconfig's usual font is DejaVu.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
