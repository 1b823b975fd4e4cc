# One static library per subsystem folder, declared with add_subsystem_library. A dependency
# must already be defined when a library names it, so the layer order of the top-level list
# is enforced here and a cycle cannot be written.

set(PROJECT_OWN_WARNINGS -Wall -Wextra -Werror)
# A class defined in a source file may hold a type of that file's anonymous namespace. In a unity
# batch the source is included into the batch's file, and GCC then takes it for a header and
# warns of the subobject's linkage; the warning is meant for headers only.
if(WITH_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND PROJECT_OWN_WARNINGS -Wno-subobject-linkage)
endif()
# GCC 12 at -O3 reports a false -Wrestrict inside std::string's operator+ (GCC bug 105329),
# which stops the optimised benchmark build; drop it when a fixed compiler is the baseline.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND PROJECT_OWN_WARNINGS -Wno-restrict)
  # Under -fsanitize=thread GCC 12 reports a false -Wmaybe-uninitialized when a disengaged
  # std::optional<std::string> is moved into a record; the other builds keep the warning.
  if(WITH_TSAN)
    list(APPEND PROJECT_OWN_WARNINGS -Wno-maybe-uninitialized)
  endif()
endif()

# Unity builds: a target's sources are compiled in batches of UNITY_BATCH files (UNITY_TEST_BATCH
# for the test programs, whose files share more template instances of GoogleTest), each batch one
# generated source that includes its members by their path from the project root. CMake's own
# unity files name the members by absolute path, which makes every batch a compiler-cache miss in
# another clone; these are the same text in every clone. A source that cannot share a unit with
# others is listed in the target's UNITY_EXCLUDE with the reason beside it.
set(UNITY_BATCH 8 CACHE STRING "Sources per generated compile unit of a library when WITH_UNITY is on")
set(UNITY_TEST_BATCH 16 CACHE STRING "Sources per generated compile unit of a test program when WITH_UNITY is on")
# Extra options for the code of the test programs only (the Makefile's sanitizer builds compile it
# without optimisation: its assertion-heavy bodies compile a fifth faster, and the libraries under
# test keep their own options). test_support shares them, as its precompiled header must match.
set(TEST_CODE_OPTIONS "" CACHE STRING "Extra compile options of the test programs and test support")

# _unity_sources(<out> <target> <sources...> [BATCH <n>] [EXCLUDE <names...>]): sets <out> to the
# sources to compile for <target>: the generated batches and the excluded sources.
function(_unity_sources out target)
  cmake_parse_arguments(ARG "" "BATCH" "EXCLUDE" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH ${UNITY_BATCH})
  endif()
  set(sources ${ARG_UNPARSED_ARGUMENTS})
  if(NOT WITH_UNITY)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  list(SORT sources)
  set(result "")
  set(batch "")
  set(index 0)
  set(count 0)
  foreach(source IN LISTS sources)
    get_filename_component(file_name ${source} NAME)
    if(file_name IN_LIST ARG_EXCLUDE)
      list(APPEND result ${source})
      continue()
    endif()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND batch "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL ARG_BATCH)
      set(unit ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "${batch}" @ONLY)
      list(APPEND result ${unit})
      math(EXPR index "${index} + 1")
      set(batch "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "${batch}" @ONLY)
    list(APPEND result ${unit})
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(_check_deps owner)
  foreach(dep IN LISTS ARGN)
    # Imported targets of installed packages (Foo::bar) and plain system libraries.
    if(dep MATCHES "::" OR dep MATCHES "^(yaml-cpp|dl|z|m)$")
      continue()
    endif()
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${owner} depends on '${dep}', which is not defined yet: "
                          "dependencies go downward only (see the layer list in CMakeLists.txt)")
    endif()
  endforeach()
endfunction()

