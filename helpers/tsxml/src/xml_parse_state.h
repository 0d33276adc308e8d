// What the scanner and the parser of one readFile call share.
#pragma once

#include <string>

struct xmlElement;

namespace tsxml {

struct ParseState {
  void* scanner = nullptr;        // the flex scanner of this call
  xmlElement* result = nullptr;   // the root, once parsed
  std::string failure;            // the scanner's failure, when it failed
};

// Thrown by the scanner's fatal-error hook; the token reader turns it into an error token.
struct ScannerFailure {
  const char* message;
};

// Writes "  ERROR: <message>" as one line of the debug output (standard error; standard output
// belongs to the programs that use the reader).
void report(const char* message);
// Reports a character that no rule takes (it is dropped).
void report_unmatched(char c);

}  // namespace tsxml
