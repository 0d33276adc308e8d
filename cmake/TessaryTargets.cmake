# Helpers shared by every directory: one call a deliverable, one test program a deliverable.

# ts_library(NAME <name> TYPE SHARED|STATIC [LINKS <public libs>] [PRIVATE_LINKS <libs>])
# Sources: src/*.cpp; public headers: include/; private headers: src/.
function(ts_library)
  cmake_parse_arguments(A "" "NAME;TYPE" "LINKS;PRIVATE_LINKS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(NOT _src)
    message(STATUS "${A_NAME}: no sources yet, skipped")
    return()
  endif()
  add_library(${A_NAME} ${A_TYPE} ${_src})
  target_include_directories(${A_NAME}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${A_NAME} PUBLIC ${A_LINKS} PRIVATE ${A_PRIVATE_LINKS})
  ts_add_tests(${A_NAME})
endfunction()

# ts_grammar(<target> <grammar.y> [BISON_FLAGS <flags>] [SCANNER <scanner.l>])
# Compiles the bison parser of src/<grammar.y> (and the flex scanner of src/<scanner.l>) into
# <target>, generated under <binary dir>/generated, which the target and its tests include.
function(ts_grammar target grammar)
  cmake_parse_arguments(A "" "SCANNER" "BISON_FLAGS" ${ARGN})
  find_package(BISON 3.8 REQUIRED)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${_dir})
  get_filename_component(_stem ${grammar} NAME_WE)
  bison_target(${target}_grammar ${CMAKE_CURRENT_SOURCE_DIR}/src/${grammar} ${_dir}/${_stem}.cpp
               DEFINES_FILE ${_dir}/${_stem}.hpp COMPILE_FLAGS "-Wall ${A_BISON_FLAGS}")
  set(_generated ${BISON_${target}_grammar_OUTPUTS})
  if(A_SCANNER)
    find_package(FLEX 2.6 REQUIRED)
    get_filename_component(_scanner ${A_SCANNER} NAME_WE)
    flex_target(${target}_scanner ${CMAKE_CURRENT_SOURCE_DIR}/src/${A_SCANNER} ${_dir}/${_scanner}.cpp)
    add_flex_bison_dependency(${target}_scanner ${target}_grammar)
    # The generated scanner compares signed and unsigned sizes.
    set_source_files_properties(${FLEX_${target}_scanner_OUTPUTS} PROPERTIES
                                COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function")
    list(APPEND _generated ${FLEX_${target}_scanner_OUTPUTS})
  endif()
  target_sources(${target} PRIVATE ${_generated})
  foreach(_t ${target} ${target}_tests)
    if(TARGET ${_t})
      target_include_directories(${_t} PRIVATE ${_dir})
    endif()
  endforeach()
endfunction()

# Whole-program runs of every test program (label whole_program; the CI runs these): shuffled
# with each of these seeds (0: a new seed each run; gtest prints it), and once with the
# collector collecting before every TS_GC_STRESS_EVERY-th allocation (label gc_stress; the
# phase within each TS_GC_STRESS_EVERY allocations is drawn and printed by the collector; 0: no
# stress run, for libraries that hold no collector values). Besides, one process per test
# (label case) for running single tests locally: ctest -L case -R <name>.
set(TS_SHUFFLE_SEEDS "1;2;0" CACHE STRING "Seeds of the shuffled whole-program test runs")
# The ci preset collects before one allocation in 4 (each run a drawn quarter of them; ./test.sh
# before every one); folders of programs that calculate through the whole engine set their own.
set(TS_GC_STRESS_EVERY 1 CACHE STRING "Allocations between collections in the stress runs")
# The stress run shuffled with a new seed too (the ci preset: each program runs once, shuffled
# and under stress, instead of twice).
option(TS_SHUFFLE_STRESS "Shuffle the stress run of each test program with a new seed" OFF)
# The engine's end-to-end programs once more with a collection before every allocation (the
# ci preset leaves this second stress run out).
option(TS_EXTRA_STRESS_RUNS "Run the engine's end-to-end programs at every allocation too" ON)
# Test programs compiled with the sanitizers of CMAKE_CXX_FLAGS too (the ci preset compiles only
# the code under test with them: instrumenting the tests' own code took a third of their compile
# time).
option(TS_SANITIZE_TEST_PROGRAMS "Compile test programs with the sanitizers of the build" ON)

# The tests leave the build home (TS_BUILD_HOME) as they found it: each test program works on a
# copy of its own (the test main makes one), a test command on one made by TS_WITH_PRIVATE_HOME;
# the tests need the fixture build_home, whose last test checks that the home is unchanged.
set(TS_WITH_PRIVATE_HOME sh ${PROJECT_SOURCE_DIR}/scripts/with-private-home.sh)
function(ts_guard_build_home)
  set(_state ${CMAKE_BINARY_DIR}/build-home.state)
  add_test(NAME build_home.record
           COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/build-home-state.sh record ${TS_BUILD_HOME} ${_state})
  set_tests_properties(build_home.record PROPERTIES FIXTURES_SETUP build_home)
  add_test(NAME build_home.unchanged
           COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/build-home-state.sh compare ${TS_BUILD_HOME} ${_state})
  set_tests_properties(build_home.unchanged PROPERTIES FIXTURES_CLEANUP build_home)
endfunction()

# ts_add_tests(<target> [PROGRAM <name>] [LINKS <extra libs>]): tests/*.cpp become the test
# program <name> (default <target>_tests); test names are <target>.<Suite>.<Test>, and
# <name>.whole_program.* for the whole-program runs.
function(ts_add_tests target)
  cmake_parse_arguments(A "" "PROGRAM" "LINKS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _tests)
    return()
  endif()
  if(NOT A_PROGRAM)
    set(A_PROGRAM ${target}_tests)
  endif()
  add_executable(${A_PROGRAM} ${_tests})
  target_include_directories(${A_PROGRAM} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
                                                  ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${A_PROGRAM} PRIVATE ${target} ts_testsupport ${A_LINKS}
                        GTest::gtest ts_test_main)
  target_compile_definitions(${A_PROGRAM} PRIVATE
    TS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    TS_MODULE_DIR="${TS_MODULE_DIR}"
    TS_BUILD_HOME="${TS_BUILD_HOME}")
  if(TS_PCH)
    target_precompile_headers(${A_PROGRAM} REUSE_FROM ts_test_pch)
    # GCC 12 warns of out-of-bounds copies inside std::string's inline code in many files that
    # use the precompiled header (never without it); ASan and the clang build check the tests.
    target_compile_options(${A_PROGRAM} PRIVATE
      $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
                                    -Wno-restrict>)
  endif()
  if(NOT TS_SANITIZE_TEST_PROGRAMS)
    target_compile_options(${A_PROGRAM} PRIVATE -fno-sanitize=all)
  endif()
  gtest_discover_tests(${A_PROGRAM}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${target}."
    NO_PRETTY_VALUES
    # One value per property: a list value here would be split into more property names, and
    # the label and the second variable would be lost (the runs then counted in ./test.sh too).
    PROPERTIES FIXTURES_REQUIRED build_home
               ENVIRONMENT "TESSARY_HOME=${TS_BUILD_HOME}"
               ENVIRONMENT_MODIFICATION "XDG_DATA_HOME=set:${TS_TEST_DATA_HOME}"
               LABELS case)
  # Without seeds (the stress run shuffled instead), a program without a stress run still runs
  # once, shuffled with a new seed.
  set(_seeds ${TS_SHUFFLE_SEEDS})
  set(_whole)
  list(LENGTH _seeds _seed_count)
  if(_seed_count EQUAL 0 AND NOT TS_GC_STRESS_EVERY GREATER 0)
    set(_seeds 0)
  endif()
  foreach(seed IN LISTS _seeds)
    set(_name "${A_PROGRAM}.whole_program.shuffled_${seed}")
    if(seed EQUAL 0)
      set(_name "${A_PROGRAM}.whole_program.shuffled_new_seed")
    endif()
    add_test(NAME ${_name}
             COMMAND ${A_PROGRAM} --gtest_shuffle --gtest_random_seed=${seed})
    set_tests_properties(${_name} PROPERTIES
      ENVIRONMENT "TESSARY_HOME=${TS_BUILD_HOME};XDG_DATA_HOME=${TS_TEST_DATA_HOME}" LABELS whole_program TIMEOUT 600
      FIXTURES_REQUIRED build_home)
    list(APPEND _whole ${_name})
  endforeach()
  if(TS_GC_STRESS_EVERY GREATER 0)
    # A phase drawn for each run and printed; the programs a test starts inherit it.
    set(_stress_args)
    if(TS_SHUFFLE_STRESS)
      set(_stress_args --gtest_shuffle)
    endif()
    add_test(NAME ${A_PROGRAM}.whole_program.gc_stress
             COMMAND sh -c "p=$(od -An -N2 -tu2 /dev/urandom | tr -d ' '); echo \"collector stress phase $p (TESSARY_GC_STRESS_PHASE=$p repeats it)\"; TESSARY_GC_STRESS_PHASE=$p exec \"$0\" \"$@\"" $<TARGET_FILE:${A_PROGRAM}>
                     ${_stress_args})
    set_tests_properties(${A_PROGRAM}.whole_program.gc_stress PROPERTIES
      ENVIRONMENT "TESSARY_HOME=${TS_BUILD_HOME};XDG_DATA_HOME=${TS_TEST_DATA_HOME};TESSARY_GC_STRESS=${TS_GC_STRESS_EVERY}"
      LABELS "whole_program;gc_stress" TIMEOUT 900 FIXTURES_REQUIRED build_home)
    list(APPEND _whole ${A_PROGRAM}.whole_program.gc_stress)
  endif()
  ts_test_cost(${A_PROGRAM} ${_whole})
endfunction()

# Seconds the whole-program runs of the longest test programs take in the ci build. Without
# costs recorded by an earlier run ctest starts tests in the order they are defined, and a long
# program started last keeps the run going on one core; started first, it runs beside the rest.
set(TS_TEST_COSTS
  tsrycalc_support_tests=52 tsrysheet_support_tests=47 sheetcore_docfile_tests=26
  sheetcore_region_tests=22 sheetcore_doc_tests=15 calccore10_runtime_tests=14
  calccore_server_tests=11 graphics_tests=11 tskernel_tests=10 xfn_tests=10)

# ts_test_cost(<program> <tests>...): gives the tests the program's cost from TS_TEST_COSTS.
function(ts_test_cost program)
  foreach(_entry IN LISTS TS_TEST_COSTS)
    if(_entry MATCHES "^${program}=([0-9]+)$" AND ARGN)
      set_tests_properties(${ARGN} PROPERTIES COST ${CMAKE_MATCH_1})
    endif()
  endforeach()
endfunction()

# A deliverable whose sources span several folders (calccore10: engine/compiler/* and
# engine/runtime). ts_spanning_library(NAME <name> TYPE SHARED|STATIC [LINKS ...]
# [PRIVATE_LINKS ...]) defines the target once; each folder then calls ts_library_part.
function(ts_spanning_library)
  cmake_parse_arguments(A "" "NAME;TYPE" "LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(${A_NAME} ${A_TYPE})
  target_link_libraries(${A_NAME} PUBLIC ${A_LINKS} PRIVATE ${A_PRIVATE_LINKS})
endfunction()

# ts_library_part(<target> [NO_UNITY] [LINKS <extra test libs>] [ELSEWHERE <files in src/>] [TESTS <name>]):
# adds the folder's src/*.cpp, its public include/ and its private src/ to the target;
# tests/*.cpp become <target>_<folder>_tests (or TESTS, where two folders share a name).
# ELSEWHERE names sources another library compiles and the target links.
function(ts_library_part target)
  cmake_parse_arguments(A "NO_UNITY" "TESTS" "LINKS;ELSEWHERE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  foreach(_file IN LISTS A_ELSEWHERE)
    set(_path ${CMAKE_CURRENT_SOURCE_DIR}/src/${_file})
    if(NOT _path IN_LIST _src)
      message(FATAL_ERROR "ts_library_part: no source src/${_file} in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    list(REMOVE_ITEM _src ${_path})
  endforeach()
  target_sources(${target} PRIVATE ${_src})
  if(A_NO_UNITY)
    # Parts of many small files with file-local helpers of the same names compile one by one.
    set_source_files_properties(${_src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT A_TESTS)
    set(A_TESTS ${target}_${_folder}_tests)
  endif()
  ts_add_tests(${target} PROGRAM ${A_TESTS} LINKS ${A_LINKS})
endfunction()

# The modules a test program that calculates through the real engine creates by ProgID.
set(TS_ENGINE_MODULES collector packbroker calccore10 calcfront10 symbridge xfn cengxfn)

# ts_test_needs_modules(<test program> <module>...): the test program is built after the modules
# it loads at run time. Nothing happens where the test program is not built; a module is passed
# over where the tree does not define it (by this point in the configuration).
function(ts_test_needs_modules tests)
  if(NOT TARGET ${tests})
    return()
  endif()
  foreach(_module IN LISTS ARGN)
    if(TARGET ${_module})
      add_dependencies(${tests} ${_module})
    endif()
  endforeach()
endfunction()

# ts_test_runs_tsrycalc(<test program>): the test program compares answers with the calculator's
# and finds it at TSRYCALC_PROGRAM. The calculator is defined later in the tree; both are
# resolved when generating.
function(ts_test_runs_tsrycalc tests)
  if(NOT TARGET ${tests})
    return()
  endif()
  add_dependencies(${tests} tsrycalc)
  target_compile_definitions(${tests} PRIVATE TSRYCALC_PROGRAM="$<TARGET_FILE:tsrycalc>")
endfunction()

# ts_register_module(<target> [TEST_ONLY]): after each build, the module writes its
# registrations (classes, function packs) into the build tree's registry. Unless TEST_ONLY, the
# module is one of those the programs load (ts_program_loads_modules) and is installed and
# registered in the installed registry (cmake/TessaryInstall.cmake).
function(ts_register_module target)
  cmake_parse_arguments(A "TEST_ONLY" "" "" ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  if(NOT A_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY TS_LOADED_MODULES ${target})
    set_property(GLOBAL APPEND PROPERTY TS_REGISTERED_MODULES ${target})
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env TESSARY_HOME=${TS_BUILD_HOME} ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:tsregsvr> $<TARGET_FILE:${target}>
    COMMENT "Registering ${target} in the build registry"
    VERBATIM)
  add_dependencies(${target} tsregsvr)
endfunction()

# ts_fuzzer(NAME <name> SOURCES <files> LINKS <libs> CORPUS <dir>)
# With TS_FUZZ the target is a libFuzzer program; otherwise it replays its corpus as a test.
function(ts_fuzzer)
  cmake_parse_arguments(A "" "NAME;CORPUS" "SOURCES;LINKS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS})
  if(TS_FUZZ)
    target_compile_options(${A_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${A_NAME} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${A_NAME} PRIVATE ts_fuzz_replay)
    add_test(NAME ${A_NAME}_corpus COMMAND ${TS_WITH_PRIVATE_HOME} $<TARGET_FILE:${A_NAME}> ${A_CORPUS})
    set_tests_properties(${A_NAME}_corpus PROPERTIES ENVIRONMENT "TESSARY_HOME=${TS_BUILD_HOME};XDG_DATA_HOME=${TS_TEST_DATA_HOME}"
                         FIXTURES_REQUIRED build_home)
  endif()
endfunction()

# The modules programs load: every module of the build registry (ts_register_module) and those
# loaded by file name (ts_module_loaded_by_name). A program that loads them is built with all of
# them, so that a module added later is built with it too.
# ts_module_loaded_by_name(<target>): a module found by its file name, not through the registry.
function(ts_module_loaded_by_name target)
  if(NOT TARGET ${target})
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY TS_LOADED_MODULES ${target})
endfunction()

# ts_program_loads_modules(<program>): the program is built with every loaded module.
function(ts_program_loads_modules program)
  set_property(GLOBAL APPEND PROPERTY TS_MODULE_PROGRAMS ${program})
endfunction()

# ts_window_data(<target> FILES <file>...): the target makes files the window program opens
# while it runs (the help pages, the e-books' word indexes, a program it starts). The window
# program is built with every such target, so that building it alone (as ./run.sh does) leaves
# none missing. <build>/window_data.txt lists the files ("TARGET FILE"), for the test that checks
# them and for what installs the program.
function(ts_window_data target)
  cmake_parse_arguments(A "" "" "FILES" ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY TS_WINDOW_DATA_TARGETS ${target})
  foreach(_file IN LISTS A_FILES)
    set_property(GLOBAL APPEND PROPERTY TS_WINDOW_DATA_FILES "${target} ${_file}")
  endforeach()
endfunction()

# Called once every folder is read: the window program is built with its data, listed in
# <build>/window_data.txt.
function(ts_add_window_data_dependencies)
  get_property(_targets GLOBAL PROPERTY TS_WINDOW_DATA_TARGETS)
  get_property(_files GLOBAL PROPERTY TS_WINDOW_DATA_FILES)
  if(TARGET tessary AND _targets)
    add_dependencies(tessary ${_targets})
  endif()
  list(JOIN _files "\n" _text)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/window_data.txt CONTENT "${_text}\n")
endfunction()

# Called once every folder is read: adds the dependencies and writes
# <build>/loaded_modules.txt, the modules ("module NAME FILE") and, per program, what its build
# depends on ("program NAME DEPENDENCY..."), for the test that checks them against the registry.
function(ts_add_loaded_module_dependencies)
  get_property(_modules GLOBAL PROPERTY TS_LOADED_MODULES)
  get_property(_programs GLOBAL PROPERTY TS_MODULE_PROGRAMS)
  list(REMOVE_DUPLICATES _modules)
  set(_text "")
  foreach(_module IN LISTS _modules)
    string(APPEND _text "module ${_module} $<TARGET_FILE_NAME:${_module}>\n")
  endforeach()
  foreach(_program IN LISTS _programs)
    add_dependencies(${_program} ${_modules})
    get_target_property(_deps ${_program} MANUALLY_ADDED_DEPENDENCIES)
    list(JOIN _deps " " _deps)
    string(APPEND _text "program ${_program} ${_deps}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/loaded_modules.txt CONTENT "${_text}")
endfunction()

# $<LINK_LIBRARY:TS_AS_NEEDED,lib>: a library recorded as needed only by binaries that use one
# of its symbols (the window program links the 3-D plot's page models without drawing them).
set(CMAKE_LINK_LIBRARY_USING_TS_AS_NEEDED "LINKER:--push-state,--as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_TS_AS_NEEDED_SUPPORTED TRUE)
