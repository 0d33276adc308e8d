// LoadColormap, SaveColormap, ViewingVolume, time and getenv.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/colormap_entries.h"
#include "graphics/colormap_file.h"
#include "graphics_lists.h"
#include "platform/access_gate.h"
#include "platform/safe_write.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_casts.h"

namespace {

bool is_string(const sAnyval* v) { return v != nullptr && v->type == Str; }
std::string text_of(const Anyval* v) { return reinterpret_cast<const sString*>(v)->data.val; }

Anyval* error_text(XfnCallContext* ctx, const std::string& text, int argument) {
  return value_of(aError::mk(ctx->gc, text.substr(0, 255).c_str(), 0, argument, nullptr, nullptr));
}

// A colormap named with a folder of its own lies outside the program's; the worksheet's consent
// decides. Empty when allowed, else why not.
std::string colormap_refusal(ts::access::Kind kind, const std::string& path, const std::string& control_folder) {
  if (ts::access::inside_folder(path, control_folder)) return {};
  const auto verdict = ts::access::check_file(kind, path);
  return verdict.allowed ? std::string() : verdict.message;
}

// The file's bytes, or the file layer's description of the failure.
bool read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& failure) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    failure = path + ": " + std::strerror(errno);
    return false;
  }
  uint8_t buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure = path + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > (size_t{1} << 31)) {  // beyond any colormap a plot could use
      failure = path + ": file too large";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

// Replaces the target whole or not at all through the shared safe write. Empty on success,
// else the failure; no_temporary when no temporary file could be made beside the target.
std::string write_whole(const std::string& target, const std::vector<uint8_t>& bytes, bool& no_temporary) {
  ts::SafeWrite file(target);
  // A failure in the target's folder is the temporary file's (the target names only itself).
  const std::string folder = target.substr(0, target.find_last_of('/') + 1);
  no_temporary = !file.ok() && !folder.empty() &&
                 file.problem().rfind(folder.substr(0, folder.size() - 1) + ": ", 0) == 0;
  if (no_temporary) return file.cause();
  if (!file.write(bytes.data(), bytes.size()) || !file.commit()) return file.problem();
  return {};
}

}  // namespace

Anyval* LoadColormap_entry(XfnCallContext* ctx, Anyval* name) {
  return graphics::build(ctx, [&]() -> Anyval* {
    if (!is_string(name)) return graphics_error(ctx, 25, 1);
    const auto folder = plot_control_folder();
    if (!folder) return graphics_error(ctx, 37, 1);
    const std::string path = colormap_path(*folder, text_of(name));
    if (const std::string refused = colormap_refusal(ts::access::Kind::read_file, path, *folder); !refused.empty())
      return error_text(ctx, refused, 1);
    std::vector<uint8_t> bytes;
    std::string failure;
    if (!read_file(path, bytes, failure)) return error_text(ctx, failure, 1);
    const ColormapContents c = parse_colormap(bytes.data(), bytes.size());
    switch (c.status) {
      case ColormapStatus::bad_header: return graphics_error(ctx, 38, 1);
      case ColormapStatus::bad_count: return graphics_error(ctx, 23, 1);
      case ColormapStatus::short_file: return error_text(ctx, path + ": the file ends before its last colour", 1);
      case ColormapStatus::ok: break;
    }
    const int n = static_cast<int>(c.colors.size());
    aMatrix* m = aMatrix::mk(ctx->gc, n, 3, nullptr, nullptr);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < 3; ++j)
        m->data.rvp[static_cast<int64_t>(j) * m->_anr + i] = static_cast<double>((c.colors[static_cast<size_t>(i)] >> (8 * j)) & 0xFF);
    return value_of(m);
  });
}

Anyval* SaveColormap_entry(XfnCallContext* ctx, Anyval* name, Anyval* colormap) {
  return graphics::build(ctx, [&]() -> Anyval* {
    if (!is_string(name)) return graphics_error(ctx, 25, 1);
    if (colormap == nullptr || colormap->type != Mat) return graphics_error(ctx, 55, 2);
    const auto* m = reinterpret_cast<const sMatrix*>(colormap);
    const int rows = m->data.dims[0], cols = m->data.dims[1];
    if (m->data.ivp != nullptr)
      for (int64_t k = 0; k < int64_t{cols} * m->_anr; ++k)
        if (m->data.ivp[k] != 0) return graphics_error(ctx, 55, 2);
    if (rows < 2) return graphics_error(ctx, 30, 2);
    if (cols != 3) return graphics_error(ctx, 31, 2);
    if (m->data.rvp == nullptr) return graphics_error(ctx, 55, 2);
    const auto folder = plot_control_folder();
    if (!folder) return graphics_error(ctx, 37, 1);
    std::vector<uint32_t> colors;
    for (int i = 0; i < rows; ++i) {
      uint32_t word = 0;
      for (int j = 0; j < 3; ++j)
        word |= colormap_component(m->data.rvp[static_cast<int64_t>(j) * m->_anr + i]) << (8 * j);
      colors.push_back(word);
    }
    const std::string path = colormap_path(*folder, text_of(name));
    if (const std::string refused = colormap_refusal(ts::access::Kind::write_file, path, *folder); !refused.empty())
      return error_text(ctx, refused, 1);
    bool no_temporary = false;
    const std::string failure = write_whole(path, encode_colormap(colors), no_temporary);
    if (no_temporary) return graphics_error(ctx, 58, 2);
    if (!failure.empty()) return error_text(ctx, failure, 1);
    return value_of(make_number(ctx->gc, rows, 0.0));
  });
}

Anyval* ViewingVolume_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return graphics::build(ctx, [&]() -> Anyval* {
    graphics::Call call;
    if (Anyval* e = graphics::optional_graphics(ctx, count, args, 6, 7, call)) return e;
    Anyval** b = call.own;
    const int first = count == 7 ? 2 : 1;
    if (Anyval* e = graphics::CheckRealArguments(ctx, first, {b[0], b[1], b[2], b[3], b[4], b[5]})) return e;
    aMatrix* node = aMatrix::mk(ctx->gc, 7, 1, nullptr, nullptr);
    node->data.rvp[0] = 1;
    for (int k = 0; k < 6; ++k) node->data.rvp[k + 1] = graphics::real_part(b[k]);
    return graphics::ChainCommand(ctx->gc, call.chain, value_of(node));
  });
}

Anyval* time_entry(XfnCallContext* ctx, Anyval*) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return value_of(make_number(ctx->gc, static_cast<double>(ms / 1000) + static_cast<double>(ms % 1000) * 0.001, 0.0));
}

Anyval* getenv_entry(XfnCallContext* ctx, Anyval* name) {
  if (!is_string(name)) return graphics_error(ctx, 25, 1);
  if (const auto verdict = ts::access::check_environment(text_of(name)); !verdict.allowed)
    return error_text(ctx, verdict.message, 1);
  const char* value = std::getenv(text_of(name).c_str());
  return value_of(aString::mk(ctx->gc, value != nullptr ? value : ""));
}
