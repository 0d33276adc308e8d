#include "sheetcore/encrypting_file.h"

#include <new>
#include <random>

#include "sheetcore/archive.h"
#include "sheetcore/serial_exception.h"

namespace {

void key_to_bytes(const uint32_t key[2], uint8_t out[8]) {
  for (int w = 0; w < 2; ++w)
    for (int b = 0; b < 4; ++b) out[4 * w + b] = static_cast<uint8_t>(key[w] >> (8 * b));
}

std::mt19937& key_generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void draw_body_key(uint32_t key[2]) {
  std::uniform_int_distribution<uint32_t> word(0, 32767);
  key[0] = word(key_generator());
  key[1] = word(key_generator());
}

void reset_body_key_generator(uint32_t seed) {
  key_generator().seed(seed != 0 ? seed : std::random_device{}());
}

tsEncryptingFile::tsEncryptingFile(ItsArchiveFile* inner, const uint32_t key[2], bool writing)
    : m_inner(inner), m_writing(writing), m_key{key[0], key[1]} {
  uint8_t bytes[8];
  key_to_bytes(m_key, bytes);
  rc4_schedule(m_state, bytes, bytes + 8);
}

tsEncryptingFile::~tsEncryptingFile() {
  if (!m_writing || m_finished) return;
  try {
    Finish();
  } catch (const tsSerialException&) {
  }
}

void tsEncryptingFile::key_bytes(uint8_t out[8]) const { key_to_bytes(m_key, out); }

void tsEncryptingFile::encipher(uint8_t* begin, uint32_t count) {
  const uint32_t plain = count < m_plainLeft ? count : m_plainLeft;
  m_plainLeft -= plain;
  rc4_crypt(m_state, begin + plain, begin + count, begin + plain);
}

void tsEncryptingFile::flush() {
  const uint32_t n = m_block.used;
  m_block.used = 0;
  if (n == 0) return;
  encipher(m_block.bytes, n);
  m_inner->Write(m_block.bytes, n, "");
}

void tsEncryptingFile::Write(const void* buffer, uint32_t count, const char*) {
  if (!m_writing || m_finished) throw tsSerialException(tsSerialException::WRITE_FAILED);
  m_block.put(buffer, count, [this] { flush(); });
}

void tsEncryptingFile::Finish() {
  if (!m_writing || m_finished) return;
  m_finished = true;
  flush();
  uint8_t bytes[8];
  key_to_bytes(m_key, bytes);
  m_inner->Write(bytes, 8, "");
}

uint32_t tsEncryptingFile::Read(void* buffer, uint32_t count, const char*) {
  if (m_writing) return 0;
  return m_block.get(buffer, count, [this] {
    const uint32_t n = m_inner->Read(m_block.bytes, BlockBuffer::kSize, "");
    if (n > 0) encipher(m_block.bytes, n);
    return n;
  });
}

ItsArchiveFile* wrap_encrypting_writer(ItsArchiveFile* file, uint32_t version) {
  if ((version & 0xFFFF) < tsEncryptingFile::FIRST_GENERATION) return file;
  uint32_t key[2];
  draw_body_key(key);
  return new (std::nothrow) tsEncryptingFile(file, key, true);
}

ItsArchiveFile* wrap_encrypting_reader(ItsFile* file) {
  const int32_t start = file->Seek(0, ItsFile::current);
  bool enciphered = false;
  try {
    tsArchive header(file);
    enciphered = header.Read_Header() && header.GetVersion() >= tsEncryptingFile::FIRST_GENERATION;
  } catch (const tsSerialException&) {
    enciphered = false;
  }
  ItsArchiveFile* result = file;
  if (enciphered) {
    uint8_t bytes[8] = {};
    if (file->Seek(-8, ItsFile::end) < 0 || file->Read(bytes, 8, "") != 8) {
      file->Seek(start, ItsFile::begin);
      throw tsSerialException(tsSerialException::SHORT_READ);
    }
    uint32_t key[2] = {0, 0};
    for (int b = 0; b < 4; ++b) {
      key[0] |= static_cast<uint32_t>(bytes[b]) << (8 * b);
      key[1] |= static_cast<uint32_t>(bytes[4 + b]) << (8 * b);
    }
    result = new tsEncryptingFile(file, key, false);
  }
  file->Seek(start, ItsFile::begin);
  return result;
}
