# Build helpers shared by every component.
include_guard(GLOBAL)

set(OSTRAVEL_WINDOWS ${CMAKE_CROSSCOMPILING})
set(OSTRAVEL_ROOT ${CMAKE_SOURCE_DIR})
# Where the host tools write generated assets, laid out as dist/Ostravel/ is.
set(OSTRAVEL_ASSETS_DIR ${CMAKE_BINARY_DIR}/dist-assets)

if(OSTRAVEL_WINDOWS)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${OSTRAVEL_ROOT}/scripts/wine-run.sh)
  if(OSTRAVEL_MINGW_DEPS)
    list(APPEND CMAKE_PREFIX_PATH ${OSTRAVEL_MINGW_DEPS})
    include_directories(SYSTEM ${OSTRAVEL_MINGW_DEPS}/include)
    link_directories(${OSTRAVEL_MINGW_DEPS}/lib)
  endif()
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
elseif(OSTRAVEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(OSTRAVEL_SANITIZE)
  # GCC's undefined leaves out float-to-int overflow: named on its own.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# ostravel_require_files(PACKAGE package FILES path...): files of a Debian package that the
# build or its tools read, checked when the tree is configured so that a missing package is
# named at once, not found halfway through the build.
function(ostravel_require_files)
  cmake_parse_arguments(R "" "PACKAGE" "FILES" ${ARGN})
  foreach(f ${R_FILES})
    if(NOT EXISTS ${f})
      message(FATAL_ERROR "${f} is missing: install the package ${R_PACKAGE} (scripts/setup.sh does)")
    endif()
  endforeach()
endfunction()

if(OSTRAVEL_FUZZ)
  # clang's sanitizers name a report's functions through llvm-symbolizer; without it the
  # suppressions of tools/fuzz/ubsan.supp, which match function names, match nothing.
  ostravel_require_files(PACKAGE llvm FILES /usr/bin/llvm-symbolizer)
endif()
if(NOT OSTRAVEL_WINDOWS)
  include_directories(SYSTEM /usr/include/stb)
  ostravel_require_files(PACKAGE libstb-dev FILES /usr/include/stb/stb_image.h
    /usr/include/stb/stb_image_write.h /usr/include/stb/stb_truetype.h /usr/include/stb/stb_vorbis.h)
  # The fonts that the asset tools render text from.
  set(OSTRAVEL_DEJAVU_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the DejaVu TrueType fonts")
endif()

# ostravel_outside_code(target): target compiles the implementation of a system library (a
# Debian header) that we cannot change. In sanitized builds its checks recover, so that the
# faults of that code listed in tools/fuzz/ubsan.supp pass, and every program linking it
# takes the sanitizer's options of tools/fuzz/ubsan_options.cpp.in, which halt on any other
# report as the rest of our code does.
function(ostravel_outside_code target)
  if(OSTRAVEL_WINDOWS OR NOT (OSTRAVEL_SANITIZE OR OSTRAVEL_FUZZ))
    return()
  endif()
  target_compile_options(${target} PRIVATE -fsanitize-recover=undefined,float-cast-overflow)
  configure_file(${OSTRAVEL_ROOT}/tools/fuzz/ubsan_options.cpp.in
                 ${CMAKE_BINARY_DIR}/ubsan_options.cpp @ONLY)
  target_sources(${target} INTERFACE ${CMAKE_BINARY_DIR}/ubsan_options.cpp)
endfunction()

# Warnings are errors in our own code (not in the libraries we call). GCC 12 reports
# out-of-bounds copies inside inlined standard-library code that cannot happen (its
# array-bounds and stringop-overflow checks on vector growth); those stay warnings.
function(ostravel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow)
  endif()
endfunction()

# GoogleTest: from the Debian package natively, from the cross-built cache for Windows.
macro(ostravel_find_gtest)
  if(NOT TARGET GTest::gtest)
    find_package(GTest REQUIRED)
    find_package(Threads REQUIRED)
  endif()
endmacro()

# ostravel_test(NAME name SOURCES ... [LIBS ...] [WORKING_DIRECTORY dir])
# One test program; ctest runs it natively, or under Wine in the Windows build.
function(ostravel_test)
  cmake_parse_arguments(T "" "NAME;WORKING_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(OSTRAVEL_FUZZ)
    return()
  endif()
  ostravel_find_gtest()
  add_executable(${T_NAME} ${T_SOURCES})
  ostravel_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
endfunction()

# ostravel_fuzz(NAME name SOURCES ... [LIBS ...] CORPUS dir)
# A parser's fuzz entry point (LLVMFuzzerTestOneInput). The host build links it with the
# replay driver and ctest feeds it every file of CORPUS (seeds and regression inputs); the
# fuzz build (clang, OSTRAVEL_FUZZ) links it with libFuzzer.
function(ostravel_fuzz)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(OSTRAVEL_WINDOWS)
    return()
  endif()
  if(OSTRAVEL_FUZZ)
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    add_dependencies(fuzzers ${F_NAME})
    set_property(GLOBAL APPEND PROPERTY OSTRAVEL_FUZZERS "${F_NAME}=${F_CORPUS}")
  else()
    add_executable(${F_NAME}_replay ${F_SOURCES} ${OSTRAVEL_ROOT}/tools/fuzz/replay_main.cpp)
    ostravel_warnings(${F_NAME}_replay)
    target_link_libraries(${F_NAME}_replay PRIVATE ${F_LIBS})
    add_test(NAME ${F_NAME}_replay COMMAND ${F_NAME}_replay ${F_CORPUS})
  endif()
endfunction()

# Writes the list of fuzzers and their corpora for scripts/fuzz.sh.
function(ostravel_write_fuzzer_list)
  get_property(list GLOBAL PROPERTY OSTRAVEL_FUZZERS)
  set(text "")
  foreach(entry IN LISTS list)
    string(APPEND text "${entry}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "${text}")
endfunction()

# ostravel_benchmark(NAME name SOURCES ... [LIBS ...]): host only, built, never run by ctest.
function(ostravel_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(OSTRAVEL_WINDOWS OR OSTRAVEL_FUZZ)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  ostravel_warnings(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# The installed folder that the Windows end-to-end tests copy and run (scripts/build.sh
# installs the Windows build there before any test runs).
set(OSTRAVEL_DIST ${OSTRAVEL_ROOT}/dist/Ostravel)

# ostravel_wine_test(NAME name COMMAND ...): a Windows-build test that is not a program of
# ours run by the emulator (for example a bash script driving the dist folder under Wine).
# It holds the display lock; other tests that open windows take it with
# set_tests_properties(... RESOURCE_LOCK ostravel_display).
function(ostravel_wine_test)
  cmake_parse_arguments(W "" "NAME" "COMMAND" ${ARGN})
  if(NOT OSTRAVEL_WINDOWS)
    return()
  endif()
  add_test(NAME ${W_NAME} COMMAND ${W_COMMAND})
  # Such tests drive windows on the one shared display (focus, keys, screenshots): one at a time.
  set_tests_properties(${W_NAME} PROPERTIES
    ENVIRONMENT "OSTRAVEL_DIST=${OSTRAVEL_DIST};OSTRAVEL_ROOT=${OSTRAVEL_ROOT}"
    RESOURCE_LOCK ostravel_display)
endfunction()
