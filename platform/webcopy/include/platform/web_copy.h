// A file carried between a web address (http, https or ftp) and a local file by libcurl: the
// transfer runs on a thread of its own while the calling thread polls whether to stop, and a
// server that stops answering is given up (platform/network_timeouts.h). Deciding whether the
// address may be reached is the caller's (platform/access_gate.h).
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace ts {

// A failed transfer; what() is the description a caller reports (curl's text, or why a stalled
// or interrupted transfer was given up).
class WebTransferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Downloads `url` into the file at the POSIX path `local_path` (replacing what it held) or, with
// `upload`, sends that file to `url`. Redirects are followed (at most 10, into http, https and
// ftp only); HTTP statuses of 400 and above are failures. `interrupted` answers true once the
// caller wants the transfer stopped. Throws WebTransferError.
void web_transfer(const std::string& url, const std::string& local_path, bool upload,
                  const std::function<bool()>& interrupted = {});

// Whether the server has a document at `url` (a request for its header answered with a status
// below 400); false when it has none or cannot be asked.
bool web_document_exists(const std::string& url);

// A new empty file "TSxxxxxx" in $TMPDIR (else /tmp) to hold a web document's local copy: its
// POSIX path, or empty when none can be made. The caller deletes it.
std::string new_local_copy();

// The address as messages show it: without a user name or password.
std::string shown_web_address(const std::string& url);

}  // namespace ts
