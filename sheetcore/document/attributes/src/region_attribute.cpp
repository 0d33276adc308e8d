#include "sheetcore/region_attribute.h"

#include <cctype>
#include <cstring>

#include "locators/locator.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/archive.h"

TS_IMPLEMENT_SERIAL(docRegionAttribute, tsObject, 0);

namespace {

struct KeywordLine {
  int kind;
  const char* line;
};

// Kinds written as a keyword line without an argument.
constexpr KeywordLine kPlainLines[] = {
    {RC_PREV_DOC, ".GOTO PREV_DOC"},       {RC_NEXT_DOC, ".GOTO NEXT_DOC"},
    {RC_TOC, ".GOTO TOC"},                 {RC_HANDBOOK_BACK, ".HANDBOOK_BACK"},
    {RC_INDEX_PAGE, ".GOTO INDEX"},        {RC_PREV_PAGE, ".GOTO PREV_PAGE"},
    {RC_NEXT_PAGE, ".GOTO NEXT_PAGE"},     {RC_HANDBOOK_SEARCH, ".HANDBOOK_SEARCH"},
    {RC_PASTEDOC, ".PASTEDOC 0"},          {RC_COPY, ".COPY"},
    {RC_PRINT, ".PRINT"},                  {RC_SAVE_AS, ".SAVE_AS"},
    {RC_OPEN_HANDBOOK, ".OPEN_HANDBOOK"},  {RC_HISTORY_DLG, ".HISTORY_DLG"},
    {RC_TRACE_DLG, ".TRACE_DLG"},          {RC_ZOOM_GRF, ".ZOOM_GRF"},
};

// Kinds written as a keyword and the command text.
constexpr KeywordLine kTextLines[] = {
    {RC_GOTO, ".GOTO "},         {RC_PASTE_FILE, ".PASTE FILE "}, {RC_POPUP, ".POPUP "},
    {RC_PASTEKEY, ".PASTEKEY "}, {RC_LAUNCHAPP, ".LAUNCHAPP "},   {RC_PALETTE, ".PALETTE "},
    {RC_VEXO, ".VEXO "},
};

// Keywords with an argument read from a fixed position (one past ".", keyword and a blank).
struct ArgumentKeyword {
  const char* keyword;
  int kind;
  bool has_text;
};
constexpr ArgumentKeyword kArgumentKeywords[] = {
    {"LAUNCHAPP", RC_LAUNCHAPP, true}, {"PASTEKEY", RC_PASTEKEY, true}, {"DLLSTRING", RC_DLLSTRING, true},
    {"POPUP", RC_POPUP, true},         {"PALETTE", RC_PALETTE, true},   {"VEXO", RC_VEXO, true},
    {"PASTEDOC", RC_PASTEDOC, false},
};

// Keywords that set a kind without taking the action slot.
constexpr KeywordLine kWeakKeywords[] = {
    {RC_COPY, "COPY"},         {RC_HANDBOOK_GLOBAL, "HANDBOOK_GLOBAL"},
    {RC_HANDBOOK_BACK, "HANDBOOK_BACK"}, {RC_HANDBOOK_FORW, "HANDBOOK_FORW"},
    {RC_HANDBOOK_SEARCH, "HANDBOOK_SEARCH"}, {RC_PRINT, "PRINT"},
    {RC_SAVE_AS, "SAVE_AS"},   {RC_OPEN_HANDBOOK, "OPEN_HANDBOOK"},
    {RC_HISTORY_DLG, "HISTORY_DLG"}, {RC_TRACE_DLG, "TRACE_DLG"},
    {RC_ZOOM_GRF, "ZOOM_GRF"},
};

// GOTO targets compared without regard to case.
constexpr KeywordLine kGotoTargets[] = {
    {RC_PREV_DOC, "PREV_DOC"},   {RC_NEXT_DOC, "NEXT_DOC"},   {RC_TOC, "TOC"},
    {RC_INDEX_PAGE, "INDEX"},    {RC_PREV_PAGE, "PREV_PAGE"}, {RC_NEXT_PAGE, "NEXT_PAGE"},
};

std::string text_from(const std::string& record, size_t position) {
  return position < record.size() ? record.substr(position) : std::string();
}

bool same_ignoring_case(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i])) return false;
  return true;
}

