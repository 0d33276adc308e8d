#include "desktop/automation_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "automation_errors.h"
#include "automation_members.h"
#include "bus_docs.h"
#include "bus_values.h"
#include "app/busy_section.h"
#include "desktop/application_object.h"
#include "desktop/automation_collections.h"
#include "desktop/automation_host.h"
#include "desktop/automation_support.h"
#include "desktop/developer_tools.h"
#include "desktop/ebook_batch_window.h"
#include "desktop/resource_center_frame.h"
#include "rescenter/browse_actions.h"
#include "sheetcore/worksheet_consent.h"
#include "desktop/automation_interfaces.h"
#include "desktop/region_object.h"
#include "desktop/value_object.h"
#include "desktop/window_object.h"
#include "desktop/worksheet_object.h"
#include "platform/bstr.h"
#include "platform/error_info.h"

namespace tsauto {

namespace {

// A failure answered as a bus error.
struct BusError {
  QString name;
  QString message;
};

enum class BusKind {
  application, worksheets, app_windows, worksheet, sheet_regions, sheet_windows, window, region, developer, older_auto,
  book_frames, book_frame, none
};

struct BusTarget {
  BusKind kind = BusKind::none;
  quint64 id = 0;
};

const char* bus_error_name(HRESULT hr) {
  if (const AutomationError* error = automation_error(hr)) return error->bus_name;
  switch (static_cast<uint32_t>(hr)) {
    case 0x80070057u: return "InvalidArgument";
    case 0x80004001u: return "NotImplemented";
    case 0x80004003u: return "InvalidArgument";
    case 0x80020005u: return "TypeMismatch";
    case 0x8007000Eu: return "OutOfMemory";
    default: return "Failed";
  }
}

BusError error_of(HRESULT hr) {
  std::string text = ts::take_error_description();
  if (text.empty()) {
    if (const char* known = automation_error_text(hr)) text = known;
    else if (hr == E_INVALIDARG) text = "An argument is not valid.";
    else if (hr == E_NOTIMPL) text = "The member is not implemented.";
    else if (hr == DISP_E_TYPEMISMATCH) text = "An argument has the wrong type.";
    else text = "The operation failed.";
  }
  return {QString::fromLatin1(kBusErrorPrefix) + QString::fromLatin1(bus_error_name(hr)), QString::fromStdString(text)};
}

void check(HRESULT hr) {
  if (FAILED(hr)) throw error_of(hr);
}

[[noreturn]] void invalid_argument(const QString& text) {
  throw BusError{QString::fromLatin1(kBusErrorPrefix) + QStringLiteral("InvalidArgument"), text};
}

}  // namespace

// The objects the bus has named, by number, so that their paths stay the same.
class BusObjects {
 public:
  QString root() const { return QString::fromLatin1(kBusRoot); }

  QString path_of_sheet(ITessaryWorksheet* sheet) {
    if (sheet == nullptr) return QStringLiteral("/");
    return root() + QStringLiteral("/worksheet/") + QString::number(number_of(sheets_, sheet));
  }
  QString path_of_window(ITessaryWindow* window) {
    if (window == nullptr) return QStringLiteral("/");
    auto* own = static_cast<CTSWindowObj*>(window);
    // One path per view: window objects made for the same view share it.
    for (auto& [id, held] : windows_)
      if (static_cast<CTSWindowObj*>(held.Get())->view() == own->view() && own->view() != nullptr)
        return root() + QStringLiteral("/window/") + QString::number(id);
    return root() + QStringLiteral("/window/") + QString::number(number_of(windows_, window));
  }
  QString path_of_region(ITessaryRegion* region) {
    if (region == nullptr) return QStringLiteral("/");
    auto* own = static_cast<CTSRegionObj*>(region);
    for (auto& [id, held] : regions_) {
      auto* known = static_cast<CTSRegionObj*>(held.Get());
      if (known->live_region() != nullptr && known->live_region() == own->live_region())
        return root() + QStringLiteral("/region/") + QString::number(id);
    }
    return root() + QStringLiteral("/region/") + QString::number(number_of(regions_, region));
  }

  // E-book and resource-centre windows, by a number kept while the window lives.
  QString path_of_frame(desk::ResourceCenterFrame* frame) {
    for (auto it = frames_.begin(); it != frames_.end();) {
      if (it->second.isNull()) {
        it = frames_.erase(it);
      } else if (it->second.data() == frame) {
        return root() + QStringLiteral("/ebook/") + QString::number(it->first);
      } else {
        ++it;
      }
    }
    const quint64 id = ++last_;
    frames_.emplace(id, QPointer<desk::ResourceCenterFrame>(frame));
    return root() + QStringLiteral("/ebook/") + QString::number(id);
  }
  desk::ResourceCenterFrame* frame(quint64 id) const {
    const auto it = frames_.find(id);
    return it != frames_.end() ? it->second.data() : nullptr;
  }

  ITessaryWorksheet* sheet(quint64 id) const { return find(sheets_, id); }
  ITessaryWindow* window(quint64 id) const { return find(windows_, id); }
  ITessaryRegion* region(quint64 id) const { return find(regions_, id); }

 private:
  template <class I>
  quint64 number_of(std::map<quint64, ts::ComPtr<I>>& table, I* object) {
    for (auto& [id, held] : table)
      if (held.Get() == object) return id;
    const quint64 id = ++last_;
    table.emplace(id, ts::ComPtr<I>(object));
    return id;
  }
  template <class I>
  static I* find(const std::map<quint64, ts::ComPtr<I>>& table, quint64 id) {
    const auto it = table.find(id);
    return it != table.end() ? it->second.Get() : nullptr;
  }

