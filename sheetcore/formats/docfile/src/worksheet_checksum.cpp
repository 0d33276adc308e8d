#include "worksheet_checksum.h"

#include <QCryptographicHash>

#include <cstring>
#include <memory>

#include "sheetcore/encrypting_file.h"
#include "sheetcore/serial_exception.h"

namespace {

constexpr char kMagic[8] = {'T', 's', 'r', 'y', 'C', 'h', 'k', 1};
constexpr size_t kDigestBytes = 32;
constexpr size_t kRecordBytes = sizeof kMagic + 4 + kDigestBytes;
// What a deciphering reader reads past the record: the cipher key, as garbage.
constexpr size_t kKeyBytes = 8;
// The binary header (".TSRY ", the generation and its flags).
constexpr uint32_t kHeaderBytes = 15;
// Past this the stream is not summed (no worksheet file is this large).
constexpr uint64_t kLargestSummed = uint64_t{1} << 31;

}  // namespace

struct ChecksumSink::Sum {
  QCryptographicHash hash{QCryptographicHash::Sha256};
};

ChecksumSink::ChecksumSink(ItsArchiveFile& sink) : m_sink(sink), m_sum(new Sum), m_header_left(kHeaderBytes) {}

ChecksumSink::~ChecksumSink() { delete m_sum; }

void ChecksumSink::Write(const void* buffer, uint32_t count, const char* context) {
  m_sink.Write(buffer, count, context);
  // The header is not summed: the readers take it in several spellings.
  const auto* bytes = static_cast<const char*>(buffer);
  const uint32_t skipped = m_header_left < count ? m_header_left : count;
  m_header_left -= skipped;
  m_sum->hash.addData(QByteArrayView(bytes + skipped, count - skipped));
  m_count += count - skipped;
}

void ChecksumSink::write_record() {
  if (m_count >= kLargestSummed) return;
  uint8_t record[kRecordBytes];
  std::memcpy(record, kMagic, sizeof kMagic);
  for (int b = 0; b < 4; ++b) record[sizeof kMagic + b] = static_cast<uint8_t>(m_count >> (8 * b));
  const QByteArray digest = m_sum->hash.result();
  std::memcpy(record + sizeof kMagic + 4, digest.constData(), kDigestBytes);
  m_sink.Write(record, static_cast<uint32_t>(kRecordBytes), "checksum");
}

std::optional<std::string> checksum_problem(ItsFile& file) {
  const int32_t start = file.Seek(0, ItsFile::current);
  std::string bytes;
  bool enciphered = false;
  try {
    ItsArchiveFile* source = wrap_encrypting_reader(&file);
    std::unique_ptr<ItsArchiveFile> wrapper(source != &file ? source : nullptr);
    enciphered = wrapper != nullptr;
    char buffer[65536];
    while (const uint32_t n = source->Read(buffer, sizeof buffer, "")) {
      bytes.append(buffer, n);
      if (bytes.size() > kLargestSummed) break;
    }
  } catch (const tsSerialException&) {
    // The reader itself names what it cannot read.
    bytes.clear();
  }
  file.Seek(start, ItsFile::begin);
  const size_t tail = kRecordBytes + (enciphered ? kKeyBytes : 0);
  if (bytes.size() < tail) return std::nullopt;
  const size_t at = bytes.size() - tail;
  if (std::memcmp(bytes.data() + at, kMagic, sizeof kMagic) != 0) return std::nullopt;
  uint32_t count = 0;
  for (int b = 0; b < 4; ++b) count |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + sizeof kMagic + b])) << (8 * b);
  // The count names where the summed bytes (the body after the header) begin.
  const QByteArray digest =
      count > at ? QByteArray()
                 : QCryptographicHash::hash(QByteArrayView(bytes.data() + (at - count), static_cast<qsizetype>(count)),
                                            QCryptographicHash::Sha256);
  if (count > at || std::memcmp(digest.constData(), bytes.data() + at + sizeof kMagic + 4, kDigestBytes) != 0)
    return "damaged worksheet: its bytes do not match the checksum saved with them (the file changed after it "
           "was saved)";
  return std::nullopt;
}
