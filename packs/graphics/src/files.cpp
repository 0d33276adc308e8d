// Files over opendir/readdir with the Windows attribute and wildcard rules.
#include "graphics/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>

#include "gcext/gc_containers.h"
#include "graphics/graphics.h"
#include "graphics_lists.h"
#include "platform/access_reach.h"
#include "platform/windows_path.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"

namespace {

constexpr uint32_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kFolder = 0x10, kArchive = 0x20;
constexpr uint32_t kDefaultMask = kReadOnly | kArchive;

bool is_string(const sAnyval* v) { return v != nullptr && v->type == Str; }
std::string text_of(const Anyval* v) { return reinterpret_cast<const sString*>(v)->data.val; }

bool match_from(const char* p, const char* n) {
  for (; *p != '\0'; ++p, ++n) {
    if (*p == '*') {
      for (const char* rest = n;; ++rest) {
        if (match_from(p + 1, rest)) return true;
        if (*rest == '\0') return false;
      }
    }
    if (*n == '\0') return false;
    if (*p != '?' && std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*n)))
      return false;
  }
  return *n == '\0';
}

// The attributes of an entry: folder, hidden for a leading ".", read-only when the user may
// not write it, archive for any other regular file; never system.
uint32_t attributes(const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  uint32_t a = 0;
  if (S_ISDIR(st.st_mode)) a |= kFolder;
  if (name[0] == '.') a |= kHidden;
  if (::access(path.c_str(), W_OK) != 0) a |= kReadOnly;
  if (!S_ISDIR(st.st_mode) && !(a & kReadOnly)) a |= kArchive;
  return a;
}

std::string posix_form(const std::string& path) {
  if (path.find('\\') != std::string::npos || ts::windows_path_has_drive(path)) return ts::windows_to_posix_path(path);
  return path;
}

}  // namespace

bool wildcard_match(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  return match_from(pattern.c_str(), name.c_str());
}

Anyval* Files_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return graphics::build(ctx, [&]() -> Anyval* {
    if (count < 1) return graphics_error(ctx, 33, 0);
    if (count > 2) return graphics_error(ctx, 34, 0);
    if (!is_string(args[0])) return graphics_error(ctx, 25, 1);
    uint32_t mask = kDefaultMask;
    if (count == 2) {
      if (!is_string(args[1])) return graphics_error(ctx, 25, 2);
      const std::string types = text_of(args[1]);
      if (types.empty()) return graphics_error(ctx, 45, 2);
      mask = 0;
      for (char c : types) {
        switch (std::toupper(static_cast<unsigned char>(c))) {
          case 'A': mask |= kArchive; break;
          case 'D': mask |= kFolder; break;
          case 'H': mask |= kHidden; break;
          case 'R': mask |= kReadOnly; break;
          case 'S': mask |= kSystem; break;
          case 'F': break;
          default: return graphics_error(ctx, 45, 2);
        }
      }
      if (mask == 0) mask = kDefaultMask;
    }
    std::string path = posix_form(text_of(args[0]));
    std::string tested = path;
    if (tested.size() > 1 && tested.back() == '/') tested.pop_back();
    struct stat st {};
    std::string folder, pattern;
    if (!tested.empty() && ::stat(tested.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      folder = tested == "/" ? "/" : tested + "/";
      pattern = "*.*";
    } else {
      const size_t slash = path.find_last_of('/');
      folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
      pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    if (folder.find_first_of("*?") != std::string::npos || pattern.empty()) return graphics_error(ctx, 43, 1);
    ts::access::Reached reached = ts::access::reach(ts::access::Kind::list_folder, folder);
    if (!reached.verdict.allowed)
      return value_of(aError::mk(ctx->gc, reached.verdict.message.substr(0, 255).c_str(), 0, 1, nullptr, nullptr));
    DIR* dir = reached.fd >= 0 ? ::fdopendir(reached.fd) : nullptr;
    if (dir == nullptr) {
      const int error = reached.error != 0 ? reached.error : errno;
      if (error == ENOENT || error == ENOTDIR) return value_of(aString::mk(ctx->gc, ""));
      return value_of(aError::mk(ctx->gc, "FindFirst Failure", 0, 0, nullptr, nullptr));
    }
    // The entries are looked at in the folder listed (its descriptor, now the listing's),
    // never through its name again.
    folder = reached.path() + "/";
    reached.release();
    ts::gc_vector<Anyval*> names;
    try {
      while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (!wildcard_match(pattern, name)) continue;
        const uint32_t a = attributes(folder, name);
        if ((a & mask) == 0) continue;
        const std::string listed = (a & kFolder) ? "<" + name + ">" : name;
        names.push_back(value_of(aString::mk(ctx->gc, listed.c_str())));
      }
    } catch (...) {
      ::closedir(dir);
      throw;
    }
    ::closedir(dir);
    if (names.empty()) return value_of(aString::mk(ctx->gc, ""));
    if (names.size() == 1) return names[0];
    aMatrix* m = aMatrix::mk(ctx->gc, static_cast<int>(names.size()), 1, nullptr, nullptr);
    for (size_t k = 0; k < names.size(); ++k) m->data.rvp[k] = make_embedded(reinterpret_cast<sAnyval*>(names[k]));
    m->_flags |= MATRIX_HAS_EMBEDDED;
    return value_of(m);
  });
}
