// The HUD's font: the game's one face (font_face.h), rendered by SDL_ttf. A line of
// text is rendered only the first time it is drawn: the glyphs blended in their
// colour over the same text stroked a pixel wider (TTF_SetFontOutline) in a
// contrasting colour, a thin halo (pale around dark text) that lets the text read
// over any background. The picture is kept as a texture; every later frame that draws
// the same line copies that texture once, so a frame whose HUD did not change renders
// no glyph at all.
//
// A face that cannot be opened (missing, damaged, no font at all, over the budget) is
// said once on the terminal and in the log, and the fonts fall back to the built-in
// bitmap face (media/display/bitmap_face.h), drawn with the same halo: the HUD and the
// prompts stay readable.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "media/display/bitmap_face.h"
#include "media/media.h"
#include "media/paths.h"
#include "media/sdl/draw.h"
#include "media/sdl/font_face.h"
#include "media/sdl/objects.h"
#include "media/terminal.h"

namespace {

constexpr int kDefaultCellHeight = 16;  // for a font asked with height 0
constexpr int kWrapAtNewlinesOnly = 0;  // SDL_ttf's wrap length that breaks lines at '\n' alone

// The halo: a 1-pixel outline in a colour that contrasts with the text's.
constexpr int kHaloReach = 1;
constexpr uint32_t kPaleHalo = 0xF4F4EC;  // around dark text
constexpr uint32_t kDarkHalo = 0x202020;  // around light text
constexpr uint32_t kLightText = 128;      // luma from which text counts as light

// Lines kept as textures: the HUD's four, the frame rate's few values, and room over.
constexpr int kCachedLines = 24;

struct CachedLine {
  std::string text;
  D3DCOLOR color = 0;
  int clipWidth = 0;
  int clipHeight = 0;
  SDL_Texture* texture = nullptr;  // null: the line shows nothing
  SDL_Rect shown{};                // the part of the texture inside the clip rectangle
  SDL_Rect place{};                // where that part goes, from the clip rectangle's corner
  uint64_t lastUse = 0;
  bool used = false;
};

}  // namespace

struct Font {
  Device* dev;
  TTF_Font* face;   // the glyphs; null: the built-in face
  TTF_Font* halo;   // the same face and size, stroked kHaloReach pixels wider
  int bitmapScale;  // the built-in face's scale, when there is no face
  int lineHeight;
  uint64_t serial;
  CachedLine lines[kCachedLines];
  uint64_t uses;
};

namespace {

uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFF; }

SDL_Color ColorOf(uint32_t rgb, Uint8 alpha) {
  return SDL_Color{static_cast<Uint8>(Channel(rgb, 16)), static_cast<Uint8>(Channel(rgb, 8)),
                   static_cast<Uint8>(Channel(rgb, 0)), alpha};
}

// The halo contrasts with the text: pale around dark text, dark around light text.
uint32_t HaloFor(D3DCOLOR color) {
  const uint32_t luma =
      (Channel(color, 16) * 299 + Channel(color, 8) * 587 + Channel(color, 0) * 114) / 1000;
  return luma < kLightText ? kPaleHalo : kDarkHalo;
}

// The face at a D3DX height: the whole cell in pixels, or (negative) the em size.
TTF_Font* OpenAtHeight(const std::string& path, int height, std::string* why) {
  if (height < 0) return sdl::OpenFontFace(path, -height, why);
  return sdl::OpenFontForCellHeight(path, height > 0 ? height : kDefaultCellHeight, why);
}

// A face none of whose printable ASCII glyphs has ink is no font for the HUD.
bool HasInk(TTF_Font* face) {
  for (Uint32 ch = ' '; ch <= '~'; ++ch) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, ch, &minX, &maxX, &minY, &maxY, &advance) == 0 && maxX > minX)
      return true;
  }
  return false;
}