  std::map<quint64, ts::ComPtr<ITessaryWorksheet>> sheets_;
  std::map<quint64, ts::ComPtr<ITessaryWindow>> windows_;
  std::map<quint64, ts::ComPtr<ITessaryRegion>> regions_;
  std::map<quint64, QPointer<desk::ResourceCenterFrame>> frames_;
  quint64 last_ = 0;
};

namespace {

// One call as its handler sees it.
struct BusCall {
  BusObjects& objects;
  BusTarget target;
  QVariantList args;
  ITessaryWorksheet* sheet = nullptr;
  ITessaryWindow* window = nullptr;
  ITessaryRegion* region = nullptr;
  desk::ResourceCenterFrame* frame = nullptr;
  ts::ComPtr<IDispatch> list = nullptr;  // the collection a member runs on
};

using BusHandler = QVariantList (*)(BusCall& call);

struct BusMember {
  const char* name;
  bool property;
  const char* in;   // arguments of a method; the type of a property
  const char* out;  // results of a method
  BusHandler get;   // the method, or the property's getter
  BusHandler set;   // the property's setter (null: read-only)
};

QVariant bus_path(const QString& path) { return QVariant::fromValue(QDBusObjectPath(path)); }

QVariantList one(const QVariant& v) { return {v}; }

QString text_of(HRESULT hr, const ts::Bstr& text) {
  check(hr);
  return QString::fromStdString(text.utf8());
}

template <class Get>
QVariantList text_result(Get get) {
  ts::Bstr text;
  const HRESULT hr = get(&text);
  return one(text_of(hr, text));
}

template <class Get>
QVariantList int_result(Get get) {
  int32_t value = 0;
  check(get(&value));
  return one(QVariant(static_cast<int>(value)));
}

// A whole number within `low` to `high`, whatever bus type carried it (any integer width, a
// double, a text of digits, inside a variant or not); anything else is a bus error naming the
// argument and what it was.
int64_t whole_arg(const BusCall& call, int at, int64_t low, int64_t high) {
  QVariant v = call.args.value(at);
  if (v.metaType() == QMetaType::fromType<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
  const auto refuse = [at, low, high](const QString& given) {
    invalid_argument(QStringLiteral("argument %1 must be a whole number within %2 to %3, not %4")
                         .arg(at + 1)
                         .arg(low)
                         .arg(high)
                         .arg(given));
  };
  bool ok = false;
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UInt:
    case QMetaType::LongLong: {
      const qlonglong x = v.toLongLong(&ok);
      if (!ok || x < low || x > high) refuse(v.toString());
      return x;
    }
    case QMetaType::ULongLong: {
      const qulonglong x = v.toULongLong(&ok);
      if (!ok || x > static_cast<qulonglong>(high) || static_cast<int64_t>(x) < low) refuse(v.toString());
      return static_cast<int64_t>(x);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double x = v.toDouble(&ok);
      // A whole number that a double carries exactly; a fraction rounds as before.
      const double rounded = std::round(x);
      if (!ok || !std::isfinite(x) || rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
        refuse(QString::number(x));
      return static_cast<int64_t>(rounded);
    }
    case QMetaType::QString: {
      const qlonglong x = v.toString().trimmed().toLongLong(&ok);
      if (!ok || x < low || x > high) refuse(QLatin1Char('"') + v.toString() + QLatin1Char('"'));
      return x;
    }
    default:
      refuse(QString::fromLatin1(v.metaType().name() != nullptr ? v.metaType().name() : "nothing"));
  }
  return 0;
}

int int_arg(const BusCall& call, int at) { return static_cast<int>(whole_arg(call, at, INT32_MIN, INT32_MAX)); }

QString text_arg(const BusCall& call, int at) { return call.args.value(at).toString(); }

ts::Variant index_arg(const BusCall& call, int at) {
  QVariant v = call.args.value(at);
  if (v.metaType() == QMetaType::fromType<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
  if (v.metaType().id() == QMetaType::QString) return ts::Variant(std::string_view(v.toString().toStdString()));
  bool ok = false;
  const double x = v.toDouble(&ok);
  if (!ok) invalid_argument(QStringLiteral("the index must be a number or a text"));
  // Only a number an index can be reaches the collections (a fraction rounds there).
  if (!std::isfinite(x) || x <= INT32_MIN - 1.0 || x >= INT32_MAX + 1.0)
    invalid_argument(QStringLiteral("the index must be a finite number within the 32-bit range, not %1").arg(x));
  if (x == std::trunc(x)) return ts::Variant(static_cast<int32_t>(x));
  return ts::Variant(x);
}

ITessaryApplication& app() { return CTSAppObj::instance(); }

ts::ComPtr<ITessaryWorksheets> app_sheets() {
  ts::ComPtr<ITessaryWorksheets> list;
  check(app().get_Worksheets(&list));
  return list;
}

ts::ComPtr<ITessaryWindows> app_windows() {
  ts::ComPtr<ITessaryWindows> list;
  check(app().get_Windows(&list));
  return list;
}

ts::ComPtr<ITessaryRegions> sheet_regions(BusCall& call) {
  ts::ComPtr<ITessaryRegions> list;
  check(call.sheet->get_Regions(&list));
  return list;
}

ts::ComPtr<ITessaryWindows> sheet_windows(BusCall& call) {
  ts::ComPtr<ITessaryWindows> list;
  check(call.sheet->get_Windows(&list));
  return list;
}

QString sheet_base(BusCall& call) { return call.objects.path_of_sheet(call.sheet); }

// ---- the members shared with late-bound calls

// The object a call on T's interface is made on.
template <class T>
T& self_of(BusCall& c);
template <>
CTSAppObj& self_of(BusCall&) { return CTSAppObj::instance(); }
template <>
CTSWorksheetObj& self_of(BusCall& c) { return *static_cast<CTSWorksheetObj*>(c.sheet); }
template <>
CTSWindowObj& self_of(BusCall& c) { return *static_cast<CTSWindowObj*>(c.window); }
template <>
CTSRegionObj& self_of(BusCall& c) { return *static_cast<CTSRegionObj*>(c.region); }
// A collection is fetched anew for each call (it is a snapshot) and held by the call.
template <>
CTSWorksheetsObj& self_of(BusCall& c) {
  c.list = app_sheets();
  return *static_cast<CTSWorksheetsObj*>(static_cast<ITessaryWorksheets*>(c.list.Get()));
}
template <>
CTSWindowsObj& self_of(BusCall& c) {
  c.list = c.sheet != nullptr ? sheet_windows(c) : app_windows();
  return *static_cast<CTSWindowsObj*>(static_cast<ITessaryWindows*>(c.list.Get()));
}
template <>
CTSRegionsObj& self_of(BusCall& c) {
  c.list = sheet_regions(c);
  return *static_cast<CTSRegionsObj*>(static_cast<ITessaryRegions*>(c.list.Get()));
}

template <class I>
ts::ComPtr<I> as(IDispatch* object) {
  ts::ComPtr<I> itf;
  if (FAILED(object->QueryInterface(I::iid, reinterpret_cast<void**>(itf.ReleaseAndGetAddressOf())))) itf.Reset();
  return itf;
}

// The path of an automation object a member answered; a collection's is below its owner's.
QString path_of_object(BusCall& c, const char* member, IDispatch* object) {
  if (object == nullptr) return QStringLiteral("/");
  if (as<ITessaryApplication>(object)) return c.objects.root();
  if (const auto sheet = as<ITessaryWorksheet>(object)) return c.objects.path_of_sheet(sheet.Get());
  if (const auto window = as<ITessaryWindow>(object)) return c.objects.path_of_window(window.Get());
  if (const auto region = as<ITessaryRegion>(object)) return c.objects.path_of_region(region.Get());
  const QString owner = c.sheet != nullptr ? sheet_base(c) : c.objects.root();
  return owner + QLatin1Char('/') + QString::fromLatin1(member);
}

// The paths of the elements an enumerator hands out, in its order.
QVariant paths_of_elements(BusCall& c, const char* member, const ts::Variant& value) {
  QList<QDBusObjectPath> paths;
  ts::ComPtr<IEnumVARIANT> elements;
  if (value.vt == VT_UNKNOWN && value.punkVal != nullptr)
    check(value.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(elements.ReleaseAndGetAddressOf())));
  for (ts::Variant element; elements; element = ts::Variant()) {
    uint32_t fetched = 0;
    if (elements->Next(1, &element, &fetched) != S_OK || fetched != 1) break;
    paths.append(QDBusObjectPath(path_of_object(c, member, element.vt == VT_DISPATCH ? element.pdispVal : nullptr)));
  }
  return QVariant::fromValue(paths);
}

ts::Variant argument_of(const BusCall& c, char kind, int at) {
  switch (kind) {
    case 'v': return index_arg(c, at);
    case 's': return ts::Variant(std::string_view(text_arg(c, at).toStdString()));
    case 'b': return ts::Variant(c.args.value(at).toBool());
    default: return ts::Variant(static_cast<int32_t>(int_arg(c, at)));
  }
}

QVariant result_of(BusCall& c, char kind, const char* member, const ts::Variant& value) {
  switch (kind) {
    case 's': return QString::fromStdString(ts::utf8_from_bstr(value.vt == VT_BSTR ? value.bstrVal : nullptr));
    case 'b': return QVariant(value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE);
    case 'n': return QVariant::fromValue(static_cast<short>(value.lVal));
    case 'o': return bus_path(path_of_object(c, member, value.vt == VT_DISPATCH ? value.pdispVal : nullptr));
    case 'a': return paths_of_elements(c, member, value);
    default: return QVariant(static_cast<int>(value.lVal));
  }
}

// A shared member as the bus runs it: the getter or method, or (Put) the property's setter.
template <class T, const auto& Table, size_t I, bool Put>
QVariantList run_member(BusCall& c) {
  const members::Member<T>& m = Table[I];
  const std::string_view in = m.in;
  members::Values v;
  if (!m.property) {
    for (size_t at = 0; at < in.size(); ++at) v.args.push_back(argument_of(c, in[at], static_cast<int>(at)));
  } else if (Put) {
    v.args.push_back(argument_of(c, in[0], 0));
  }
  T& self = self_of<T>(c);
  check(Put ? m.put(self, v) : m.get(self, v));
  const std::string_view out = m.property ? (Put ? std::string_view() : in) : std::string_view(m.out);
  if (out.empty()) return {};
  return one(result_of(c, out[0], m.name, v.result));
}

template <class T, const auto& Table, size_t I>
BusMember member_of() {
  const members::Member<T>& m = Table[I];
  return {m.name, m.property, m.in, m.out, &run_member<T, Table, I, false>,
          m.put != nullptr ? &run_member<T, Table, I, true> : nullptr};
}

// The bus members of T: the shared ones, then those of the bus alone.
template <class T, const auto& Table>
std::vector<BusMember> members_of(std::vector<BusMember> more = {}) {
  std::vector<BusMember> all = [&]<size_t... I>(std::index_sequence<I...>) {
    return std::vector<BusMember>{member_of<T, Table, I>()...};
  }(std::make_index_sequence<std::size(Table)>());
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// ---- the member tables

const std::vector<BusMember>& application_members() {
  static const std::vector<BusMember> members = members_of<CTSAppObj, members::kApplication>();
  return members;
}

// Opens a worksheet: with what it may reach beyond its folder, 1 files, 2 the network, 4 programs.
QVariantList open_worksheet(BusCall& c, unsigned grants) {
  const WorksheetConsent::ExtraGrants extra(grants);
  ts::ComPtr<ITessaryWorksheet> sheet;
  check(app_sheets()->Open(ts::Bstr(text_arg(c, 0).toStdString()).get(), &sheet));
  return one(bus_path(c.objects.path_of_sheet(sheet.Get())));
}

const std::vector<BusMember>& worksheets_members() {
  static const std::vector<BusMember> members = members_of<CTSWorksheetsObj, members::kWorksheets>({
      {"Open", false, "s", "o", [](BusCall& c) { return open_worksheet(c, 0); }, nullptr},
      {"OpenAllowing", false, "si", "o",
       [](BusCall& c) {
         const int grants = int_arg(c, 1);
         if (grants < 0 || grants > static_cast<int>(ts::access::kGivenGrants))
           invalid_argument(QStringLiteral("the grants are a sum of 1 (files), 2 (network) and 4 (programs), not %1").arg(grants));
         return open_worksheet(c, static_cast<unsigned>(grants));
       },
       nullptr},
  });
  return members;
}

const std::vector<BusMember>& app_windows_members() {
  static const std::vector<BusMember> members = members_of<CTSWindowsObj, members::kWindows>();
  return members;
}

const std::vector<BusMember>& sheet_windows_members() { return app_windows_members(); }

const std::vector<BusMember>& sheet_regions_members() {
  static const std::vector<BusMember> members = members_of<CTSRegionsObj, members::kRegions>();
  return members;
}

const std::vector<BusMember>& worksheet_members() {
  static const std::vector<BusMember> members = members_of<CTSWorksheetObj, members::kWorksheet>({
      {"GetOption", false, "i", "v",
       [](BusCall& c) {
         ts::Variant value;
         check(c.sheet->GetOption(int_arg(c, 0), &value));
         return one(QVariant::fromValue(variant_to_bus(value)));
       },
       nullptr},
      {"GetValue", false, "s", "v",
       [](BusCall& c) {
         ts::ComPtr<IDispatch> wrapper;
         check(c.sheet->GetValue(ts::Bstr(text_arg(c, 0).toStdString()).get(), &wrapper));
         ts::ComPtr<IValue> value;
         check(wrapper->QueryInterface(IID_IValue, reinterpret_cast<void**>(value.ReleaseAndGetAddressOf())));
         return one(QVariant::fromValue(value_to_bus(*value.Get())));
       },
       nullptr},
      {"SetOption", false, "iv", "",
       [](BusCall& c) {
         ts::Variant real, imaginary;
         QString problem;
         if (!bus_to_variant_pair(c.args.value(1), real, imaginary, &problem)) invalid_argument(QStringLiteral("SetOption: ") + problem);
         check(c.sheet->SetOption(int_arg(c, 0), real));
         return QVariantList{};
       },
       nullptr},
      {"SetValue", false, "sv", "",
       [](BusCall& c) {
         ts::Variant real, imaginary;
         QString problem, unit;
         if (!bus_to_variant_pair(c.args.value(1), real, imaginary, &problem, &unit))
           invalid_argument(QStringLiteral("SetValue: ") + problem +
                            QStringLiteral("; give a number, a text, (dd) for a complex number, ad or aad for a matrix, "
                                           "or any of them in a unit as GetValue answers it, (vs)."));
         const ts::Bstr name(text_arg(c, 0).toStdString());
         if (!unit.isEmpty()) {
           // In its unit: handed over as the value object GetValue answers.
           const int32_t kind = (real.vt & VT_ARRAY) != 0 ? VALUE_MATRIX : real.vt == VT_BSTR ? VALUE_TEXT : VALUE_NUMBER;
           ts::ComPtr<CTSValueObj> object = ts::make_com<CTSValueObj>(kind, real, imaginary, unit.toStdString());
           ts::ComPtr<IDispatch> dispatch;
           check(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.ReleaseAndGetAddressOf())));
           check(c.sheet->SetValue(name.get(), ts::Variant(dispatch.Get())));
         } else if (imaginary.vt == VT_EMPTY) {
           check(c.sheet->SetValue(name.get(), real));
         } else {
           ts::ComPtr<ITessary> dual;
           check(c.sheet->QueryInterface(IID_ITessary, reinterpret_cast<void**>(dual.ReleaseAndGetAddressOf())));
           int32_t done = 0;
           check(dual->SetComplex(name.get(), real, imaginary, &done));
         }
         return QVariantList{};
       },
       nullptr},
      {"DumpTest", false, "s", "s",
       [](BusCall& c) {
         return text_result([&](BSTR* b) {
           return static_cast<CTSWorksheetObj*>(c.sheet)->DumpTest(ts::Bstr(text_arg(c, 0).toStdString()).get(), b);
         });
       },
       nullptr},
  });
  return members;
}

const std::vector<BusMember>& window_members() {
  static const std::vector<BusMember> members = members_of<CTSWindowObj, members::kWindow>({
      {"ScrollToRegion", false, "o", "",
       [](BusCall& c) {
         const QString path = c.args.value(0).value<QDBusObjectPath>().path();
         const QString prefix = c.objects.root() + QStringLiteral("/region/");
         bool ok = false;
         const quint64 id = path.startsWith(prefix) ? path.mid(prefix.size()).toULongLong(&ok) : 0;
         ITessaryRegion* region = ok ? c.objects.region(id) : nullptr;
         if (region == nullptr) invalid_argument(QStringLiteral("ScrollToRegion: ") + path + QStringLiteral(" is no region"));
         check(c.window->ScrollToRegion(region));
         return QVariantList{};
       },
       nullptr},
  });
  return members;
}

const std::vector<BusMember>& region_members() {
  static const std::vector<BusMember> members = members_of<CTSRegionObj, members::kRegion>();
  return members;
}

// The developer object: batch tools for test scripts.
const std::vector<BusMember>& developer_members() {
  static const std::vector<BusMember> members{
      {"DoQuibMode", false, "", "",
       [](BusCall&) {
         AutomationHost* host = automation_host();
         if (host == nullptr || host->headless())
           throw BusError{QString::fromLatin1(kBusErrorPrefix) + QStringLiteral("NoWindow"),
                          QStringLiteral("The e-book batch asks for its steps and its e-book in dialogs, which need the "
                                         "program's window; without one, call DoQuibModeWith.")};
         run_ebook_batch_with_dialogs(false);
         return QVariantList{};
       },
       nullptr},
      {"DoQuibModeWith", false, "ss", "as",
       [](BusCall& c) {
         const QString book = text_arg(c, 0);
         if (book.isEmpty()) invalid_argument(QStringLiteral("DoQuibModeWith: no e-book file was given"));
         QuibModeSteps steps;
         std::string problem;
         if (!parse_quib_mode_steps(text_arg(c, 1).toStdString(), steps, &problem))
           invalid_argument(QStringLiteral("DoQuibModeWith: ") + QString::fromStdString(problem));
         QStringList shown;
         for (const std::string& m : run_ebook_batch_scripted(book.toStdString(), steps)) shown.append(QString::fromStdString(m));
         return one(shown);
       },
       nullptr},
      {"ShowWindow", false, "", "",
       [](BusCall&) {
         if (AutomationHost* host = automation_host())
           if (QWidget* w = host->main_window()) w->showNormal();
         return QVariantList{};
       },
       nullptr},
      {"HideWindow", false, "", "", [](BusCall&) { load_test_function_packs(); return QVariantList{}; }, nullptr},
      {"QuickTestFile", false, "s", "s",
       [](BusCall& c) { return one(QString::fromStdString(quick_test_file(text_arg(c, 0).toStdString()))); }, nullptr},
      {"GlobalSearchandReplace", false, "s", "",
       [](BusCall& c) {
         std::string problem;
         if (!global_search_and_replace(text_arg(c, 0).toStdString(), &problem))
           invalid_argument(QString::fromStdString(problem));
         return QVariantList{};
       },
       nullptr},
  };
  return members;
}

// E-book and resource-centre windows: what the batch tools use of them.
bool bus_book_frame_waits_for_person(int command) {
  // History, Open, Print, Print Preview and the Bookmarks menu wait in a dialog or menu.
  static constexpr int kWaiting[] = {2774, 57601, 57607, 57609, 32891};
  for (int c : kWaiting)
    if (c == command) return true;
  return false;
}

QVariantList bus_book_frame_command(BusCall& c, int command, bool (*run)(desk::ResourceCenterFrame&, BusCall&)) {
  AutomationHost* host = automation_host();
  if ((host == nullptr || host->headless()) && bus_book_frame_waits_for_person(command))
    throw BusError{QString::fromLatin1(kBusErrorPrefix) + QStringLiteral("NoWindow"),
                   QStringLiteral("The command %1 waits in a dialog for a person, which needs the program's window.").arg(command)};
  return one(run(*c.frame, c));
}

const std::vector<BusMember>& book_frame_members() {
  static const std::vector<BusMember> members{
      {"Activate", true, "b", "", [](BusCall& c) { return one(QVariant(c.frame->Activate())); },
       [](BusCall& c) {
         c.frame->SetActivate(c.args.value(0).toBool());
         return QVariantList{};
       }},
      {"DispCmdMsg", false, "iiv", "b",
       [](BusCall& c) {
         return bus_book_frame_command(c, int_arg(c, 0), [](desk::ResourceCenterFrame& f, BusCall& call) {
           return f.DispCmdMsg(int_arg(call, 0), int_arg(call, 1), nullptr);
         });
       },
       nullptr},
      {"DispCommand", false, "ui", "b",
       [](BusCall& c) {
         const auto word = static_cast<uint32_t>(whole_arg(c, 0, 0, UINT32_MAX));
         return bus_book_frame_command(c, static_cast<int>(word & 0xFFFFu), [](desk::ResourceCenterFrame& f, BusCall& call) {
           return f.DispCommand(static_cast<uint32_t>(whole_arg(call, 0, 0, UINT32_MAX)), int_arg(call, 1));
         });
       },
       nullptr},
      {"GetFile", false, "i", "s", [](BusCall& c) { return one(QString::fromStdString(c.frame->GetFile(int_arg(c, 0)))); },
       nullptr},
  };
  return members;
}

// The signals of an interface: the events of its object.
struct BusSignal {
  BusKind kind;
  const char* name;
  const char* args;  // "" or "o": the worksheet or window of the event
};

constexpr BusSignal kBusSignals[] = {
    {BusKind::application, "Closing", ""},
    {BusKind::application, "WorksheetClosing", "o"},
    {BusKind::application, "WorksheetOpened", "o"},
    {BusKind::application, "WindowActivated", "o"},
    {BusKind::application, "WindowDeactivated", "o"},
    {BusKind::worksheet, "Changed", ""},
};

const char* bus_signal_name(BusKind kind, int id) {
  int n = 0;
  for (const BusSignal& s : kBusSignals)
    if (s.kind == kind && ++n == id) return s.name;
  return nullptr;
}

// The older automation object: the active worksheet, opening a worksheet or the resource centre.
QWidget* shown_main_window() {
  AutomationHost* host = automation_host();
  QWidget* main = host != nullptr ? host->main_window() : nullptr;
  if (main != nullptr && !main->isVisible()) main->show();
  return main;
}

const std::vector<BusMember>& older_auto_members() {
  static const std::vector<BusMember> members{
      {"ActiveDocument", true, "o", "",
       [](BusCall& c) {
         ts::ComPtr<ITessaryWorksheet> sheet;
         check(app().get_ActiveWorksheet(&sheet));
         return one(bus_path(c.objects.path_of_sheet(sheet.Get())));
       },
       nullptr},
      {"Open", false, "s", "b",
       [](BusCall& c) {
         if (shown_main_window() == nullptr) return one(false);
         // The answer says whether the worksheet opened.
         return one(automation_host()->open_document(text_arg(c, 0).toStdString(), nullptr) != nullptr);
       },
       nullptr},
      {"OpenResourceCenter", false, "s", "b",
       [](BusCall& c) {
         QWidget* main = shown_main_window();
         if (main == nullptr) return one(false);
         const std::string folder = QCoreApplication::applicationDirPath().toStdString();
         // Without the resource centre's book the answer is false, without a box waiting for a person.
         if (rc::ResourceCenterBook(folder).empty()) return one(false);
         // A web page may ask before it loads or say why it does not: no one sees that without a window.
         const QString page = text_arg(c, 0);
         if (automation_host()->headless() && page.contains(QStringLiteral("://")))
           throw BusError{QString::fromLatin1(kBusErrorPrefix) + QStringLiteral("NoWindow"),
                          QStringLiteral("A web address opens in the resource centre only with the program's window: ") + page};
         return one(desk::show_resource_center(main, folder, text_arg(c, 0).toStdString()) != nullptr);
       },
       nullptr},
  };
  return members;
}

struct BusInterface {
  BusKind kind;
  const char* name;
  const std::vector<BusMember>& (*members)();
};

constexpr BusInterface kBusInterfaces[] = {
    {BusKind::application, "Application", application_members},
    {BusKind::worksheets, "Worksheets", worksheets_members},
    {BusKind::app_windows, "Windows", app_windows_members},
    {BusKind::worksheet, "Worksheet", worksheet_members},
    {BusKind::sheet_regions, "Regions", sheet_regions_members},
    {BusKind::sheet_windows, "Windows", sheet_windows_members},
    {BusKind::window, "Window", window_members},
    {BusKind::region, "Region", region_members},
    {BusKind::developer, "DebuggingAuto", developer_members},
    {BusKind::older_auto, "Auto", older_auto_members},
    {BusKind::book_frame, "ResourceCenterFrame", book_frame_members},
};

const BusInterface* interface_of(BusKind kind) {
  for (const BusInterface& i : kBusInterfaces)
    if (i.kind == kind) return &i;
  return nullptr;
}

QString interface_name(const BusInterface& i) { return QString::fromLatin1(kBusInterfacePrefix) + QString::fromLatin1(i.name); }

BusTarget target_of(const QString& path) {
  const QString root = QString::fromLatin1(kBusRoot);
  if (path == root) return {BusKind::application, 0};
  if (!path.startsWith(root + QLatin1Char('/'))) return {};
  const QStringList parts = path.mid(root.size() + 1).split(QLatin1Char('/'));
  if (parts.size() == 1 && parts[0] == QLatin1String("Worksheets")) return {BusKind::worksheets, 0};
  if (parts.size() == 1 && parts[0] == QLatin1String("Windows")) return {BusKind::app_windows, 0};
  if (parts.size() == 1 && parts[0] == QLatin1String("DebuggingAuto")) return {BusKind::developer, 0};
  if (parts.size() == 1 && parts[0] == QLatin1String("Auto")) return {BusKind::older_auto, 0};
  if (parts.size() == 1 && parts[0] == QLatin1String("ebook")) return {BusKind::book_frames, 0};
  if (parts.size() < 2) return {};
  bool ok = false;
  const quint64 id = parts[1].toULongLong(&ok);
  if (!ok) return {};
  if (parts[0] == QLatin1String("worksheet")) {
    if (parts.size() == 2) return {BusKind::worksheet, id};
    if (parts.size() == 3 && parts[2] == QLatin1String("Regions")) return {BusKind::sheet_regions, id};
    if (parts.size() == 3 && parts[2] == QLatin1String("Windows")) return {BusKind::sheet_windows, id};
    return {};
  }
  if (parts.size() != 2) return {};
  if (parts[0] == QLatin1String("window")) return {BusKind::window, id};
  if (parts[0] == QLatin1String("region")) return {BusKind::region, id};
  if (parts[0] == QLatin1String("ebook")) return {BusKind::book_frame, id};
  return {};
}

// A member's sentence as the introspection's documentation annotation ("" when it has none).
QString doc_annotation(const BusInterface& i, const char* member) {
  const char* text = bus_member_doc(i.name, member);
  if (text == nullptr) return {};
  return QStringLiteral("      <annotation name=\"org.gtk.GDBus.DocString\" value=\"%1\"/>\n")
      .arg(QString::fromUtf8(text).toHtmlEscaped());
}

QString introspection_of(const BusInterface& i) {
  QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(interface_name(i));
  for (const BusMember& m : i.members()) {
    if (m.property) {
      xml += QStringLiteral("    <property name=\"%1\" type=\"%2\" access=\"%3\">\n")
                 .arg(QString::fromLatin1(m.name), QString::fromLatin1(m.in),
                      m.set != nullptr ? QStringLiteral("readwrite") : QStringLiteral("read"));
      xml += doc_annotation(i, m.name) + QStringLiteral("    </property>\n");
      continue;
    }
    xml += QStringLiteral("    <method name=\"%1\">\n").arg(QString::fromLatin1(m.name));
    const auto args = [&](const char* signature, const char* direction) {
      // Signatures here are single complete types each, or simple letters.
      const QString s = QString::fromLatin1(signature);
      int n = 0;
      for (int at = 0; at < s.size(); ++at, ++n) {
        QString type(s[at]);
        if (s[at] == QLatin1Char('a') && at + 1 < s.size()) type += s[++at];
        xml += QStringLiteral("      <arg name=\"a%1\" type=\"%2\" direction=\"%3\"/>\n")
                   .arg(n).arg(type, QString::fromLatin1(direction));
      }
    };
    args(m.in, "in");
    args(m.out, "out");
    xml += doc_annotation(i, m.name) + QStringLiteral("    </method>\n");
  }
  for (const BusSignal& s : kBusSignals) {
    if (s.kind != i.kind) continue;
    xml += QStringLiteral("    <signal name=\"%1\">\n").arg(QString::fromLatin1(s.name));
    if (s.args[0] != '\0') xml += QStringLiteral("      <arg name=\"subject\" type=\"%1\"/>\n").arg(QString::fromLatin1(s.args));
    xml += doc_annotation(i, s.name) + QStringLiteral("    </signal>\n");
  }
  return xml + QStringLiteral("  </interface>\n");
}

}  // namespace

AutomationBus::AutomationBus() : objects_(std::make_unique<BusObjects>()) {
  register_bus_value_types();
  waiting_timer_.setInterval(20);
  QObject::connect(&waiting_timer_, &QTimer::timeout, [this] { run_waiting(); });
}

void AutomationBus::run_waiting() {
  while (!waiting_.empty() && busy_counter() == 0) {
    const auto [message, connection] = waiting_.front();
    waiting_.pop_front();
    handle_call(message, connection);
  }
  if (waiting_.empty()) waiting_timer_.stop();
}

AutomationBus::~AutomationBus() { stop(); }

void AutomationBus::application_event(ApplicationEvent event, IDispatch* subject) {
  if (!connection_) return;
  const char* name = bus_signal_name(BusKind::application, static_cast<int>(event));
  if (name == nullptr) return;
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kBusRoot),
                                                   interface_name(*interface_of(BusKind::application)), QString::fromLatin1(name));
  if (subject != nullptr) {
    QString path = QStringLiteral("/");
    ts::ComPtr<ITessaryWorksheet> sheet;
    ts::ComPtr<ITessaryWindow> window;
    if (event == kEventWorksheetClosing || event == kEventWorksheetOpened) {
      if (SUCCEEDED(subject->QueryInterface(IID_ITessaryWorksheet, reinterpret_cast<void**>(sheet.ReleaseAndGetAddressOf()))))
        path = objects_->path_of_sheet(sheet.Get());
    } else if (SUCCEEDED(subject->QueryInterface(IID_ITessaryWindow, reinterpret_cast<void**>(window.ReleaseAndGetAddressOf())))) {
      path = objects_->path_of_window(window.Get());
    }
    signal << QVariant::fromValue(QDBusObjectPath(path));
  }
  connection_->send(signal);
}

