// A scratch folder of catalogue files for one test, and the build's function manager.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/function_manager.h"

class CatalogueFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tscatalogueXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    if (manager != nullptr) manager->Release();
  }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  IFunctionManager* functions() {
    if (manager == nullptr) EXPECT_EQ(ts::testing::load_function_manager(&manager), S_OK);
    return manager;
  }

  std::string folder;
  IFunctionManager* manager = nullptr;
};
