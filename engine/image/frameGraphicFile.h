// frameGraphicFile: the bytes of a graphic file a document imports. The document names the
// file, so it may be anything: only a regular file is read, it is opened without waiting (a pipe
// or terminal named as a graphic holds nothing up), and it is read whole only up to a size.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// An imported graphic larger than this is not read whole.
constexpr std::int64_t kLargestGraphic = std::int64_t{256} << 20;

// The bytes of the regular file at `path`, of at most `largest` bytes, when `accepts` (when
// given) takes its first few bytes; false otherwise, and then a file is not read beyond them.
bool frameReadGraphicFile(const char* path, std::string& bytes,
                          std::int64_t largest = kLargestGraphic,
                          const std::function<bool(std::string_view)>& accepts = {});

// The facet name of the raster format gd decodes whose file begins so ("GIF", "PNG", "JPEG",
// "TIFF", "BMP"); empty for any other.
std::string_view frameRasterKind(std::string_view head);
