// Records of the legacy text body over a record file.
#pragma once

#include <string>

class TSRY_FILE;

// 1 at the end of the file, else 0; reads at most 255 characters and drops a trailing LF.
int readrec(TSRY_FILE* file, char* buffer /* 256 bytes */);
int readrec_cstring(TSRY_FILE* file, std::string& out);
// Writes the text and "\n"; a text longer than 254 characters is reported and written.
// Nonzero when the file is in error.
int wrtrec(TSRY_FILE* file, const char* text);
int wrtrec_cstring(TSRY_FILE* file, const std::string& text);
// Appends to the current record, or starts a new one when it would pass 255 characters;
// 0 for a refused text of 256 or more characters.
int addtorec(TSRY_FILE* file, const char* text, int& record_length);
// Ends a started record; a file in error is reported once ("FileWrErr").
void endrec(TSRY_FILE* file, int& record_length);
// Nonzero when a write, flush or close of the file failed (every state).
int record_file_in_error(const TSRY_FILE* file);

// The legacy body version beside the record file (311000000 at start).
unsigned legacy_body_version();
void set_legacy_body_version(unsigned version);
void reset_legacy_body_version();
// Sets the body version for the scope's life; the one before it afterwards.
class LegacyBodyVersionScope {
 public:
  explicit LegacyBodyVersionScope(unsigned version) : saved_(legacy_body_version()) {
    set_legacy_body_version(version);
  }
  ~LegacyBodyVersionScope() { set_legacy_body_version(saved_); }
  LegacyBodyVersionScope(const LegacyBodyVersionScope&) = delete;
  LegacyBodyVersionScope& operator=(const LegacyBodyVersionScope&) = delete;

 private:
  unsigned saved_;
};

// The symbol of an operator code in the legacy equation text; "" for 70 and above.
const char* op_code_symbol(int code);
