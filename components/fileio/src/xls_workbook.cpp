#include "fileio/xls_workbook.h"

// Compiled on its own (not batched): <fcntl.h> defines names the COM headers use.
#include <fcntl.h>
#include <freexl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string_view>

#include "fileio/delimited_text.h"
#include "valuehelpers/text_parsing.h"

namespace fileio {

namespace {

// An open workbook, closed on every way out.
class XlsHandle {
 public:
  explicit XlsHandle(const std::string& path) { status_ = freexl_open(path.c_str(), &handle_); }
  ~XlsHandle() {
    if (handle_ != nullptr) freexl_close(handle_);
  }
  XlsHandle(const XlsHandle&) = delete;
  XlsHandle& operator=(const XlsHandle&) = delete;
  bool ok() const { return status_ == FREEXL_OK && handle_ != nullptr; }
  int status() const { return status_; }
  const void* get() const { return handle_; }

 private:
  const void* handle_ = nullptr;
  int status_ = FREEXL_OK;
};

bool open_workbook(const XlsHandle& xls, std::vector<std::string>& names, std::string& problem) {
  if (!xls.ok()) {
    // FreeXL may answer success without a workbook for a damaged file.
    problem = "not a spreadsheet workbook";
    if (xls.status() != FREEXL_OK) problem += " (FreeXL error " + std::to_string(xls.status()) + ")";
    return false;
  }
  unsigned int count = 0;
  if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
    problem = "the workbook's sheets cannot be counted";
    return false;
  }
  names.clear();
  for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(xls.get(), static_cast<unsigned short>(i), &name) != FREEXL_OK) break;
    names.emplace_back(name != nullptr ? name : "");
  }
  return true;
}

}  // namespace

namespace {

bool sheet_names_here(const std::string& path, std::vector<std::string>& names, std::string& problem) {
  const XlsHandle xls(path);
  return open_workbook(xls, names, problem);
}

XlsReadStatus read_sheet_here(const std::string& path, const std::string& sheet, CellMatrix& out, std::string& problem) {
  const XlsHandle xls(path);
  std::vector<std::string> names;
  if (!open_workbook(xls, names, problem)) return XlsReadStatus::cannot_open;
  unsigned short index = 0;
  for (size_t i = 0; i < names.size(); ++i)
    if (!sheet.empty() && names[i] == sheet) {
      index = static_cast<unsigned short>(i);
      break;
    }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (names.empty() || freexl_select_active_worksheet(xls.get(), index) != FREEXL_OK ||
      freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK) {
    problem = "the workbook has no sheet to read";
    return XlsReadStatus::cannot_open;
  }
  if (rows == 0 || columns == 0) {
    problem = "the sheet is empty";
    return XlsReadStatus::no_data;
  }
  if (static_cast<int64_t>(rows) * columns > kMaxFileCells) {
    problem = "more cells than a matrix can hold";
    return XlsReadStatus::too_large;
  }
  CellMatrix m;
  m.rows = static_cast<int32_t>(rows);
  m.columns = columns;
  m.re.assign(static_cast<size_t>(rows) * columns, 0.0);
  std::vector<double> im;
  std::string text;
  for (unsigned short c = 0; c < columns; ++c) {
    for (unsigned int r = 0; r < rows; ++r) {
      FreeXL_CellValue cell{};
      // A cell the library cannot give stays 0, as an empty one.
      if (freexl_get_cell_value(xls.get(), r, c, &cell) != FREEXL_OK) continue;
      const size_t at = static_cast<size_t>(c) * rows + r;
      double re = 0, imaginary = 0;
      switch (cell.type) {
        case FREEXL_CELL_INT: m.re[at] = cell.value.int_value; break;
        case FREEXL_CELL_DOUBLE: m.re[at] = cell.value.double_value; break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          text = cell.value.text_value != nullptr ? cell.value.text_value : "";
          if (number_of_cell_text(text, false, re, imaginary)) {
            m.re[at] = re;
            if (imaginary != 0 && im.empty()) im.assign(m.re.size(), 0.0);
            if (!im.empty()) im[at] = imaginary;
          } else {
            std::string unquoted;
            unquote_string(text, unquoted);
            m.texts.emplace_back(at, std::move(unquoted));
          }
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          m.texts.emplace_back(at, cell.value.text_value != nullptr ? cell.value.text_value : "");
          break;
        default: break;
      }
    }
  }
  m.im = std::move(im);
  out = std::move(m);
  return XlsReadStatus::ok;
}

// FreeXL reads out of bounds on some damaged files: it runs in a child process, which sends its
// answer back through a pipe. A child that dies sends no whole answer and the file is refused.
constexpr uint64_t kAnswerEnd = 0x5844454E44ull;  // closes every whole answer
constexpr uint64_t kLargestAnswer = static_cast<uint64_t>(kMaxFileCells) * 17 + (uint64_t{1} << 26);

void put_u64(std::string& out, uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
void put_text(std::string& out, const std::string& text) {
  put_u64(out, text.size());
  out += text;
}
void put_doubles(std::string& out, const std::vector<double>& v) {
  put_u64(out, v.size());
  if (!v.empty()) out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(double));
}

class AnswerReader {
 public:
  explicit AnswerReader(std::string_view bytes) : in_(bytes) {}
  uint64_t u64() {
    uint64_t v = 0;
    if (!take(&v, sizeof v)) return 0;
    return v;
  }
  std::string text() {
    const uint64_t n = u64();
    if (!ok_ || n > in_.size()) return fail(), std::string();
    std::string t(in_.substr(0, n));
    in_.remove_prefix(n);
    return t;
  }
  std::vector<double> doubles() {
    const uint64_t n = u64();
    if (!ok_ || n > in_.size() / sizeof(double)) return fail(), std::vector<double>();
    std::vector<double> v(n);
    take(v.data(), n * sizeof(double));
    return v;
  }
  // True when everything was read and the answer's end follows.
  bool whole() { return u64() == kAnswerEnd && ok_ && in_.empty(); }
  bool ok() const { return ok_; }

