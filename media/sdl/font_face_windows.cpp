// Font lookup on Windows, which has no fontconfig: the face's own file in the Windows
// font folder, else the Liberation Sans Bold shipped in the game's fonts folder
// (Arial's metrics, so the HUD's lines keep their widths).
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "media/sdl/font_face.h"

namespace {

constexpr unsigned kLeastBoldWeight = 600;  // semibold and heavier take the bold file
constexpr const char* kFontFolder = "Fonts";
constexpr const char* kStandInFont = "fonts\\LiberationSans-Bold.ttf";  // beside the exe

// The files Windows installs for the faces the game names.
struct FaceFile {
  const char* face;
  bool bold;
  bool italic;
  const char* file;
};
constexpr FaceFile kFaceFiles[] = {
    {"Arial", false, false, "arial.ttf"},
    {"Arial", true, false, "arialbd.ttf"},
    {"Arial", false, true, "ariali.ttf"},
    {"Arial", true, true, "arialbi.ttf"},
};

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string WindowsFontPath(const char* face, bool bold, bool italic) {
  const char* windows = std::getenv("WINDIR");
  if (!windows || !*windows || !face) return std::string();
  for (const FaceFile& entry : kFaceFiles) {
    if (SDL_strcasecmp(entry.face, face) == 0 && entry.bold == bold && entry.italic == italic) {
      return std::string(windows) + "\\" + kFontFolder + "\\" + entry.file;
    }
  }
  return std::string();
}

// Beside the program rather than in the working folder, wherever it was started from.
std::string StandInFontPath() {
  char* base = SDL_GetBasePath();  // ends in a backslash
  if (!base) return std::string();
  std::string path = std::string(base) + kStandInFont;
  SDL_free(base);
  return path;
}

}  // namespace

namespace sdl {

FontFile FindFontFile(const char* face, unsigned weight, bool italic) {
  const std::string own = WindowsFontPath(face, weight >= kLeastBoldWeight, italic);
  if (!own.empty() && IsFile(own)) return FontFile{own, 0};
  const std::string standIn = StandInFontPath();
  if (!standIn.empty() && IsFile(standIn)) return FontFile{standIn, 0};
  return FontFile{std::string(), 0};
}

}  // namespace sdl