void AutomationBus::worksheet_changed(ITessaryWorksheet* sheet) {
  if (!connection_ || sheet == nullptr) return;
  connection_->send(QDBusMessage::createSignal(objects_->path_of_sheet(sheet), interface_name(*interface_of(BusKind::worksheet)),
                                               QStringLiteral("Changed")));
}

bool AutomationBus::start(const QDBusConnection& connection, QString* problem) {
  connection_ = std::make_unique<QDBusConnection>(connection);
  if (!connection_->isConnected()) {
    if (problem != nullptr) *problem = QStringLiteral("no session bus: ") + connection_->lastError().message();
    connection_.reset();
    return false;
  }
  if (!connection_->registerVirtualObject(QString::fromLatin1(kBusRoot), this, QDBusConnection::SubPath)) {
    if (problem != nullptr) *problem = QStringLiteral("the object path cannot be registered: ") + connection_->lastError().message();
    connection_.reset();
    return false;
  }
  if (!connection_->registerService(QString::fromLatin1(kBusName))) {
    if (problem != nullptr)
      *problem = QStringLiteral("the bus name %1 is taken (another program holds it)").arg(QString::fromLatin1(kBusName));
    connection_->unregisterObject(QString::fromLatin1(kBusRoot), QDBusConnection::UnregisterTree);
    connection_.reset();
    return false;
  }
  add_automation_listener(this);
  return true;
}

