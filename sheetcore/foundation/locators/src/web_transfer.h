// HTTP(S) transfers of web places through libcurl: http and https only (redirects too, at
// most 5), downloads bounded in size, the busy section polled while bytes move.
#pragma once

#include <cstddef>
#include <string>

// 1 with the resource's bytes; 0 on any failure (HTTP status 400 and above included).
int web_get(const std::string& url, std::string& bytes);
// Up to count bytes of the resource; 1 when the transfer succeeded.
int web_peek(const std::string& url, std::string& bytes, size_t count);
// Uploads a local file with HTTP PUT; 1 when the server accepted it (2xx).
int web_put_file(const std::string& url, const std::string& posix_path);

// The largest download taken (default 256 MiB); for tests.
size_t web_download_limit();
void set_web_download_limit(size_t bytes);
void reset_web_download_limit();
