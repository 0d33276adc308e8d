// File names given to built-ins: the full path from a name and the working folder, the
// extension check, and the URL cracking they rely on. Paths stay Windows-style text here;
// they become POSIX paths where files are opened.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/hresult.h"
#include "values/views.h"

// The full path of `name`: name itself when the folder is not a string value or the name is
// already complete (it holds "\\" or a colon: a network path, a drive path or a URL);
// for a folder that is a URL of a scheme other than file, name resolved against that URL as a
// folder; otherwise name when it begins with "/" (absolute), else folder + "\" + name.
void build_fullpath(const aString* name, const Anyval* folder, std::string& out);
void build_fullpath(const aString* name, const aString* folder, std::string& out);

// Null when the name is acceptable. A name without "." gets the extension appended; a name
// with one must contain the extension text (case-sensitive), else "file extension error".
const char* check_extension(std::string& name, const char* extension);

// The parts of a URL: scheme ":" ["//" [user [":" password] "@"] host [":" port]] path
// [extra], where extra is the query and fragment with their "?" or "#". A scheme has at least
// two characters, so "C:\dir" is not a URL.
class UrlComponents {
 public:
  // Longest part, in characters, with room for a terminating NUL.
  static constexpr size_t SCHEME_CHARS = 32;
  static constexpr size_t HOST_CHARS = 256;
  static constexpr size_t USER_CHARS = 128;
  static constexpr size_t PASSWORD_CHARS = 128;
  static constexpr size_t PATH_CHARS = 2048;
  static constexpr size_t EXTRA_CHARS = 2048;
  static constexpr size_t COMBINED_CHARS = 2084;

  // Cracking failures, as the Windows error codes of the same meaning.
  static constexpr HRESULT INVALID_URL = HRESULT_FROM_WIN32(12005);
  static constexpr HRESULT UNRECOGNIZED_SCHEME = HRESULT_FROM_WIN32(12006);
  static constexpr HRESULT PART_TOO_LONG = HRESULT_FROM_WIN32(122);

  // Cracks `url`: S_OK; E_POINTER for null; UNRECOGNIZED_SCHEME without a scheme;
  // PART_TOO_LONG when a part does not fit; INVALID_URL for control characters or a bad port.
  // On failure every part is empty.
  HRESULT crack(const char* url);
  // The result of the last crack; E_FAIL before any.
  HRESULT status() const { return status_; }

  const std::string& scheme() const { return scheme_; }
  const std::string& host() const { return host_; }
  const std::string& user() const { return user_; }
  const std::string& password() const { return password_; }
  int port() const { return port_; }  // 0 when none is given
  const std::string& path() const { return path_; }
  const std::string& extra() const { return extra_; }

  // Resolves a reference against the cracked URL (RFC 3986, section 5.2). Backslashes in the
  // reference read as "/", and spaces, control and non-ASCII bytes are percent-encoded. With
  // as_folder, the URL's path is taken as a folder even without a final "/". False when
  // nothing was cracked or the result would not fit COMBINED_CHARS.
  bool combine(std::string_view reference, bool as_folder, std::string& out) const;

 private:
  void clear();

  HRESULT status_ = E_FAIL;
  bool has_authority_ = false;
  std::string authority_;  // as written, for combining
  std::string scheme_, host_, user_, password_, path_, extra_;
  int port_ = 0;
};
