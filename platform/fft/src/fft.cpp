#include "platform/fft.h"

#include <fftw3.h>

#include <cstdint>
#include <memory>
#include <new>
#include <mutex>
#include <utility>
#include <vector>

namespace ts::fft {
namespace {

constexpr size_t kMaxPlans = 32;

// What a plan was made for: FFTW may use a plan again on other arrays of the same shape and
// alignment, transformed in place as at planning.
struct Key {
  int kind = 0;
  Lines lines;
  int align_a = 0, align_b = 0;
  bool operator==(const Key& o) const {
    return kind == o.kind && lines.n == o.lines.n && lines.stride == o.lines.stride &&
           lines.count == o.lines.count && lines.dist == o.lines.dist && align_a == o.align_a &&
           align_b == o.align_b;
  }
};
enum : int { INTERLEAVED_FORWARD, INTERLEAVED_BACKWARD, R2R_DCT2, R2R_DCT3, R2R_HARTLEY, REAL_TO_HALF, HALF_TO_REAL };

// FFTW's planner and plan destruction are not thread-safe: both run under this lock.
std::mutex& planner_lock() {
  static std::mutex m;
  return m;
}

class Plan {
 public:
  explicit Plan(fftw_plan p) : p_(p) {}
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;
  ~Plan() {
    const std::lock_guard<std::mutex> hold(planner_lock());
    fftw_destroy_plan(p_);
  }
  fftw_plan get() const { return p_; }

