# How tests of each tier are declared. Every tier is a CTest label:
#   unit   native GoogleTest, under ASan/UBSan in the fuzz build
#   wine   Windows GoogleTest and Windows programs run under Wine
#   e2e    real windows under Xvfb and Wine, typed into with xdotool
#   fuzz   libFuzzer targets, run for a few seconds
#   bench  Google Benchmark targets, run once as a smoke test
set(VELMORA_WINE_SESSION ${CMAKE_SOURCE_DIR}/tests/wine/session)
set(VELMORA_WINE_STATE ${CMAKE_BINARY_DIR}/wine)
# An end-to-end test holds its display's keyboard focus for the whole of its run; a second
# session (a display and a prefix of its own) lets two of them run at once.
set(VELMORA_WINE_STATE_2 ${CMAKE_BINARY_DIR}/wine-2)

# velmora_add_unit_test(NAME SOURCES... [WINDOWS_SOURCES...] [NATIVE_ONLY] LIBS...): the
# executable runs its cases in one process, natively as under Wine (natively in two halves, NAME_0
# and NAME_1), so a test that leaks process-wide state into the next one fails the same way on
# both. Pick cases with GoogleTest's own filter: GTEST_FILTER='Utf8*' scripts/test fuzz.
# The Windows build compiles the tests of what may behave differently there: code with a Windows
# implementation of its own, and readers of outside bytes, whose arithmetic must hold with the
# 32-bit program's sizes. WINDOWS_SOURCES names those of SOURCES (all of them when not given);
# NATIVE_ONLY tests only portable logic, which the native build runs as the program does.
# An executable that is not to run (VELMORA_UNIT_TESTS off: the optimized native build leaves the
# tests to the sanitizer build; NATIVE_ONLY in the Windows build) is still declared, but neither
# built by default nor registered.
function(velmora_add_unit_test name)
  cmake_parse_arguments(arg "NATIVE_ONLY" "" "SOURCES;WINDOWS_SOURCES;LIBS" ${ARGN})
  set(runs ${VELMORA_UNIT_TESTS})
  if(WIN32 AND arg_NATIVE_ONLY)
    set(runs OFF)
  endif()
  if(WIN32 AND arg_WINDOWS_SOURCES)
    set(arg_SOURCES ${arg_WINDOWS_SOURCES})
  endif()
  if(runs)
    add_executable(${name} ${arg_SOURCES})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${arg_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest_main GTest::gmock velmora_options)
  # Every test file includes the test framework: it is parsed once per executable, not per file.
  target_precompile_headers(${name} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
  # Test files are compiled several to a unit: most of their cost is the headers and templates
  # they share, compiled once per unit instead of once per file. So names at file scope of one
  # test file must not clash with another's of the same executable (shared helpers go to support/).
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # The test files themselves are compiled without optimizing, in the Windows build too (the code
  # under test keeps its build's flags): it would cost a third of their compile and gain nothing.
  target_compile_options(${name} PRIVATE -O0)
  if(NOT runs)
    return()
  endif()
  if(CMAKE_CROSSCOMPILING)
    velmora_add_wine_test(${name} $<TARGET_FILE:${name}>)
  else()
    # Two halves (GoogleTest's shards: every other case), one per core; the longest tests of the
    # run, so they start first and the short ones fill in after.
    foreach(shard 0 1)
      add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name}_${shard} PROPERTIES LABELS unit COST 100
        ENVIRONMENT "GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=${shard}")
    endforeach()
  endif()
endfunction()

# velmora_add_wine_test(NAME COMMAND ARGS...): a Windows program run in the test session's
# prefix and display. The session is made once per ctest run by the wine_session fixture.
function(velmora_add_wine_test name)
  add_test(NAME ${name} COMMAND ${VELMORA_WINE_SESSION} run ${VELMORA_WINE_STATE} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS wine FIXTURES_REQUIRED wine_session)
endfunction()

