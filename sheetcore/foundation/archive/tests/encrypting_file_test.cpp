// RC4 against the published vectors, the enciphered file's layout against an independent
// keystream, the reader and writer together, and the key's generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "archive_fixture.h"
#include "sheetcore/encrypting_file.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The keystream written out from the algorithm's description, for comparison.
Bytes reference_keystream(const Bytes& key, size_t n) {
  uint8_t s[256];
  for (int k = 0; k < 256; ++k) s[k] = static_cast<uint8_t>(k);
  for (int k = 0, j = 0; k < 256; ++k) {
    j = (j + s[k] + key[k % key.size()]) % 256;
    std::swap(s[k], s[j]);
  }
  Bytes out;
  for (int i = 0, j = 0; out.size() < n;) {
    i = (i + 1) % 256;
    j = (j + s[i]) % 256;
    std::swap(s[i], s[j]);
    out.push_back(s[(s[i] + s[j]) % 256]);
  }
  return out;
}

Bytes crypt(const Bytes& key, const Bytes& text) {
  rc4_state st;
  rc4_schedule(st, key.data(), key.data() + key.size());
  Bytes out(text.size());
  rc4_crypt(st, text.data(), text.data() + text.size(), out.data());
  return out;
}

TEST(Rc4, PublishedVectors) {
  EXPECT_EQ(crypt({'K', 'e', 'y'}, {'P', 'l', 'a', 'i', 'n', 't', 'e', 'x', 't'}),
            Bytes({0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}));
  EXPECT_EQ(crypt({'W', 'i', 'k', 'i'}, {'p', 'e', 'd', 'i', 'a'}), Bytes({0x10, 0x21, 0xBF, 0x04, 0x20}));
  const Bytes key = {1, 2, 3, 4, 5, 6, 7, 8};
  const Bytes stream = crypt(key, Bytes(8, 0));
  EXPECT_EQ(stream, Bytes({0x97, 0xAB, 0x8A, 0x1B, 0xF0, 0xAF, 0xB9, 0x61}));
  EXPECT_EQ(crypt(key, Bytes(300, 0)), reference_keystream(key, 300));
  // In place, in pieces, gives the same stream.
  rc4_state st;
  rc4_schedule(st, key.data(), key.data() + 8);
  Bytes buf(300, 0);
  rc4_crypt(st, buf.data(), buf.data() + 7, buf.data());
  rc4_crypt(st, buf.data() + 7, buf.data() + 300, buf.data() + 7);
  EXPECT_EQ(buf, reference_keystream(key, 300));
}

Bytes write_body(uint16_t generation, const Bytes& body, uint32_t key_out[2]) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  ItsArchiveFile* target = wrap_encrypting_writer(file.get(), generation);
  {
    tsArchive ar(target);
    ar.Write_Header(generation);
    if (!body.empty()) ar.Write(body.data(), static_cast<uint32_t>(body.size()), "");
  }
  if (target != file.get()) {
    auto* enc = static_cast<tsEncryptingFile*>(target);
    uint8_t kb[8];
    enc->key_bytes(kb);
    std::memcpy(key_out, kb, 8);
    enc->Finish();
    delete enc;
  }
  return bytes_of(*file);
}

TEST(EncryptingFile, LayoutAgainstTheKeystream) {
  for (size_t body_size : {size_t{0}, size_t{1}, size_t{4081}, size_t{4082}, size_t{20000}}) {
    SCOPED_TRACE(body_size);
    Bytes body(body_size);
    for (size_t k = 0; k < body_size; ++k) body[k] = static_cast<uint8_t>(k * 31 + 5);
    uint32_t key[2] = {0, 0};
    const Bytes file = write_body(31005, body, key);
    ASSERT_EQ(file.size(), 15 + body_size + 8);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 15), ".TSRY 310050000");
    const Bytes key_bytes(file.end() - 8, file.end());
    Bytes expected_key(8);
    std::memcpy(expected_key.data(), key, 8);
    EXPECT_EQ(key_bytes, expected_key);
    EXPECT_LE(key[0], 32767u);
    EXPECT_LE(key[1], 32767u);
    const Bytes stream = reference_keystream(key_bytes, body_size);
    for (size_t k = 0; k < body_size; ++k)
      ASSERT_EQ(file[15 + k], body[k] ^ stream[k]) << "byte " << 15 + k;

    // Read back through the reader: a first chunk shorter than the buffer is deciphered from
    // byte 15 to its end; the key comes back deciphered like any other bytes.
    std::unique_ptr<ItsFile> in(memory_file_with(file));
    ItsArchiveFile* reader = wrap_encrypting_reader(in.get());
    ASSERT_NE(reader, in.get());
    std::unique_ptr<ItsArchiveFile> owned(reader);
    Bytes plain(file.size() + 10);
    Bytes got;
    for (uint32_t n; (n = reader->Read(plain.data(), 1000, "")) > 0;) got.insert(got.end(), plain.begin(), plain.begin() + n);
    ASSERT_EQ(got.size(), file.size());
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 15), Bytes(file.begin(), file.begin() + 15));
    EXPECT_EQ(Bytes(got.begin() + 15, got.begin() + 15 + static_cast<long>(body_size)), body);
  }
}

