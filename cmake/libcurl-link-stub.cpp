// The functions of libcurl that the programs call, by name only: the library
// the programs are linked against (cmake/Libcurl.cmake). It defines no symbol
// versions, so that the programs ask none of the libcurl they run with; it is
// never loaded, and what its functions do does not matter. A call of a
// function missing here fails the link: add the function here.
//
// The tests build the same list into their stand-ins for the libcurl of other
// systems, with the version scripts of tests/data/libcurl.

#define KW_LIBCURL_FUNCTION(name) \
    extern "C" void name() {}

KW_LIBCURL_FUNCTION(curl_global_init)
KW_LIBCURL_FUNCTION(curl_global_cleanup)
KW_LIBCURL_FUNCTION(curl_easy_init)
KW_LIBCURL_FUNCTION(curl_easy_setopt)
KW_LIBCURL_FUNCTION(curl_easy_perform)
KW_LIBCURL_FUNCTION(curl_easy_getinfo)
KW_LIBCURL_FUNCTION(curl_easy_strerror)
KW_LIBCURL_FUNCTION(curl_easy_escape)
KW_LIBCURL_FUNCTION(curl_easy_cleanup)
KW_LIBCURL_FUNCTION(curl_free)
KW_LIBCURL_FUNCTION(curl_url)
KW_LIBCURL_FUNCTION(curl_url_set)
KW_LIBCURL_FUNCTION(curl_url_get)
KW_LIBCURL_FUNCTION(curl_url_cleanup)
KW_LIBCURL_FUNCTION(curl_slist_append)
KW_LIBCURL_FUNCTION(curl_slist_free_all)
