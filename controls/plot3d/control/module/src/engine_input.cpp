#include "engine_input.h"

#include <memory>
#include <system_error>

#include "graphics/graphics.h"
#include "plot3d/model_properties.h"
#include "plot3d/primitive_list.h"
#include "plot_error_values.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/embedded.h"
#include "values/records.h"

namespace plot3d {
namespace {

constexpr const char* kTooManyArguments = "too many arguments";
constexpr const char* kNoSurfaceFromData = "Failed to create surface from data.";

const sMatrix* engine_matrix(const sAnyval* v) {
  return v != nullptr && v->type == Mat ? reinterpret_cast<const sMatrix*>(v) : nullptr;
}

bool is_function_value(const sAnyval* v) { return v != nullptr && (v->type == Lam || v->type == Fun); }

int matrix_rows(const sMatrix& m) { return m.data.dims[0]; }
int matrix_columns(const sMatrix& m) { return m.data.dims[1]; }
Plane real_plane(const sMatrix& m) { return {m.data.rvp, m._anr}; }
Plane imaginary_plane(const sMatrix& m) { return {m.data.ivp, m._anr}; }

// The nested value of element i of a one-column matrix; null for a number.
const sAnyval* nested_element(const sMatrix& m, int i) {
  return m.data.rvp != nullptr && i < matrix_rows(m) ? embedded_value(m.data.rvp[i]) : nullptr;
}

bool holds_nested(const sMatrix& m) {
  if (m.data.rvp == nullptr) return false;
  const Plane re = real_plane(m);
  for (int j = 0; j < matrix_columns(m); ++j)
    for (int i = 0; i < matrix_rows(m); ++i)
      if (is_embedded(re.at(i, j, matrix_rows(m)))) return true;
  return false;
}

// Every element a nested matrix or graphics list: a matrix of plots, one model each.
bool is_plot_matrix(const sMatrix& m) {
  if (m.data.rvp == nullptr) return false;
  const Plane re = real_plane(m);
  for (int j = 0; j < matrix_columns(m); ++j)
    for (int i = 0; i < matrix_rows(m); ++i) {
      const sAnyval* v = embedded_value(re.at(i, j, matrix_rows(m)));
      if (v == nullptr || (v->type != Mat && v->type != GraphicsList)) return false;
    }
  return true;
}

bool same_size(const sMatrix& a, const sMatrix& b) {
  return matrix_rows(a) == matrix_rows(b) && matrix_columns(a) == matrix_columns(b);
}

class EngineModelBuilder {
 public:
  // `list_length`: the number of values of the list the values come from, 0 for one value.
  EngineModelBuilder(ModelSet& models, const ModelSet::InterruptQuery& interrupted, FunctionSampler* sampler,
                     int list_length)
      : models_(models), interrupted_(interrupted), sampler_(sampler), list_length_(list_length) {}

  void value(const sAnyval* v, int argument) {
    argument_ = argument;
    location_ = input_error_location(list_length_, list_length_ == 0 ? 1 : argument);
    models_.clear_errors();
    const int first = result.models;
    try {
      any_value(v);
    } catch (const PlotInterrupted&) {
      keep_builder_errors();
      throw;
    } catch (...) {
      keep_builder_errors();
      // The failed value took its number.
      if (result.models == first) ++result.models;
      EngineInputError failure = current_failure(v);
      // The user stopped the graphics pack's sampling: the whole evaluation stops.
      if (failure.kind == EngineInputError::Kind::sampling && failure.message == kInterrupted) throw PlotInterrupted();
      result.errors.push_back(std::move(failure));
    }
    keep_builder_errors();
  }

  EngineBuild result;

 private:
  void keep_builder_errors() {
    for (const BuildError& e : models_.errors()) record(e.message);
    models_.clear_errors();
  }
  void record(std::string message) {
    EngineInputError e;
    e.argument = argument_;
    e.message = std::move(message);
    e.location = location_;
    result.errors.push_back(std::move(e));
  }
  void fail(const char* message) {
    record(message);
    ++result.models;
  }

