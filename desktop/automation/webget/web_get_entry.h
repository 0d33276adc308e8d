// The web check of e-book links, in a module of its own: the program loads Qt's network stack
// (and through it TLS, Kerberos and the proxy libraries) only when a link is checked.
#pragma once

namespace tsauto {

// The module (a name LoadLibraryA takes) and its entry.
inline constexpr const char* kWebGetModule = "tsdesk_webget";
inline constexpr const char* kWebGetEntry = "ts_web_get_answers_200";
// Non-zero when a GET of `url`, redirections not followed, answers 200 within 30 seconds.
using WebGetEntry = int (*)(const char* url);

}  // namespace tsauto