# add_subsystem_library(<name> DEPS <targets...> [PRIVATE_DEPS <targets...>])
# Sources are every .cpp of the calling folder (not its sub-folders that declare libraries
# of their own); headers are included as "<folder>/<Name>.h" from the project root.
function(add_subsystem_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;UNITY_EXCLUDE" ${ARGN})
  # The library is named after its folder (engine/loads -> engine_loads), so a path names its layer.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" expected "${folder}")
  if(NOT name STREQUAL expected)
    message(FATAL_ERROR "the library of ${folder}/ must be named '${expected}', not '${name}'")
  endif()
  _check_deps(${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
                                      "${CMAKE_CURRENT_SOURCE_DIR}/detail/*.cpp")
  if(NOT sources)
    # A folder whose sources have not landed yet: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  _unity_sources(sources ${name} ${sources} EXCLUDE ${ARG_UNITY_EXCLUDE})
  add_library(${name} STATIC ${sources})
  if(WITH_TSAN)
    # Built only as far as the threaded test programs need it.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PROJECT_OWN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Sets <out> to TRUE when one of the targets links <wanted>, directly or through the libraries
# they link.
function(_links_to out wanted)
  set(todo ${ARGN})
  set(seen "")
  while(todo)
    list(POP_FRONT todo target)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" target "${target}")
    if(target STREQUAL wanted)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(libraries ${target} INTERFACE_LINK_LIBRARIES)
    if(libraries)
      list(APPEND todo ${libraries})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# add_subsystem_tests(<name> DEPS <targets...>): one GoogleTest executable from every .cpp of
# the calling folder under tests/, registered with CTest as one test (or as SHARDS tests over its share of the cases each). A program that reaches the platform
# runtime gets the main that ends the runtime (joins its threads) before returning. Under
# WITH_TSAN only the programs named in THREADED_TESTS are made.
function(add_subsystem_tests name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;UNITY_EXCLUDE" ${ARGN})
  _check_deps(${name} ${ARG_DEPS})
  if(WITH_TSAN AND NOT name IN_LIST THREADED_TESTS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  _unity_sources(sources ${name} ${sources} BATCH ${UNITY_TEST_BATCH} EXCLUDE ${ARG_UNITY_EXCLUDE})
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${PROJECT_OWN_WARNINGS} ${TEST_CODE_OPTIONS})
  _links_to(reaches_runtime platform_runtime ${ARG_DEPS})
  if(reaches_runtime)
    set(test_main test_main_runtime)
  else()
    set(test_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock ${test_main})
  if(WITH_PCH)
    target_precompile_headers(${name} REUSE_FROM test_support)
  endif()
  # One CTest test per program: its own runner runs every case in one process, which starts the
  # sanitizer runtime and the program's statics once instead of once per case. The brief output
  # keeps only the failing cases, each with its file and line, and the count.
  # The source folder holds the resources and the reviewed goldens; what a test writes for people
  # to look at goes under the build folder, apart from another build's.
  set(environment "PROJECT_SOURCE_DIR=${PROJECT_SOURCE_DIR};PROJECT_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    return()
  endif()
  # A program whose cases take minutes (whole screens replayed under the sanitizers) runs as that
  # many CTest tests, each one process over its share of the cases: they run side by side, and
  # none comes near the per-test time limit.
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.shard${shard} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}.shard${shard} PROPERTIES ENVIRONMENT
                         "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# add_subsystem_bench(<name> DEPS <targets...>): a Google Benchmark executable, built by
# 'make bench' only.
function(add_subsystem_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${PROJECT_OWN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# add_subsystem_command(<name> SOURCE <file> DEPS <targets...>): a program of the calling
# folder's library. Its one source holds only main and lives in a sub-folder, outside the
# library's sources, so the folder stays one library; the program is built into bin/ of the
# build folder. The ThreadSanitizer build makes none.
function(add_subsystem_command name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  _check_deps(${name} ${ARG_DEPS})
  if(WITH_TSAN)
    return()
  endif()
  if(NOT ARG_SOURCE MATCHES "/")
    message(FATAL_ERROR "${name}: the source of a command lives in a sub-folder, outside the library's sources")
  endif()
  add_executable(${name} ${ARG_SOURCE})
  target_compile_options(${name} PRIVATE ${PROJECT_OWN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()
