// The object archive: a byte stream of a header, a state block, tagged object references with
// back references, class records with schemas, compressed integers, strings, packed flags and
// little-endian primitives, over an `ItsArchiveFile`.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "sheetcore/archive_file.h"
#include "sheetcore/growable_arrays.h"
#include "sheetcore/runtime_class.h"
#include "sheetcore/serial_exception.h"

class docDocument;
class Locator;

// The four words of the state block.
struct tsInternalArchiveState {
  uint32_t stateSize;
  uint32_t stateVersion;
  uint32_t classCount;
  uint32_t classRecordSize;
};

// One entry of an archive's class table.
struct tsInternalClassRec {
  int32_t described;
  uint32_t reserved;
  uint16_t schema;
  const tsRuntimeClass* runtimeClass;
};

// An unsigned integer stored in 1 to 4 bytes, big-endian, the top two bits of the first byte
// counting the bytes that follow.
class tsCompressedUint32 {
 public:
  static constexpr uint32_t maxCompressedUint32 = 0x3FFFFFFF;

  // For reading into a variable.
  explicit tsCompressedUint32(uint32_t* variable) : m_pVariable(variable), m_value(0), m_bReadOnly(false) {}
  // For writing a value.
  explicit tsCompressedUint32(uint32_t value) : m_pVariable(nullptr), m_value(value), m_bReadOnly(true) {}

  uint32_t* m_pVariable;
  uint32_t m_value;
  bool m_bReadOnly;
};

// The bytes of the future block read in front of the current object's class reference.
struct tsPostData {
  const uint8_t* data;
  uint32_t size;
};

class tsArchive {
 public:
  enum ModeType : int32_t { notOpen = 0, reading = 1, writing = 2 };

  static constexpr uint32_t NullTag = 0;
  static constexpr uint32_t UniqueTag = 1;
  static constexpr uint32_t NewTag = 0;
  static constexpr uint32_t FutureClassId = tsCompressedUint32::maxCompressedUint32;

  // Limits on sizes read from a file: anything larger is not a file this system wrote.
  static constexpr uint32_t MAX_STATE_SIZE = 4096;
  static constexpr uint32_t MAX_CLASS_RECORD_SIZE = 4096;
  static constexpr uint32_t MAX_CLASS_COUNT = 65536;
  static constexpr uint32_t MAX_CLASS_NAME = 255;
  static constexpr uint32_t MAX_STRING = 64u << 20;
  static constexpr uint32_t MAX_FUTURE_BLOCK = 64u << 20;
  static constexpr int32_t MAX_NESTING = 20000;

  // The process-wide state block that writers store; filled at the first object transfer.
  static tsInternalArchiveState m_StaticState;
  // Empties it, so that the next transfer numbers the classes again (tests).
  static void reset_static_state();

  tsArchive(ItsArchiveFile* file, docDocument* document = nullptr, Locator* base = nullptr);
  ~tsArchive();
  tsArchive(const tsArchive&) = delete;
  tsArchive& operator=(const tsArchive&) = delete;

  void Open(ModeType mode);
  void Close() { m_mode = notOpen; }
  uint16_t SetSchema(uint16_t schema) {
    const uint16_t previous = m_schema;
    m_schema = schema;
    return previous;
  }
  uint16_t GetSchema() const { return m_schema; }
  uint16_t GetVersion() const { return m_version; }
  ModeType Mode() const { return m_mode; }
  ItsArchiveFile* getArchiveFile() const { return m_file; }
  void setArchiveFile(ItsArchiveFile* file) { m_file = file; }
  tsPostData GetPost70Data() const;
  Locator* getBaseLocator() const { return m_baseLocator; }
  docDocument* getDocument() const { return m_document; }
  const tsInternalArchiveState& state() const { return m_state; }

  void MapObject(const tsObject* object);
  void UnMapObject(const tsObject* object);
  // Writing: whether the object is written already (a reference to it is a back reference).
  bool IsWritten(const tsObject* object) const { return m_written.count(object) != 0; }

  void Write_Header(uint16_t generation);
  // Reads the header; answers whether a generation was recognised (non-zero).
  bool Read_Header(std::string* tag = nullptr, std::string* version = nullptr);

  void WriteObject(const tsObject* object);
  void WriteObject(const tsObject& object);
  // A new or earlier object of `expected` (or a class derived from it), or null. A new object
  // whose reading fails is deleted before the exception goes on.
  tsObject* ReadObject(const tsRuntimeClass* expected);
  // A reference that may only name an object read earlier (of `expected` or a class derived
  // from it), or null: a reference to a new object throws WRONG_REFERENCE before it is made.
  tsObject* ReadEarlierObject(const tsRuntimeClass* expected);
  void ReadObject(tsObject& object);

  const tsRuntimeClass* ReadClass();
  void WriteClass(const tsRuntimeClass* cls);
  uint16_t GetScannedSchema(const tsRuntimeClass* cls) const;

  uint32_t Read(void* buffer, uint32_t count, const char* label);
  void Write(const void* buffer, uint32_t count, const char* label);
  void ReadFull(void* buffer, uint32_t count, const char* label);
  void Skip(uint32_t count);
  // A stored block: the count, then the bytes copied from `source`.
  void Write(uint32_t count, ItsArchiveFile* source, const char* label);
  // Copies a stored block into `destination`; answers its count.
  uint32_t Read(ItsArchiveFile* destination, const char* label);

