#include "records/record_io.h"

#include <cstring>

#include "records/file_messages.h"
#include "records/record_file.h"

namespace {

constexpr unsigned kInitialLegacyVersion = 311000000;
unsigned g_legacy_body_version = kInitialLegacyVersion;

constexpr const char* kOpCodeSymbols[] = {
    "<null>", "\xFE", "<name>", "<fun>", "[", "^", "*", "/", "-", "+", ",", ":", "=", "\x1F", "(",
    ")", "[", "$", "<pair>", "<error>", "<nerror>", "-", "=", ";", "(", "@", "\\", "~", "\"", "|",
    "!", "&", "<table>", "#", "<box>", "<inhib>", "?", "&", "<vstack>", "<hstack>", ">", "<", "]",
    "_", "\xF7", "\xF2", "\xF3", "]", "<inarray>", "<vectorize>", "<cross>", "<transpose>",
    "<matcol>", "<opholder>", "<eqnsplit>", "\xE4", "<notequals>", "<surface>", "<sketch>",
    "<bitmap>", "<guithing>", "<tsbitmap>", "<nthderiv>", "<solve>", "<vbindsum>", "<vbindprod>",
    "<indefintg>", "<limit>", "<limitplus>", "<limitminus>",
};
static_assert(sizeof kOpCodeSymbols / sizeof kOpCodeSymbols[0] == 70);

}  // namespace

int readrec(TSRY_FILE* file, char* buffer) {
  if (!file->gets(buffer, 256)) {
    buffer[0] = '\0';
    return 1;
  }
  const size_t n = std::strlen(buffer);
  if (n > 0 && buffer[n - 1] == '\n') buffer[n - 1] = '\0';
  return 0;
}

int readrec_cstring(TSRY_FILE* file, std::string& out) {
  char buffer[256];
  const int end = readrec(file, buffer);
  out = buffer;
  return end;
}

int wrtrec(TSRY_FILE* file, const char* text) {
  if (std::strlen(text) > 254) file_messages().internal_error("wrtrec: record to be written is too long");
  file->puts(text);
  file->puts("\n");
  return record_file_in_error(file);
}

int wrtrec_cstring(TSRY_FILE* file, const std::string& text) { return wrtrec(file, std::string(text).c_str()); }

int addtorec(TSRY_FILE* file, const char* text, int& record_length) {
  const size_t n = std::strlen(text);
  if (n >= 256) {
    file_messages().internal_error("addtorec: string to add is too long");
    return 0;
  }
  if (record_length + static_cast<int>(n) <= 255) {
    file->puts(text);
    record_length += static_cast<int>(n);
  } else {
    file->puts("\n");
    file->puts(text);
    record_length = static_cast<int>(n);
  }
  return 1;
}

void endrec(TSRY_FILE* file, int& record_length) {
  if (record_length != 0) file->puts("\n");
  record_length = 0;
  if (record_file_in_error(file) && !file->write_error_reported) {
    file->write_error_reported = true;
    file_messages().user_error("FileWrErr", nullptr);
  }
}

int record_file_in_error(const TSRY_FILE* file) {
  if (!file) return 0;
  if (file->write_error) return 1;
  if ((file->state & RF_STATE_STREAM) && file->stream && std::ferror(file->stream)) return 1;
  return 0;
}

unsigned legacy_body_version() { return g_legacy_body_version; }
void set_legacy_body_version(unsigned version) { g_legacy_body_version = version; }
void reset_legacy_body_version() { g_legacy_body_version = kInitialLegacyVersion; }

const char* op_code_symbol(int code) {
  if (code < 0 || code >= 70) return "";
  return kOpCodeSymbols[code];
}
