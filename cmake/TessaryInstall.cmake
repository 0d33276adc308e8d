# The installed tree (`cmake --install`, the Debian package of cmake/TessaryPackage.cmake), in one
# place. Read once every folder is, so that every target is known.
#   bin/            the programs a user runs
#   lib/tessary/    the libraries and modules, the helper programs and what is found beside them
#                   (the kernel's procedure library, the spreadsheet bridge)
#   share/tessary/  the data folder (ts::data_folder()): catalogue tables, units, help pages,
#                   e-books, tips, rules, the examples and the registry's first-run defaults
#   share/applications, icons, mime, dbus-1: the desktop's entry, icon, file types and bus service
# The programs find lib/tessary through their RPATH ($ORIGIN/../lib/tessary) and the data folder
# beside it, so that the tree may move. What the build did not make is passed over with a warning
# naming it; the target install_tree builds everything the install takes first.
set(TS_INSTALL_LIBDIR lib/tessary)
set(TS_INSTALL_DATADIR share/tessary)

# The programs of bin/ and the helpers of lib/tessary (the kernel's process, the registration
# program that writes the installed registry).
set(TS_INSTALL_PROGRAMS tessary tsrysheet tsrycalc tsrytest xfncall bookindexer tsmreg)
set(TS_INSTALL_HELPERS tskernel_host tsregsvr)
# What the build makes in its module folder and beside it, with where it goes.
set(TS_INSTALL_DATA
  # FROM (in the build tree)        TO (below the prefix)
  "bin/doc"                        "${TS_INSTALL_DATADIR}"
  "bin/units"                      "${TS_INSTALL_DATADIR}"
  "bin/help"                       "${TS_INSTALL_DATADIR}"
  "bin/Ttips_EN.txt"               "${TS_INSTALL_DATADIR}"
  "bin/odesolvers.txt"             "${TS_INSTALL_DATADIR}"
  "contents"                       "${TS_INSTALL_DATADIR}"
  "examples/worksheet.tsd"         "${TS_INSTALL_DATADIR}/examples"
  "bin/kernel"                     "${TS_INSTALL_LIBDIR}"
  "bin/calc_bridge.py"             "${TS_INSTALL_LIBDIR}")
# The custom targets that make them.
set(TS_INSTALL_DATA_TARGETS help_pages shipped_book_indexes example_worksheet tskernel_library)

# Every library a target links, through static libraries too: the shared ones are installed.
function(ts_linked_libraries out)
  set(_seen)
  set(_todo ${ARGN})
  while(_todo)
    list(POP_FRONT _todo _target)
    if(NOT TARGET ${_target} OR _target IN_LIST _seen)
      continue()
    endif()
    get_target_property(_imported ${_target} IMPORTED)
    if(_imported)
      continue()
    endif()
    list(APPEND _seen ${_target})
    get_target_property(_links ${_target} LINK_LIBRARIES)
    if(_links)
      # Generator expressions ($<LINK_ONLY:x>, $<LINK_LIBRARY:feature,x>) hold target names too.
      string(REGEX REPLACE "[$<>:,;]+" ";" _words "${_links}")
      list(APPEND _todo ${_words})
    endif()
  endwhile()
  set(_libraries)
  foreach(_target IN LISTS _seen)
    get_target_property(_type ${_target} TYPE)
    if(_type STREQUAL "SHARED_LIBRARY" OR _type STREQUAL "MODULE_LIBRARY")
      list(APPEND _libraries ${_target})
    endif()
  endforeach()
  set(${out} ${_libraries} PARENT_SCOPE)
endfunction()

