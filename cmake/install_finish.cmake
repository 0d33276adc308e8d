# The install's last step (cmake/TessaryInstall.cmake): names what the build did not make, writes
# the registry's first-run defaults from the installed modules and the bus service file of the
# installed program. Run by `cmake --install` with TS_BUILD_DIR, TS_SOURCE_DIR, TS_INSTALL_LIBDIR
# and TS_INSTALL_DATADIR set.
set(_staged "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(_lib "${_staged}/${TS_INSTALL_LIBDIR}")

# What the build did not make was passed over.
file(STRINGS "${TS_BUILD_DIR}/install/expected.txt" _expected)
set(_missing)
foreach(_file IN LISTS _expected)
  if(NOT EXISTS "${_file}")
    file(RELATIVE_PATH _name "${TS_BUILD_DIR}" "${_file}")
    list(APPEND _missing "${_name}")
  endif()
endforeach()
if(_missing)
  list(JOIN _missing ", " _names)
  message(WARNING "Not built, so not installed: ${_names}. "
                  "`cmake --build ${TS_BUILD_DIR} --target install_tree` builds everything the install takes.")
endif()

# The registry's first-run defaults: the installed modules register themselves into an empty home,
# and the hives name each module by its bare name, which the programs find in their module folder
# wherever the tree lies.
file(STRINGS "${TS_BUILD_DIR}/install/registered.txt" _names)
set(_modules)
foreach(_name IN LISTS _names)
  if(EXISTS "${_lib}/${_name}")
    list(APPEND _modules "${_lib}/${_name}")
  endif()
endforeach()
if(_modules AND EXISTS "${_lib}/tsregsvr")
  # A pack's name table carries its module's modification time; whole seconds survive the
  # archives that keep no finer times (the Debian package's).
  foreach(_module IN LISTS _modules)
    file(TIMESTAMP "${_module}" _seconds "%s" UTC)
    execute_process(COMMAND touch -m -d "@${_seconds}" "${_module}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  execute_process(COMMAND mktemp -d OUTPUT_VARIABLE _home OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TESSARY_MODULE_DIR --unset=XDG_CONFIG_HOME
                          TESSARY_HOME=${_home}/home TESSARY_DEFAULTS=${_home}/none
                          "${_lib}/tsregsvr" ${_modules}
                  RESULT_VARIABLE _status ERROR_VARIABLE _errors)
  if(NOT _status EQUAL 0)
    file(REMOVE_RECURSE "${_home}")
    message(FATAL_ERROR "Registering the installed modules failed: ${_errors}")
  endif()
  file(GLOB _hives "${_home}/home/*.reg")
  foreach(_hive IN LISTS _hives)
    file(READ "${_hive}" _text)
    string(REPLACE "\"${_lib}/" "\"" _text "${_text}")
    foreach(_place IN ITEMS "${_lib}" "${TS_BUILD_DIR}")
      string(FIND "${_text}" "${_place}" _at)
      if(NOT _at EQUAL -1)
        file(REMOVE_RECURSE "${_home}")
        message(FATAL_ERROR "The installed registry ${_hive} names ${_place}, which the installed programs cannot rely on")
      endif()
    endforeach()
    file(WRITE "${_hive}" "${_text}")
  endforeach()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${TS_INSTALL_DATADIR}/defaults" TYPE FILE
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES ${_hives})
  file(REMOVE_RECURSE "${_home}")
endif()

# The bus service starts the installed program, named by its full path as the bus requires.
if(EXISTS "${_staged}/bin/tessary")
  set(TS_SERVICE_PROGRAM "${CMAKE_INSTALL_PREFIX}/bin/tessary")
  execute_process(COMMAND mktemp -d OUTPUT_VARIABLE _service_dir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  configure_file("${TS_SOURCE_DIR}/desktop/automation/data/org.tessary.Tessary.service.in"
                 "${_service_dir}/org.tessary.Tessary.service" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/dbus-1/services" TYPE FILE
       FILES "${_service_dir}/org.tessary.Tessary.service")
  file(REMOVE_RECURSE "${_service_dir}")
endif()
