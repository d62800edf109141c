# The standard headers most test files include, and the test framework's,
# are precompiled once a build (hm_test_pch, below) and every test program
# reads that one header image.
set(HM_PRECOMPILED_STD <algorithm> <array> <cstdint> <cstdio> <cstring> <filesystem> <functional>
    <map> <memory> <set> <span> <string> <string_view> <utility> <vector>)

# hm_library(<folder> [DEPS <targets>...] [PRIVATE_DEPS <targets>...]
#            [EXCLUDE <regex>...] [OWN_UNIT <file>...])
# Builds every .cpp under the calling folder into the static library hm_<folder>.
# The files are compiled in batches (a unity build): the standard and project
# headers they share are read once a batch, not once a file, which is most of
# what the libraries cost to compile. A file whose file-local names clash
# with another file's is named in OWN_UNIT and compiled alone.
function(hm_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE;OWN_UNIT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(hm_${folder} STATIC ${sources})
  set_target_properties(hm_${folder} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  foreach(file IN LISTS ARG_OWN_UNIT)
    set_source_files_properties(${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  target_include_directories(hm_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(hm_${folder} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# The options every test program's files compile with; the shared
# precompiled header is made with the same ones, or the compiler would not
# take it.
function(hm_test_compile_options target)
  # g++ 12 forgets that precompiled standard headers are system headers for
  # its late bounds passes, and then reports their known false positives on
  # std::string inside our test files; the libraries keep these warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  # A test program's own files do little at run time (the libraries they
  # link do the work) and much at compile time (the test framework's macros
  # expand to a great deal of code): they compile at -O1, and at -O0 in the
  # sanitizer build, whose checks are the same at every level.
  if(HM_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_options(${target} PRIVATE -O1)
  endif()
  # A compiler that cannot use the shared header image says so rather than
  # silently reading the headers again.
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  # The compiler cache, when it must preprocess, needs the header named in
  # the preprocessed text rather than expanded.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# The one precompiled header of the test programs: made once here, read by
# every program hm_tests builds (each program making its own cost as much
# as compiling two of its units, eighteen times over).
function(hm_test_pch)
  if(TARGET hm_test_pch)
    return()
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/hm_test_pch.cpp)
  file(WRITE ${source} "// The test programs' precompiled header is made with this file.\n")
  add_library(hm_test_pch OBJECT ${source})
  hm_test_compile_options(hm_test_pch)
  target_link_libraries(hm_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(hm_test_pch PRIVATE ${HM_PRECOMPILED_STD} <gtest/gtest.h>)
endfunction()

# hm_tests(<folder> [NAME <program>] [ONLY <regex>] [EXCLUDE <regex>...]
#          [DEPS <targets>...] [PROPERTIES <name> <value>...])
# Builds every *_test.cpp under tests/<folder> (those matching ONLY, less
# those matching EXCLUDE) into one GoogleTest program, test_<folder> unless
# NAME says otherwise; PROPERTIES are set on each of its tests.
function(hm_tests folder)
  cmake_parse_arguments(ARG "" "NAME;ONLY" "DEPS;PROPERTIES;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*_test.cpp)
  if(ARG_ONLY)
    list(FILTER sources INCLUDE REGEX "${ARG_ONLY}")
  endif()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(name test_${folder})
  if(ARG_NAME)
    set(name ${ARG_NAME})
  endif()
  add_executable(${name} ${sources})
  add_dependencies(test_programs ${name})
  hm_test_compile_options(${name})
  target_precompile_headers(${name} REUSE_FROM hm_test_pch)
  # Like the libraries' files, the files are compiled in batches (sixteen a
  # unit here): the project headers a batch shares are read once. File-local
  # names must differ between the files of a folder (each file gives its own
  # constants and helpers names of their own).
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  # Each test runs in a process of its own: a position-dependent program
  # starts without relocating itself (a fifth of an empty run's time under
  # the address checker). Only the game is shipped, and it stays
  # position-independent.
  target_link_options(${name} PRIVATE -no-pie)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    HM_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/${folder}")
  if(ARG_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

# hm_all_libraries(<var>): every subsystem library built so far, lower layers first.
function(hm_all_libraries var)
  set(libs)
  foreach(folder IN LISTS HM_FOLDERS)
    if(TARGET hm_${folder})
      list(APPEND libs hm_${folder})
    endif()
  endforeach()
  set(${var} ${libs} PARENT_SCOPE)
endfunction()
