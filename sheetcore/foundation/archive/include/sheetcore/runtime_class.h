// Persistent classes: the root `tsObject`, one static `tsRuntimeClass` record per class, the
// registry of records (found by unique name) and the schema each class writes per generation.
#pragma once

#include <cstdint>

class tsArchive;
class tsObject;
struct tsRuntimeClass;

// One (format generation, schema) pair of a class.
struct tsVersionEntry {
  uint16_t version;
  int16_t schema;
  tsVersionEntry* next;
};

struct tsRuntimeClass {
  const char* m_lpszUniqueName;
  const char* m_lpszClassName;
  int32_t m_nObjectSize;
  uint16_t m_wDefaultSchema;
  int32_t m_nIndex;
  uint32_t m_dwReserved;
  tsObject* (*m_pfnCreateObject)();
  tsRuntimeClass* m_pBaseClass;
  tsRuntimeClass* m_pNextClass;
  uint16_t m_wHighestVersion;
  tsVersionEntry* m_pVersions;

  // A new default object, or null when the class is never created from a file.
  tsObject* CreateObject() const;
  // True when `r` is this record or one of its bases; false for null.
  bool IsDerivedFrom(const tsRuntimeClass* r) const;
};

class tsObject {
 public:
  static tsRuntimeClass tsclasstsObject;

  virtual const tsRuntimeClass* tsGetRuntimeClass() const { return nullptr; }
  virtual ~tsObject() = default;
  virtual void AssertValid() const {}
  virtual void read(tsArchive& ar, uint16_t version);
  virtual void write(tsArchive& ar, uint16_t version) const;
  virtual void readPost(tsArchive&, uint16_t) {}
  virtual void writePost(tsArchive&, uint16_t) const {}

  bool IsKindOf(const tsRuntimeClass* cls) const;
};

// Head of the registry (the class registered last) or null.
extern tsRuntimeClass* _TSX_FirstClass;

// The first record from `first` on whose unique name is `name` (case-sensitive), or null.
tsRuntimeClass* _TSX_FindClass(const char* name, tsRuntimeClass* first);
// The entry of exactly this generation, or null.
tsVersionEntry* find_version_entry(const tsRuntimeClass* cls, uint16_t version);
// The schema a writer stores in this generation: the entry's, else the default.
uint16_t schema_for_writing(const tsRuntimeClass* cls, uint16_t version);
// Numbers the registered classes from `first` (2): the catalogue's classes in catalogue order,
// then the others by unique name; answers the last index given.
int32_t assign_class_indexes(int32_t first);
// Removes a record from the registry and frees its version list (test classes, unloading).
void unregister_class(tsRuntimeClass* cls);

// Registration by static objects: one per class, one per (class, generation) pair.
struct TSX_CLASSINIT {
  explicit TSX_CLASSINIT(tsRuntimeClass* cls);
  ~TSX_CLASSINIT();  // unlinks the record and frees its version list, once
  TSX_CLASSINIT(const TSX_CLASSINIT&) = delete;
  TSX_CLASSINIT& operator=(const TSX_CLASSINIT&) = delete;

 private:
  tsRuntimeClass* m_cls;
};
struct TSX_SCHEMAINIT {
  TSX_SCHEMAINIT(tsRuntimeClass* cls, uint16_t version, int16_t schema);
};

// The failed-assertion hook of the framework: expression text, file, line. Reports to
// standard error while the developer-messages switch is on; execution goes on.
void ts_assert_failed(const char* expression, const char* file, int line);
// Replaces the report (tests record it); answers the previous hook. Null: the default.
using ts_assert_hook = void (*)(const char* expression, const char* file, int line);
ts_assert_hook set_assert_hook(ts_assert_hook hook);
#define TS_ASSERT(e) ((e) ? (void)0 : ts_assert_failed(#e, __FILE__, __LINE__))

// Declares the record, the creation function and the class answer of a persistent class.
#define TS_DECLARE_SERIAL(cls)                                      \
 public:                                                            \
  static tsRuntimeClass tsclass##cls;                               \
  static tsObject* tsCreateObject();                                \
  const tsRuntimeClass* tsGetRuntimeClass() const override {        \
    return &tsclass##cls;                                           \
  }

// Defines them: unique name, base class, default schema; `create` false for classes that are
// only read into existing objects.
template <class T, bool Create>
tsObject* ts_create_object() {
  if constexpr (Create) {
    return new T;
  } else {
    return nullptr;
  }
}
#define TS_IMPLEMENT_SERIAL_NAMED(cls, unique, base, schema, create)                           \
  tsObject* cls::tsCreateObject() { return ts_create_object<cls, create>(); }                  \
  tsRuntimeClass cls::tsclass##cls = {unique, #cls, static_cast<int32_t>(sizeof(cls)), schema, \
                                      0, 0, &cls::tsCreateObject, &base::tsclass##base,        \
                                      nullptr, 0, nullptr};                                    \
  static TSX_CLASSINIT ts_classinit_##cls(&cls::tsclass##cls)
#define TS_IMPLEMENT_SERIAL(cls, base, schema) \
  TS_IMPLEMENT_SERIAL_NAMED(cls, #cls, base, schema, true)
// The declarations of a persistent class that reads and writes its own body, both directions.
#define TS_SMALL_RECORD(cls)                           \
  TS_DECLARE_SERIAL(cls)                               \
  void read(tsArchive& ar, uint16_t version) override; \
  void write(tsArchive& ar, uint16_t version) const override;
// One version entry: the schema `cls` writes in generation `version`.
#define TS_SCHEMA(cls, version, schema) \
  static TSX_SCHEMAINIT ts_schemainit_##cls##_##version(&cls::tsclass##cls, version, schema)
// The same schema for the six generations 30600 to 31005.
#define TS_SCHEMAS_ALL(cls, schema) \
  TS_SCHEMA(cls, 30600, schema);    \
  TS_SCHEMA(cls, 30800, schema);    \
  TS_SCHEMA(cls, 30900, schema);    \
  TS_SCHEMA(cls, 30905, schema);    \
  TS_SCHEMA(cls, 31000, schema);    \
  TS_SCHEMA(cls, 31005, schema)
