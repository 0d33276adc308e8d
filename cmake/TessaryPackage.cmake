# The Debian package of the installed tree (cmake/TessaryInstall.cmake), under /usr:
#   scripts/make-package.sh     (cpack -G DEB on the run build; docs/development.md)
# Its dependencies: the shared libraries' packages, found by dpkg-shlibdeps from the installed
# binaries, and the run-time packages of scripts/packages.txt, whose lines carry "[depends]" or
# "[recommends]" after the name; every other package there is for building only.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessary")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "technical-calculation worksheets with units, plots and a compute engine")
set(CPACK_PACKAGE_DESCRIPTION "Tessary calculates free-form worksheets of math regions (definitions,
evaluations, solve blocks and small programs, all with physical units), text,
2-D and 3-D plots, pictures and components; a compute engine keeps every result
current. The package holds the program window (tessary), the command-line tools
tsrysheet and tsrycalc, the function packs and the help.")
set(CPACK_PACKAGE_CONTACT "Tessary developers <tessary@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# dpkg-shlibdeps resolves the libraries the binaries need (the package's own, in lib/tessary, through
# their $ORIGIN RPATHs).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

# The run-time packages of the package list.
function(ts_listed_packages list kind out)
  file(STRINGS ${list} _lines REGEX "^[a-z0-9][-+.a-z0-9]*[ \t]+\\[${kind}\\]")
  set(_names)
  foreach(_line IN LISTS _lines)
    string(REGEX MATCH "^[^ \t]+" _name "${_line}")
    list(APPEND _names ${_name})
  endforeach()
  list(JOIN _names ", " _text)
  set(${out} "${_text}" PARENT_SCOPE)
endfunction()
ts_listed_packages(${PROJECT_SOURCE_DIR}/scripts/packages.txt depends CPACK_DEBIAN_PACKAGE_DEPENDS)
ts_listed_packages(${PROJECT_SOURCE_DIR}/scripts/packages.txt recommends CPACK_DEBIAN_PACKAGE_RECOMMENDS)

# The desktop's menu and file-type databases are refreshed after installing and removing.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/scripts/package/postinst ${PROJECT_SOURCE_DIR}/scripts/package/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