  // The failure being handled, located at the value (a sampling failure at the function inside
  // it that failed).
  EngineInputError current_failure(const sAnyval* v) const {
    EngineInputError e;
    e.argument = argument_;
    e.location = location_;
    using Kind = EngineInputError::Kind;
    try {
      throw;
    } catch (const PropertyError& x) {
      e.message = x.what();
    } catch (const CreateMeshException& x) {
      e.kind = Kind::sampling;
      e.code = x.message;
      const sAnyval* carried = reinterpret_cast<const sAnyval*>(x.error);
      if (carried != nullptr && carried->type == Err) {
        const auto* error = reinterpret_cast<const sError*>(carried);
        if (error->description != nullptr && error->description->data.val != nullptr)
          e.message = error->description->data.val;
        const sMatrix* m = engine_matrix(v);
        e.location = element_error_location(list_length_, argument_, m != nullptr ? matrix_rows(*m) : 0,
                                            error->param_no);
      }
    } catch (const std::system_error& x) {
      e.kind = Kind::status;
      e.code = x.code().value();
    } catch (const std::bad_alloc&) {
      e.kind = Kind::exception;
      e.code = static_cast<int32_t>(E_OUTOFMEMORY);
    } catch (const std::exception&) {
      e.kind = Kind::exception;
      e.code = static_cast<int32_t>(E_UNEXPECTED);
    } catch (const SE_Exception& x) {
      e.kind = Kind::processor;
      e.code = static_cast<int32_t>(x.code());
    } catch (...) {
      e.kind = Kind::unknown;
    }
    return e;
  }

  void any_value(const sAnyval* v) {
    if (v != nullptr && v->type == GraphicsList) return graphics_list(v);
    if (is_function_value(v)) {
      if (sampler_ == nullptr) return fail(kMustBeArray);
      return quick_plot(&v, 1);
    }
    const sMatrix* m = engine_matrix(v);
    if (m == nullptr || m->data.rvp == nullptr) return fail(kMustBeArray);
    if (matrix_columns(*m) == 1) {
      const sAnyval* first = nested_element(*m, 0);
      const sMatrix* inner = engine_matrix(first);
      if (inner != nullptr && nested_element(*inner, 0) != nullptr && is_plot_matrix(*m)) return plot_matrix(*m);
      if (is_function_value(first) && sampler_ != nullptr) return function_column(*m);
    }
    matrix(*m);
  }

  // One model a nested plot, numbered in storage order.
  void plot_matrix(const sMatrix& m) {
    const Plane re = real_plane(m);
    for (int j = 0; j < matrix_columns(m); ++j)
      for (int i = 0; i < matrix_rows(m); ++i) {
        const sAnyval* v = embedded_value(re.at(i, j, matrix_rows(m)));
        if (v->type == GraphicsList) graphics_list(v);
        else matrix(*engine_matrix(v));
      }
  }

  void function_column(const sMatrix& m) {
    const sAnyval* f[3] = {nested_element(m, 0), nested_element(m, 1), nested_element(m, 2)};
    if (matrix_rows(m) != 3 || !is_function_value(f[0]) || !is_function_value(f[1]) || !is_function_value(f[2]))
      return fail(kThreeFunctions);
    quick_plot(f, 3);
  }

  // The functions sampled over the quick-plot ranges of model n, the samples' plots numbered
  // from n; when all were made, model n is marked a quick plot of the functions' variables.
  void quick_plot(const sAnyval* const* functions, int count) {
    const int n = result.models;
    const int variables = function_arity(functions[0]);
    if (variables > 2 || (count == 3 && variables < 1)) return fail(kOneOrTwoVariables);
    PlotModel& placeholder = models_.model(n);
    if (!placeholder.quickPlot) placeholder.quickPlot = std::make_unique<QuickPlotData>();
    std::string failure;
    const sAnyval* samples = sampler_->sample(functions, count, variables, *placeholder.quickPlot, failure);
    if (samples == nullptr) return fail(failure.empty() ? kFailedToCreateSurface : failure.c_str());
    const sMatrix* plots = engine_matrix(samples);
    if (plots == nullptr || !is_plot_matrix(*plots)) return fail(kFailedToCreateSurface);
    const size_t failures = result.errors.size() + models_.errors().size();
    plot_matrix(*plots);
    if (result.errors.size() + models_.errors().size() != failures) return;
    PlotModel& made = models_.model(n);
    made.IsQuickplot = 1;
    if (!made.quickPlot) made.quickPlot = std::make_unique<QuickPlotData>();
    made.quickPlot->variables = static_cast<uint8_t>(variables == 1 ? 1 : 2);
  }

