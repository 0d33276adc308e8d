// The enciphered worksheet body (generation 31005 on): the 15-byte archive header plain, every
// later byte XORed with the RC4 keystream of a per-save 8-byte key, the key as the last 8
// bytes. The key is stored beside the body, so this hides nothing from a reader of the file.
#pragma once

#include <cstdint>

#include "sheetcore/archive_file.h"
#include "sheetcore/block_buffer.h"
#include "sheetcore/rc4.h"

class tsEncryptingFile final : public ItsArchiveFile {
 public:
  static constexpr uint32_t PLAIN_HEADER = 15;
  static constexpr uint16_t FIRST_GENERATION = 31005;

  // `key`: two 32-bit words, stored little-endian. The inner file is not owned.
  tsEncryptingFile(ItsArchiveFile* inner, const uint32_t key[2], bool writing);
  // A writer not finished yet finishes here; a failure then is only visible through the
  // inner file (a safe-save file refuses to commit).
  ~tsEncryptingFile() override;
  tsEncryptingFile(const tsEncryptingFile&) = delete;
  tsEncryptingFile& operator=(const tsEncryptingFile&) = delete;

  uint32_t Read(void* buffer, uint32_t count, const char* context) override;
  void Write(const void* buffer, uint32_t count, const char* context) override;
  // Writer: flushes the rest and appends the key; once. Throws when the inner file fails.
  void Finish();
  void key_bytes(uint8_t out[8]) const;

 private:
  void flush();
  void encipher(uint8_t* begin, uint32_t count);

  ItsArchiveFile* m_inner;
  bool m_writing;
  bool m_finished = false;
  uint32_t m_key[2];
  rc4_state m_state;
  uint32_t m_plainLeft = PLAIN_HEADER;  // stream bytes still to pass unenciphered
  BlockBuffer m_block;
};

// A new key of the saved file's form: two words of 15 bits each, from a generator of this
// library's own (the C runtime's generator is neither used nor reseeded).
void draw_body_key(uint32_t key[2]);
// Reseeds that generator (tests); 0: from the system's entropy.
void reset_body_key_generator(uint32_t seed = 0);

// The file itself below generation 31005 (low 16 bits of `version`), else a new writer with a
// fresh key over it (the caller deletes it and must call Finish before committing).
ItsArchiveFile* wrap_encrypting_writer(ItsArchiveFile* file, uint32_t version);
// Reads the header at the current position; for generation 31005 on answers a new reader
// keyed from the file's last 8 bytes, otherwise the file itself. The file is back at its
// position in every case.
ItsArchiveFile* wrap_encrypting_reader(ItsFile* file);
