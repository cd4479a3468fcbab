#pragma once
// Files and byte images as the tests read and write them, independent of the
// program's own readers: whole files in and out, and the little-endian
// numbers and texts at offsets inside an image.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tev::testing {

using Bytes = std::vector<std::uint8_t>;

// The bytes of a file; empty when there is no such file (or a folder has its
// name). As text, for comparing whole files before and after a run.
Bytes ReadBytes(const std::filesystem::path& path);
std::string FileBytes(const std::filesystem::path& path);

// Every file under the folder by its host path, with its bytes: what a run
// left must compare equal to what was there before it, but for the changes
// a test expects.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder);

// Writes the file anew with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// Numbers and NUL-ended texts in an image held as Bytes or as a string;
// reading past the end fails the lookup.
template <class Image>
unsigned WordAt(const Image& image, std::size_t at) {
  return static_cast<std::uint8_t>(image.at(at)) |
         static_cast<unsigned>(static_cast<std::uint8_t>(image.at(at + 1))) << 8;
}

template <class Image>
std::uint32_t LongAt(const Image& image, std::size_t at) {
  return WordAt(image, at) | static_cast<std::uint32_t>(WordAt(image, at + 2)) << 16;
}

template <class Image>
std::string CString(const Image& image, std::size_t at) {
  std::string text;
  while (image.at(at) != 0) text += static_cast<char>(image[at++]);
  return text;
}

template <class Image>
void PutWord(Image& image, std::size_t at, unsigned value) {
  using Byte = typename Image::value_type;
  image.at(at) = static_cast<Byte>(value & 0xFF);
  image.at(at + 1) = static_cast<Byte>(value >> 8 & 0xFF);
}

template <class Image>
void PutLong(Image& image, std::size_t at, std::uint32_t value) {
  PutWord(image, at, value & 0xFFFF);
  PutWord(image, at + 2, value >> 16);
}

template <class Image>
void PutText(Image& image, std::size_t at, std::string_view text) {
  using Byte = typename Image::value_type;
  for (std::size_t i = 0; i < text.size(); ++i) image.at(at + i) = static_cast<Byte>(text[i]);
}

}  // namespace tev::testing
