// Opening the game's face from its file, and the choice of a point size for a line
// height.
#include "media/sdl/font_face.h"

#include <filesystem>
#include <map>
#include <vector>

#include "media/files/budget.h"
#include "media/files/regular_file.h"

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kLargestCellHeight = 1000;
constexpr size_t kLargestFontFile = 16u << 20;  // far above any face the game could ship

}  // namespace

namespace sdl {

// The font file is read once, through the regular-file guard, and kept for the run:
// SDL_ttf reads glyphs from it as long as a font made from it lives, and the game
// makes all its fonts from one face. Opening it by name in SDL_ttf instead
// would wait for ever on a FIFO standing where the file should be. Its bytes count
// in the decoded budget, as every picture and sound does, for the rest of the run.
TTF_Font* OpenFontFace(const std::string& path, int size, std::string* why) {
  static std::map<std::string, std::vector<uint8_t>> faces;
  std::string reason;
  if (!why) why = &reason;
  if (path.empty()) {
    *why = "no path";
    return nullptr;
  }
  // The same name in another folder is another file (the tests run in several).
  std::error_code error;
  const std::string key = std::filesystem::absolute(path, error).string();
  auto found = faces.find(key);
  if (found == faces.end()) {
    std::vector<uint8_t> bytes;
    if (!files::ReadRegularFile(path, files::ReadOptions{kLargestFontFile}, &bytes, why)) {
      return nullptr;
    }
    if (bytes.empty()) {
      *why = "empty";
      return nullptr;
    }
    if (!files::TakeFromBudget(bytes.size())) {
      *why = "more than the memory budget has left";
      return nullptr;
    }
    found = faces.emplace(key, std::move(bytes)).first;
  }
  SDL_RWops* memory =
      SDL_RWFromConstMem(found->second.data(), static_cast<int>(found->second.size()));
  TTF_Font* font = memory ? TTF_OpenFontRW(memory, 1, size) : nullptr;
  if (!font) *why = std::string("not a font (") + SDL_GetError() + ")";
  return font;
}

TTF_Font* OpenFontForCellHeight(const std::string& path, int cellHeight, std::string* why) {
  if (path.empty() || cellHeight <= 0 || cellHeight > kLargestCellHeight) {
    if (why) *why = "no size fits";
    return nullptr;
  }
  TTF_Font* font = OpenFontFace(path, cellHeight, why);
  if (!font) return nullptr;
  // Sizes go in steps of 1/72 pixel (points at one dot per inch): whole pixel sizes
  // skip some line heights, 20 among them. The line height grows with the size, so
  // the largest size that fits is found by halving.
  int fits = 1;
  int tooBig = 2 * cellHeight * kPointsPerInch;
  while (tooBig - fits > 1) {
    const int size = fits + (tooBig - fits) / 2;
    const bool ok = TTF_SetFontSizeDPI(font, size, 1, 1) == 0 && TTF_FontHeight(font) <= cellHeight;
    (ok ? fits : tooBig) = size;
  }
  TTF_SetFontSizeDPI(font, fits, 1, 1);
  return font;
}

}  // namespace sdl
