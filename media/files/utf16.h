// Windows names files in UTF-16; the game keeps every path and text in UTF-8. The two
// meet here only, at the system's wide calls (_wopen, _wgetenv, SetCurrentDirectoryW),
// so no path ever passes through the ANSI code page, which cannot hold every name
// (a player called Jürgen on a Greek system, a folder named in Japanese).
#pragma once

#ifdef _WIN32
#include <filesystem>
#include <string>

namespace files {

// Invalid UTF-8 becomes U+FFFD rather than an error: a name that cannot be converted
// cannot be opened either, and says so at the open.
std::wstring Utf16Of(const std::string& utf8);
// Lone surrogates (a name Windows allows) become U+FFFD: the result is always UTF-8.
std::string Utf8Of(const std::wstring& utf16);
// A path built from the UTF-16 form, never through the code page.
std::filesystem::path NativePath(const std::string& utf8);

}  // namespace files
#endif
