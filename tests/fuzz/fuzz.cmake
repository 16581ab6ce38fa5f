# libFuzzer targets for the readers of outside input: catalog files and the
# defaults file.  The project is compiled with g++; the fuzz targets are
# built directly with clang++ from the sources they need, with the warnings
# of the rest of the build (CT_WARNINGS, errors), and each runs for a fixed
# time as a test.  Without a clang++ that can build them the tests are
# replaced by one that says so.
set(CT_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs as a test")
set(CT_FUZZ_DIR ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
file(MAKE_DIRECTORY ${CT_FUZZ_DIR})

find_program(CT_CLANGXX NAMES clang++ clang++-14)
set(CT_FUZZ_USABLE FALSE)
if(CT_CLANGXX)
  file(WRITE ${CT_FUZZ_DIR}/probe.cpp
       "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(
    COMMAND ${CT_CLANGXX} -fsanitize=fuzzer,address ${CT_FUZZ_DIR}/probe.cpp -o ${CT_FUZZ_DIR}/probe
    RESULT_VARIABLE CT_FUZZ_PROBE OUTPUT_QUIET ERROR_QUIET)
  if(CT_FUZZ_PROBE EQUAL 0)
    set(CT_FUZZ_USABLE TRUE)
  endif()
endif()

if(NOT CT_FUZZ_USABLE AND CT_REQUIRE_TESTS)
  message(FATAL_ERROR "clang++ with libFuzzer not found (clang, libclang-rt-14-dev): the fuzz tests cannot be built.")
endif()
if(NOT CT_FUZZ_USABLE)
  message(STATUS "clang++ with libFuzzer not found: the fuzz tests are left out (install clang and libclang-rt-14-dev)")
  add_test(NAME fuzz_tests_left_out
           COMMAND ${CMAKE_COMMAND} -E echo "Fuzz tests were left out: clang++ with libFuzzer was not found")
  return()
endif()

set(CT_FUZZ_FLAGS -std=c++20 ${CT_WARNINGS} -g -O1
                  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
                  -DCT_CATALOG_DIR=\"${CT_CATALOG_DIR}\"
                  -DCT_CATALOG_DIR_FROM_PROGRAM=\"${CT_CATALOG_DIR_FROM_PROGRAM}\")

# The dates layer links cctz; its headers are named unless they are in a
# folder the compiler searches anyway (naming /usr/include would reorder the
# standard headers).
set(CT_FUZZ_CCTZ_INCLUDE)
if(NOT CT_CCTZ_INCLUDE_DIR IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  set(CT_FUZZ_CCTZ_INCLUDE -isystem ${CT_CCTZ_INCLUDE_DIR})
endif()

# ct_fuzz_target(name source LINK folders... [HEADERS folders...]
#                [SOURCES files...]): the fuzz source built with every library
# source of the LINK folders of src/, the SOURCES files (paths in src/, of a
# folder named in HEADERS) and nothing else.  It sees the headers of the LINK
# and HEADERS folders only (an include view of its own, as ct_layer gives the
# libraries), so a fuzz target that reaches beyond what it exercises fails to
# build.
function(ct_fuzz_target name source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINK;HEADERS;SOURCES")
  set(sources ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${source})
  foreach(file ${arg_SOURCES})
    list(APPEND sources ${CMAKE_SOURCE_DIR}/src/${file})
  endforeach()
  set(view ${CT_FUZZ_DIR}/${name}-include)
  file(MAKE_DIRECTORY ${view})
  set(headers)
  foreach(dir ${arg_LINK} ${arg_HEADERS})
    if(NOT EXISTS ${view}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${view}/${dir} SYMBOLIC)
    endif()
    file(GLOB_RECURSE dir_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND headers ${dir_headers})
  endforeach()
  foreach(dir ${arg_LINK})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(FILTER dir_sources EXCLUDE REGEX ".*_main\\.cpp$")
    list(APPEND sources ${dir_sources})
  endforeach()
  add_custom_command(
    OUTPUT ${CT_FUZZ_DIR}/${name}
    COMMAND ${CT_CLANGXX} ${CT_FUZZ_FLAGS} -I${view} ${CT_FUZZ_CCTZ_INCLUDE} ${sources}
            ${CT_CCTZ_LIBRARY} -o ${CT_FUZZ_DIR}/${name}
    DEPENDS ${sources} ${headers}
    COMMENT "Building fuzz target ${name} with clang++"
    VERBATIM)
  add_custom_target(${name}_build ALL DEPENDS ${CT_FUZZ_DIR}/${name})

  set(work ${CT_FUZZ_DIR}/${name}-work)
  file(MAKE_DIRECTORY ${work} ${work}/corpus)
  add_test(NAME ${name}
           COMMAND ${CT_FUZZ_DIR}/${name} -max_total_time=${CT_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -max_len=8192 -print_final_stats=1 ${work}/corpus
                   ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/seeds/${name}
           WORKING_DIRECTORY ${work})
  # Run alone: a fuzzer keeps a core busy, and the terminal sessions of the
  # end-to-end tests wait on the program's output with time limits.
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
endfunction()

# The catalog file readers, F9 and the lookup: the catalog and the layers it
# calls (the star records hold the place engine's types, headers only), and
# the F9 dialog and the object prompt's lookup of the displays.
ct_fuzz_target(fuzz_catalog_file fuzz_catalog_file.cpp LINK catalog dates console
               HEADERS astro displays
               SOURCES displays/change_catalog.cpp displays/object_prompt.cpp)
# The defaults file: its reader in settings and the fixed-field readers.
ct_fuzz_target(fuzz_defaults fuzz_defaults.cpp LINK settings catalog astro dates console)
