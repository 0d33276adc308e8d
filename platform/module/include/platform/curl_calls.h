// The libcurl calls of the web transfers (web places, WebDAV libraries, data files at web
// addresses), taken from a module loaded at the first transfer: curl and the TLS, Kerberos and
// LDAP libraries under it load only then.
#pragma once

#include <curl/curl.h>

struct CurlCalls {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL* handle);
  CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
  CURLcode (*easy_perform)(CURL* handle);
  CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
  const char* (*easy_strerror)(CURLcode code);
  curl_slist* (*slist_append)(curl_slist* list, const char* text);
  void (*slist_free_all)(curl_slist* list);
};

// The module (a name LoadLibraryA takes) and its entry, which answers the calls.
inline constexpr const char* kCurlCallsModule = "tsweb_curl";
inline constexpr const char* kCurlCallsEntry = "ts_curl_calls";
using CurlCallsEntry = const CurlCalls* (*)();

// The calls, curl initialised once; null when the module cannot be loaded (ts::module_last_error
// tells why).
const CurlCalls* curl_calls();
// Why curl_calls() answered null, for messages.
const char* curl_calls_problem();
