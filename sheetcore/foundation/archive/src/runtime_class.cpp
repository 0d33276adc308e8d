#include "sheetcore/runtime_class.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "sheetcore/class_catalogue.h"
#include "sheetcore/developer_messages.h"

tsRuntimeClass* _TSX_FirstClass = nullptr;

tsRuntimeClass tsObject::tsclasstsObject = {
    "tsObject", "tsObject", static_cast<int32_t>(sizeof(tsObject)), 0, 0, 0, nullptr, nullptr,
    nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_tsObject(&tsObject::tsclasstsObject);

namespace {
ts_assert_hook g_assert_hook = nullptr;
}  // namespace

ts_assert_hook set_assert_hook(ts_assert_hook hook) {
  const ts_assert_hook previous = g_assert_hook;
  g_assert_hook = hook;
  return previous;
}

void ts_assert_failed(const char* expression, const char* file, int line) {
  if (g_assert_hook != nullptr) {
    g_assert_hook(expression, file, line);
  } else if (developer_messages_enabled())
    std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expression, file, line);
}

void tsObject::read(tsArchive&, uint16_t) {
  ts_assert_failed("FALSE (tsObject::read)", __FILE__, __LINE__);
}
void tsObject::write(tsArchive&, uint16_t) const {
  ts_assert_failed("FALSE (tsObject::write)", __FILE__, __LINE__);
}

bool tsObject::IsKindOf(const tsRuntimeClass* cls) const {
  const tsRuntimeClass* own = tsGetRuntimeClass();
  return own != nullptr && own->IsDerivedFrom(cls);
}

tsObject* tsRuntimeClass::CreateObject() const {
  return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

bool tsRuntimeClass::IsDerivedFrom(const tsRuntimeClass* r) const {
  if (r == nullptr) return false;
  for (const tsRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
    if (c == r) return true;
  return false;
}

tsRuntimeClass* _TSX_FindClass(const char* name, tsRuntimeClass* first) {
  if (first == nullptr) {
    ts_assert_failed("NULL != pFirst", __FILE__, __LINE__);
    return nullptr;
  }
  if (name == nullptr) return nullptr;
  for (tsRuntimeClass* c = first; c != nullptr; c = c->m_pNextClass)
    if (std::strcmp(c->m_lpszUniqueName, name) == 0) return c;
  return nullptr;
}

tsVersionEntry* find_version_entry(const tsRuntimeClass* cls, uint16_t version) {
  if (cls == nullptr || version > cls->m_wHighestVersion) return nullptr;
  for (tsVersionEntry* e = cls->m_pVersions; e != nullptr; e = e->next)
    if (e->version == version) return e;
  return nullptr;
}

uint16_t schema_for_writing(const tsRuntimeClass* cls, uint16_t version) {
  const tsVersionEntry* e = find_version_entry(cls, version);
  return e != nullptr ? static_cast<uint16_t>(e->schema) : cls->m_wDefaultSchema;
}

int32_t assign_class_indexes(int32_t first) {
  // Catalogue classes in catalogue order, then the others by name: the same indexes whatever
  // order the static initialisers ran in (it follows the link order).
  const auto catalogue = class_catalogue();
  std::vector<std::pair<std::ptrdiff_t, tsRuntimeClass*>> ranked;
  for (tsRuntimeClass* c = _TSX_FirstClass; c != nullptr; c = c->m_pNextClass) {
    const CatalogueEntry* entry = find_catalogue_entry(c->m_lpszUniqueName);
    ranked.emplace_back(entry != nullptr ? entry - catalogue.data()
                                         : static_cast<std::ptrdiff_t>(catalogue.size()),
                        c);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::strcmp(a.second->m_lpszUniqueName, b.second->m_lpszUniqueName) < 0;
  });
  int32_t index = first - 1;
  for (const auto& [rank, c] : ranked) {
    c->m_nIndex = ++index;
    c->m_dwReserved = 0;
  }
  return index;
}

void unregister_class(tsRuntimeClass* cls) {
  for (tsRuntimeClass** link = &_TSX_FirstClass; *link != nullptr; link = &(*link)->m_pNextClass) {
    if (*link == cls) {
      *link = cls->m_pNextClass;
      break;
    }
  }
  cls->m_pNextClass = nullptr;
  for (tsVersionEntry* e = cls->m_pVersions; e != nullptr;) {
    tsVersionEntry* next = e->next;
    delete e;
    e = next;
  }
  cls->m_pVersions = nullptr;
  cls->m_wHighestVersion = 0;
}

TSX_CLASSINIT::TSX_CLASSINIT(tsRuntimeClass* cls) : m_cls(cls) {
  if (cls == nullptr) {
    ts_assert_failed("pNewClass", __FILE__, __LINE__);
    return;
  }
  // The root comes first whichever static initialiser runs first; its own one then finds it.
  tsRuntimeClass* root = &tsObject::tsclasstsObject;
  if (_TSX_FirstClass == nullptr && cls != root) {
    root->m_pNextClass = nullptr;
    _TSX_FirstClass = root;
  } else if (cls == root && _TSX_FirstClass != nullptr &&
             _TSX_FindClass(root->m_lpszUniqueName, _TSX_FirstClass) == root) {
    return;
  }
  if (_TSX_FirstClass == nullptr) {
    cls->m_pNextClass = nullptr;
  } else {
    if (_TSX_FindClass(cls->m_lpszUniqueName, _TSX_FirstClass) != nullptr)
      ts_assert_failed("_TSX_FindClass(pNewClass->m_lpszUniqueName, _TSX_FirstClass) == NULL",
                       __FILE__, __LINE__);
    cls->m_pNextClass = _TSX_FirstClass;
  }
  _TSX_FirstClass = cls;
}

TSX_CLASSINIT::~TSX_CLASSINIT() {
  if (m_cls != nullptr) unregister_class(m_cls);
  m_cls = nullptr;
}

TSX_SCHEMAINIT::TSX_SCHEMAINIT(tsRuntimeClass* cls, uint16_t version, int16_t schema) {
  if (cls->m_pVersions != nullptr && find_version_entry(cls, version) != nullptr) {
    ts_assert_failed("pVF == NULL", __FILE__, __LINE__);
    return;
  }
  cls->m_pVersions = new tsVersionEntry{version, schema, cls->m_pVersions};
  if (version > cls->m_wHighestVersion) cls->m_wHighestVersion = version;
}