 private:
  bool take(void* to, size_t n) {
    if (!ok_ || in_.size() < n) return fail(), false;
    if (n == 0) return true;
    std::memcpy(to, in_.data(), n);
    in_.remove_prefix(n);
    return true;
  }
  void fail() { ok_ = false; }
  std::string_view in_;
  bool ok_ = true;
};

// Runs `work` in a child process; false when no whole answer came back.
bool run_in_child(const std::function<std::string()>& work, std::string& answer) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    int status = 1;
    try {
      std::string out = work();
      put_u64(out, kAnswerEnd);
      size_t sent = 0;
      while (sent < out.size()) {
        const ssize_t n = write(fds[1], out.data() + sent, out.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      status = sent == out.size() ? 0 : 1;
    } catch (...) {
    }
    _exit(status);
  }
  close(fds[1]);
  answer.clear();
  char buffer[1 << 16];
  bool too_long = false;
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (answer.size() + static_cast<size_t>(n) > kLargestAnswer) {
      too_long = true;
      break;
    }
    answer.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (too_long) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return !too_long;
}

const char* kReaderStopped = "the workbook is damaged: its reader stopped";

}  // namespace

bool xls_sheet_names(const std::string& path, std::vector<std::string>& names, std::string& problem) {
  std::string answer;
  const bool ran = run_in_child(
      [&] {
        std::vector<std::string> found;
        std::string why;
        std::string out;
        put_u64(out, sheet_names_here(path, found, why) ? 1 : 0);
        put_text(out, why);
        put_u64(out, found.size());
        for (const std::string& name : found) put_text(out, name);
        return out;
      },
      answer);
  AnswerReader in(answer);
  const bool ok = in.u64() == 1;
  std::string why = in.text();
  std::vector<std::string> found;
  const uint64_t count = in.u64();
  for (uint64_t i = 0; i < count && in.ok(); ++i) found.push_back(in.text());
  if (!ran || !in.whole()) {
    problem = kReaderStopped;
    return false;
  }
  if (!ok) {
    problem = why;
    return false;
  }
  names = std::move(found);
  return true;
}

XlsReadStatus read_xls_sheet(const std::string& path, const std::string& sheet, CellMatrix& out, std::string& problem) {
  std::string answer;
  const bool ran = run_in_child(
      [&] {
        CellMatrix m;
        std::string why;
        const XlsReadStatus status = read_sheet_here(path, sheet, m, why);
        std::string bytes;
        put_u64(bytes, static_cast<uint64_t>(status));
        put_text(bytes, why);
        put_u64(bytes, static_cast<uint64_t>(m.rows));
        put_u64(bytes, static_cast<uint64_t>(m.columns));
        put_doubles(bytes, m.re);
        put_doubles(bytes, m.im);
        put_u64(bytes, m.texts.size());
        for (const auto& [index, text] : m.texts) {
          put_u64(bytes, index);
          put_text(bytes, text);
        }
        return bytes;
      },
      answer);
  AnswerReader in(answer);
  const uint64_t status = in.u64();
  std::string why = in.text();
  CellMatrix m;
  const uint64_t rows = in.u64();
  const uint64_t columns = in.u64();
  m.re = in.doubles();
  m.im = in.doubles();
  const uint64_t count = in.u64();
  for (uint64_t i = 0; i < count && in.ok(); ++i) {
    const uint64_t index = in.u64();
    m.texts.emplace_back(static_cast<size_t>(index), in.text());
  }
  if (!ran || !in.whole() || status > static_cast<uint64_t>(XlsReadStatus::too_large)) {
    problem = kReaderStopped;
    return XlsReadStatus::cannot_open;
  }
  if (static_cast<XlsReadStatus>(status) != XlsReadStatus::ok) {
    problem = why;
    return static_cast<XlsReadStatus>(status);
  }
  // The child's answer is checked like any file's bytes.
  const bool shaped = rows > 0 && columns > 0 && rows * columns <= static_cast<uint64_t>(kMaxFileCells) &&
                      m.re.size() == rows * columns && (m.im.empty() || m.im.size() == m.re.size());
  bool texts_inside = true;
  for (const auto& entry : m.texts) texts_inside = texts_inside && entry.first < m.re.size();
  if (!shaped || !texts_inside) {
    problem = kReaderStopped;
    return XlsReadStatus::cannot_open;
  }
  m.rows = static_cast<int32_t>(rows);
  m.columns = static_cast<int32_t>(columns);
  out = std::move(m);
  return XlsReadStatus::ok;
}

}  // namespace fileio
