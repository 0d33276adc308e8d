#include <cstdint>
#include <string>

#include "platform/utf.h"
#include "webdav/dav_resource.h"

namespace {

std::string local_name_of(const std::string& name) {
  const size_t colon = name.rfind(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

// Character data with the five named entities and numeric references decoded; anything
// else is kept as written.
void append_text(std::string& out, const std::string& text, size_t from, size_t to) {
  static const struct {
    const char* name;
    char c;
  } kNamed[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
  for (size_t i = from; i < to; ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    bool done = false;
    for (const auto& e : kNamed) {
      const size_t n = std::char_traits<char>::length(e.name);
      if (text.compare(i + 1, n, e.name) == 0 && i + n < to) {
        out += e.c;
        i += n;
        done = true;
        break;
      }
    }
    if (done) continue;
    if (i + 2 < to && text[i + 1] == '#') {
      const bool hex = text[i + 2] == 'x' || text[i + 2] == 'X';
      size_t j = i + (hex ? 3 : 2);
      uint32_t code = 0;
      size_t digits = 0;
      for (; j < to && digits < 8; ++j, ++digits) {
        const char d = text[j];
        int v = -1;
        if (d >= '0' && d <= '9') v = d - '0';
        else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
        if (v < 0) break;
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(v);
      }
      if (digits > 0 && j < to && text[j] == ';' && code > 0 && code <= 0x10FFFF &&
          !(code >= 0xD800 && code <= 0xDFFF)) {
        ts::append_utf8(out, code);
        i = j;
        continue;
      }
    }
    out += '&';
  }
}

std::string trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

bool propfind_property(const std::string& answer, const std::string& local_name, std::string& value) {
  bool in_propstat = false;
  bool found = false;
  int capture_depth = 0;  // > 0 while inside the wanted element
  bool in_status = false;
  std::string found_value, status;
  size_t pos = 0;
  const size_t n = answer.size();
  while (pos < n) {
    const size_t lt = answer.find('<', pos);
    const size_t text_end = lt == std::string::npos ? n : lt;
    if (capture_depth > 0) append_text(found_value, answer, pos, text_end);
    if (in_status) append_text(status, answer, pos, text_end);
    if (lt == std::string::npos) break;
    if (answer.compare(lt, 4, "<!--") == 0) {
      const size_t end = answer.find("-->", lt + 4);
      if (end == std::string::npos) break;
      pos = end + 3;
      continue;
    }
    if (answer.compare(lt, 9, "<![CDATA[") == 0) {
      const size_t end = answer.find("]]>", lt + 9);
      if (end == std::string::npos) break;
      if (capture_depth > 0) found_value.append(answer, lt + 9, end - lt - 9);
      pos = end + 3;
      continue;
    }
    const size_t gt = answer.find('>', lt + 1);
    if (gt == std::string::npos) break;
    pos = gt + 1;
    if (answer[lt + 1] == '?' || answer[lt + 1] == '!') continue;
    const bool closing = answer[lt + 1] == '/';
    const bool empty = !closing && answer[gt - 1] == '/';
    size_t name_begin = lt + (closing ? 2 : 1);
    size_t name_end = name_begin;
    while (name_end < gt && answer[name_end] != ' ' && answer[name_end] != '\t' && answer[name_end] != '\r' &&
           answer[name_end] != '\n' && answer[name_end] != '/')
      ++name_end;
    const std::string local = local_name_of(answer.substr(name_begin, name_end - name_begin));
    if (closing) {
      if (capture_depth > 0 && --capture_depth == 0) found = true;
      if (local == "status") in_status = false;
      if (local == "propstat") {
        if (found && status.find(" 200") != std::string::npos) {
          value = trimmed(found_value);
          return true;
        }
        in_propstat = false;
      }
      continue;
    }
    if (local == "propstat" && !empty) {
      in_propstat = true;
      found = false;
      capture_depth = 0;
      found_value.clear();
      status.clear();
      continue;
    }
    if (!in_propstat) continue;
    if (capture_depth > 0) {
      if (!empty) ++capture_depth;
      continue;
    }
    if (local == local_name && !found) {
      found_value.clear();
      if (empty) found = true;
      else capture_depth = 1;
    } else if (local == "status" && !empty) {
      status.clear();
      in_status = true;
    }
  }
  return false;
}
