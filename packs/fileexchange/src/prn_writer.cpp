// Writing structured ASCII data files.
#include <cstring>
#include <ctime>
#include <string>

#include "gcext/gc_containers.h"
#include "platform/crt_format.h"
#include "prn_format.h"
#include "values/embedded.h"

namespace fileexchange {

namespace {

double at(const double* plane, const aMatrix* m, int i, int j) {
  return plane ? plane[i + int64_t{j} * m->_anr] : 0.0;
}

bool put(std::FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

std::string number(double x, int precision, int width) {
  return ts::crt_format("% *.*g", width, precision, plain_number(x));
}

// Items of the block form, broken into lines of at most 80 characters.
class BlockWriter {
 public:
  BlockWriter(std::FILE* out, int precision, int width) : out_(out), precision_(precision), width_(width) {}

  PrnWrite write(const aMatrix* root) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "// %m/%d/%y %H:%M:%S\n", &local);
    if (!put(out_, "// Datafile written by Tessary\n") || !put(out_, stamp)) return PrnWrite::write_error;
    queue_.push_back(root);
    for (size_t next = 0; next < queue_.size(); ++next) {
      const PrnWrite r = block(queue_[next], static_cast<int>(next));
      if (r != PrnWrite::ok) return r;
    }
    return PrnWrite::ok;
  }

 private:
  static int complex_flag(const aMatrix* m) { return m->data.ivp ? 1 : 0; }

  PrnWrite block(const aMatrix* m, int id) {
    const int rows = m->rows(), cols = m->cols();
    if (!put(out_, ts::crt_format("\n.MATRIX %d %d %d %d\n", id, complex_flag(m), rows, cols)))
      return PrnWrite::write_error;
    line_ = 0;
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < cols; ++j) {
        std::string item;
        const double x = at(m->data.rvp, m, i, j);
        if (const sAnyval* v = embedded_value(x)) {
          if (v->type == Str) {
            const char* text = as<sString>(v)->data.val;
            if (std::strchr(text, '"')) return PrnWrite::unwritable_string;
            item = std::string(" \"") + text + "\"";
          } else if (v->type == Mat) {
            const auto* nested = reinterpret_cast<const aMatrix*>(v);
            const int nested_id = static_cast<int>(queue_.size());
            queue_.push_back(nested);
            item = ts::crt_format(" {%d,%d,%d,%d}", nested_id, complex_flag(nested), nested->rows(),
                                  nested->cols());
          } else {
            return PrnWrite::unwritable_string;
          }
        } else if (m->data.ivp) {
          item = number(x, precision_, width_) + ", " + number(at(m->data.ivp, m, i, j), precision_, width_);
        } else {
          item = number(x, precision_, width_);
        }
        if (line_ > 0 && line_ + item.size() > 80) {
          if (!put(out_, "\n")) return PrnWrite::write_error;
          line_ = 0;
        }
        if (!put(out_, item)) return PrnWrite::write_error;
        line_ += item.size();
      }
    }
    return PrnWrite::ok;
  }

  std::FILE* out_;
  int precision_, width_;
  size_t line_ = 0;
  ts::gc_vector<const aMatrix*> queue_;
};

}  // namespace

bool needs_block_form(const aMatrix* m) {
  return m->data.ivp != nullptr || (m->_flags & MATRIX_HAS_EMBEDDED) != 0;
}

PrnWrite write_prn_matrix(std::FILE* out, const aMatrix* m, int precision, int width) {
  if (needs_block_form(m)) {
    BlockWriter writer(out, precision, width);
    const PrnWrite r = writer.write(m);
    if (r != PrnWrite::ok) return r;
    return std::ferror(out) ? PrnWrite::write_error : PrnWrite::ok;
  }
  std::string line;
  for (int i = 0; i < m->rows(); ++i) {
    line.clear();
    for (int j = 0; j < m->cols(); ++j) line += number(at(m->data.rvp, m, i, j), precision, width);
    line += '\n';
    if (!put(out, line)) return PrnWrite::write_error;
  }
  return std::ferror(out) ? PrnWrite::write_error : PrnWrite::ok;
}

PrnWrite write_prn_scalar(std::FILE* out, const scalar_val& z, int precision, int width) {
  std::string line = number(z.rp, precision, width);
  if (z.ip != 0) line += number(z.ip, precision, width);
  line += '\n';
  return put(out, line) && !std::ferror(out) ? PrnWrite::ok : PrnWrite::write_error;
}

}  // namespace fileexchange
