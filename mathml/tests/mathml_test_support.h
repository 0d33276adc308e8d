// Values from short texts, MathML texts made compact for comparison, and the MathML 3 DTD
// check through xmllint.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "testsupport/collector_test.h"
#include "testsupport/value_text.h"
#include "valuetemplates/template_reader.h"

namespace mathml_test {

inline const char* const MATHML3_DTD =
    "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-MathML3-20101021/mathml3.dtd";

// Entity names of the writer's tables that the MathML 3 DTD does not define; the check
// declares them so that the rest of the text is held to the DTD.
inline const char* const NAMES_MATHML3_LACKS[] = {
    "Space", "Agr",  "Bgr",  "KHgr", "Egr", "PHgr", "Ggr", "ggr", "EEgr", "eegr", "Igr", "igr",
    "THgr",  "phgr", "Kgr",  "kgr",  "Lgr", "lgr",  "Mgr", "mgr", "Ngr",  "ngr",  "Ogr", "ogr",
    "Pgr",   "pgr",  "thgr", "Rgr",  "rgr", "Sgr",  "sgr", "Tgr", "tgr",  "Ugr",  "ugr", "OHgr",
    "ohgr",  "Zgr",  "zgr"};

inline bool has_xmllint() {
  return access("/usr/bin/xmllint", X_OK) == 0 && std::filesystem::exists(MATHML3_DTD);
}

// Lines joined without their indentation: "<math mode='display'><mi>x</mi></math>".
inline std::string compact(const std::string& text) {
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t first = text.find_first_not_of(' ', start);
    if (first != std::string::npos && first < end) out += text.substr(first, end - first);
    start = end + 1;
  }
  return out;
}

// The texts checked against the MathML 3 DTD by one xmllint run (the root element named as
// written, m: when prefixed): "" when all are valid, else xmllint's messages, each after the
// number of the text it concerns.
inline std::string dtd_errors(const std::vector<std::string>& texts) {
  std::vector<std::string> paths;
  for (const std::string& mathml : texts) {
    const bool prefixed = mathml.rfind("<m:", 0) == 0;
    std::string doc = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<!DOCTYPE ";
    doc += prefixed ? "m:math" : "math";
    doc += " SYSTEM \"" + std::string(MATHML3_DTD) + "\" [\n";
    if (prefixed) doc += "<!ENTITY % MATHML.prefixed \"INCLUDE\">\n";
    for (const char* name : NAMES_MATHML3_LACKS)
      doc += "<!ENTITY " + std::string(name) + " \"?\">\n";
    doc += "]>\n" + mathml + "\n";
    char path[] = "/tmp/mathml_dtd_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return "cannot make a temporary file";
    close(fd);
    std::ofstream(path, std::ios::binary) << doc;
    paths.push_back(path);
  }
  std::string command = "xmllint --noout --valid --nonet";
  for (const std::string& path : paths) command += " " + path;
  command += " 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    if (pclose(pipe) != 0 && output.empty()) output = "xmllint failed";
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    for (size_t at = output.find(paths[i]); at != std::string::npos;
         at = output.find(paths[i], at + 1))
      output.replace(at, paths[i].size(), "text " + std::to_string(i));
    std::remove(paths[i].c_str());
  }
  return output;
}

inline std::string dtd_errors(const std::string& mathml) {
  return dtd_errors(std::vector<std::string>{mathml});
}

// Values as short texts: numbers and exact numbers by their digits, strings in double quotes,
// identifiers by name, lists in parentheses, pairs {a . b}, errors <message>.
inline std::string text_of(const void* record) {
  const auto* v = static_cast<const sAnyval*>(record);
  if (v != nullptr && v->type == BigComplex) {
    const auto* texts = as<sPair>(as<sPair>(v)->_first);
    std::string out = texts->_first ? as<sString>(texts->_first)->data.val : "";
    if (texts->_second) out += std::string("+") + as<sString>(texts->_second)->data.val + "i";
    return out;
  }
  if (v != nullptr && v->type == List) {
    std::string out = "(";
    for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
      out += (c == as<sList>(v)->_list ? "" : " ") + text_of(c->_hd);
    return out + ")";
  }
  return ts::testing::show(v);
}

// One level of unescaping: what an HTML attribute value holds after it was read.
inline std::string unescape_once(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 5, "&amp;") == 0) {
      out += '&';
      i += 5;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace mathml_test
