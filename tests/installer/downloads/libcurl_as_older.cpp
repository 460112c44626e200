// A libcurl that answers options as an older release does, for the tests of
// the downloads on the systems that ship one (RedHat 9: 7.76.1). Put ahead of
// the real libcurl (linked before it, or by LD_PRELOAD), this library's
// curl_easy_setopt hands every option on to the real one, except where
// KW_TEST_LIBCURL says otherwise:
//   KW_TEST_LIBCURL=7.76.1        every option newer than 7.76.1 is answered
//                                 as 7.76.1 answers it: CURLE_UNKNOWN_OPTION
//                                 (the newest it knows is CURLOPT_AWS_SIGV4);
//   KW_TEST_LIBCURL=no-protocols  that, and the protocol masks refused as well,
//                                 as a libcurl built without them would;
//   unset (or anything else)      nothing changes.
// The variable is read at each call, so a test can change it between two.

#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// The number CURLOPT_AWS_SIGV4 has, within its type's range of numbers.
constexpr int newestOptionOf7761 = 305;

bool refused(CURLoption option)
{
    const char* as = std::getenv("KW_TEST_LIBCURL");
    if (!as) return false;
    const bool older = std::strcmp(as, "7.76.1") == 0;
    const bool noProtocols = std::strcmp(as, "no-protocols") == 0;
    if (!older && !noProtocols) return false;
    if (option % 10000 > newestOptionOf7761) return true;
    // The masks' numbers: their enumerators carry a deprecation note in newer headers.
    const int protocolsMask = 181;
    const int redirectProtocolsMask = 182;
    return noProtocols && (option == CURLOPTTYPE_LONG + protocolsMask ||
                           option == CURLOPTTYPE_LONG + redirectProtocolsMask);
}

}  // namespace

// In parentheses: newer headers make curl_easy_setopt a type-checking macro.
extern "C" CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...)
{
    using Setopt = CURLcode (*)(CURL*, CURLoption, ...);
    static const Setopt real = reinterpret_cast<Setopt>(::dlsym(RTLD_NEXT, "curl_easy_setopt"));
    if (!real) std::abort();
    if (refused(option)) return CURLE_UNKNOWN_OPTION;
    // The argument's type follows from the option's range, as in libcurl.
    std::va_list arguments;
    // The signature is libcurl's own, an enumeration before the "...": its
    // type is int-sized and not promoted, as libcurl itself relies on.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
    va_start(arguments, option);
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = real(handle, option, va_arg(arguments, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = real(handle, option, va_arg(arguments, curl_off_t));
    else
        result = real(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}
