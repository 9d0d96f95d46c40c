// The Windows program's places, each read through the system's wide calls and kept in
// UTF-8 like every other path of the game: the player's folders, the program's own
// folder and command line, and the message box a failed start-up shows (a windowed
// program has no terminal to say it on).
#pragma once

#ifdef _WIN32
#include <string>
#include <vector>

// An environment variable's value in UTF-8, read wide: the ANSI copy of the
// environment cannot spell every name. Empty when unset.
std::string WindowsEnvironment(const char* name);

// Whether `path` names a folder on Windows: a drive and a root ("C:\", "d:/") or a
// share ("\\server\share"). A Unix path ("/home/jurgen/.config") is not one.
bool IsWindowsFolder(const std::string& path);

// %<windowsVariable>%\Pinefall, windowsVariable being APPDATA or LOCALAPPDATA (the
// system's own known folder when the variable is unset). Empty when there is none.
std::string WindowsGameFolder(const char* windowsVariable);

// The player's folder for a kind of file: $<xdgVariable>\pinefall when that variable
// names a Windows folder (non-ASCII names included), else WindowsGameFolder(). An XDG value that is
// not a Windows folder, as the Unix ones Wine passes on, is ignored with one line on stderr, once a
// run. Empty when no folder can be named.
std::string WindowsUserFolder(const char* xdgVariable, const char* windowsVariable);

// The folder the running program's .exe is in; empty when the system cannot say.
std::string ProgramFolder();

// The command line as the program was started with it, in UTF-8, the program first.
std::vector<std::string> ProgramArguments();

// A message box with the error icon, titled kStartupFailureTitle, holding `text`;
// returns once the player has closed it.
constexpr const char* kStartupFailureTitle = "Pinefall cannot start";
void ShowStartupFailure(const std::string& text);
#endif
