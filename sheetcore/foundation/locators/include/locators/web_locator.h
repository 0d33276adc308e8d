// Web places: a URL cracked into server, object path, service and port. Transfers go over
// http and https only.
#pragma once

#include <cstdint>
#include <string>

#include "locators/base_locator.h"

class WinInetLocator : public BaseLocator {
 public:
  bool IsSeparator(char c) const override;
  int Transmit(TSRY_FILE* file) override;
  int Receive(std::string& bytes, std::string& redirect) override;
  int Read(const std::string& text) override;
  int Write(std::string& text) const override;
  int WritePretty(std::string& text) const override;
  Type Kind() const override;
  BaseLocator* Resolve(const std::string& name) const override;
  void Assign(const BaseLocator& other) override;
  int Equals(const BaseLocator& other) const override;
  BaseLocator* Clone() const override;
  std::string GetFile() const override;
  std::string GetExtension() const override;
  FILETYPE GetFileType() const override;
  void GetPath(std::string& text) const override;
  void GetTruePath(std::string& text) const override;
  int WriteShortForm(std::string& text) const override;

  // Up to count bytes of the resource; 1 on success.
  int Peek(char* buffer, int count) const;

  const std::string& url() const { return url_; }
  const std::string& server() const { return server_; }
  const std::string& object_path() const { return object_path_; }
  int service() const { return service_; }
  uint16_t port() const { return port_; }

 private:
  std::string url_, server_, object_path_;
  int service_ = 0;
  uint16_t port_ = 0;
};
