// The worksheet body: the fields a document carries only for its file, the parts other
// libraries write (text state, page model, graph formats) reached through installable
// writers, the region-list rules, the grid rescaling; the body's reader and writer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "docfile/small_records.h"
#include "graphs/graph_defaults.h"
#include "sheetcore/archive.h"
#include "sheetcore/archives_in_use.h"
#include "sheetcore/grid_units.h"

class docDocument;
class docRegion;

// The fields of a body that the document does not use itself: carried from file to file.
class DocumentBodyFields : public tsObject {
 public:
  uint32_t word = 0xFFFFFFFFu;  // a new document has every bit set
  int candelete_original = 1, candelete_user = 1;
  int canprint = 1, cancopy = 1, cansave = 1, fourth = 0;
  bool strict_singularity = true;
  // Evaluation style "ip", "sc", "dv", "os": a new worksheet places answers below, with room.
  uint8_t derive_options[4] = {0, 0, 1, 1};
  uint8_t option3 = 0;  // kept when there is no engine to hold it
  // The document's default X-Y and polar graph formats.
  DocGraphDefaults graph_defaults;
  // Objects a file's body referred to that nothing else takes: carried to the next save.
  tsObject* page_model = nullptr;
  // Every object the body's references read, owned once each until the next read: the
  // archive may still answer back references to them while it reads.
  std::vector<std::unique_ptr<tsObject>> read_objects;
  tsObject* adopt(tsObject* object);
  // Hands an adopted object over to a new owner.
  std::unique_ptr<tsObject> release(tsObject* object);
  tsDocumentObjectState object_state;
};

// The document's fields, made on first use.
DocumentBodyFields& body_fields_of(docDocument& doc);
const DocumentBodyFields& body_fields_of(const docDocument& doc);

// The parts of a body that other libraries own. An unset writer writes what the document
// holds: the carried object (or null) for references, and refuses embedded parts.
struct DocumentBodyParts {
  // Embedded text state (in place).
  void (*write_text_state)(tsArchive& ar, const docDocument& doc) = nullptr;
  void (*read_text_state)(tsArchive& ar, docDocument& doc) = nullptr;
  // Whether a region writes in a generation (30600, 30800 or 30900 test their own kinds);
  // unset, `region_fits_generation` answers.
  bool (*region_writes_in)(const docRegion& region, uint16_t generation) = nullptr;
};
DocumentBodyParts& document_body_parts();
void reset_document_body_parts();

// The class registered under a unique name; while none is, a class from which nothing
// derives, so that a reference expecting it refuses every object before making one.
tsRuntimeClass* class_named(const char* unique_name);

// One region reference of a list, read as the region class and added to `earlier`: null
// (NULL_REGION), an object of another class or a region already in `earlier` (WRONG_REFERENCE)
// throw.
docRegion* read_region_reference(tsArchive& ar, std::unordered_set<const docRegion*>& earlier);

// Rescaling factors (per mille) from stored units to this machine's; stored units of 0 or
// below, or units whose products overflow, throw tsSerialException BAD_GRID_UNITS.
struct GridScale {
  int32_t fx = 1000, fy = 1000;
  bool identity() const { return fx == 1000 && fy == 1000; }
};
GridScale grid_scale(int64_t stored_x, int64_t stored_y, shpPoint machine);
// A box with every x coordinate multiplied by fx/1000 and every y by fy/1000; a result
// outside 32 bits throws BAD_GRID_UNITS.
shpBox rescale_box(const shpBox& box, const GridScale& scale);

// A stored real setting as an integer: truncated towards zero, held to 32 bits, NaN as 0.
int32_t truncated_setting(double value);

// The body in the layout of a generation (the document's archive read and write).
void read_document_body(docDocument& doc, tsArchive& ar, uint16_t version);
void write_document_body(const docDocument& doc, tsArchive& ar, uint16_t version);
// The two layouts: the oldest binary one and the later one, whose fields depend on the
// archive's schema (schemas 4 and below are read as the oldest).
void read_body70(docDocument& doc, tsArchive& ar);
void write_body70(const docDocument& doc, tsArchive& ar);
void read_body80(docDocument& doc, tsArchive& ar);
void write_body80(const docDocument& doc, tsArchive& ar);

// The engine's exact-equality option (option 3); kept with the body without an engine.
bool exact_equality(const docDocument& doc);
void set_exact_equality(docDocument& doc, bool on);
