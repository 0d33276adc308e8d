#include "sheetcore/framework_files.h"

#include <cstring>

#include "sheetcore/serial_exception.h"

uint32_t MemoryFile::Read(void* buffer, uint32_t count) {
  if (m_position >= m_length) return 0;
  const size_t n = count < m_length - m_position ? count : m_length - m_position;
  std::memcpy(buffer, m_bytes.data() + m_position, n);
  m_position += n;
  return static_cast<uint32_t>(n);
}

void MemoryFile::Write(const void* buffer, uint32_t count) {
  if (count == 0) return;
  const size_t end = m_position + count;
  if (end > m_bytes.size()) {
    const size_t steps = (end + m_growBy - 1) / m_growBy;
    m_bytes.resize(steps * m_growBy);
  }
  if (m_position > m_length) std::memset(m_bytes.data() + m_length, 0, m_position - m_length);
  std::memcpy(m_bytes.data() + m_position, buffer, count);
  m_position = end;
  if (end > m_length) m_length = end;
}

int64_t MemoryFile::Seek(int64_t offset, uint32_t origin) {
  const int64_t base = origin == 0   ? 0
                       : origin == 1 ? static_cast<int64_t>(m_position)
                       : origin == 2 ? static_cast<int64_t>(m_length)
                                     : -1;
  if (base < 0) return -1;
  const int64_t at = base + offset;
  if (at < 0 || at > (int64_t{1} << 31)) return -1;
  m_position = static_cast<size_t>(at);
  return at;
}
