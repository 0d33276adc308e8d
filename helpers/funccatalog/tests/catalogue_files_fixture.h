// A scratch folder of catalogue files for one test, and the build's function manager.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/function_manager.h"

class CatalogueFolder {
 public:
  CatalogueFolder() {
    char pattern[] = "/tmp/tscatalogueXXXXXX";
    if (mkdtemp(pattern) != nullptr) folder = pattern;
    EXPECT_FALSE(folder.empty());
  }
  ~CatalogueFolder() {
    if (!folder.empty()) std::filesystem::remove_all(folder);
    if (manager != nullptr) manager->Release();
  }
  CatalogueFolder(const CatalogueFolder&) = delete;
  CatalogueFolder& operator=(const CatalogueFolder&) = delete;

  std::string write(const std::string& name, const std::string& text) const {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  IFunctionManager* functions() {
    if (manager == nullptr) {
      EXPECT_EQ(ts::testing::load_function_manager(&manager), S_OK);
    }
    return manager;
  }

  std::string folder;

 private:
  IFunctionManager* manager = nullptr;
};

class CatalogueFilesTest : public ::testing::Test, public CatalogueFolder {};
