// The Base64 decoder of page archives over any text: it ends, text it accepts gives exactly
// three bytes a group less the padding, and those bytes go through the encoder and back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "htmlwriter/base64_codec.h"
#include "sheetcore/archive_file.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

std::string read_all(ItsFile* f) {
  f->Rewind();
  std::string out;
  char buffer[512];
  for (uint32_t n; (n = f->Read(buffer, sizeof buffer, "fuzz")) > 0;) out.append(buffer, n);
  return out;
}

std::string significant(const std::string& text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32) out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<ItsFile> in(ItsFile::NewMemoryFile());
  std::unique_ptr<ItsFile> out(ItsFile::NewMemoryFile());
  in->Write(data, static_cast<uint32_t>(size), "fuzz");
  in->Rewind();
  if (base64_decode_file(in.get(), out.get()) != 0) return 0;
  const std::string bytes = read_all(out.get());
  std::string text = significant(std::string(reinterpret_cast<const char*>(data), size));
  // A tail without its padding decodes as if padded.
  while (text.size() % 4 != 0) text += '=';
  size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  require(bytes.size() == text.size() / 4 * 3 - padding);
  std::unique_ptr<ItsFile> encoded(ItsFile::NewMemoryFile());
  out->Rewind();
  base64_encode_file(out.get(), encoded.get());
  encoded->Rewind();
  std::unique_ptr<ItsFile> back(ItsFile::NewMemoryFile());
  require(base64_decode_file(encoded.get(), back.get()) == 0);
  require(read_all(back.get()) == bytes);
  return 0;
}
