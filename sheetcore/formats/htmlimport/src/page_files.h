// Files a page names: web addresses told apart, "file:" URLs as paths, and local files read
// only when they are regular files of bounded size.
#pragma once

#include <cstddef>
#include <string>

bool is_web_url(const std::string& url);
// A "file:" URL as a path, percent escapes decoded; other texts as they are.
std::string local_path(const std::string& name);
// The bytes of a regular file of at most `limit` bytes; devices, FIFOs and sockets are
// refused before anything is read from them. `why` says what failed.
bool read_regular_file(const std::string& path, size_t limit, std::string& bytes, std::string& why);
// The same for a file the page names (a picture, a region's data): reached through the
// running worksheet's consent (platform/access_reach.h); `refused` tells that the consent
// refused it, `why` then being the refusal.
bool read_page_resource(const std::string& path, size_t limit, std::string& bytes, std::string& why, bool& refused);
std::string percent_decode(const std::string& text);
