#include "imageview_engine.h"

#include <algorithm>
#include <exception>

#include "imageview_control.h"
#include "imageviewer/view_outputs.h"
#include "valuehelpers/engine_compile.h"
#include "valueops/parse_anyval.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "values/views.h"

using imageviewer::ViewError;

namespace {

// The value as a matrix of the viewer, or null when it is no matrix.
const sMatrix* as_matrix(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v) || v->type != Mat) return nullptr;
  return reinterpret_cast<const sMatrix*>(v);
}

bool has_imaginary(const sMatrix* m) {
  if (m->data.ivp == nullptr) return false;
  for (int j = 0; j < m->data.dims[1]; ++j)
    for (int i = 0; i < m->data.dims[0]; ++i)
      if (m->data.ivp[i + static_cast<int64_t>(j) * m->_anr] != 0) return true;
  return false;
}

imageviewer::MatrixRef matrix_ref(const sMatrix* m) {
  return {m->data.dims[0], m->data.dims[1], m->data.rvp, m->data.ivp, (m->_flags & MATRIX_HAS_EMBEDDED) != 0, m->_anr};
}

void validate_planes(const sAnyval* const planes[3]) {
  for (int k = 0; k < 3; ++k) {
    const sMatrix* m = as_matrix(planes[k]);
    if (m == nullptr) throw ViewError("must be matrix", k + 1);
    if (has_imaginary(m)) throw ViewError("must be real", k + 1);
    if (m->_flags & MATRIX_HAS_EMBEDDED) throw ViewError("may not be nested", k + 1);
  }
}

sAnyval* engine_error(ItsAllocator* gc, const char* key, int location, int param, Anyval* next, const char* info) {
  return reinterpret_cast<sAnyval*>(aError::mk(gc, key, location, param, next, info));
}

sAnyval* engine_number(ItsAllocator* gc, double v) {
  sComplex* z = nullptr;
  gc->mkComplex(&z);
  z->type = Num;
  z->data.rp = v;
  z->data.ip = 0;
  return reinterpret_cast<sAnyval*>(z);
}

sAnyval* engine_value(ItsAllocator* gc, const imageviewer::OutValue& v) {
  if (v.scalar) return engine_number(gc, v.data.front());
  aMatrix* m = aMatrix::mk(gc, v.rows, v.cols, nullptr, nullptr, 0);
  if (v.parts.empty()) {
    std::copy(v.data.begin(), v.data.end(), m->data.rvp);
    return reinterpret_cast<sAnyval*>(m);
  }
  for (size_t k = 0; k < v.parts.size(); ++k) {
    sAnyval* part = engine_value(gc, v.parts[k]);
    if (part->type == Num) {
      m->data.rvp[k] = reinterpret_cast<sComplex*>(part)->data.rp;
      continue;
    }
    m->data.rvp[k] = make_embedded(part);
    m->_flags |= MATRIX_HAS_EMBEDDED;
    auto* nested = reinterpret_cast<sMatrix*>(part);
    ++nested->_copy_on_write_info;
    nested->_flags |= MATRIX_SHARED;
  }
  return reinterpret_cast<sAnyval*>(m);
}

// The picture file a string names, read by the worksheet's READRGB (so a relative name is taken
// from the worksheet's folder): its packed colour matrix; null when the engine gives no matrix.
// An error value of the reader is raised as its message.
const sMatrix* read_named_picture(XfnCallContext* ctx, sAnyval* name) {
  if (ctx->callback == nullptr) return nullptr;
  Anyval* source = parseAnyval(ctx->gc, "(-lambda (x ) (READRGB x))");
  if (source == nullptr) return nullptr;
  sAnyval* compiled = reinterpret_cast<sAnyval*>(Compile(ctx, nullptr, source));
  if (compiled == nullptr || is_pseudo_pointer(compiled) || compiled->type != Lam) return nullptr;
  sCons* args = Cons::mk(ctx->gc, reinterpret_cast<Anyval*>(name), nullptr);
  sAnyval* out = nullptr;
  if (FAILED(ctx->callback->EvalLambda(reinterpret_cast<sLambda*>(compiled), args, &out)) || out == nullptr ||
      is_pseudo_pointer(out))
    return nullptr;
  if (out->type == Err) {
    const sString* text = reinterpret_cast<const sError*>(out)->description;
    throw ViewError(text != nullptr && text->data.val != nullptr ? text->data.val : "unknown error", 0);
  }
  return as_matrix(out);
}

}  // namespace

int imageview_error_location(int n, int k) {
  if (k == 0) return 0;
  int code = 10, shift = 4;
  if (n == 1) return code;
  for (int i = 0; i < n - k; ++i, shift += 2) code |= 1 << shift;
  if (k > 1) code |= 2 << shift;
  return code;
}

HRESULT ImageviewEvaluator::QueryInterface(REFIID riid, void** object) { return control_.QueryInterface(riid, object); }
uint32_t ImageviewEvaluator::AddRef() { return control_.AddRef(); }
uint32_t ImageviewEvaluator::Release() { return control_.Release(); }
HRESULT ImageviewEvaluator::Initialize(IUnknown*) { return S_OK; }

