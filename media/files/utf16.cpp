// UTF-8 to UTF-16 and back through the system's own converters.
#include "media/files/utf16.h"

#include <windows.h>

namespace files {

// Both converters call the system twice: once with no buffer to count the output units, then again
// to fill a string of that size.
std::wstring Utf16Of(const std::string& utf8) {
  // The system call rejects a length of zero, so empty text returns early.
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &wide[0], count);
  return wide;
}

std::string Utf8Of(const std::wstring& utf16) {
  if (utf16.empty()) return std::string();
  const int size = static_cast<int>(utf16.size());
  // The explicit length leaves out the terminator; one unit, U+00FC, counts as two bytes here.
  const int count =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (count <= 0) return std::string();
  std::string narrow(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, &narrow[0], count, nullptr, nullptr);
  return narrow;
}

std::filesystem::path NativePath(const std::string& utf8) {
  // A narrow string here would be read in the code page.
  return std::filesystem::path(Utf16Of(utf8));
}

}  // namespace files