// The word that starts at `from` (up to a blank).
std::string word_at(const std::string& record, size_t from) {
  size_t end = from;
  while (end < record.size() && !std::isspace(static_cast<unsigned char>(record[end]))) ++end;
  return from < record.size() ? record.substr(from, end - from) : std::string();
}

std::optional<std::string> copy_of(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

bool is_handbook_action_kind(int kind) {
  return kind >= 1 && kind <= 19 && kind != RC_HANDBOOK_BACK && !(kind >= 11 && kind <= 15) &&
         kind != RC_PASTEKEY;
}

docRegionAttribute::docRegionAttribute(int kind, const char* command, const char* status, uint32_t first,
                                       uint32_t second)
    : kind_(kind == 0 ? RC_NONE : kind),
      status_(copy_of(status)),
      command_(copy_of(command)),
      first_(first),
      second_(second) {}

docRegionAttribute::docRegionAttribute(const docRegionAttribute& other)
    : tsObject(other),
      kind_(other.kind_),
      status_(other.status_),
      command_(other.command_),
      locator_(other.locator_ ? std::make_unique<Locator>(*other.locator_) : nullptr),
      first_(other.first_),
      second_(other.second_) {}

docRegionAttribute& docRegionAttribute::operator=(const docRegionAttribute& other) {
  if (this == &other) return *this;
  kind_ = other.kind_;
  status_ = other.status_;
  command_ = other.command_;
  locator_ = other.locator_ ? std::make_unique<Locator>(*other.locator_) : nullptr;
  first_ = other.first_;
  second_ = other.second_;
  return *this;
}

docRegionAttribute::~docRegionAttribute() = default;

void docRegionAttribute::set_status_text(const char* text) { status_ = copy_of(text); }
void docRegionAttribute::set_command_text(const char* text) { command_ = copy_of(text); }
void docRegionAttribute::set_locator(const Locator& where) { locator_ = std::make_unique<Locator>(where); }

void docRegionAttribute::parse(TSRY_FILE* file) {
  parse_records([file](std::string& record) { return readrec_cstring(file, record) == 0; });
}

void docRegionAttribute::parse_records(const std::function<bool(std::string&)>& next) {
  bool status_taken = false;
  bool action_taken = false;
  size_t pasted = 0;
  std::string record;
  while (next(record)) {
    const bool keyword_line =
        record.size() >= 2 && record[0] == '.' && std::isalpha(static_cast<unsigned char>(record[1]));
    bool paste_record = false;
    if (keyword_line) {
      const std::string keyword = word_at(record, 1);
      if (keyword == "ATT_END") return;
      if (keyword == "STATUS") {
        if (!status_taken) status_ = text_from(record, 8);
        status_taken = true;
      } else if (keyword == "LINK") {
        if (!action_taken) {
          kind_ = RC_LINK;
          // A place a worksheet carried: data only, never loaded or run from here.
          locator_ = std::make_unique<Locator>();
          locator_->Read(text_from(record, 6));
          locator_->mark_carried();
          action_taken = true;
        }
      } else if (keyword == "GOTO") {
        if (!action_taken) {
          const std::string target = text_from(record, 6);
          kind_ = RC_GOTO;
          for (const KeywordLine& t : kGotoTargets)
            if (same_ignoring_case(target, t.line)) kind_ = t.kind;
          if (kind_ == RC_GOTO) command_ = target;
          action_taken = true;
        }
      } else if (keyword == "PASTE") {
        paste_record = true;
        if (!action_taken) {
          action_taken = true;
          const std::string how = word_at(record, 7);
          if (how == "FILE") {
            kind_ = RC_PASTE_FILE;
            command_ = text_from(record, 12);
          } else if (how == "DIRECT") {
            kind_ = RC_PASTE_DIRECT;
          }
        }
      } else {
        bool matched = false;
        for (const ArgumentKeyword& k : kArgumentKeywords) {
          if (keyword != k.keyword) continue;
          matched = true;
          if (!action_taken) {
            kind_ = k.kind;
            if (k.has_text) command_ = text_from(record, std::strlen(k.keyword) + 2);
            action_taken = true;
          }
        }
        if (!matched && !action_taken)
          for (const KeywordLine& k : kWeakKeywords)
            if (keyword == k.line) kind_ = k.kind;
      }
    }
    if (!paste_record && kind_ == RC_PASTE_DIRECT) {
      command_ = pasted == 0 ? record : *command_ + "\n" + record;
      pasted = command_->size();
    }
  }
}

void docRegionAttribute::record_lines(const std::function<void(const std::string&)>& emit) const {
  emit(".ATT");
  if (status_) emit(".STATUS " + *status_);
  if (kind_ == RC_PASTE_DIRECT) {
    emit(".PASTE DIRECT");
    emit(command());
    emit(".ATT_END");
    return;
  }
  for (const KeywordLine& k : kPlainLines)
    if (k.kind == kind_) emit(k.line);
  for (const KeywordLine& k : kTextLines)
    if (k.kind == kind_) emit(std::string(k.line) + command());
  if (kind_ == RC_LINK) {
    std::string where;
    if (locator_) locator_->Write(where);
    emit(".LINK " + where);
  }
  emit(".ATT_END");
}

int docRegionAttribute::unparse(TSRY_FILE* file) const {
  int failed = 0;
  record_lines([&](const std::string& line) { failed |= wrtrec_cstring(file, line); });
  return failed;
}

void docRegionAttribute::unparse(std::string& out) const {
  std::string locator_text;
  if (locator_) locator_->Write(locator_text);
  record_lines([&](const std::string& line) {
    if (line == ".ATT_END" && kind_ == RC_INDEX_ENTRY) out += ".INDEX " + std::string(command()) + "\n";
    if (kind_ == RC_POPUP && locator_ && line.rfind(".POPUP ", 0) == 0) {
      out += ".POPUP " + locator_text + " \n";
    } else if (kind_ == RC_LAUNCHAPP && locator_ && line.rfind(".LAUNCHAPP ", 0) == 0) {
      out += ".LAUNCHAPP " + locator_text + "\n";
    } else {
      out += line + "\n";
    }
  });
}

void docRegionAttribute::write(tsArchive& ar, uint16_t) const {
  ar << static_cast<int32_t>(kind_) << first_ << second_;
  std::string where;
  if (locator_) locator_->Write(where);
  ar << static_cast<uint8_t>(locator_ ? 1 : 0);
  if (locator_) ar.Write_String(where);
  ar.Write_Bits(status_.has_value(), command_.has_value());
  if (status_) ar.Write_String(*status_);
  if (command_) ar.Write_String(*command_);
}

void docRegionAttribute::read(tsArchive& ar, uint16_t) {
  int32_t kind = 0;
  ar >> kind >> first_ >> second_;
  kind_ = kind == 0 ? RC_NONE : kind;
  uint8_t has_locator = 0;
  ar >> has_locator;
  locator_.reset();
  if (has_locator != 0) {
    locator_ = std::make_unique<Locator>();
    locator_->Read(ar.Read_String());
    locator_->mark_carried();
  }
  int has_status = 0;
  int has_command = 0;
  ar.Read_Bits(has_status, has_command);
  status_ = has_status ? std::optional<std::string>(ar.Read_String()) : std::nullopt;
  command_ = has_command ? std::optional<std::string>(ar.Read_String()) : std::nullopt;
}