  void graphics_list(const sAnyval* v) {
    std::string reason;
    run([&](int* n) {
      models_.build_other(n, std::make_unique<PrimitiveListModel>(), [&](PlotModel& m) -> const char* {
        if (m.view_as() != ViewAs::surface) return kMustViewAsSurface;
        if (!static_cast<PrimitiveListModel&>(m).record(v, &reason)) return reason.c_str();
        return nullptr;
      });
    });
  }

  void matrix(const sMatrix& m) {
    const int rows = matrix_rows(m), columns = matrix_columns(m);
    const bool vectors = models_.model(result.models).view_as() == ViewAs::vector_field;
    if (columns == 1 && rows == 3) {
      if (vectors) return fail(kTooManyArguments);
      if (nested_element(m, 0) && nested_element(m, 1) && nested_element(m, 2)) return mesh(m);
    } else if (columns == 1 && rows == 2 && vectors) {
      const sAnyval* a = nested_element(m, 0);
      const sAnyval* b = nested_element(m, 1);
      if (a == nullptr || b == nullptr) return fail(kNoSurfaceFromData);
      const sMatrix* x = engine_matrix(a);
      const sMatrix* y = engine_matrix(b);
      if (x == nullptr || y == nullptr || x->data.rvp == nullptr || y->data.rvp == nullptr) return fail(kMustBeArray);
      if (!same_size(*x, *y)) return fail(kArraySizeMismatch);
      return run([&](int* n) {
        models_.build_vector_field(real_plane(*x), real_plane(*y), matrix_rows(*x), matrix_columns(*x), n,
                                   interrupted_);
      });
    } else if (columns != 1 && vectors) {
      return run([&](int* n) {
        models_.build_vector_field(real_plane(m), imaginary_plane(m), rows, columns, n, interrupted_);
      });
    }
    // A nested element is no height.
    if (holds_nested(m)) return fail(kNonScalarValue);
    run([&](int* n) { models_.build_height_grid(real_plane(m), rows, columns, n, interrupted_); });
  }

  // x, y and z of a mesh, one nested matrix each; complex ones give the vertices' normals.
  void mesh(const sMatrix& m) {
    const sMatrix* parts[3] = {engine_matrix(nested_element(m, 0)), engine_matrix(nested_element(m, 1)),
                               engine_matrix(nested_element(m, 2))};
    XyzMatrices xyz;
    XyzMatrix* out[3] = {&xyz.x, &xyz.y, &xyz.z};
    for (int k = 0; k < 3; ++k) {
      const sMatrix* a = parts[k];
      if (a == nullptr || a->data.rvp == nullptr) continue;
      *out[k] = {true, matrix_rows(*a), matrix_columns(*a), real_plane(*a),
                 a->data.ivp != nullptr ? imaginary_plane(*a) : Plane{}};
    }
    // The builder reports the shape failures; a nested element is no coordinate.
    if (check_xyz_matrices(xyz, nullptr) == nullptr)
      for (const sMatrix* a : parts)
        if (holds_nested(*a)) return fail(kNonScalarValue);
    run([&](int* n) { models_.build_xyz_mesh(xyz, n, interrupted_); });
  }

  template <class Build>
  void run(Build&& build) {
    int n = result.models;
    try {
      build(&n);
    } catch (...) {
      result.models = n;
      throw;
    }
    result.models = n;
  }

  ModelSet& models_;
  const ModelSet::InterruptQuery& interrupted_;
  FunctionSampler* sampler_;
  int list_length_;
  int argument_ = 0;
  int location_ = 0;
};

}  // namespace

int function_arity(const sAnyval* v) {
  if (v == nullptr) return -1;
  if (v->type == Lam) return reinterpret_cast<const sLambda*>(v)->_arity;
  if (v->type == Fun) return reinterpret_cast<const sFunction*>(v)->_arity;
  return -1;
}

EngineBuild build_models_from_engine_value(ModelSet& models, const sAnyval* value,
                                           const ModelSet::InterruptQuery& interrupted, FunctionSampler* sampler) {
  if (value != nullptr && value->type == List) {
    int length = 0;
    for (const sCons* c = reinterpret_cast<const sList*>(value)->_list; c != nullptr; c = c->_tl) ++length;
    EngineModelBuilder builder(models, interrupted, sampler, length);
    int argument = 0;
    for (const sCons* c = reinterpret_cast<const sList*>(value)->_list; c != nullptr; c = c->_tl)
      builder.value(c->_hd, ++argument);
    return builder.result;
  }
  EngineModelBuilder builder(models, interrupted, sampler, 0);
  builder.value(value, 0);
  return builder.result;
}

}  // namespace plot3d