// The halo of a line: the stroked text in the halo's colour, laid over itself once so
// that a glyph's soft edge still raises a full halo beside it.
SDL_Surface* RenderHalo(Font& font, const std::string& text, D3DCOLOR color) {
  SDL_Surface* halo = TTF_RenderUTF8_Blended_Wrapped(
      font.halo, text.c_str(), ColorOf(HaloFor(color), 0xFF), kWrapAtNewlinesOnly);
  if (!halo) return nullptr;
  SDL_Surface* again = SDL_DuplicateSurface(halo);
  if (again) {
    SDL_SetSurfaceBlendMode(again, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(again, nullptr, halo, nullptr);
    SDL_FreeSurface(again);
  }
  return halo;
}

constexpr uint32_t kOpaque = 0xFF000000;

// The line in the built-in face, over its halo, as the face's glyphs are drawn.
SDL_Surface* RenderBitmapLine(const Font& font, const std::string& text, D3DCOLOR color) {
  const int scale = font.bitmapScale;
  const int width = bitmap_face::TextWidth(text.data(), text.size(), scale);
  const int height = bitmap_face::TextHeight(text.data(), text.size(), scale);
  if (width <= 0 || height <= 0) return nullptr;
  const int reach = bitmap_face::kHaloReach;
  SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, width + 2 * reach, height + 2 * reach, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!line) return nullptr;
  SDL_FillRect(line, nullptr, 0);
  bitmap_face::Draw(text.data(), text.size(), scale, kOpaque | (color & 0xFFFFFF),
                    kOpaque | HaloFor(color), static_cast<uint32_t*>(line->pixels), line->w,
                    line->h, line->pitch / static_cast<int>(sizeof(uint32_t)));
  return line;
}

// The glyphs over their halo, which reaches kHaloReach beyond them on every side;
// `corner` is where the picture's corner stands from the pen's start.
SDL_Surface* RenderGlyphs(Font& font, const std::string& text, D3DCOLOR color, int& corner) {
  corner = -kHaloReach;
  if (!font.face) return RenderBitmapLine(font, text, color);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font.face, text.c_str(),
                                                       ColorOf(color, 0xFF), kWrapAtNewlinesOnly);
  if (!glyphs) return nullptr;
  SDL_Surface* line = RenderHalo(font, text, color);
  if (!line) {
    corner = 0;
    return glyphs;  // no halo: the glyphs alone
  }
  SDL_Rect over{kHaloReach, kHaloReach, glyphs->w, glyphs->h};
  SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(glyphs, nullptr, line, &over);
  SDL_FreeSurface(glyphs);
  return line;
}

// The line's picture as a texture, with the part of it that shows inside the clip
// rectangle and where that goes; null when nothing of it shows.
SDL_Texture* RenderLine(Font& font, const std::string& text, D3DCOLOR color, int clipWidth,
                        int clipHeight, SDL_Rect& shown, SDL_Rect& place) {
  int corner = 0;
  SDL_Surface* line = RenderGlyphs(font, text, color, corner);
  if (!line) return nullptr;
  // Drawn from the clip rectangle's corner, left and top aligned, and cut at its edges.
  const int left = std::max(corner, 0);
  const int top = std::max(corner, 0);
  const int right = std::min(corner + line->w, clipWidth);
  const int bottom = std::min(corner + line->h, clipHeight);
  SDL_Texture* texture = nullptr;
  if (right > left && bottom > top) {
    texture = SDL_CreateTextureFromSurface(font.dev->renderer, line);
  }
  SDL_FreeSurface(line);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(color >> 24));
  shown = SDL_Rect{left - corner, top - corner, right - left, bottom - top};
  place = SDL_Rect{left, top, right - left, bottom - top};
  return texture;
}

// The cached picture of the line, made now if it is new (in place of the line least
// recently drawn).
const CachedLine& LineFor(Font& font, const char* text, uint32_t length, D3DCOLOR color,
                          int clipWidth, int clipHeight) {
  ++font.uses;
  CachedLine* oldest = &font.lines[0];
  for (CachedLine& line : font.lines) {
    if (line.used && line.color == color && line.clipWidth == clipWidth &&
        line.clipHeight == clipHeight && line.text.size() == length &&
        std::memcmp(line.text.data(), text, length) == 0) {
      line.lastUse = font.uses;
      return line;
    }
    if (!line.used || (oldest->used && line.lastUse < oldest->lastUse)) oldest = &line;
  }
  CachedLine& line = *oldest;
  if (line.texture) SDL_DestroyTexture(line.texture);
  line.text.assign(text, length);
  line.color = color;
  line.clipWidth = clipWidth;
  line.clipHeight = clipHeight;
  line.texture = RenderLine(font, line.text, color, clipWidth, clipHeight, line.shown, line.place);
  line.lastUse = font.uses;
  line.used = true;
  return line;
}

// Once a run (a device): why the face was refused, on the terminal and in the log.
void SayFontRefused(Device* dev, const std::string& why) {
  if (dev->fontRefusalSaid) return;
  dev->fontRefusalSaid = true;
  const std::string line =
      std::string("Pinefall: ") + sdl::kFontFileShown + " refused: " + why + "\n";
  std::cerr << line;
  SayOnTerminal(line);
}

