#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "docfile/document_body.h"
#include "sheetcore/document.h"

namespace {

DocumentBodyParts g_parts;

int32_t scaled(int64_t value, int32_t factor) {
  const int64_t v = value * factor / 1000;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw tsSerialException(BAD_GRID_UNITS);
  return static_cast<int32_t>(v);
}

int32_t factor(int64_t stored, int32_t machine) {
  if (stored <= 0) throw tsSerialException(BAD_GRID_UNITS);
  const int64_t f = static_cast<int64_t>(machine) * 1000 / stored;
  if (f <= 0 || f > std::numeric_limits<int32_t>::max()) throw tsSerialException(BAD_GRID_UNITS);
  return static_cast<int32_t>(f);
}

}  // namespace

tsObject* DocumentBodyFields::adopt(tsObject* object) {
  if (object == nullptr) return nullptr;
  for (const auto& held : read_objects)
    if (held.get() == object) return object;
  read_objects.emplace_back(object);
  return object;
}

std::unique_ptr<tsObject> DocumentBodyFields::release(tsObject* object) {
  for (auto it = read_objects.begin(); it != read_objects.end(); ++it) {
    if (it->get() != object) continue;
    std::unique_ptr<tsObject> out = std::move(*it);
    read_objects.erase(it);
    return out;
  }
  return nullptr;
}

DocumentBodyFields& body_fields_of(docDocument& doc) {
  auto* fields = dynamic_cast<DocumentBodyFields*>(doc.body_fields());
  if (fields == nullptr) {
    auto made = std::make_unique<DocumentBodyFields>();
    fields = made.get();
    doc.set_body_fields(std::move(made));
  }
  return *fields;
}

const DocumentBodyFields& body_fields_of(const docDocument& doc) {
  static const DocumentBodyFields defaults;
  const auto* fields = dynamic_cast<const DocumentBodyFields*>(doc.body_fields());
  return fields != nullptr ? *fields : defaults;
}

tsRuntimeClass* class_named(const char* unique_name) {
  // Refuses every object: the expected class of a reference whose class is not registered.
  static tsRuntimeClass unregistered = {"", "", 0, 0, 0, 0, nullptr, nullptr, nullptr, 0, nullptr};
  tsRuntimeClass* cls = _TSX_FindClass(unique_name, _TSX_FirstClass);
  return cls != nullptr ? cls : &unregistered;
}

docRegion* read_region_reference(tsArchive& ar, std::unordered_set<const docRegion*>& earlier) {
  ar.Open(tsArchive::reading);
  tsObject* o = ar.ReadObject(class_named("docRegion"));
  if (o == nullptr) throw tsSerialException(NULL_REGION);
  auto* r = dynamic_cast<docRegion*>(o);
  if (r == nullptr || !earlier.insert(r).second)
    throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  return r;
}

DocumentBodyParts& document_body_parts() { return g_parts; }
void reset_document_body_parts() { g_parts = DocumentBodyParts{}; }

GridScale grid_scale(int64_t stored_x, int64_t stored_y, shpPoint machine) {
  GridScale s;
  s.fx = factor(stored_x, machine.x);
  s.fy = factor(stored_y, machine.y);
  return s;
}

shpBox rescale_box(const shpBox& b, const GridScale& s) {
  return shpBox(scaled(b.left(), s.fx), scaled(b.top(), s.fy), scaled(b.right(), s.fx),
                scaled(b.bottom(), s.fy), scaled(b.alignPtX(), s.fx), scaled(b.alignPtY(), s.fy));
}

int32_t truncated_setting(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
