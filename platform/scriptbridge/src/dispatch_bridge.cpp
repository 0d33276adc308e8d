#include "scriptbridge/dispatch_bridge.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/bstr.h"
#include "platform/safearray.h"

namespace tsbridge {

namespace {

// The exception information of one call, its texts freed when it goes.
struct CallException : EXCEPINFO {
  CallException() : EXCEPINFO{} {}
  CallException(const CallException&) = delete;
  CallException& operator=(const CallException&) = delete;
  ~CallException() {
    SysFreeString(bstrDescription);
    SysFreeString(bstrSource);
    SysFreeString(bstrHelpFile);
  }
};

// Arrays inside arrays deeper than this are refused (a value that holds itself would not end).
constexpr int kDeepestBridgeValue = 32;
// The most elements a script array may pass.
constexpr uint32_t kLargestBridgeArray = 1u << 24;

// The script side: proxies over object ids, and the conversions of values that hold objects.
const char* const kBridgeGlue = R"JS(
(function (bridge) {
  var proxies = {};
  function lower(v) {
    if (v !== null && (typeof v === 'object' || typeof v === 'function')) {
      var id = v.__tsDispatchId;
      if (typeof id === 'number') return {__tsDispatch: id};
      if (Array.isArray(v)) return v.map(lower);
    }
    return v;
  }
  function raise(v) {
    if (v !== null && typeof v === 'object') {
      if (typeof v.__tsDispatch === 'number') return wrap(v.__tsDispatch);
      if (Array.isArray(v)) return v.map(raise);
    }
    return v;
  }
  function wrap(id) {
    if (proxies[id]) return proxies[id];
    var p = new Proxy({}, {
      has: function (t, name) { return typeof name === 'string' && bridge.has(id, name); },
      get: function (t, name) {
        if (name === '__tsDispatchId') return id;
        if (typeof name !== 'string') return undefined;
        var r = bridge.get(id, name);
        if (r === undefined || r === null) {
          if (name === 'toString' || name === 'valueOf') return function () { return '[object]'; };
          return undefined;
        }
        if (r.method) return function () { return raise(bridge.call(id, name, lower(Array.prototype.slice.call(arguments)))); };
        return raise(r.value);
      },
      set: function (t, name, value) {
        if (typeof name !== 'string') return false;
        bridge.put(id, name, lower(value));
        return true;
      }
    });
    proxies[id] = p;
    return p;
  }
  return {wrap: wrap, raise: raise};
})
)JS";

bool is_failure_hr(HRESULT hr) { return FAILED(hr); }

}  // namespace

DispatchBridge::DispatchBridge(QJSEngine& engine) : engine_(engine) {
  QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
  const QJSValue make = engine_.evaluate(QString::fromUtf8(kBridgeGlue), QStringLiteral("automation-bridge"));
  wrapper_ = make.call({engine_.newQObject(this)});
}

DispatchBridge::~DispatchBridge() = default;

QJSValue DispatchBridge::wrap(IDispatch* object) {
  if (object == nullptr) return QJSValue(QJSValue::NullValue);
  return wrapper_.property(QStringLiteral("raise")).call({object_marker(object)});
}

QJSValue DispatchBridge::object_marker(IDispatch* object) {
  int id = -1;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].Get() == object) id = static_cast<int>(i);
  if (id < 0) {
    objects_.emplace_back(object);
    id = static_cast<int>(objects_.size() - 1);
  }
  QJSValue marker = engine_.newObject();
  marker.setProperty(QStringLiteral("__tsDispatch"), id);
  return marker;
}

IDispatch* DispatchBridge::object(int id) const {
  return id >= 0 && static_cast<size_t>(id) < objects_.size() ? objects_[static_cast<size_t>(id)].Get() : nullptr;
}

void DispatchBridge::raise(const QString& text) { engine_.throwError(QJSValue::GenericError, text); }

QString DispatchBridge::failure_text(HRESULT hr, const EXCEPINFO& info) {
  if (info.bstrDescription != nullptr && SysStringLen(info.bstrDescription) > 0)
    return QString::fromStdU16String(std::u16string(ts::bstr_view(info.bstrDescription)));
  const char* what = hr == DISP_E_MEMBERNOTFOUND ? "no such member"
                     : hr == DISP_E_BADPARAMCOUNT ? "wrong number of arguments"
                     : hr == DISP_E_TYPEMISMATCH  ? "an argument of the wrong kind"
                     : hr == DISP_E_OVERFLOW      ? "an argument out of range"
                     : hr == DISP_E_PARAMNOTOPTIONAL ? "an argument is missing"
                                                     : "the call failed";
  char code[32];
  std::snprintf(code, sizeof code, " (0x%08x)", static_cast<unsigned>(hr));
  return QString::fromUtf8(what) + QString::fromUtf8(code);
}

bool DispatchBridge::member_id(int id, const QString& name, DISPID& member) const {
  IDispatch* o = object(id);
  if (o == nullptr) return false;
  std::u16string text = name.toStdU16String();
  OLECHAR* names[] = {text.data()};
  return SUCCEEDED(o->GetIDsOfNames(IID_NULL, names, 1, 0, &member));
}