void AutomationBus::stop() {
  remove_automation_listener(this);
  if (!connection_) return;
  connection_->unregisterService(QString::fromLatin1(kBusName));
  connection_->unregisterObject(QString::fromLatin1(kBusRoot), QDBusConnection::UnregisterTree);
  connection_.reset();
}

QString AutomationBus::introspect(const QString& path) const {
  const BusTarget target = target_of(path);
  QString xml;
  if (const BusInterface* i = interface_of(target.kind)) xml += introspection_of(*i);
  // The nodes below the root that are always there.
  if (target.kind == BusKind::application)
    xml += QStringLiteral("  <node name=\"Worksheets\"/>\n  <node name=\"Windows\"/>\n  <node name=\"DebuggingAuto\"/>\n  <node name=\"Auto\"/>\n"
                          "  <node name=\"ebook\"/>\n");
  // The open e-book windows: the resource centre's first, then the others newest first.
  if (target.kind == BusKind::book_frames) {
    std::vector<desk::ResourceCenterFrame*> frames = desk::open_book_windows_list();
    if (desk::ResourceCenterFrame* centre = desk::resource_center_window()) frames.insert(frames.begin(), centre);
    for (desk::ResourceCenterFrame* frame : frames) {
      const QString frame_path = objects_->path_of_frame(frame);
      xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(frame_path.mid(frame_path.lastIndexOf(QLatin1Char('/')) + 1));
    }
  }
  return xml;
}

