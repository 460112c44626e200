# libcurl for the programs that use it: target kw_libcurl, its headers and, for
# the link, a stand-in (libcurl-link-stub.cpp) that carries libcurl's name
# (libcurl.so.4) but no symbol versions. Linked against the system's libcurl,
# a program asks the versions that one defines (Debian's: CURL_OPENSSL_4): the
# loader then warns on RedHat 9, whose libcurl defines none ("no version
# information available"), and refuses a libcurl that defines others (a GnuTLS
# build). Linked against the stand-in, a program asks none and loads silently
# on all three; at run time the loader takes the system's libcurl.so.4.
#
# The stand-in is named otherwise in its own directory, so that no run path
# leads the loader to it; the programs the project ships carry no run path at
# all (SKIP_BUILD_RPATH), since a directory of the build machine has no place
# in a program that runs as root elsewhere.
find_package(CURL REQUIRED)

# kw_libcurl_stand_in(TARGET DIRECTORY [VERSION_SCRIPT FILE]): a library named
# libcurl.so.4 inside (its file is libTARGET.so, in DIRECTORY) that defines the
# functions of libcurl-link-stub.cpp, with the symbol versions of the linker
# version script FILE when given (the tests' stand-ins for other systems).
function(kw_libcurl_stand_in target directory)
    cmake_parse_arguments(ARG "" "VERSION_SCRIPT" "" ${ARGN})
    add_library(${target} SHARED ${CMAKE_SOURCE_DIR}/cmake/libcurl-link-stub.cpp)
    set_target_properties(${target} PROPERTIES NO_SONAME ON LIBRARY_OUTPUT_DIRECTORY ${directory})
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
    target_link_options(${target} PRIVATE -fno-sanitize=all LINKER:-soname,libcurl.so.4)
    if(ARG_VERSION_SCRIPT)
        target_link_options(${target} PRIVATE LINKER:--version-script=${ARG_VERSION_SCRIPT})
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ARG_VERSION_SCRIPT})
    endif()
endfunction()

kw_libcurl_stand_in(kw_libcurl_link_stub ${CMAKE_BINARY_DIR}/libcurl-link-stub)

add_library(kw_libcurl INTERFACE)
target_include_directories(kw_libcurl SYSTEM INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(kw_libcurl INTERFACE kw_libcurl_link_stub)
