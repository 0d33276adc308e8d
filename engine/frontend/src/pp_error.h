// PPError: the front end's exception for a request that breaks the rules of solve blocks and
// differential-equation blocks. Its message is a message key; the request loop turns it into
// the node's error state.
#pragma once

#include <string>

class PPError {
 public:
  explicit PPError(const char* message) : message_(message != nullptr ? message : "") {}
  const char* message() const { return message_.c_str(); }

 private:
  std::string message_;
};
