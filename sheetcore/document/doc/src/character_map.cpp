#include <algorithm>
#include <cstring>

#include "sheetcore/class_catalogue.h"
#include "textdata/text_maps.h"

TS_IMPLEMENT_CATALOGUED(CharacterData, RangeData, 0);
TS_IMPLEMENT_CATALOGUED(CharacterMap, RangeMap, 0);

namespace {

CharacterData* block_of(RangeElem* e) { return static_cast<CharacterData*>(e->data); }

}  // namespace

CharacterData::CharacterData(const char* text, int32_t length) {
  if (text != nullptr && length > 0) std::memcpy(chars, text, static_cast<size_t>(std::min(length, kBlock)));
}

void CharacterData::write(tsArchive& ar, uint16_t version) const {
  write_base(ar, version);
  ar.Write_NZString(chars, kBlock);
}

void CharacterData::read(tsArchive& ar, uint16_t version) {
  read_base(ar, version);
  std::memset(chars, 0, sizeof chars);
  ar.Read_NZString(chars, kBlock);
}

CharacterMap::CharacterMap() {
  const CharacterData empty;
  reset_runs(0, &empty);
}

bool CharacterMap::run_fits(const RangeElem& run) const {
  return dynamic_cast<const CharacterData*>(run.data) != nullptr && run.length <= CharacterData::kBlock;
}

int CharacterMap::insert_text(int32_t count, int32_t position, const char* text) {
  if (text == nullptr) return count == 0 ? 1 : 0;
  if (count == -1) count = static_cast<int32_t>(std::strlen(text));
  if (position == -1) position = cursor_start();
  if (position < 0 || position > total_length() || count < 0) return 0;
  if (count == 0) return 1;
  if (static_cast<int64_t>(total_length()) + count > INT32_MAX) return 0;
  if (seek(position, 0) == 0) return 0;
  int32_t i = position - cursor_start();
  while (count > 0) {
    RangeElem* run = cursor();
    char* block = block_of(run)->chars;
    if (run->length < CharacterData::kBlock) {
      const int32_t k = std::min(CharacterData::kBlock - run->length, count);
      std::memmove(block + i + k, block + i, static_cast<size_t>(run->length - i));
      std::memcpy(block + i, text, static_cast<size_t>(k));
      grow_run(k, -1, 0, 0);
      i += k;
      text += k;
      count -= k;
      continue;
    }
    if (i < run->length) {
      // Cut the full run at i: the rest moves into a new run after it.
      const CharacterData rest(block + i, run->length - i);
      const int32_t moved = run->length - i;
      insert_after(moved, &rest);
      prev();
      grow_run(-moved, -1, 0, 0);
      std::memset(block + i, 0, static_cast<size_t>(moved));
      continue;
    }
    const CharacterData empty;
    insert_after(0, &empty);
    i = 0;
  }
  return 1;
}

int CharacterMap::delete_text(int32_t count, int32_t position) {
  if (position == -1) position = cursor_start();
  if (position < 0 || count < 0 || static_cast<int64_t>(position) + count > total_length()) return 0;
  if (count == 0) return 1;
  if (seek(position, 1) == 0) return 1;
  int32_t remaining = count;
  for (;;) {
    RangeElem* run = cursor();
    const int32_t before = position - cursor_start();
    const int32_t after = std::max<int32_t>(0, cursor_start() + run->length - (position + remaining));
    const int32_t lost = run->length - before - after;
    if (before == 0 && after == 0) {
      remaining -= lost;
      const bool was_tail = run == tail();
      if (remove_current() == 0) return remaining == 0 ? 1 : 0;
      if (remaining == 0) return 1;
      if (was_tail) return 0;
      continue;
    }
    char* block = block_of(run)->chars;
    std::memmove(block + before, block + before + lost, static_cast<size_t>(after));
    std::memset(block + before + after, 0, static_cast<size_t>(lost));
    grow_run(-lost, -1, 0, 0);
    remaining -= lost;
    if (remaining == 0) return 1;
    if (run == tail()) return 0;
    next();
  }
}

int CharacterMap::extract_text(char*& buffer, int32_t count, int32_t position) {
  if (position == -1) position = cursor_start();
  if (position < 0 || count < 0 || static_cast<int64_t>(position) + count > total_length()) return 0;
  if (buffer == nullptr) buffer = new char[static_cast<size_t>(count) + 1];
  buffer[0] = '\0';
  if (count == 0) return 1;
  if (seek(position, 1) == 0) return 0;
  int32_t done = 0;
  while (done < count) {
    const int32_t offset = position + done - cursor_start();
    const int32_t k = std::min(cursor()->length - offset, count - done);
    std::memcpy(buffer + done, block_of(cursor())->chars + offset, static_cast<size_t>(k));
    done += k;
    if (done < count && next() == 0) {
      buffer[done] = '\0';
      return 0;
    }
  }
  buffer[count] = '\0';
  return 1;
}

int CharacterMap::char_at(int32_t position) {
  if (position == -1) position = cursor_start();
  if (position < 0 || position >= total_length()) return 0;
  if (seek(position, 1) == 0) return 0;
  return static_cast<signed char>(block_of(cursor())->chars[position - cursor_start()]);
}

int CharacterMap::paragraph_bounds(int32_t& start, int32_t& end) {
  const std::string t = text();
  start = std::clamp<int32_t>(start, 0, static_cast<int32_t>(t.size()));
  end = std::clamp<int32_t>(end, 0, static_cast<int32_t>(t.size()));
  while (start > 0 && t[static_cast<size_t>(start) - 1] != '\r') --start;
  const size_t cr = t.find('\r', static_cast<size_t>(end));
  end = cr == std::string::npos ? static_cast<int32_t>(t.size()) : static_cast<int32_t>(cr) + 1;
  return 1;
}

std::string CharacterMap::text() const {
  std::string t;
  t.reserve(static_cast<size_t>(total_length()));
  for (const RangeElem* e = head(); e != nullptr; e = e->next)
    t.append(static_cast<const CharacterData*>(e->data)->chars, static_cast<size_t>(e->length));
  return t;
}

void CharacterMap::write(tsArchive& ar, uint16_t) const { ar.Write_String(text()); }

void CharacterMap::read(tsArchive& ar, uint16_t) {
  const std::string t = ar.Read_String();
  const CharacterData empty;
  reset_runs(0, &empty);
  insert_text(static_cast<int32_t>(t.size()), 0, t.data());
}
