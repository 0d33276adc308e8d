// Whole worksheets: the header, the generation's reader or writer, the enciphered body from
// 31005 on, and one archive exception naming the file for every failure. Registered as the
// document's file format when the library loads.
#include <exception>
#include <memory>
#include <string>

#include "docfile/archive_exception.h"
#include "docfile/document_body.h"
#include "locators/locator.h"
#include "platform/windows_path.h"
#include "sheetcore/document.h"
#include "sheetcore/document_file_format.h"
#include "sheetcore/encrypting_file.h"
#include "sheetcore/legacy_body.h"
#include "sheetcore/serial_faults.h"
#include "worksheet_checksum.h"

namespace {

constexpr uint16_t kNewest = 31100;

bool offered_generation(uint16_t v) {
  switch (v) {
    case 30600: case 30800: case 30900: case 30905: case 31000: case 31005: case 31100:
      return true;
    default:
      return v < 30600;
  }
}

// Without the protocol; a local file as the POSIX path it names.
std::string file_name_of(const Locator* where) {
  std::string text;
  if (where == nullptr || where->empty()) return text;
  where->WriteNoProtocol(text, 0);
  return where->IsRemote() ? text : ts::windows_to_posix_path(text);
}

[[noreturn]] void throw_archive_exception(const Locator* where, int32_t code, std::string what) {
  throw WorksheetArchiveException(file_name_of(where), code, std::move(what));
}

// What a refused read says: the field the reader refused, or what the code means, and the
// byte where reading stopped. A file that cannot be opened at all says nothing more.
std::string read_failure_text(const tsSerialException& e, uint64_t offset) {
  if (e.code() == tsSerialException::CANNOT_OPEN) return {};
  std::string what;
  if (const char* field = serial_fault_text(e.code()))
    what = field;
  else if (e.code() == tsSerialException::SHORT_READ)
    what = "the file ends early or a stored size cannot be right";
  else if (e.code() == tsSerialException::WRONG_REFERENCE)
    what = "an object reference of the wrong form or class";
  else if (e.code() == NULL_REGION)
    what = "a damaged class or region record";
  else
    what = "damaged data (code " + std::to_string(e.code()) + ")";
  // A text body names its line; the byte counted is where the archive's reading stopped.
  if (!e.place().empty()) return "damaged worksheet: " + what + " (" + e.place() + ")";
  return "damaged worksheet: " + what + " before byte " + std::to_string(offset);
}

std::string newer_generation_text(uint16_t generation) {
  return "made by a newer version: generation " + std::to_string(generation) + " (this program reads generations up to " +
         std::to_string(kNewest) + ")";
}

// The bytes the archive reads, counted: the place a refusal names.
class CountedSource final : public ItsArchiveFile {
 public:
  explicit CountedSource(ItsArchiveFile& source) : m_source(source) {}
  uint32_t Read(void* buffer, uint32_t count, const char* context) override {
    const uint32_t n = m_source.Read(buffer, count, context);
    m_read += n;
    return n;
  }
  void Write(const void* buffer, uint32_t count, const char* context) override {
    m_source.Write(buffer, count, context);
  }
  uint64_t read() const { return m_read; }

 private:
  ItsArchiveFile& m_source;
  uint64_t m_read = 0;
};

// The header, then the body of the generation it names.
// `header` tells a file that is no worksheet, or one of a generation past this program's, from
// a damaged one.
enum class Header { read, none, newer };
void read_generation(docDocument& doc, tsArchive& ar, Header& header) {
  std::string tag, version;
  if (!ar.Read_Header(&tag, &version)) {
    header = Header::none;
    throw tsSerialException(NULL_REGION);
  }
  const uint16_t generation = ar.GetVersion();
  if (generation > kNewest) {
    header = Header::newer;
    throw tsSerialException(NULL_REGION);
  }
  if (generation <= 30402) {
    // A body read in part names where it stopped and keeps what it read; one that yields
    // nothing readable at all is refused.
    std::string stopped;
    if (!read60_with_hdr(doc, ar, (tag + version).c_str(), &stopped) && stopped.empty())
      throw tsSerialException(LEGACY_BODY_UNREADABLE);
  } else if (generation <= 30501) {
    ar.MapObject(&doc);
    ar.SetSchema(0);
    read_body70(doc, ar);
  } else {
    ar.MapObject(&doc);
    ar.Open(tsArchive::reading);
    ar.ReadObject(doc);
  }
}

void read_worksheet(docDocument& doc, ItsFile& file, const Locator* where) {
  // A file whose bytes changed since it was saved is refused before anything of it is used.
  if (const auto problem = checksum_problem(file)) throw_archive_exception(where, 0, *problem);
  try {
    std::unique_ptr<ItsArchiveFile> wrapper;
    ItsArchiveFile* source = wrap_encrypting_reader(&file);
    if (source != &file) wrapper.reset(source);
    CountedSource counted(*source);
    tsArchive ar(&counted, &doc, const_cast<Locator*>(where));
    ArchiveInUse in_use(&ar);
    Header header = Header::read;
    try {
      read_generation(doc, ar, header);
    } catch (const tsSerialException& e) {
      // A file of another kind keeps the general message.
      throw_archive_exception(where, e.code(),
                              header == Header::read    ? read_failure_text(e, counted.read())
                              : header == Header::newer ? newer_generation_text(ar.GetVersion())
                                                        : "");
    }
    if (doc.engine() != nullptr) doc.initialize_vert_boundary_array(false);
  } catch (const tsSerialException& e) {
    throw_archive_exception(where, e.code(), read_failure_text(e, 0));
  }
}

void write_worksheet(docDocument& doc, ItsFile& file, const Locator* where, unsigned short version) {
  if (version == 0) version = kNewest;
  if (!offered_generation(version))
    throw_archive_exception(where, 0, "generation " + std::to_string(version) + " is not one this program saves");
  try {
    std::unique_ptr<ItsArchiveFile> wrapper;
    ItsArchiveFile* sink = wrap_encrypting_writer(&file, version);
    if (sink != &file) wrapper.reset(sink);
    // The binary generations end with a checksum record; the text generation has no place
    // for one that its readers would skip.
    ChecksumSink summed(*sink);
    tsArchive ar(version < 30600 ? sink : &summed, &doc, const_cast<Locator*>(where));
    ArchiveInUse in_use(&ar);
    if (version < 30600) {
      std::string problem;
      if (!write60_with_hdr(doc, ar, &problem))
        throw_archive_exception(where, tsSerialException::WRITE_FAILED, std::move(problem));
    } else {
      ar.Write_Header(version);
      ar.MapObject(&doc);
      ar << static_cast<const tsObject&>(doc);
      summed.write_record();
    }
    if (wrapper != nullptr) static_cast<tsEncryptingFile*>(wrapper.get())->Finish();
  } catch (const tsSerialException& e) {
    // What could not be written and why, when the writer could tell.
    throw_archive_exception(where, e.code(), e.place());
  } catch (const CArchiveException&) {
    throw;
  } catch (const std::exception& e) {
    throw_archive_exception(where, 0, e.what());
  }
}

struct WorksheetFileFormatRegistration {
  WorksheetFileFormatRegistration() {
    register_document_file_format({&read_document_body, &write_document_body, &read_worksheet, &write_worksheet});
  }
};
const WorksheetFileFormatRegistration worksheet_file_format_registration;

}  // namespace
