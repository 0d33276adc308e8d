// Whole worksheets: the header, the generation's reader or writer, the enciphered body from
// 31005 on, and one archive exception naming the file for every failure.
#include <exception>
#include <memory>
#include <string>

#include "docfile/archive_exception.h"
#include "docfile/document_body.h"
#include "locators/locator.h"
#include "platform/windows_path.h"
#include "sheetcore/document.h"
#include "sheetcore/encrypting_file.h"
#include "sheetcore/legacy_body.h"
#include "sheetcore/message_boxes.h"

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

}  // namespace

void docDocument::read(const Locator& where) {
  std::unique_ptr<ItsFile> file(ItsFile::NewLocatorFile(where));
  read(*file, &where);
}

void docDocument::read(ItsFile& file, const Locator* where) {
  try {
    std::unique_ptr<ItsArchiveFile> wrapper;
    ItsArchiveFile* source = wrap_encrypting_reader(&file);
    if (source != &file) wrapper.reset(source);
    tsArchive ar(source, this, const_cast<Locator*>(where));
    ArchiveInUse in_use(&ar);
    std::string tag, version;
    if (!ar.Read_Header(&tag, &version)) throw tsSerialException(NULL_REGION);
    const uint16_t generation = ar.GetVersion();
    if (generation > kNewest) {
      show_error_message_fmt(nullptr, "NewVersion");
      throw tsSerialException(NULL_REGION);
    }
    if (generation <= 30402) {
      read60_with_hdr(*this, ar, (tag + version).c_str());
    } else if (generation <= 30501) {
      ar.MapObject(this);
      ar.SetSchema(0);
      read70(ar);
    } else {
      ar.MapObject(this);
      ar.Open(tsArchive::reading);
      ar.ReadObject(*this);
    }
    if (engine() != nullptr) initialize_vert_boundary_array(false);
  } catch (const tsSerialException& e) {
    throw_archive_exception(where, e.code(), {});
  }
}

void docDocument::write(ItsFile& file, const Locator* where, unsigned short version) {
  if (version == 0) version = kNewest;
  if (!offered_generation(version)) throw_archive_exception(where, 0, "generation not offered");
  try {
    std::unique_ptr<ItsArchiveFile> wrapper;
    ItsArchiveFile* sink = wrap_encrypting_writer(&file, version);
    if (sink != &file) wrapper.reset(sink);
    tsArchive ar(sink, this, const_cast<Locator*>(where));
    ArchiveInUse in_use(&ar);
    if (version < 30600) {
      if (!write60_with_hdr(*this, ar)) throw tsSerialException(tsSerialException::WRITE_FAILED);
    } else {
      ar.Write_Header(version);
      ar.MapObject(this);
      ar << static_cast<const tsObject&>(*this);
    }
    if (wrapper != nullptr) static_cast<tsEncryptingFile*>(wrapper.get())->Finish();
  } catch (const tsSerialException& e) {
    throw_archive_exception(where, e.code(), {});
  } catch (const CArchiveException&) {
    throw;
  } catch (const std::exception& e) {
    throw_archive_exception(where, 0, e.what());
  }
}
