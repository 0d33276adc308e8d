#include "sheetcore/framework_files.h"

FrameworkArchive::~FrameworkArchive() {
  // A store archive must be flushed by its owner to learn of failures; this is the last try.
  try {
    Flush();
  } catch (...) {
  }
}

uint32_t FrameworkArchive::Read(void* buffer, uint32_t count) {
  return m_block.get(buffer, count, [this] { return m_file->Read(m_block.bytes, BlockBuffer::kSize); });
}

void FrameworkArchive::Write(const void* buffer, uint32_t count) {
  m_block.put(buffer, count, [this] { Flush(); });
}

void FrameworkArchive::Flush() {
  if (m_mode == store) {
    const uint32_t n = m_block.used;
    m_block.used = 0;
    if (n > 0) m_file->Write(m_block.bytes, n);
    m_file->Flush();
  } else {
    if (m_block.used > m_block.position) m_file->Seek(-static_cast<int64_t>(m_block.used - m_block.position), 1);
    m_block.used = m_block.position = 0;
  }
}
