# Run by CTest, not by the build: lists the cases of one test program and
# makes each a CTest entry of its own (named <program>.<Suite>.<Case>) that
# reports the case's result from its shard's run (devtools/gtest_case.sh),
# after that shard (DEPENDS). The listing is redone whenever the program is
# newer than the list. Set by the caller: HOX_PROGRAM, HOX_NAME, HOX_SHARDS,
# HOX_RESULTS, HOX_CASE_SCRIPT.
set(list_file "${HOX_RESULTS}/cases.cmake")
if(NOT EXISTS "${list_file}" OR "${HOX_PROGRAM}" IS_NEWER_THAN "${list_file}")
  if(NOT EXISTS "${HOX_PROGRAM}")
    add_test(${HOX_NAME}_NOT_BUILT ${HOX_PROGRAM})
    return()
  endif()
  execute_process(COMMAND "${HOX_PROGRAM}" --gtest_list_tests
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 600)
  if(NOT result EQUAL 0)
    add_test(${HOX_NAME}_LISTING_FAILED ${HOX_PROGRAM} --gtest_list_tests)
    return()
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  set(suite "")
  set(runnable 0)
  foreach(line IN LISTS lines)
    # Comments such as "  # GetParam() = 3" follow parameterised names.
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^  ")
      string(REGEX REPLACE "\\.$" "" suite "${line}")
      continue()
    endif()
    string(STRIP "${line}" case)
    set(test "${HOX_NAME}.${suite}.${case}")
    string(APPEND script "add_test([==[${test}]==] sh [==[${HOX_CASE_SCRIPT}]==] [==[${HOX_RESULTS}]==] "
                         "[==[${HOX_PROGRAM}]==] [==[--gtest_filter=${suite}.${case}]==] "
                         "--gtest_also_run_disabled_tests --gtest_brief=1)\n")
    if(suite MATCHES "^DISABLED_" OR case MATCHES "^DISABLED_")
      string(APPEND script "set_tests_properties([==[${test}]==] PROPERTIES DISABLED TRUE)\n")
      continue()
    endif()
    # The shard a case runs on, as the test framework deals them out: the
    # runnable cases in listed order, one to each shard in turn.
    math(EXPR shard "${runnable} % ${HOX_SHARDS}")
    math(EXPR runnable "${runnable} + 1")
    string(APPEND script "set_tests_properties([==[${test}]==] PROPERTIES LABELS unit "
                         "DEPENDS ${HOX_NAME}.shard${shard} "
                         "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  endforeach()
  file(WRITE "${list_file}" "${script}")
endif()
include("${list_file}")
