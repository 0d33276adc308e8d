// Writes texts to files in a temporary folder and dumps trees as one line of text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tsxml/xml_element.h"

struct TreeDeleter {
  void operator()(xmlElement* e) const { delete e; }
};
using Tree = std::unique_ptr<xmlElement, TreeDeleter>;

class XmlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tsxml_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& text, const std::string& name = "in.xml") {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  Tree read(const std::string& text) { return Tree(readFile(write(text).c_str())); }

  std::string dir_;
};

// name"text" or name(child child ...) or name; texts written with \n for a line feed.
inline std::string dump(const xmlElement* e) {
  if (!e) return "null";
  std::string out = e->name;
  if (e->text) {
    out += '"';
    for (const char* c = e->text; *c; ++c) out += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    out += '"';
  }
  if (e->children) {
    out += '(';
    for (const list_node* n = e->children; n; n = n->next) {
      out += dump(n->element);
      if (n->next) out += ' ';
    }
    out += ')';
  }
  return out;
}
