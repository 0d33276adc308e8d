// One HTTP(S) request of the WebDAV resource through libcurl.
#pragma once

#include <string>
#include <vector>

#include "platform/hresult.h"

struct DavAnswer {
  long status = 0;
  std::string body;
  std::string headers;  // the answer's header lines (of the last answer when several came)
};

// Sends the request (body text, or the bytes of `upload_path` when given); S_OK with the
// answer when the server answered at all, a failing code (with error info) otherwise.
HRESULT dav_request(const std::string& url, const char* method, const std::vector<std::string>& headers,
                    const std::string& body, const std::string* upload_path, DavAnswer& answer);

// S_OK for a 2xx status; otherwise a failing code with error info naming the method and URL.
HRESULT dav_status(const DavAnswer& answer, const char* method, const std::string& url);

// The value of a header of the answer (name without regard to case); empty when absent.
std::string dav_header(const DavAnswer& answer, const std::string& name);

// The largest answer taken (default 16 MiB); for tests.
void set_dav_answer_limit(size_t bytes);
void reset_dav_answer_limit();