TEST(EncryptingFile, OlderGenerationsAreNotWrapped) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  EXPECT_EQ(wrap_encrypting_writer(file.get(), 31000), file.get());
  EXPECT_EQ(wrap_encrypting_writer(file.get(), 0x10000 + 31000), file.get());  // low 16 bits
  uint32_t key[2];
  const Bytes body = {1, 2, 3};
  const Bytes plain = write_body(31000, body, key);
  EXPECT_EQ(plain.size(), 18u);
  EXPECT_EQ(Bytes(plain.begin() + 15, plain.end()), body);
}

TEST(EncryptingFile, ObjectsRoundTrip) {
  TestNode root;
  root.value = 42;
  root.name = "enciphered";
  for (int k = 0; k < 300; ++k) {
    root.children.push_back(new TestLeaf);
    root.children.back()->value = k;
    root.children.back()->ref = &root;
  }
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  {
    std::unique_ptr<tsEncryptingFile> enc(
        static_cast<tsEncryptingFile*>(wrap_encrypting_writer(file.get(), 31005)));
    tsArchive ar(enc.get());
    ar.Write_Header(31005);
    ar << static_cast<const tsObject*>(&root);
    enc->Finish();
  }
  const Bytes raw = bytes_of(*file);
  EXPECT_EQ(std::search(raw.begin(), raw.end(), root.name.begin(), root.name.end()), raw.end());

  file->Rewind();
  ItsArchiveFile* reader = wrap_encrypting_reader(file.get());
  ASSERT_NE(reader, file.get());
  EXPECT_EQ(file->Seek(0, ItsFile::current), 0);
  std::unique_ptr<ItsArchiveFile> owned(reader);
  tsArchive in(reader);
  ASSERT_TRUE(in.Read_Header());
  EXPECT_EQ(in.GetVersion(), 31005);
  TestNode* copy = nullptr;
  in >> copy;
  std::unique_ptr<TestNode> keep(copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "enciphered");
  ASSERT_EQ(copy->children.size(), 300u);
  EXPECT_EQ(copy->children[299]->value, 299);
  EXPECT_EQ(copy->children[299]->ref, copy);

  // A plain file comes back as itself, at its position.
  std::unique_ptr<ItsFile> plain(memory_file_with({'.', 'T', 'S', 'R', 'Y', ' ', '3', '1', '0', '0', '0',
                                                   '0', '0', '0', '0', 9}));
  EXPECT_EQ(wrap_encrypting_reader(plain.get()), plain.get());
  EXPECT_EQ(plain->Seek(0, ItsFile::current), 0);
  // A 31005 header without room for a key.
  std::unique_ptr<ItsFile> cut(memory_file_with({'.', 'T', 'S', 'R', 'Y', ' ', '3', '1', '0', '0', '5',
                                                 '0', '0', '0', '0'}));
  cut->Seek(15, ItsFile::begin);
  cut->Rewind();
  ItsArchiveFile* r = wrap_encrypting_reader(cut.get());
  std::unique_ptr<ItsArchiveFile> owned_r(r != cut.get() ? r : nullptr);
  EXPECT_EQ(cut->Seek(0, ItsFile::current), 0);
}

TEST(EncryptingFile, KeysComeFromTheirOwnGenerator) {
  std::srand(7);
  const int expected_next = std::rand();
  std::srand(7);
  uint32_t keys[4][2];
  for (auto& k : keys) draw_body_key(k);
  EXPECT_EQ(std::rand(), expected_next);  // the C runtime's sequence is untouched
  bool differ = false;
  for (auto& k : keys) {
    EXPECT_LE(k[0], 32767u);
    EXPECT_LE(k[1], 32767u);
    differ = differ || k[0] != keys[0][0] || k[1] != keys[0][1];
  }
  EXPECT_TRUE(differ);
  reset_body_key_generator(99);
  uint32_t a[2], b[2];
  draw_body_key(a);
  reset_body_key_generator(99);
  draw_body_key(b);
  EXPECT_EQ(a[0], b[0]);
  EXPECT_EQ(a[1], b[1]);
  reset_body_key_generator();
}

TEST(EncryptingFile, SelfKeyedMaterialIsASetting) {
  ts::testing::ScopedHome home;
  rc4_state fixed;
  rc4_schedule_self_keyed(fixed, 16);
  Bytes builtin(16);
  for (int k = 0; k < 16; ++k) builtin[k] = static_cast<uint8_t>(k);
  rc4_state expected;
  rc4_schedule(expected, builtin.data(), builtin.data() + 16);
  EXPECT_EQ(std::memcmp(fixed.S, expected.S, 256), 0);

  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const uint8_t material[5] = {9, 8, 7, 6, 5};
  ASSERT_EQ(RegSetValueExA(key, "LockAreaKeyMaterial", 0, REG_BINARY, material, 5), ERROR_SUCCESS);
  RegCloseKey(key);
  rc4_state configured;
  rc4_schedule_self_keyed(configured, 16);
  rc4_schedule(expected, material, material + 5);
  EXPECT_EQ(std::memcmp(configured.S, expected.S, 256), 0);
}

}  // namespace
