// Object references, class references and class records of the archive.
#include "sheetcore/archive.h"

#include <memory>

#include "stack_headroom.h"

tsInternalArchiveState tsArchive::m_StaticState = {0, 0, 0, 0};

namespace {

constexpr uint32_t STATE_SIZE = 12;
constexpr uint32_t CLASS_RECORD_SIZE = 10;
// Stack kept free below each nested object read.
constexpr size_t NESTING_MARGIN = 128 * 1024;

// Counts one level of nested object reading for as long as it lives.
class NestingGuard {
 public:
  NestingGuard(int32_t& depth, int32_t limit) : m_depth(depth) {
    if (m_depth >= limit || stack_headroom_below(NESTING_MARGIN))
      throw tsSerialException(tsSerialException::SHORT_READ);
    ++m_depth;
  }
  ~NestingGuard() { --m_depth; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int32_t& m_depth;
};

}  // namespace

void tsArchive::reset_static_state() { m_StaticState = {0, 0, 0, 0}; }

void tsArchive::Init() {
  if (m_initialised) return;
  if (m_StaticState.stateSize == 0) {
    m_StaticState = {STATE_SIZE, 1, static_cast<uint32_t>(assign_class_indexes(2)),
                     CLASS_RECORD_SIZE};
  }
  if (m_mode == reading) {
    tsInternalArchiveState s{};
    *this >> s.stateSize >> s.stateVersion >> s.classCount >> s.classRecordSize;
    if (s.stateSize > MAX_STATE_SIZE || s.classCount > MAX_CLASS_COUNT ||
        s.classRecordSize > MAX_CLASS_RECORD_SIZE)
      throw tsSerialException(tsSerialException::SHORT_READ);
    if (s.stateSize > STATE_SIZE) Skip(s.stateSize - STATE_SIZE);
    m_state = s;
  } else {
    *this << m_StaticState.stateSize << m_StaticState.stateVersion << m_StaticState.classCount
          << m_StaticState.classRecordSize;
    m_state = m_StaticState;
  }
  m_classes.resize(static_cast<int32_t>(m_state.classCount) + 1);
  m_initialised = 1;
}

void tsArchive::MapObject(const tsObject* object) {
  // Before the archive is open both directions are entered: the caller maps first.
  if (m_mode != reading) m_written[object] = m_nextIndex;
  if (m_mode != writing) {
    m_read.resize(m_nextIndex + 1, nullptr);
    m_read[m_nextIndex] = const_cast<tsObject*>(object);
  }
  ++m_nextIndex;
}

void tsArchive::UnMapObject(const tsObject* object) {
  if (m_mode == writing && object != nullptr) m_written.erase(object);
}

uint16_t tsArchive::GetScannedSchema(const tsRuntimeClass* cls) const {
  // The first described entry among indexes 1 to classCount whose class is `cls`.
  const auto found = m_indexesOf.find(cls);
  if (found == m_indexesOf.end()) return 0;
  const auto first = found->second.lower_bound(1);
  if (first == found->second.end() || *first > static_cast<int32_t>(m_state.classCount)) return 0;
  return m_classes[*first].schema;
}

void tsArchive::describe(int32_t index, const tsInternalClassRec& entry) {
  tsInternalClassRec& slot = m_classes[index];
  if (slot.described) {
    const auto old = m_indexesOf.find(slot.runtimeClass);
    if (old != m_indexesOf.end()) old->second.erase(index);
  }
  slot = entry;
  m_indexesOf[entry.runtimeClass].insert(index);
}

void tsArchive::write_object_data(const tsObject* object, const tsRuntimeClass* cls) {
  const uint16_t previous = SetSchema(schema_for_writing(cls, m_version));
  object->write(*this, m_version);
  SetSchema(previous);
}

void tsArchive::WriteObject(const tsObject* object) {
  Open(writing);
  Init();
  if (object == nullptr) {
    *this << tsCompressedUint32(NullTag);
    return;
  }
  const auto known = m_written.find(object);
  if (known != m_written.end()) {
    object->writePost(*this, m_version);
    *this << tsCompressedUint32(known->second);
    return;
  }
  *this << tsCompressedUint32(m_nextIndex);
  MapObject(object);
  object->writePost(*this, m_version);
  const tsRuntimeClass* cls = object->tsGetRuntimeClass();
  WriteClass(cls);
  write_object_data(object, cls);
}

void tsArchive::WriteObject(const tsObject& object) {
  Open(writing);
  Init();
  object.writePost(*this, m_version);
  *this << tsCompressedUint32(UniqueTag);
  const tsRuntimeClass* cls = object.tsGetRuntimeClass();
  WriteClass(cls);
  write_object_data(&object, cls);
}

void tsArchive::WriteClass(const tsRuntimeClass* cls) {
  if (cls == nullptr) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  for (const tsRuntimeClass* c = cls; c != nullptr; c = c->m_pBaseClass)
    if (c->m_nIndex >= m_classes.count()) m_classes.resize(c->m_nIndex + 1);
  if (m_classes[cls->m_nIndex].described) {
    *this << tsCompressedUint32(static_cast<uint32_t>(cls->m_nIndex));
    return;
  }
  *this << tsCompressedUint32(NewTag);
  uint32_t count = 0;
  for (const tsRuntimeClass* c = cls; c != nullptr; c = c->m_pBaseClass)
    if (!m_classes[c->m_nIndex].described) ++count;
  *this << count;
  for (const tsRuntimeClass* c = cls; c != nullptr; c = c->m_pBaseClass)
    if (!m_classes[c->m_nIndex].described) WriteClassRecord(c);
}

void tsArchive::WriteClassRecord(const tsRuntimeClass* cls) {
  const uint16_t schema = schema_for_writing(cls, m_version);
  Write_String(cls->m_lpszUniqueName);
  *this << schema << cls->m_dwReserved << static_cast<uint32_t>(cls->m_nIndex);
  describe(cls->m_nIndex, {1, cls->m_dwReserved, schema, cls});
}

const tsRuntimeClass* tsArchive::ReadClassRecord() {
  char name[MAX_CLASS_NAME + 1];
  Read_String(name, sizeof name);
  uint16_t schema = 0;
  uint32_t reserved = 0, index = 0;
  *this >> schema >> reserved >> index;
  if (m_state.classRecordSize > CLASS_RECORD_SIZE) Skip(m_state.classRecordSize - CLASS_RECORD_SIZE);
  const tsRuntimeClass* cls = _TSX_FindClass(name, _TSX_FirstClass);
  if (index >= static_cast<uint32_t>(m_classes.count()))
    throw tsSerialException(tsSerialException::BAD_CLASS_INDEX);
  describe(static_cast<int32_t>(index), {1, reserved, schema, cls});
  return cls;
}

const tsRuntimeClass* tsArchive::ReadClass() {
  for (;;) {
    const uint32_t c = read_compressed();
    if (c == NewTag) {
      uint32_t n = 0;
      *this >> n;
      // Each record describes one entry of the table: more cannot be right.
      if (n > static_cast<uint32_t>(m_classes.count()))
        throw tsSerialException(tsSerialException::SHORT_READ);
      const tsRuntimeClass* first = nullptr;
      for (uint32_t k = 0; k < n; ++k) {
        const tsRuntimeClass* cls = ReadClassRecord();
        if (k == 0) first = cls;
      }
      return first;
    }
    if (c == FutureClassId) {
      const uint32_t length = read_compressed();
      const std::string bytes = read_characters(length, MAX_FUTURE_BLOCK, "");
      m_post = std::make_unique<std::vector<uint8_t>>(bytes.begin(), bytes.end());
      continue;
    }
    if (c >= static_cast<uint32_t>(m_classes.count())) return nullptr;
    const tsInternalClassRec& e = m_classes[static_cast<int32_t>(c)];
    return e.described ? e.runtimeClass : nullptr;
  }
}

void tsArchive::read_object_data(tsObject* object, const tsRuntimeClass* cls) {
  const uint16_t previous = SetSchema(GetScannedSchema(cls));
  object->readPost(*this, m_version);
  object->read(*this, m_version);
  SetSchema(previous);
  m_post.reset();
}

tsObject* tsArchive::ReadObject(const tsRuntimeClass* expected) {
  Open(reading);
  Init();
  NestingGuard nesting(m_nesting, MAX_NESTING);
  const uint32_t v = read_compressed();
  if (v == UniqueTag) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  if (v == NullTag) return nullptr;
  if (v < m_nextIndex && v < m_read.size()) {
    tsObject* earlier = m_read[v];
    const tsRuntimeClass* cls = earlier != nullptr ? earlier->tsGetRuntimeClass() : nullptr;
    if (cls == nullptr || !cls->IsDerivedFrom(expected))
      throw tsSerialException(tsSerialException::WRONG_REFERENCE);
    return earlier;
  }
  const tsRuntimeClass* cls = ReadClass();
  if (cls == nullptr || !cls->IsDerivedFrom(expected))
    throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  std::unique_ptr<tsObject> object(cls->CreateObject());
  if (object == nullptr) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  const uint32_t index = m_nextIndex;
  MapObject(object.get());
  try {
    read_object_data(object.get(), cls);
  } catch (...) {
    // The object is nobody's yet: it goes, and so does its place in the map.
    m_read[index] = nullptr;
    m_post.reset();
    throw;
  }
  return object.release();
}

tsObject* tsArchive::ReadEarlierObject(const tsRuntimeClass* expected) {
  Open(reading);
  Init();
  const uint32_t v = read_compressed();
  if (v == NullTag) return nullptr;
  tsObject* earlier = v != UniqueTag && v < m_nextIndex && v < m_read.size() ? m_read[v] : nullptr;
  const tsRuntimeClass* cls = earlier != nullptr ? earlier->tsGetRuntimeClass() : nullptr;
  if (cls == nullptr || !cls->IsDerivedFrom(expected)) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  return earlier;
}

void tsArchive::ReadObject(tsObject& object) {
  Open(reading);
  Init();
  NestingGuard nesting(m_nesting, MAX_NESTING);
  if (read_compressed() != UniqueTag) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  const tsRuntimeClass* cls = ReadClass();
  if (cls == nullptr || cls != object.tsGetRuntimeClass())
    throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  read_object_data(&object, cls);
}

tsArchive& operator<<(tsArchive& ar, const tsObject* object) {
  ar.Open(tsArchive::writing);
  ar.WriteObject(object);
  return ar;
}

tsArchive& operator<<(tsArchive& ar, const tsObject& object) {
  ar.Open(tsArchive::writing);
  ar.WriteObject(object);
  return ar;
}
