#include "locators/locator_files.h"

#include <optional>

#include "locators/locator.h"
#include "locators/locator_helpers.h"
#include "platform/module.h"
#include "platform/windows_path.h"
#include "records/path_utilities.h"
#include "records/record_file.h"
#include "records/record_file_places.h"

namespace {

constexpr size_t kLocatorConfigPathLimit = 1023;

// The place of a record file; a remote one has a stand-in that holds the content meanwhile.
class LocatorRecordPlace final : public RecordFilePlace {
 public:
  explicit LocatorRecordPlace(const Locator& where) : place(where) {}
  ~LocatorRecordPlace() override {
    if (temporary_copy && stand_in) stand_in->Delete();
  }
  bool through_stand_in() const override { return stand_in.has_value(); }
  int upload(TSRY_FILE& file) override { return temporary_copy ? place.Transmit(&file) : 1; }

  Locator place;
  std::optional<Locator> stand_in;
  bool temporary_copy = false;
};

const LocatorRecordPlace* locator_place_of(const TSRY_FILE& file) {
  return dynamic_cast<const LocatorRecordPlace*>(file.place.get());
}

int open_remote_record_file(TSRY_FILE& file, LocatorRecordPlace& place, int mode) {
  if (mode & RF_WRITE) {
    Locator temp = make_temp_locator_with_extension(place.place.GetExtension());
    if (temp.empty()) return 0;
    place.stand_in = temp;
    place.temporary_copy = true;
    file.effective_mode = RF_WRITE;
    return file.open_path(RF_WRITE, locator_posix_path(temp));
  }
  place.stand_in = Locator(LocatorEnum::MemoryPlaceholder);
  file.effective_mode = RF_MEMORY | RF_WRITE;
  file.state = RF_STATE_MEMORY;
  file.status = 0;
  file.length = 0;
  if (!(mode & RF_READ)) return 1;
  // The caller's place fetches; the content lands in this memory file.
  return begin_memory_record_file(&file) && Locator(place.place).Receive(&file) &&
         begin_memory_record_file(&file);
}

}  // namespace

int open_record_file(TSRY_FILE& file, int mode, const Locator& where) {
  file.place.reset();
  auto place = std::make_unique<LocatorRecordPlace>(where);
  LocatorRecordPlace& placed = *place;
  file.place = std::move(place);
  file.requested_mode = mode;
  if (where.IsRemote()) return open_remote_record_file(file, placed, mode);
  file.effective_mode = mode;
  return file.open_path(mode, locator_posix_path(where));
}

TSRY_FILE* open_record_file_for_read(const char* path) {
  if (!path) return nullptr;
  auto* f = new TSRY_FILE();
  if (!open_record_file(*f, RF_READ, Locator(std::string(path)))) {
    free_record_file(f);
    return nullptr;
  }
  return f;
}

TSRY_FILE* open_record_file_for_write(const Locator& where) {
  auto* f = new TSRY_FILE();
  if (!open_record_file(*f, RF_WRITE, where)) {
    free_record_file(f);
    return nullptr;
  }
  return f;
}

const Locator* record_file_place(const TSRY_FILE& file) {
  const LocatorRecordPlace* place = locator_place_of(file);
  return place ? &place->place : nullptr;
}

const Locator* record_file_stand_in(const TSRY_FILE& file) {
  const LocatorRecordPlace* place = locator_place_of(file);
  if (!place) return nullptr;
  return place->stand_in ? &*place->stand_in : &place->place;
}

bool record_file_has_temporary_copy(const TSRY_FILE& file) {
  const LocatorRecordPlace* place = locator_place_of(file);
  return place && place->temporary_copy;
}

std::string locator_posix_path(const Locator& where) {
  if (where.empty() || where.IsRemote() || where.Kind() == LocatorEnum::MemoryPlaceholder) return {};
  std::string text;
  if (!where.WriteNoProtocol(text, 0) || text.empty()) return {};
  return ts::windows_to_posix_path(text);
}

int locator_file_kind(const Locator& where) {
  if (where.empty()) return 0;
  if (where.IsRemote()) return 1;
  std::string text;
  if (!where.WriteNoProtocol(text, 0)) return 0;
  return path_file_kind(text.c_str());
}

TSRY_FILE* open_config_record_file(const Locator& where) {
  std::string text;
  if (!where.Write(text) || text.size() > kLocatorConfigPathLimit) return nullptr;
  if (TSRY_FILE* f = open_record_file_for_read(text.c_str())) return f;
  const bool relative = !(text[0] == '\\' || (text.size() > 1 && text[1] == ':'));
  if (!relative) return nullptr;
  // The second attempt looks beside the program.
  std::string folder = ts::posix_to_windows_path(ts::module_folder());
  if (!folder.empty() && !is_path_separator(folder.back())) folder += '\\';
  std::string rest = text;
  if (rest.size() > 1 && rest[0] == '.' && is_path_separator(rest[1])) rest.erase(0, 2);
  const std::string second = folder + rest;
  if (second.size() > kLocatorConfigPathLimit) return nullptr;
  return open_record_file_for_read(second.c_str());
}
