#include "platform/curl_calls.h"

extern "C" __attribute__((visibility("default"))) const CurlCalls* ts_curl_calls() {
  static const CurlCalls calls{&curl_global_init, &curl_easy_init,     &curl_easy_cleanup,
                               &curl_easy_setopt, &curl_easy_perform,  &curl_easy_getinfo,
                               &curl_easy_strerror, &curl_slist_append, &curl_slist_free_all};
  return &calls;
}
