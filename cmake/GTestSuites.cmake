# Run after a test program is built (cmake -P): writes CTEST_FILE, which adds
# one CTest test per GoogleTest suite of TEST_EXECUTABLE, running the suite's
# cases in one process (their start-up, a second or so under the sanitizers,
# is then paid once per suite, not once per case).
#
# SETTINGS names a file of the configure step that sets:
#   KW_SUITE_EXCLUDE     cases left to other tests (a GoogleTest negative filter)
#   KW_CASE_TIMEOUT      the time limit of one case, in seconds
#   KW_WORKING_DIRECTORY where the tests run
# A suite's limit is its cases' limits together, at most KW_SUITE_TIMEOUT_CAP.
# A suite whose cases passed but some skipped counts as skipped: its program
# then exits with KW_SKIP_EXIT_CODE (tests/common/TestMain.cpp), and the
# skipped cases are listed after ctest's summary.
cmake_minimum_required(VERSION 3.16)
include("${SETTINGS}")
set(KW_SUITE_TIMEOUT_CAP 1800)

set(filter "")
if(KW_SUITE_EXCLUDE)
    set(filter "--gtest_filter=-${KW_SUITE_EXCLUDE}")
endif()
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests ${filter}
                WORKING_DIRECTORY "${KW_WORKING_DIRECTORY}" TIMEOUT 60
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# The listing: a line "Suite." (a typed or parameterized suite with a comment
# after it), then its cases, each indented by two spaces.
# Only the names matter: brackets and semicolons in a parameter's comment
# must not split or join list items.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
    if(line MATCHES "^  DISABLED_")
        # Run only when a test asks for it (the probes of tests/common/TestMain_test.cpp).
        continue()
    elseif(line MATCHES "^  ")
        math(EXPR cases_${suite_key} "${cases_${suite_key}} + 1")
    elseif(line MATCHES "^([^ #]+)\\.")
        set(suite "${CMAKE_MATCH_1}")
        string(MAKE_C_IDENTIFIER "${suite}" suite_key)
        if(NOT DEFINED cases_${suite_key})
            list(APPEND suites "${suite}")
            set(cases_${suite_key} 0)
        endif()
    endif()
endforeach()

set(script "")
foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" suite_key)
    if(cases_${suite_key} EQUAL 0)
        continue()
    endif()
    math(EXPR timeout "${KW_CASE_TIMEOUT} * ${cases_${suite_key}}")
    if(timeout GREATER KW_SUITE_TIMEOUT_CAP)
        set(timeout ${KW_SUITE_TIMEOUT_CAP})
    endif()
    set(suite_filter "${suite}.*")
    if(KW_SUITE_EXCLUDE)
        string(APPEND suite_filter "-${KW_SUITE_EXCLUDE}")
    endif()
    string(APPEND script "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite_filter}]==])\n"
                         "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${KW_WORKING_DIRECTORY}]==]"
                         " TIMEOUT ${timeout} ENVIRONMENT KW_SKIP_EXIT_CODE=77 SKIP_RETURN_CODE 77)\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