Font* NewFont(Device* dev, TTF_Font* face, TTF_Font* halo, int bitmapScale, int lineHeight) {
  Font* font = new Font{};
  font->dev = dev;
  font->face = face;
  font->halo = halo;
  font->bitmapScale = bitmapScale;
  font->lineHeight = lineHeight;
  font->serial = sdl::NextSerial();
  sdl::RetainDevice(dev);
  return font;
}

// The built-in face at the largest scale that fits the cell asked for.
Font* BitmapFont(Device* dev, int height) {
  const int cell = height < 0 ? -height : height > 0 ? height : kDefaultCellHeight;
  const int scale = bitmap_face::ScaleFor(cell);
  return NewFont(dev, nullptr, nullptr, scale, bitmap_face::kCellHeight * scale);
}

}  // namespace

// Every font is the game's one face: the name, weight and slant asked for have no
// say, nor have width, mip levels, character set, precision, quality and pitch. Height
// is the character cell in pixels (negative: the em size).
Font* D3DXCreateFontA(Device* dev, int height, unsigned, unsigned, unsigned, bool, uint32_t,
                      uint32_t, uint32_t, uint32_t, const char*) {
  if (!dev) return nullptr;
  if (TTF_Init() != 0) {
    SayFontRefused(dev, std::string("no font engine (") + SDL_GetError() + ")");
    return BitmapFont(dev, height);
  }
  const std::string path = PlatformPath(sdl::kFontFile);
  std::string why;
  TTF_Font* face = OpenAtHeight(path, height, &why);
  TTF_Font* halo = face ? OpenAtHeight(path, height, &why) : nullptr;
  if (face && halo && !HasInk(face)) why = "no letter of it has any ink";
  if (!face || !halo || !HasInk(face)) {
    if (halo) TTF_CloseFont(halo);
    if (face) TTF_CloseFont(face);
    TTF_Quit();  // a font keeps SDL_ttf open until it is released
    SayFontRefused(dev, why);
    return BitmapFont(dev, height);
  }
  TTF_SetFontOutline(halo, kHaloReach);
  return NewFont(dev, face, halo, 0, TTF_FontHeight(face));
}

void Release(Font* object) {
  if (!object) return;
  ForgetObject(*object->dev->record, object);
  for (CachedLine& line : object->lines) {
    if (line.texture) SDL_DestroyTexture(line.texture);
  }
  if (object->face) {
    TTF_CloseFont(object->halo);
    TTF_CloseFont(object->face);
    TTF_Quit();
  }
  sdl::ReleaseDevice(object->dev);
  delete object;
}

int DrawTextA(Font* font, SpriteHandler*, const char* text, int count, RECT* rect, uint32_t,
              D3DCOLOR color) {
  if (!font || !text || !rect) return 0;
  const size_t length = count < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(count));
  if (length == 0) return 0;
  DrawCommand command{};
  command.op = DrawOp::Text;
  command.alphaBlend = true;
  command.color = color;
  command.object = font;
  command.serial = font->serial;
  command.rect = *rect;
  sdl::Submit(font->dev, command, text, static_cast<uint32_t>(length));
  const int lines = 1 + static_cast<int>(std::count(text, text + length, '\n'));
  return lines * font->lineHeight;
}

namespace sdl {

void ExecuteText(Device* dev, const DrawCommand& command, const char* text) {
  Font* font = const_cast<Font*>(static_cast<const Font*>(command.object));
  const RECT& clip = command.rect;
  const int clipWidth = clip.right - clip.left;
  const int clipHeight = clip.bottom - clip.top;
  if (clipWidth <= 0 || clipHeight <= 0) return;
  const CachedLine& line =
      LineFor(*font, text, command.textLength, command.color, clipWidth, clipHeight);
  if (!line.texture) return;
  const SDL_Rect target{clip.left + line.place.x, clip.top + line.place.y, line.place.w,
                        line.place.h};
  SDL_RenderCopy(dev->renderer, line.texture, &line.shown, &target);
}

}  // namespace sdl

int TextWidth(Font* font, const char* text) {
  int width = 0;
  if (!font || !text) return 0;
  if (!font->face) return bitmap_face::TextWidth(text, std::strlen(text), font->bitmapScale);
  if (TTF_SizeUTF8(font->face, text, &width, nullptr) != 0) return 0;
  return width;
}
