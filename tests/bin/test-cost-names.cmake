# cmake -D COSTS=<tests/TestCosts.cmake> -D BUILD_DIR=<build directory> -P test-cost-names.cmake
#
# Every test that tests/TestCosts.cmake gives a COST must be a test of the
# build: CTest ignores a name that matches none, so a renamed row (or a name
# copied without the suffix its discovery gives it) silently falls back to its
# family's cost and the long rows end up running last. The names are read by
# CMake itself (the file is included with set_tests_properties recording its
# arguments), the tests from `ctest -N`.
#
# Skipped while a test program is not built yet: its tests are then
# unknown, and a name of one of them cannot be judged. In CI that is a failure.
cmake_minimum_required(VERSION 3.16)

set(kw_cost_names "")
function(set_tests_properties)
    foreach(word IN LISTS ARGN)
        if(word STREQUAL "PROPERTIES")
            break()
        endif()
        list(APPEND kw_cost_names "${word}")
    endforeach()
    set(kw_cost_names "${kw_cost_names}" PARENT_SCOPE)
endfunction()
include("${COSTS}")
list(LENGTH kw_cost_names named)
if(named EQUAL 0)
    message(FATAL_ERROR "${COSTS} names no test")
endif()

execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" -N --test-dir "${BUILD_DIR}" OUTPUT_VARIABLE listing
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ctest -N failed (${result}):\n${listing}")
endif()
# A bracket or a semicolon in a line must not join or split list items (no
# name here holds one).
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(tests "")
set(unbuilt "")
foreach(line IN LISTS lines)
    if(line MATCHES "^ *Test +#[0-9]+: (.*)$")
        set(test "${CMAKE_MATCH_1}")
        list(APPEND tests "${test}")
        if(test MATCHES "_NOT_BUILT$")
            list(APPEND unbuilt "${test}")
        endif()
    endif()
endforeach()

set(unmatched "")
foreach(name IN LISTS kw_cost_names)
    if(NOT name IN_LIST tests)
        list(APPEND unmatched "${name}")
    endif()
endforeach()
if(NOT unmatched)
    message(STATUS "${named} COST names, each a test of the build")
    return()
endif()
list(JOIN unmatched "\n  " shown)
if(unbuilt)
    list(REMOVE_DUPLICATES unbuilt)
    list(JOIN unbuilt " " programs)
    if(DEFINED ENV{CI})
        message(FATAL_ERROR "test programs not built (${programs}); names not found:\n  ${shown}")
    endif()
    # The test's SKIP_REGULAR_EXPRESSION reads this line.
    message("KW_COST_NAMES_SKIPPED: test programs not built (${programs}); names not found yet:\n  ${shown}")
    return()
endif()
message(FATAL_ERROR "COST names in ${COSTS} that match no test (CTest ignores them):\n  ${shown}")
