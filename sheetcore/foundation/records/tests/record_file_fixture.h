// A temporary folder for record-file tests and helpers to name files in it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "locators/locator.h"
#include "platform/windows_path.h"
#include "records/block_pool.h"
#include "records/busy_hooks.h"
#include "records/file_messages.h"
#include "records/lzss_codec.h"
#include "records/record_io.h"

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/ts_records_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    dir_ = folder;
    messages().clear();
    set_file_messages({record_internal, record_user, record_information});
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    reset_file_messages();
    reset_busy_hooks();
    reset_legacy_body_version();
    reset_lzss_poll_count();
  }

  std::string posix(const std::string& name) const { return dir_ + "/" + name; }
  // The Windows text of a file in the folder, as a locator keeps it.
  std::string windows(const std::string& name) const { return ts::posix_to_windows_path(posix(name)); }
  Locator place(const std::string& name) const { return Locator(windows(name)); }

  void put_bytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(posix(name), std::ios::binary) << bytes;
  }
  std::string bytes_of(const std::string& name) const {
    std::ifstream in(posix(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static std::string& messages() {
    static std::string text;
    return text;
  }
  static void record_internal(const char* text) { messages() += std::string("internal:") + text + ";"; }
  static void record_user(const char* key, const char*) { messages() += std::string("user:") + key + ";"; }
  static void record_information(const char* text) { messages() += std::string("info:") + text + ";"; }

  std::string dir_;
};
