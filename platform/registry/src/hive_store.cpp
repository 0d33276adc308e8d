// File-backed hive: lazy load, reload on change, atomic locked writes, first-run seeding
// and keeping damaged files aside.
#include "hive_store.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

namespace ts::reg {
namespace {

std::string g_last_problem;
std::atomic<bool> g_out_of_memory_after_change{false};
std::atomic<size_t> g_hive_size_limit{0};  // 0: kMaxHiveFileSize
std::atomic<uint64_t> g_tree_changes{0};

std::string errno_text(int error) { return std::strerror(error); }

std::string mebibytes(size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Why a file could not be used, after its path.
std::string describe(const ReadResult& got, size_t limit) {
  switch (got.status) {
    case ReadStatus::not_regular: return "is not a regular file";
    case ReadStatus::too_large: return "is larger than " + mebibytes(limit);
    default: return "cannot be read (" + errno_text(got.error) + ")";
  }
}

}  // namespace

const std::string& last_problem() { return g_last_problem; }
void clear_problem() { g_last_problem.clear(); }
void set_out_of_memory_after_change(bool fail) { g_out_of_memory_after_change = fail; }

size_t hive_size_limit() {
  const size_t set = g_hive_size_limit;
  return set != 0 ? set : kMaxHiveFileSize;
}

void set_hive_size_limit(size_t bytes) { g_hive_size_limit = bytes; }

uint64_t tree_changes() { return g_tree_changes.load(std::memory_order_acquire); }
void count_tree_change() { g_tree_changes.fetch_add(1, std::memory_order_acq_rel); }

namespace {

// A hive past the limit (older versions could write one) is still read up to twice its size.
size_t readable_size_limit() { return 2 * hive_size_limit(); }

// The FNV-1a digest of a defaults file's text and its length, in hexadecimal.
std::string digest(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char out[48];
  std::snprintf(out, sizeof out, "%016llx-%zx", static_cast<unsigned long long>(hash), text.size());
  return out;
}

// Adds the keys and values below `from` that `into` lacks (with `replace`, the values both
// have take `from`'s data); true when `into` changed.
bool take_in(const KeyTree& from, KeyTree::Id from_key, KeyTree& into, KeyTree::Id into_key, bool replace) {
  bool changed = false;
  for (const Value& value : from.values(from_key)) {
    Value* have = into.find_value(into_key, value.name);
    if (have == nullptr) {
      into.values(into_key).push_back(value);
      changed = true;
    } else if (replace && !(*have == value)) {
      have->type = value.type;
      have->data = value.data;
      changed = true;
    }
  }
  for (KeyTree::Id sub = from.first_subkey(from_key); sub != KeyTree::kNone; sub = from.next_sibling(sub)) {
    KeyTree::Id mine = into.find_subkey(into_key, from.name(sub));
    if (mine == KeyTree::kNone) {
      mine = into.add_subkey(into_key, from.name(sub));
      changed = true;
    }
    changed = take_in(from, sub, into, mine, replace) || changed;
  }
  return changed;
}

}  // namespace

HiveStore::HiveStore(const char* file_name, const char* hive_name, Defaults defaults)
    : file_name_(file_name), hive_name_(hive_name), defaults_(defaults) {}

void HiveStore::reset() {
  count_tree_change();
  path_.clear();
  loaded_ = present_ = blocked_ = seed_checked_ = taken_in_checked_ = false;
  stamp_ = {};
  text_.clear();
  tree_ = KeyTree();
  reported_.clear();
}

void HiveStore::set_empty() {
  if (!loaded_ || present_) count_tree_change();  // else the tree was empty already
  tree_ = KeyTree();
  text_.clear();
  stamp_ = {};
  present_ = blocked_ = false;
  loaded_ = true;
}

// Something unusable is where the hive file should be: the hive reads as empty and is never
// written, so that nothing there is replaced.
void HiveStore::refuse(const std::string& why) {
  report(path_ + " " + why + "; changes are refused");
  set_empty();
  blocked_ = true;
}

void HiveStore::report(const std::string& text) {
  g_last_problem = std::string(hive_name_) + ": " + text;
  if (reported_.insert(text).second) std::fprintf(stderr, "registry: %s\n", g_last_problem.c_str());
}

const KeyTree& HiveStore::read() {
  refresh(false, false);
  return tree_;
}

void HiveStore::refresh(bool locked, bool force) {
  // Retries only when another process replaces the file while we look at it.
  for (int attempt = 0; attempt < 4 && !refresh_once(locked, force); ++attempt) {
  }
}

// False when the file changed meanwhile and another look is needed.
bool HiveStore::refresh_once(bool locked, bool force) {
  const std::string path = tessary_home() + "/" + file_name_;
  if (path != path_) {
    reset();
    path_ = path;
  }
  struct stat st;
  if (::stat(path_.c_str(), &st) != 0) {
    const int error = errno;
    if (error == ENOENT) {
      if (!seed_checked_) {
        seed_checked_ = true;
        if (seed(locked)) return false;
      }
      set_empty();
      return true;
    }
    refuse("cannot be read (" + errno_text(error) + ")");
    return true;
  }
  seed_checked_ = true;  // the file exists: defaults are for a missing hive only
  if (!S_ISREG(st.st_mode)) {
    refuse("is not a regular file");
    return true;
  }
  if (!force && loaded_ && present_ && stamp_ == stamp_of(st)) return true;
  if (!load(locked)) return false;
  // Taking in the defaults writes under the lock, which a locked caller already holds: a later
  // read does it then.
  if (!locked && !taken_in_checked_ && !blocked_) {
    taken_in_checked_ = true;
    if (take_in_defaults()) return false;
  }
  return true;
}

bool HiveStore::load(bool locked) {
  std::string text;
  const ReadResult got = read_file(path_, readable_size_limit(), text);
  switch (got.status) {
    case ReadStatus::ok: break;
    case ReadStatus::missing: return false;
    case ReadStatus::too_large: return keep_aside(locked, got.stamp, describe(got, readable_size_limit()));
    default: refuse(describe(got, readable_size_limit())); return true;
  }
  if (loaded_ && present_ && !blocked_ && text == text_) {  // same bytes: keep the tree
    stamp_ = got.stamp;
    return true;
  }
  ParseResult parsed = parse_hive(text);
  if (!parsed.ok())
    return keep_aside(locked, got.stamp,
                      "line " + std::to_string(parsed.error_line) + ": " + parsed.error);
  tree_ = std::move(parsed.tree);
  text_ = std::move(text);
  stamp_ = got.stamp;
  present_ = loaded_ = true;
  blocked_ = false;
  count_tree_change();
  return true;
}

// Moves a damaged hive file out of the way so that nothing of it is lost; the hive
// then starts empty. When the file cannot be moved, the hive is empty and read-only.
bool HiveStore::keep_aside(bool locked, const FileStamp& stamp, const std::string& why) {
  std::optional<FileLock> lock;
  if (!locked) lock.emplace(path_ + ".lock");
  const auto now = stat_file(path_);
  if (!now) return false;
  if (!(*now == stamp)) return false;  // replaced meanwhile: look again
  const std::string aside = aside_name(path_);
  if ((locked || lock->ok()) && !aside.empty() && ::rename(path_.c_str(), aside.c_str()) == 0) {
    report(path_ + " " + why + "; the file was kept as " + aside + " and the hive starts empty");
    set_empty();
    seed_checked_ = true;  // a damaged hive is not replaced by defaults behind the user's back
    return true;
  }
  report(path_ + " " + why + "; it could not be moved aside (" + errno_text(errno) +
         "), changes are refused");
  set_empty();
  blocked_ = true;
  present_ = true;
  stamp_ = stamp;
  return true;
}

// The defaults' hive file of this hive, read and parsed; none when there is none or it cannot be
// used (which is reported).
std::optional<HiveStore::DefaultsFile> HiveStore::read_defaults() {
  const std::string defaults_dir = registry_defaults_dir();
  if (defaults_dir.empty()) return std::nullopt;
  const std::string source = defaults_dir + "/" + file_name_;
  DefaultsFile file;
  const ReadResult got = read_file(source, readable_size_limit(), file.text);
  if (got.status == ReadStatus::missing) return std::nullopt;
  if (got.status != ReadStatus::ok) {
    report("defaults file " + source + " " + describe(got, readable_size_limit()) + "; not used");
    return std::nullopt;
  }
  ParseResult parsed = parse_hive(file.text);
  if (!parsed.ok()) {
    report("defaults file " + source + " line " + std::to_string(parsed.error_line) + ": " +
           parsed.error + "; not used");
    return std::nullopt;
  }
  file.tree = std::move(parsed.tree);
  return file;
}

// Copies the defaults' hive file in place of a missing one. True when a file now exists.
bool HiveStore::seed(bool locked) {
  const std::optional<DefaultsFile> defaults = read_defaults();
  if (!defaults) return false;
  const std::string& text = defaults->text;
  if (!make_folders(folder_of(path_))) {
    report("cannot create " + folder_of(path_) + ": " + errno_text(errno));
    return false;
  }
  std::optional<FileLock> lock;
  if (!locked) lock.emplace(path_ + ".lock");
  if (stat_file(path_)) return true;  // another process was first
  FileStamp stamp;
  if (!write_atomically(path_, text, stamp)) {
    report("cannot write " + path_ + ": " + errno_text(errno));
    return false;
  }
  return true;
}

// Brings the keys and values of a defaults file that changed since the hive last took it in into
// the hive. True when it looked at the hive under the lock (the tree is to be read again).
bool HiveStore::take_in_defaults() {
  const std::optional<DefaultsFile> defaults = read_defaults();
  if (!defaults) return false;
  const std::string mark_path = path_ + ".defaults";
  const std::string mark = digest(defaults->text);
  std::string taken;
  if (read_file(mark_path, 256, taken).status == ReadStatus::ok && taken == mark) return false;
  const bool replace = defaults_ == Defaults::replace;
  const LONG result = write([&](KeyTree& tree, bool& changed) {
    changed = take_in(defaults->tree, KeyTree::kRoot, tree, KeyTree::kRoot, replace);
    return ERROR_SUCCESS;
  });
  FileStamp stamp;
  if (result == ERROR_SUCCESS && !write_atomically(mark_path, mark, stamp))
    report("cannot write " + mark_path + ": " + errno_text(errno));
  return true;
}

LONG HiveStore::write(const Change& change) {
  const std::string path = tessary_home() + "/" + file_name_;
  if (!make_folders(folder_of(path))) {
    report("cannot create " + folder_of(path) + ": " + errno_text(errno));
    return ERROR_CANTWRITE;
  }
  FileLock lock(path + ".lock");
  if (!lock.ok()) {
    report("cannot lock " + path + ".lock: " + lock.why());
    return ERROR_CANTWRITE;
  }
  remove_stale_temporaries(path);  // no writer is active while we hold the lock
  refresh(true, true);
  if (blocked_) return ERROR_BADDB;

  // Until the file holds the change, the tree is not trusted: whatever stops the write
  // (no memory, a full disk, the size limits) leaves the tree to be read again.
  loaded_ = false;
  const size_t entries_before = tree_.entry_count();
  bool changed = false;
  const LONG result = change(tree_, changed);
  if (changed) count_tree_change();
  if (!changed) {
    loaded_ = result == ERROR_SUCCESS;  // a failed change may have done part of its work
    return result;
  }
  if (result != ERROR_SUCCESS) return result;
  if (g_out_of_memory_after_change) throw std::bad_alloc();
  const size_t entries = tree_.entry_count();
  if (entries > kMaxHiveEntries && entries > entries_before) {
    report("a change was refused: " + path_ + " would hold more than " +
           std::to_string(kMaxHiveEntries) + " keys and values");
    return ERROR_NOT_ENOUGH_QUOTA;
  }
  // A hive past the limit (an older version could write one) may still shrink.
  const size_t limit = std::max(hive_size_limit(), present_ ? text_.size() : 0);
  std::optional<std::string> text = write_hive(tree_, hive_name_, limit);
  if (!text) {
    report("a change was refused: " + path_ + " would pass the hive size limit of " +
           mebibytes(hive_size_limit()));
    return ERROR_NOT_ENOUGH_QUOTA;
  }
  FileStamp stamp;
  if (!write_atomically(path_, *text, stamp)) {
    report("cannot write " + path_ + ": " + errno_text(errno));
    return ERROR_CANTWRITE;
  }
  text_ = std::move(*text);
  stamp_ = stamp;
  present_ = loaded_ = true;
  return result;
}

}  // namespace ts::reg
