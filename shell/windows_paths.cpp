// Windows' own calls for the places the game keeps its files. Every string crosses to
// and from UTF-16 in media/files/utf16.h.
#include "shell/windows_paths.h"

// windows.h first: the others need its types.
// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "media/files/utf16.h"
#include "shell/user_files.h"

namespace {

constexpr const char* kXdgFolder = "pinefall";      // beside other XDG programs' folders
constexpr const char* kWindowsFolder = "Pinefall";  // under %APPDATA%, as Windows games do
constexpr size_t kFirstPathSize = MAX_PATH;
constexpr size_t kLongestPath = 32768;  // the system's own limit, in UTF-16 units

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The known folder that stands for a variable the system sets for each user.
std::string KnownFolder(const char* windowsVariable) {
  const std::string variable = windowsVariable;
  const KNOWNFOLDERID* id = variable == "APPDATA"        ? &FOLDERID_RoamingAppData
                            : variable == "LOCALAPPDATA" ? &FOLDERID_LocalAppData
                                                         : nullptr;
  if (!id) return std::string();
  PWSTR wide = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(*id, KF_FLAG_DEFAULT, nullptr, &wide)) && wide) {
    folder = files::Utf8Of(wide);
  }
  CoTaskMemFree(wide);
  return folder;
}

// The base folder the Windows variable names, or its known folder.
std::string WindowsBase(const char* windowsVariable) {
  const std::string named = WindowsEnvironment(windowsVariable);
  if (IsWindowsFolder(named)) return named;
  return KnownFolder(windowsVariable);
}

// Why an XDG value is passed over, once a run for each variable.
void ReportIgnored(const char* xdgVariable, const std::string& value, const std::string& used) {
  static std::set<std::string> reported;
  if (!reported.insert(xdgVariable).second) return;
  const char* what = value[0] == '/' ? "a Unix path" : "not an absolute Windows path";
  const std::string instead =
      used.empty() ? "and no Windows folder is set either" : "using " + used + " instead";
  ReportToPlayer(std::string(xdgVariable) + " is " + what + ", so it is ignored; " + instead);
}

}  // namespace

std::string WindowsEnvironment(const char* name) {
  const wchar_t* value = _wgetenv(files::Utf16Of(name).c_str());
  return value ? files::Utf8Of(value) : std::string();
}

bool IsWindowsFolder(const std::string& path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) {
    return true;
  }
  return path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

std::string WindowsGameFolder(const char* windowsVariable) {
  const std::string base = WindowsBase(windowsVariable);
  return base.empty() ? base : base + "\\" + kWindowsFolder;
}

std::string WindowsUserFolder(const char* xdgVariable, const char* windowsVariable) {
  const std::string xdg = WindowsEnvironment(xdgVariable);
  if (IsWindowsFolder(xdg)) return xdg + "\\" + kXdgFolder;
  const std::string folder = WindowsGameFolder(windowsVariable);
  if (!xdg.empty()) ReportIgnored(xdgVariable, xdg, folder);
  return folder;
}

std::string ProgramFolder() {
  for (size_t size = kFirstPathSize; size <= kLongestPath; size *= 2) {
    std::wstring path(size, L'\0');
    const DWORD got = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(size));
    if (got == 0) return std::string();
    if (got < size) {
      path.resize(got);
      return files::Utf8Of(std::filesystem::path(path).parent_path().wstring());
    }
  }
  return std::string();
}

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(files::Utf8Of(wide[i]));
  LocalFree(wide);
  return arguments;
}

void ShowStartupFailure(const std::string& text) {
  MessageBoxW(nullptr, files::Utf16Of(text).c_str(), files::Utf16Of(kStartupFailureTitle).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST);
}