bool DispatchBridge::has(int id, const QString& name) {
  DISPID member = 0;
  return member_id(id, name, member);
}

QJSValue DispatchBridge::get(int id, const QString& name) {
  DISPID member = 0;
  if (!member_id(id, name, member)) return QJSValue(QJSValue::UndefinedValue);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ts::Variant result;
  CallException info;
  uint32_t bad_arg = 0;
  const HRESULT hr = object(id)->Invoke(member, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.out(), &info, &bad_arg);
  QJSValue answer = engine_.newObject();
  if (hr == DISP_E_MEMBERNOTFOUND || hr == DISP_E_BADPARAMCOUNT || hr == DISP_E_PARAMNOTOPTIONAL) {
    answer.setProperty(QStringLiteral("method"), true);
  } else if (is_failure_hr(hr)) {
    raise(failure_text(hr, info));
    answer = QJSValue(QJSValue::UndefinedValue);
  } else {
    answer.setProperty(QStringLiteral("value"), raw_value(result, 0));
  }
  return answer;
}

QJSValue DispatchBridge::call(int id, const QString& name, const QJSValue& arguments) {
  DISPID member = 0;
  if (!member_id(id, name, member)) {
    raise(QStringLiteral("no member ") + name);
    return {};
  }
  const uint32_t count = arguments.isArray() ? arguments.property(QStringLiteral("length")).toUInt() : 0;
  std::vector<ts::Variant> args(count);
  for (uint32_t i = 0; i < count; ++i) {
    QString problem;
    // Arguments go last first.
    if (!from_script(arguments.property(i), args[count - 1 - i], problem)) {
      raise(name + QStringLiteral(": argument ") + QString::number(i + 1) + QStringLiteral(": ") + problem);
      return {};
    }
  }
  DISPPARAMS params{count > 0 ? args.data() : nullptr, nullptr, count, 0};
  ts::Variant result;
  CallException info;
  uint32_t bad_arg = 0;
  const HRESULT hr = object(id)->Invoke(member, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params,
                                        result.out(), &info, &bad_arg);
  QJSValue answer;
  if (is_failure_hr(hr))
    raise(name + QStringLiteral(": ") + failure_text(hr, info));
  else
    answer = raw_value(result, 0);
  return answer;
}

void DispatchBridge::put(int id, const QString& name, const QJSValue& value) {
  DISPID member = 0;
  if (!member_id(id, name, member)) {
    raise(QStringLiteral("no member ") + name);
    return;
  }
  ts::Variant arg;
  QString problem;
  if (!from_script(value, arg, problem)) {
    raise(name + QStringLiteral(": ") + problem);
    return;
  }
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&arg, &named, 1, 1};
  CallException info;
  uint32_t bad_arg = 0;
  const HRESULT hr = object(id)->Invoke(member, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, &info, &bad_arg);
  if (is_failure_hr(hr)) raise(name + QStringLiteral(": ") + failure_text(hr, info));
}

QJSValue DispatchBridge::to_script(const VARIANT& value) {
  return wrapper_.property(QStringLiteral("raise")).call({raw_value(value, 0)});
}

QJSValue DispatchBridge::raw_value(const VARIANT& in, int depth) {
  ts::Variant v;
  if (FAILED(VariantCopyInd(&v, &in))) return QJSValue(QJSValue::UndefinedValue);
  if ((v.vt & VT_ARRAY) != 0)
    return depth < kDeepestBridgeValue ? array_to_script(v.parray, static_cast<VARTYPE>(v.vt & ~VT_ARRAY), depth)
                                       : QJSValue(QJSValue::UndefinedValue);
  switch (v.vt) {
    case VT_EMPTY: return QJSValue(QJSValue::UndefinedValue);
    case VT_NULL: return QJSValue(QJSValue::NullValue);
    case VT_BOOL: return QJSValue(v.boolVal != VARIANT_FALSE);
    case VT_BSTR: return QJSValue(QString::fromStdU16String(std::u16string(ts::bstr_view(v.bstrVal))));
    case VT_DISPATCH: return v.pdispVal != nullptr ? object_marker(v.pdispVal) : QJSValue(QJSValue::NullValue);
    case VT_UNKNOWN: {
      ts::ComPtr<IDispatch> d;
      if (v.punkVal != nullptr && SUCCEEDED(v.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d))))
        return object_marker(d.Get());
      return QJSValue(QJSValue::NullValue);
    }
    default: break;
  }
  ts::Variant number;
  if (SUCCEEDED(VariantChangeType(&number, &v, 0, VT_R8))) return QJSValue(number.dblVal);
  return QJSValue(QJSValue::UndefinedValue);
}

