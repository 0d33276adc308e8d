#include <cstring>

#include "sheetcore/framework_files.h"

FrameworkArchive::~FrameworkArchive() {
  // A store archive must be flushed by its owner to learn of failures; this is the last try.
  try {
    Flush();
  } catch (...) {
  }
}

uint32_t FrameworkArchive::Read(void* buffer, uint32_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    if (m_position == m_used) {
      m_used = m_file->Read(m_buffer, BUFFER);
      m_position = 0;
      if (m_used == 0) break;
    }
    const uint32_t n = count - done < m_used - m_position ? count - done : m_used - m_position;
    std::memcpy(out + done, m_buffer + m_position, n);
    m_position += n;
    done += n;
  }
  return done;
}

void FrameworkArchive::Write(const void* buffer, uint32_t count) {
  const auto* in = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    if (m_used == BUFFER) Flush();
    const uint32_t n = count < BUFFER - m_used ? count : BUFFER - m_used;
    std::memcpy(m_buffer + m_used, in, n);
    m_used += n;
    in += n;
    count -= n;
  }
}

void FrameworkArchive::Flush() {
  if (m_mode == store) {
    const uint32_t n = m_used;
    m_used = 0;
    if (n > 0) m_file->Write(m_buffer, n);
    m_file->Flush();
  } else {
    if (m_used > m_position) m_file->Seek(-static_cast<int64_t>(m_used - m_position), 1);
    m_used = m_position = 0;
  }
}