HRESULT ImageviewEvaluator::Activate(int32_t) {
  if (control_.input_port_count() > 0) {
    control_.view().release_picture();
    control_.SetModifiedFlag();
  }
  return S_OK;
}

HRESULT ImageviewEvaluator::Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  if (ctx == nullptr || ctx->gc == nullptr || n < 0 || (n > 0 && inputs == nullptr)) return E_INVALIDARG;
  ItsAllocator* gc = ctx->gc;
  context_ = ctx;
  imageviewer::ImageView& view = control_.view();
  imageviewer::ViewState& st = view.state();
  int list_length = 1;
  auto colour_input = [&] {
    if (!st.user_set_color) st.color_data_type = imageviewer::kModelRGB;
  };
  auto count_failure = [&]() -> ViewError {
    if (!st.user_set_color) return ViewError("Wrong number of Arguments", 0);
    return ViewError(st.color_data_type == imageviewer::kModelGrey ? "too many arguments" : "too few arguments", 0);
  };
  try {
    if (n >= 1) view.release_picture();
    if (n == 1 && inputs[0] != nullptr) {
      const sAnyval* in = inputs[0];
      if (const sMatrix* m = as_matrix(in)) {
        if ((m->_flags & MATRIX_HAS_EMBEDDED) && m->data.dims[0] == 3 && m->data.dims[1] == 1) {
          const sAnyval* planes[3];
          for (int k = 0; k < 3; ++k) planes[k] = embedded_value(m->data.rvp[k]);
          validate_planes(planes);
          colour_input();
          view.convert_three(matrix_ref(as_matrix(planes[0])), matrix_ref(as_matrix(planes[1])),
                             matrix_ref(as_matrix(planes[2])));
        } else {
          if (!st.user_set_color) st.color_data_type = imageviewer::kModelGrey;
          view.convert_one(matrix_ref(m));
        }
      } else if (!is_pseudo_pointer(in) && in->type == List) {
        const sAnyval* planes[3] = {nullptr, nullptr, nullptr};
        int count = 0;
        for (const sCons* c = reinterpret_cast<const sList*>(in)->_list; c != nullptr; c = c->_tl, ++count)
          if (count < 3) planes[count] = c->_hd;
        list_length = count;
        if (count == 1 || count == 2) throw count_failure();
        if (count != 3) throw ViewError("too many arguments", 0);
        validate_planes(planes);
        colour_input();
        view.convert_three(matrix_ref(as_matrix(planes[0])), matrix_ref(as_matrix(planes[1])),
                           matrix_ref(as_matrix(planes[2])));
      } else if (!is_pseudo_pointer(in) && in->type == Str) {
        if (const sMatrix* m = read_named_picture(ctx, inputs[0])) {
          colour_input();
          view.convert_one(matrix_ref(m));
        }
      } else {
        throw ViewError("must be matrix", 0);
      }
    } else if (n == 3) {
      const sAnyval* planes[3] = {inputs[0], inputs[1], inputs[2]};
      validate_planes(planes);
      colour_input();
      view.convert_three(matrix_ref(as_matrix(planes[0])), matrix_ref(as_matrix(planes[1])),
                         matrix_ref(as_matrix(planes[2])));
    } else if (n == 2) {
      throw count_failure();
    } else if (n >= 4) {
      throw ViewError("too many arguments", 0);
    }
    view.clamp_selection();
    if (auto value = imageviewer::result_value(view)) *result = engine_value(gc, *value);
  } catch (const ViewError& e) {
    *result = engine_error(gc, e.what(), 0, imageview_error_location(list_length, e.argument()), nullptr, nullptr);
  } catch (const std::exception& e) {
    view.main().release();
    *result = engine_error(gc, e.what(), 0, 0, nullptr, nullptr);
  } catch (...) {
    view.main().release();
    *result = engine_error(gc, "unknown error", 0, 0, nullptr, nullptr);
  }
  context_ = nullptr;
  control_.NotifyChanged(LWCHANGE_REDRAW);
  return S_OK;
}

HRESULT ImageviewEvaluator::EvalUnwrapped(XfnCallContext* ctx, int32_t n, sAnyval** pairs, sAnyval** result) {
  if (result == nullptr) return E_POINTER;
  if (ctx == nullptr || ctx->gc == nullptr || n < 0 || n > 16 || (n > 0 && pairs == nullptr)) return E_INVALIDARG;
  sAnyval* inputs[16] = {};
  for (int32_t k = 0; k < n; ++k) {
    sAnyval* v = pairs[k];
    if (v != nullptr && !is_pseudo_pointer(v) && v->type == APair) {
      const auto* pair = reinterpret_cast<const sPair*>(v);
      const sAnyval* unit = pair->_second;
      if (unit != nullptr && !is_pseudo_pointer(unit) && unit->type == Unit) {
        const auto* u = reinterpret_cast<const sUnit*>(unit);
        for (double d : u->_powers.dims)
          if (d != 0) {
            *result = engine_error(ctx->gc, "must be dimensionless", 0, imageview_error_location(n, k + 1), nullptr, nullptr);
            return S_OK;
          }
      }
      v = pair->_first;
    }
    inputs[k] = v;
  }
  return Eval(ctx, n, inputs, result);
}