# velmora_add_loopback_test(NAME [ROOT DIR] COMMAND ARGS...): a Windows program run in the test
# session while the HTTPS loopback server answers (tests/wine/with_loopback_server), its test
# authority trusted in the session's prefix; ROOT is a folder of files the server also serves.
# Every such test uses the same ports (VELMORA_LOOPBACK_PORT and the three after it), so they
# never run at the same time.
function(velmora_add_loopback_test name)
  cmake_parse_arguments(arg "" "ROOT" "" ${ARGN})
  set(root_args)
  if(arg_ROOT)
    set(root_args --root ${arg_ROOT})
  endif()
  add_test(NAME ${name} COMMAND ${VELMORA_WINE_SESSION} run-host ${VELMORA_WINE_STATE}
    env VELMORA_LOOPBACK_PORT=${VELMORA_LOOPBACK_PORT}
    ${CMAKE_SOURCE_DIR}/tests/wine/with_loopback_server ${CMAKE_CURRENT_BINARY_DIR}/${name}-loopback
    $<TARGET_FILE:trust_root_certificate> ${root_args} -- wine ${arg_UNPARSED_ARGUMENTS})
  set_tests_properties(${name} PROPERTIES LABELS wine FIXTURES_REQUIRED wine_session
    RESOURCE_LOCK loopback_server TIMEOUT 180)
endfunction()

# velmora_add_e2e_test(NAME [SECOND_SESSION] COMMAND ARGS...): a script that drives windows on
# a session's display. Tests of one session share its keyboard focus, so they never run at the
# same time; SECOND_SESSION puts the test in the second session, beside those of the first.
function(velmora_add_e2e_test name)
  cmake_parse_arguments(arg "SECOND_SESSION" "" "" ${ARGN})
  if(arg_SECOND_SESSION)
    set(state ${VELMORA_WINE_STATE_2})
    set(session wine_session_2)
    set(display x_display_2)
  else()
    set(state ${VELMORA_WINE_STATE})
    set(session wine_session)
    set(display x_display)
  endif()
  add_test(NAME ${name} COMMAND ${VELMORA_WINE_SESSION} run-host ${state} ${arg_UNPARSED_ARGUMENTS})
  set_tests_properties(${name} PROPERTIES LABELS e2e FIXTURES_REQUIRED ${session}
    RESOURCE_LOCK ${display} TIMEOUT 120)
endfunction()

if(CMAKE_CROSSCOMPILING)
  # The prefix gets our layout DLLs registered, like a user's system with those layouts.
  add_test(NAME wine_session_start COMMAND ${VELMORA_WINE_SESSION} start ${VELMORA_WINE_STATE} ${VELMORA_LAYOUTS_DIR})
  add_test(NAME wine_session_stop COMMAND ${VELMORA_WINE_SESSION} stop ${VELMORA_WINE_STATE})
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session LABELS "wine;e2e" TIMEOUT 180)
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session LABELS "wine;e2e")
  add_test(NAME wine_session_2_start COMMAND ${VELMORA_WINE_SESSION} start ${VELMORA_WINE_STATE_2} ${VELMORA_LAYOUTS_DIR})
  add_test(NAME wine_session_2_stop COMMAND ${VELMORA_WINE_SESSION} stop ${VELMORA_WINE_STATE_2})
  set_tests_properties(wine_session_2_start PROPERTIES FIXTURES_SETUP wine_session_2 LABELS e2e TIMEOUT 180)
  set_tests_properties(wine_session_2_stop PROPERTIES FIXTURES_CLEANUP wine_session_2 LABELS e2e)
endif()

# velmora_add_fuzz_target(NAME SOURCES... LIBS... [SECONDS n] [SEEDS dir...]): built only in the
# fuzz build. SEEDS are folders of valid inputs the fuzzer starts from (read, never written).
function(velmora_add_fuzz_target name)
  if(NOT VELMORA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(arg "" "SECONDS" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT arg_SECONDS)
    set(arg_SECONDS 5)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${arg_LIBS} velmora_options)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${arg_SECONDS} -print_final_stats=1 ${corpus} ${arg_SEEDS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
endfunction()

# velmora_add_benchmark(NAME SOURCES... LIBS...): native only; ctest runs it once, briefly, as a
# smoke test (under the sanitizers in the fuzz build). Figures come from the optimized build.
function(velmora_add_benchmark name)
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} benchmark::benchmark_main velmora_options)
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.01)
  # Under the sanitizers a run builds its fixtures slowly: started before the short fuzz runs.
  set_tests_properties(${name} PROPERTIES LABELS bench COST 50)
endfunction()