 private:
  fftw_plan p_;
};

struct Entry {
  Key key;
  std::shared_ptr<Plan> plan;
  uint64_t used = 0;
};

struct Cache {
  std::mutex lock;
  std::vector<Entry> entries;
  uint64_t clock = 0;
};
Cache& cache() {
  static Cache c;
  return c;
}

fftw_iodim64 dim(const Lines& l) { return {l.n, l.stride, l.stride}; }
fftw_iodim64 many(const Lines& l) { return {l.count, l.dist, l.dist}; }

// The cached plan for key, or one made by make (under the planner lock); null when FFTW
// cannot plan it.
template <class Make>
std::shared_ptr<Plan> plan_for(const Key& key, Make&& make) {
  Cache& c = cache();
  std::vector<Entry> evicted;  // destroyed after the cache lock is let go
  std::shared_ptr<Plan> plan;
  {
    const std::lock_guard<std::mutex> hold(c.lock);
    for (Entry& e : c.entries)
      if (e.key == key) {
        e.used = ++c.clock;
        return e.plan;
      }
    fftw_plan p;
    {
      const std::lock_guard<std::mutex> planning(planner_lock());
      p = make();
    }
    if (p == nullptr) return nullptr;
    plan = std::make_shared<Plan>(p);
    if (c.entries.size() >= kMaxPlans) {
      size_t oldest = 0;
      for (size_t i = 1; i < c.entries.size(); ++i)
        if (c.entries[i].used < c.entries[oldest].used) oldest = i;
      evicted.push_back(std::move(c.entries[oldest]));
      c.entries.erase(c.entries.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    c.entries.push_back({key, plan, ++c.clock});
  }
  return plan;
}

bool usable(const Lines& l) { return l.n >= 1 && l.count >= 1 && l.stride >= 1 && l.dist >= 0; }

}  // namespace

bool complex_split(double* re, double* im, const Lines& lines, int sign) {
  if (!usable(lines)) return lines.n == 0 || lines.count == 0;
  // FFTW uses a split plan again only for planes as far apart as at planning: the lines go
  // through an interleaved work area instead, so that every call of a shape shares one plan.
  const int64_t n = lines.n, count = lines.count;
  if (n > INT64_MAX / 2 / count) return false;
  double* work = work_area(static_cast<size_t>(2 * n * count));
  if (!work) return false;
  for (int64_t l = 0; l < count; ++l)
    for (int64_t k = 0; k < n; ++k) {
      const int64_t from = l * lines.dist + k * lines.stride, to = 2 * (l * n + k);
      work[static_cast<size_t>(to)] = re[from];
      work[static_cast<size_t>(to + 1)] = im[from];
    }
  if (!complex_interleaved(work, blocks(n, count), sign)) return false;
  for (int64_t l = 0; l < count; ++l)
    for (int64_t k = 0; k < n; ++k) {
      const int64_t to = l * lines.dist + k * lines.stride, from = 2 * (l * n + k);
      re[to] = work[static_cast<size_t>(from)];
      im[to] = work[static_cast<size_t>(from + 1)];
    }
  return true;
}

bool complex_interleaved(double* pairs, const Lines& lines, int sign) {
  if (!usable(lines)) return lines.n == 0 || lines.count == 0;
  auto* data = reinterpret_cast<fftw_complex*>(pairs);
  const int align = fftw_alignment_of(pairs);
  const Key key{sign < 0 ? INTERLEAVED_FORWARD : INTERLEAVED_BACKWARD, lines, align, align};
  const auto plan = plan_for(key, [&] {
    const fftw_iodim64 d = dim(lines), h = many(lines);
    return fftw_plan_guru64_dft(1, &d, 1, &h, data, data, sign < 0 ? FFTW_FORWARD : FFTW_BACKWARD,
                                FFTW_ESTIMATE);
  });
  if (!plan) return false;
  fftw_execute_dft(plan->get(), data, data);
  return true;
}

bool real(double* data, const Lines& lines, RealKind kind) {
  if (!usable(lines)) return lines.n == 0 || lines.count == 0;
  const fftw_r2r_kind r2r = kind == RealKind::Dct2 ? FFTW_REDFT10
                            : kind == RealKind::Dct3 ? FFTW_REDFT01
                                                     : FFTW_DHT;
  const int code = kind == RealKind::Dct2 ? R2R_DCT2 : kind == RealKind::Dct3 ? R2R_DCT3 : R2R_HARTLEY;
  const int align = fftw_alignment_of(data);
  const Key key{code, lines, align, align};
  const auto plan = plan_for(key, [&] {
    const fftw_iodim64 d = dim(lines), h = many(lines);
    return fftw_plan_guru64_r2r(1, &d, 1, &h, data, data, &r2r, FFTW_ESTIMATE);
  });
  if (!plan) return false;
  fftw_execute_r2r(plan->get(), data, data);
  return true;
}

bool real_to_half(double* x, double* pairs, int64_t n) {
  if (n < 1 || n > INT32_MAX) return n == 0;
  auto* out = reinterpret_cast<fftw_complex*>(pairs);
  const Key key{REAL_TO_HALF, line(n), fftw_alignment_of(x), fftw_alignment_of(pairs)};
  const auto plan = plan_for(key, [&] { return fftw_plan_dft_r2c_1d(static_cast<int>(n), x, out, FFTW_ESTIMATE); });
  if (!plan) return false;
  fftw_execute_dft_r2c(plan->get(), x, out);
  return true;
}

bool half_to_real(double* pairs, double* x, int64_t n) {
  if (n < 1 || n > INT32_MAX) return n == 0;
  auto* in = reinterpret_cast<fftw_complex*>(pairs);
  const Key key{HALF_TO_REAL, line(n), fftw_alignment_of(pairs), fftw_alignment_of(x)};
  const auto plan = plan_for(key, [&] { return fftw_plan_dft_c2r_1d(static_cast<int>(n), in, x, FFTW_ESTIMATE); });
  if (!plan) return false;
  fftw_execute_dft_c2r(plan->get(), in, x);
  return true;
}

double* work_area(size_t doubles) {
  constexpr size_t kKept = size_t{1} << 22;  // 32 MB: the transforms of 2^20 values
  thread_local std::unique_ptr<double[]> area;
  thread_local size_t size = 0;
  if (doubles > size || (size > kKept && doubles <= kKept)) {
    area.reset();
    size = 0;
    area.reset(new (std::nothrow) double[doubles]);
    if (!area) return nullptr;
    size = doubles;
  }
  return area.get();
}

size_t cached_plans() {
  Cache& c = cache();
  const std::lock_guard<std::mutex> hold(c.lock);
  return c.entries.size();
}

size_t max_cached_plans() { return kMaxPlans; }

void clear_plans() {
  Cache& c = cache();
  std::vector<Entry> gone;
  {
    const std::lock_guard<std::mutex> hold(c.lock);
    gone.swap(c.entries);
  }
}

}  // namespace ts::fft
