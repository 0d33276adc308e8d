// The catalogue of the worksheet's persistent classes: for each unique name its base, its
// default schema, the schema it writes in each generation 30600 to 31005 and whether a file
// can create it. Classes take their version entries from here, base parts are transferred in
// the schema of the file's class record, and a few values are downgraded for old generations.
#pragma once

#include <cstdint>
#include <span>

#include "sheetcore/archive.h"

// The generations the writer offers, oldest first (31005 and later are enciphered).
inline constexpr uint16_t kWriterGenerations[] = {30600, 30800, 30900, 30905, 31000, 31005, 31100};
// The generations that carry a version entry, in the order of `CatalogueEntry::schemas`.
inline constexpr uint16_t kRegisteredGenerations[] = {30600, 30800, 30900, 30905, 31000, 31005};

struct CatalogueEntry {
  const char* unique_name;
  const char* class_name;  // null: the unique name
  const char* base;        // null for the root
  uint16_t default_schema;
  int16_t schemas[6];      // per kRegisteredGenerations; -1: no entry (the default is written)
  bool created;            // whether a file can create it
};

std::span<const CatalogueEntry> class_catalogue();
// The entry of a unique name, or null.
const CatalogueEntry* find_catalogue_entry(const char* unique_name);
// The schema the catalogue has a class write in a generation.
uint16_t catalogue_schema(const CatalogueEntry& entry, uint16_t generation);

// Registers the version entries the catalogue gives the class's unique name; a name the
// catalogue does not hold is reported as a failed assertion.
struct TSX_CATALOGUEINIT {
  explicit TSX_CATALOGUEINIT(tsRuntimeClass* cls);
};
#define TS_CATALOGUE_SCHEMAS(cls) \
  static TSX_CATALOGUEINIT ts_catalogueinit_##cls(&cls::tsclass##cls)
// A serial class whose version entries come from the catalogue: its run-time class and its
// registration in one.
#define TS_IMPLEMENT_CATALOGUED(cls, base, schema) \
  TS_IMPLEMENT_SERIAL(cls, base, schema);          \
  TS_CATALOGUE_SCHEMAS(cls)
#define TS_IMPLEMENT_CATALOGUED_NAMED(cls, ...)  \
  TS_IMPLEMENT_SERIAL_NAMED(cls, __VA_ARGS__); \
  TS_CATALOGUE_SCHEMAS(cls)
#define TS_IMPLEMENT_CATALOGUED_MADE(cls, ...)  \
  TS_IMPLEMENT_SERIAL_MADE(cls, __VA_ARGS__); \
  TS_CATALOGUE_SCHEMAS(cls)

// While it lives, the archive's schema is the one the file's class record holds for a base
// class: the scanned schema when reading, the schema its record is written with when
// writing. Derived classes transfer their base part inside one.
class tsBasePartSchema {
 public:
  tsBasePartSchema(tsArchive& ar, const tsRuntimeClass* base);
  ~tsBasePartSchema() { m_ar.SetSchema(m_previous); }
  tsBasePartSchema(const tsBasePartSchema&) = delete;
  tsBasePartSchema& operator=(const tsBasePartSchema&) = delete;

 private:
  tsArchive& m_ar;
  uint16_t m_previous;
};

// Which layout a class with separate 7.0 and 8.0 layouts uses.
enum class LayoutGeneration { v70, v80 };
// Reading: 7.0 for 30600 to 30602, else 8.0. Writing: 7.0 for 30600 only.
LayoutGeneration layout_for_reading(uint16_t generation);
LayoutGeneration layout_for_writing(uint16_t generation);
// Whether the classes stored with nothing in the 7.0 generations (the header-footer block,
// the collapse bar) transfer their data.
bool transfers_in_generation(uint16_t generation, bool writing);

// Values older generations cannot hold, as they are written: the fractions notation (6)
// becomes 0 in 30900; trace type 7 becomes 3 up to 30900.
uint16_t notation_written(uint16_t notation, uint16_t generation);
int32_t trace_type_written(int32_t type, uint16_t generation);
// Documents of generations below 30900 read back with multiplication style 7.
bool reads_with_mult_style_7(uint16_t generation);