function(ts_install_tree)
  get_property(_modules GLOBAL PROPERTY TS_LOADED_MODULES)
  get_property(_registered GLOBAL PROPERTY TS_REGISTERED_MODULES)
  list(REMOVE_DUPLICATES _modules)
  ts_linked_libraries(_libraries ${TS_INSTALL_PROGRAMS} ${TS_INSTALL_HELPERS} ${_modules})
  list(APPEND _libraries ${_modules})
  list(REMOVE_DUPLICATES _libraries)

  # Everything the install takes, built by one target.
  add_custom_target(install_tree)
  add_dependencies(install_tree ${TS_INSTALL_PROGRAMS} ${TS_INSTALL_HELPERS} ${_libraries}
                   ${TS_INSTALL_DATA_TARGETS})

  # The sanitizer runtime of the ci build stays where the compiler keeps it.
  set(_extra_rpath)
  if(TS_SHARED_LIBSAN)
    set(_extra_rpath ${_ts_libsan_dir})
  endif()
  set(_missing_check "")
  # One RPATH serves the build tree (everything in bin/) and the installed tree, written at the
  # link: a build RPATH that the install rewrites is padded with an empty entry, which the loader
  # takes for the current folder (a library there would be loaded). A program looks in
  # lib/tessary first, which the build tree does not have.
  foreach(_program IN LISTS TS_INSTALL_PROGRAMS)
    set_target_properties(${_program} PROPERTIES
      INSTALL_RPATH "$ORIGIN/../${TS_INSTALL_LIBDIR};$ORIGIN;${_extra_rpath}" BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${_program} RUNTIME DESTINATION bin OPTIONAL)
  endforeach()
  foreach(_target IN LISTS TS_INSTALL_HELPERS _libraries)
    set_target_properties(${_target} PROPERTIES INSTALL_RPATH "$ORIGIN;${_extra_rpath}" BUILD_WITH_INSTALL_RPATH ON)
  endforeach()
  install(TARGETS ${TS_INSTALL_HELPERS} RUNTIME DESTINATION ${TS_INSTALL_LIBDIR} OPTIONAL)
  install(TARGETS ${_libraries} LIBRARY DESTINATION ${TS_INSTALL_LIBDIR} OPTIONAL)
  foreach(_target IN LISTS TS_INSTALL_PROGRAMS TS_INSTALL_HELPERS _libraries)
    string(APPEND _missing_check "$<TARGET_FILE:${_target}>\n")
  endforeach()

  set(_data ${TS_INSTALL_DATA})
  while(_data)
    list(POP_FRONT _data _from _to)
    set(_path ${CMAKE_BINARY_DIR}/${_from})
    string(APPEND _missing_check "${_path}\n")
    install(CODE "
      if(IS_DIRECTORY \"${_path}\")
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${_to}\" TYPE DIRECTORY FILES \"${_path}\")
      elseif(EXISTS \"${_path}\")
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${_to}\" TYPE FILE FILES \"${_path}\")
      endif()")
  endwhile()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${TS_INSTALL_DATADIR}/examples
          FILES_MATCHING PATTERN "*.tsk" PATTERN "*.req" PATTERN "*.py")

  # The desktop's files.
  set(_desktop ${PROJECT_SOURCE_DIR}/desktop/app/data)
  install(FILES ${_desktop}/tessary.desktop DESTINATION share/applications)
  install(FILES ${_desktop}/tessary.svg DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${_desktop}/tessary.xml DESTINATION share/mime/packages)

  # The list of what the build made, for the install's check and its registration step.
  set(_registered_files "")
  foreach(_module IN LISTS _registered)
    string(APPEND _registered_files "$<TARGET_FILE_NAME:${_module}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/install/expected.txt CONTENT "${_missing_check}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/install/registered.txt CONTENT "${_registered_files}")
  install(CODE "
    set(TS_BUILD_DIR \"${CMAKE_BINARY_DIR}\")
    set(TS_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(TS_INSTALL_LIBDIR \"${TS_INSTALL_LIBDIR}\")
    set(TS_INSTALL_DATADIR \"${TS_INSTALL_DATADIR}\")")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_finish.cmake)
endfunction()

ts_install_tree()

# The installed tree runs for a new user from wherever it was moved; the Debian package holds it.
add_test(NAME installed_tree
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tests/installed_tree_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
add_test(NAME debian_package COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tests/package_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installed_tree debian_package PROPERTIES LABELS whole_program TIMEOUT 600
  FIXTURES_REQUIRED build_home ENVIRONMENT "TESSARY_HOME=${TS_BUILD_HOME}")