  void Write_String(const std::string& text);
  void Write_String(const char* text);
  // The characters up to the first zero byte.
  std::string Read_String();
  // All stored characters.
  std::string Read_NZString();
  // Into a buffer of `size` bytes with a terminator; a stored length that does not fit
  // throws 6 before anything is written.
  void Read_String(char* buffer, uint32_t size);
  void Write_NZString(const char* chars, uint32_t size);
  // Terminated only when the length is below `size`; a longer one throws 6.
  void Read_NZString(char* buffer, uint32_t size);

  template <class... Flags>
  void Write_Bits(Flags... flags) {
    static_assert(sizeof...(Flags) >= 1 && sizeof...(Flags) <= 8);
    const int values[] = {static_cast<int>(flags)...};
    write_bits(values, sizeof...(Flags));
  }
  template <class... Flags>
  void Read_Bits(Flags&... flags) {
    static_assert(sizeof...(Flags) >= 1 && sizeof...(Flags) <= 8);
    const uint8_t bits = read_byte();
    int k = 0;
    ((flags = (bits >> k++) & 1), ...);
  }

  tsArchive& operator<<(uint32_t v) { return put(&v, sizeof v, "tsUint32"); }
  tsArchive& operator<<(int32_t v) { return put(&v, sizeof v, "tsInt32"); }
  tsArchive& operator<<(uint16_t v) { return put(&v, sizeof v, "tsUint16"); }
  tsArchive& operator<<(int16_t v) { return put(&v, sizeof v, "tsInt16"); }
  tsArchive& operator<<(char v) { return put(&v, sizeof v, "tsInt8"); }
  tsArchive& operator<<(uint8_t v) { return put(&v, sizeof v, "tsUint8"); }
  tsArchive& operator<<(float v) { return put(&v, sizeof v, "tsFloat32"); }
  tsArchive& operator<<(double v) { return put(&v, sizeof v, "tsFloat64"); }
  tsArchive& operator<<(const tsCompressedUint32& v);
  tsArchive& operator>>(uint32_t& v) { return get(&v, sizeof v, "tsUint32"); }
  tsArchive& operator>>(int32_t& v) { return get(&v, sizeof v, "tsInt32"); }
  tsArchive& operator>>(uint16_t& v) { return get(&v, sizeof v, "tsUint16"); }
  tsArchive& operator>>(int16_t& v) { return get(&v, sizeof v, "tsInt16"); }
  tsArchive& operator>>(char& v) { return get(&v, sizeof v, "tsInt8"); }
  tsArchive& operator>>(uint8_t& v) { return get(&v, sizeof v, "tsUint8"); }
  tsArchive& operator>>(float& v);
  tsArchive& operator>>(double& v);
  tsArchive& operator>>(const tsCompressedUint32& v);

 private:
  tsArchive& put(const void* v, uint32_t size, const char* label);
  tsArchive& get(void* v, uint32_t size, const char* label);
  uint8_t read_byte();
  uint32_t read_compressed();
  void write_compressed(uint32_t v);
  void write_bits(const int* flags, int count);
  void Init();
  const tsRuntimeClass* ReadClassRecord();
  void WriteClassRecord(const tsRuntimeClass* cls);
  void read_object_data(tsObject* object, const tsRuntimeClass* cls);
  void write_object_data(const tsObject* object, const tsRuntimeClass* cls);
  std::string read_characters(uint32_t length, uint32_t limit, const char* label);
  void describe(int32_t index, const tsInternalClassRec& entry);

  tsInternalArchiveState m_state{};
  int32_t m_initialised = 0;
  uint16_t m_schema = 0;
  uint16_t m_version = 31100;
  tsArray<tsInternalClassRec> m_classes;
  // The described indexes of each class, for GetScannedSchema.
  std::map<const tsRuntimeClass*, std::set<int32_t>> m_indexesOf;
  std::unordered_map<const tsObject*, uint32_t> m_written;  // writing: object to index
  std::vector<tsObject*> m_read;                           // reading: index to object
  uint32_t m_nextIndex = 2;
  ModeType m_mode = notOpen;
  ItsArchiveFile* m_file;
  std::unique_ptr<std::vector<uint8_t>> m_post;
  Locator* m_baseLocator;
  docDocument* m_document;
  int32_t m_nesting = 0;
};

// Writing by pointer and by reference; each persistent class adds its typed reading operator.
tsArchive& operator<<(tsArchive& ar, const tsObject* object);
tsArchive& operator<<(tsArchive& ar, const tsObject& object);

// The typed reading operators of a persistent class `cls`: by pointer (a new or earlier
// object, or null) and into an existing object.
#define TS_SERIAL_READ_OPERATORS(cls)                                       \
  inline tsArchive& operator>>(tsArchive& ar, cls*& object) {               \
    ar.Open(tsArchive::reading);                                            \
    object = static_cast<cls*>(ar.ReadObject(&cls::tsclass##cls));          \
    return ar;                                                              \
  }                                                                         \
  inline tsArchive& operator>>(tsArchive& ar, cls& object) {                \
    ar.Open(tsArchive::reading);                                            \
    ar.ReadObject(object);                                                  \
    return ar;                                                              \
  }