bool AutomationBus::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  if (target_of(message.path()).kind == BusKind::none) return false;
  // A calculation that lets the window answer (it pumps the event queue) is not entered by a
  // call: the call is answered once the calculation is over, after the calls before it.
  if (busy_counter() > 0 || !waiting_.empty()) {
    message.setDelayedReply(true);
    waiting_.emplace_back(message, connection);
    if (!waiting_timer_.isActive()) waiting_timer_.start();
    return true;
  }
  handle_call(message, connection);
  return true;
}

void AutomationBus::handle_call(const QDBusMessage& message, const QDBusConnection& connection) {
  const BusTarget target = target_of(message.path());
  const BusInterface* bus_interface = interface_of(target.kind);
  const QString member = message.member();
  const QString iface = message.interface();
  const QVariantList args = message.arguments();
  const auto reply_error = [&](const BusError& e) { connection.send(message.createErrorReply(e.name, e.message)); };
  if (iface == QLatin1String("org.freedesktop.DBus.Introspectable") && member == QLatin1String("Introspect")) {
    const QString xml = QStringLiteral(
        "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n"
        "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
        "    <method name=\"Introspect\"><arg name=\"xml\" type=\"s\" direction=\"out\"/></method>\n"
        "  </interface>\n"
        "  <interface name=\"org.freedesktop.DBus.Properties\">\n"
        "    <method name=\"Get\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
        "<arg type=\"v\" direction=\"out\"/></method>\n"
        "    <method name=\"Set\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
        "<arg type=\"v\" direction=\"in\"/></method>\n"
        "    <method name=\"GetAll\"><arg type=\"s\" direction=\"in\"/><arg type=\"a{sv}\" direction=\"out\"/></method>\n"
        "  </interface>\n");
    connection.send(message.createReply(xml + introspect(message.path()) + QStringLiteral("</node>\n")));
    return;
  }
  if (bus_interface == nullptr) {
    reply_error({QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), message.path() + QStringLiteral(" has no members")});
    return;
  }

  try {
    BusCall call{*objects_, target, {}, nullptr, nullptr, nullptr};
    // The object the path names, else the error that it names no `what`.
    const auto existing = [&](auto* object, const char* what) {
      if (object == nullptr)
        throw BusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                       message.path() + QStringLiteral(" is no ") + QLatin1String(what)};
      return object;
    };
    switch (target.kind) {
      case BusKind::worksheet:
      case BusKind::sheet_regions:
      case BusKind::sheet_windows:
        call.sheet = existing(objects_->sheet(target.id), "worksheet");
        break;
      case BusKind::window:
        call.window = existing(objects_->window(target.id), "window");
        break;
      case BusKind::region:
        call.region = existing(objects_->region(target.id), "region");
        break;
      case BusKind::book_frame:
        call.frame = existing(objects_->frame(target.id), "open e-book window");
        break;
      default:
        break;
    }
    const auto find_member = [&](const QString& name, bool property) -> const BusMember* {
      for (const BusMember& m : bus_interface->members())
        if (m.property == property && name == QLatin1String(m.name)) return &m;
      return nullptr;
    };
    const auto unknown = [&](const QString& name) {
      return BusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                      QStringLiteral("%1 has no member %2").arg(interface_name(*bus_interface), name)};
    };

    if (iface == QLatin1String("org.freedesktop.DBus.Properties")) {
      const QString asked_interface = args.value(0).toString();
      if (!asked_interface.isEmpty() && asked_interface != interface_name(*bus_interface))
        throw BusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"), asked_interface};
      if (member == QLatin1String("Get")) {
        const BusMember* m = find_member(args.value(1).toString(), true);
        if (m == nullptr) throw BusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), args.value(1).toString()};
        const QVariantList value = m->get(call);
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value.value(0)))));
        return;
      }
      if (member == QLatin1String("Set")) {
        const BusMember* m = find_member(args.value(1).toString(), true);
        if (m == nullptr) throw BusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), args.value(1).toString()};
        if (m->set == nullptr) throw BusError{QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"), args.value(1).toString()};
        QVariant value = args.value(2);
        if (value.metaType() == QMetaType::fromType<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
        call.args = {value};
        m->set(call);
        connection.send(message.createReply());
        return;
      }
      if (member == QLatin1String("GetAll")) {
        QVariantMap all;
        for (const BusMember& m : bus_interface->members()) {
          if (!m.property) continue;
          try {
            all.insert(QString::fromLatin1(m.name), m.get(call).value(0));
          } catch (const BusError&) {
            // A property that cannot be read now (a closed worksheet) is left out.
            SetErrorInfo(0, nullptr);
          }
        }
        connection.send(message.createReply(QVariant::fromValue(all)));
        return;
      }
      throw unknown(member);
    }
    if (!iface.isEmpty() && iface != interface_name(*bus_interface)) throw unknown(iface + QLatin1Char('.') + member);
    const BusMember* m = find_member(member, false);
    if (m == nullptr) throw unknown(member);
    const QString expected = QString::fromLatin1(m->in);
    if (message.signature() != expected)
      throw BusError{QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                     QStringLiteral("%1 takes arguments of type '%2', not '%3'").arg(member, expected, message.signature())};
    call.args = args;
    connection.send(message.createReply(m->get(call)));
  } catch (const BusError& e) {
    reply_error(e);
  } catch (const std::exception& e) {
    reply_error({QString::fromLatin1(kBusErrorPrefix) + QStringLiteral("Failed"), QString::fromLocal8Bit(e.what())});
  }
}

}  // namespace tsauto
