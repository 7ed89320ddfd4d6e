# Folder conventions of the project: every .cpp under src/platform/ belongs to
# hox_platform, every other .cpp under src/ to client_core, except tests
# (*_test.cpp), the program's main block and the test kit; every top-level
# folder under src/ gets one test program named <folder>_tests, whose cases
# are CTest entries of their own.
include(GoogleTest)

function(hox_collect_sources out root)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.c)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/src/testkit/")
  list(FILTER sources EXCLUDE REGEX "/src/main\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(hox_add_test_programs root)
  file(GLOB folders LIST_DIRECTORIES true ${root}/*)
  foreach(folder ${folders})
    if(NOT IS_DIRECTORY ${folder})
      continue()
    endif()
    get_filename_component(name ${folder} NAME)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${folder}/*_test.cpp)
    if(NOT tests)
      continue()
    endif()
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE testkit GTest::gtest_main)
    if(name STREQUAL "platform")
      # The platform's own tests drive the libraries it is written on.
      hox_link_dependencies(${name}_tests)
    else()
      hox_forbid_platform_headers(${name}_tests)
    endif()
    # Cases are listed when CTest runs, not at build time: a sanitizer build
    # of a large program may take long to start on a busy machine.
    gtest_discover_tests(${name}_tests EXTRA_ARGS --gtest_brief=1
                         TEST_PREFIX ${name}.
                         DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 600
                         PROPERTIES LABELS unit)
  endforeach()
endfunction()

# One benchmark program per bench/*.cpp; CTest runs each once, briefly, so a
# broken benchmark fails the build's tests; full runs are done by hand.
function(hox_add_benchmarks dir)
  file(GLOB benches CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(src ${benches})
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE client_core benchmark::benchmark)
    hox_forbid_platform_headers(bench_${name})
    if(TARGET testkit)
      target_link_libraries(bench_${name} PRIVATE testkit)
    endif()
    if(HOX_TESTS)
      add_test(NAME bench_${name} COMMAND bench_${name} --benchmark_min_time=0.01)
      set_tests_properties(bench_${name} PROPERTIES LABELS bench)
    endif()
  endforeach()
endfunction()

# One libFuzzer harness per fuzz/*.cpp with its seed corpus in fuzz/corpus/<name>/.
# CTest runs each for HOX_FUZZ_SECONDS; new inputs go to the build tree, never
# into the checked-in corpus.
set(HOX_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzzer runs under CTest")
function(hox_add_fuzzers dir)
  file(GLOB harnesses CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(src ${harnesses})
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_link_libraries(fuzz_${name} PRIVATE client_core)
    hox_forbid_platform_headers(fuzz_${name})
    if(TARGET testkit)
      target_link_libraries(fuzz_${name} PRIVATE testkit)
    endif()
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    if(HOX_TESTS)
      set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
      file(MAKE_DIRECTORY ${work})
      add_test(NAME fuzz_${name}
               COMMAND fuzz_${name} ${work} ${dir}/corpus/${name}
                       -max_total_time=${HOX_FUZZ_SECONDS} -print_final_stats=1)
      set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz)
    endif()
  endforeach()
endfunction()