QJSValue DispatchBridge::array_to_script(SAFEARRAY* array, VARTYPE element_type, int depth) {
  if (array == nullptr) return QJSValue(QJSValue::NullValue);
  const uint32_t dims = SafeArrayGetDim(array);
  if (dims < 1 || dims > 2) return QJSValue(QJSValue::UndefinedValue);
  int32_t low[2] = {0, 0}, high[2] = {-1, 0};
  for (uint32_t d = 0; d < dims; ++d) {
    SafeArrayGetLBound(array, d + 1, &low[d]);
    SafeArrayGetUBound(array, d + 1, &high[d]);
  }
  const auto element = [&](int32_t r, int32_t c) {
    const int32_t indices[2] = {r, c};
    VARIANT e;
    VariantInit(&e);
    if (element_type == VT_VARIANT) {
      if (FAILED(SafeArrayGetElement(array, indices, &e))) return QJSValue(QJSValue::UndefinedValue);
    } else {
      e.vt = element_type;
      if (FAILED(SafeArrayGetElement(array, indices, &e.llVal))) {
        e.vt = VT_EMPTY;
        return QJSValue(QJSValue::UndefinedValue);
      }
    }
    QJSValue out = raw_value(e, depth + 1);
    VariantClear(&e);
    return out;
  };
  const int32_t rows = high[0] - low[0] + 1;
  QJSValue out = engine_.newArray(static_cast<uint32_t>(rows > 0 ? rows : 0));
  for (int32_t r = 0; r < rows; ++r) {
    if (dims == 1) {
      out.setProperty(static_cast<uint32_t>(r), element(low[0] + r, 0));
      continue;
    }
    const int32_t cols = high[1] - low[1] + 1;
    QJSValue row = engine_.newArray(static_cast<uint32_t>(cols > 0 ? cols : 0));
    for (int32_t c = 0; c < cols; ++c) row.setProperty(static_cast<uint32_t>(c), element(low[0] + r, low[1] + c));
    out.setProperty(static_cast<uint32_t>(r), row);
  }
  return out;
}

bool DispatchBridge::from_script(const QJSValue& value, ts::Variant& out, QString& problem) {
  const QJSValue lowered = value.isObject() && !value.isArray() && value.property(QStringLiteral("__tsDispatchId")).isNumber()
                               ? [&] {
                                   QJSValue m = engine_.newObject();
                                   m.setProperty(QStringLiteral("__tsDispatch"),
                                                 value.property(QStringLiteral("__tsDispatchId")));
                                   return m;
                                 }()
                               : value;
  return raw_variant(lowered, out, problem, 0);
}

bool DispatchBridge::raw_variant(const QJSValue& value, ts::Variant& out, QString& problem, int depth) {
  out.clear();
  if (value.isUndefined()) return true;
  if (value.isNull()) {
    out.vt = VT_NULL;
    return true;
  }
  if (value.isBool()) {
    out = ts::Variant(value.toBool());
    return true;
  }
  if (value.isNumber()) {
    const double d = value.toNumber();
    if (std::isfinite(d) && d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0)
      out = ts::Variant(static_cast<int32_t>(d));
    else
      out = ts::Variant(d);
    return true;
  }
  if (value.isString()) {
    out = ts::Variant(std::string_view(value.toString().toStdString()));
    return true;
  }
  if (value.isArray()) {
    if (depth >= kDeepestBridgeValue) {
      problem = QStringLiteral("arrays nested too deeply");
      return false;
    }
    const uint32_t rows = value.property(QStringLiteral("length")).toUInt();
    uint32_t cols = 0;
    bool matrix = rows > 0;
    for (uint32_t r = 0; r < rows && matrix; ++r) {
      const QJSValue row = value.property(r);
      const uint32_t n = row.isArray() ? row.property(QStringLiteral("length")).toUInt() : 0;
      if (n == 0 || (r > 0 && n != cols)) matrix = false;
      cols = n;
    }
    const uint64_t total = matrix ? uint64_t{rows} * cols : rows;
    if (total > kLargestBridgeArray) {
      problem = QStringLiteral("the array is too large");
      return false;
    }
    SAFEARRAYBOUND bounds[2] = {{rows, 0}, {matrix ? cols : 0, 0}};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, matrix ? 2 : 1, bounds);
    if (array == nullptr) {
      problem = QStringLiteral("out of memory");
      return false;
    }
    for (uint32_t r = 0; r < rows; ++r) {
      for (uint32_t c = 0; c < (matrix ? cols : 1); ++c) {
        ts::Variant element;
        const QJSValue source = matrix ? value.property(r).property(c) : value.property(r);
        if (!raw_variant(source, element, problem, depth + 1)) {
          SafeArrayDestroy(array);
          return false;
        }
        const int32_t indices[2] = {static_cast<int32_t>(r), static_cast<int32_t>(c)};
        SafeArrayPutElement(array, indices, &element);
      }
    }
    out.vt = VT_ARRAY | VT_VARIANT;
    out.parray = array;
    return true;
  }
  if (value.isObject() && value.property(QStringLiteral("__tsDispatch")).isNumber()) {
    IDispatch* o = object(value.property(QStringLiteral("__tsDispatch")).toInt());
    if (o == nullptr) {
      problem = QStringLiteral("an object that is gone");
      return false;
    }
    out = ts::Variant(o);
    return true;
  }
  problem = QStringLiteral("a script object or function cannot be passed");
  return false;
}

}  // namespace tsbridge
