// The HUD's font: the face is found once, its printable ASCII glyphs are rasterised
// once into a white atlas, and each line of text is drawn from the atlas, tinted with
// its colour and clipped to its rectangle. Nothing is rasterised per frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "media/media.h"
#include "media/sdl/draw.h"
#include "media/sdl/font_face.h"
#include "media/sdl/objects.h"

namespace {

constexpr char kFirstGlyph = ' ';
constexpr char kLastGlyph = '~';
constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;
constexpr int kAtlasColumns = 16;
constexpr const char* kFallbackFace = "Arial";
constexpr int kDefaultCellHeight = 16;  // for a font asked with height 0

struct Glyph {
  SDL_Rect cell;  // in the atlas; empty for a blank glyph
  int offsetX;    // where the cell starts from the pen (left of it when it overhangs)
  int advance;    // pen movement
};

}  // namespace

struct Font {
  Device* dev;
  SDL_Texture* atlas;
  Glyph glyphs[kGlyphCount];
  int lineHeight;
  uint64_t serial;
};

namespace {

// Rasterises every glyph into one surface; null if that fails.
SDL_Surface* BuildAtlas(TTF_Font* face, Glyph* glyphs) {
  const SDL_Color white{0xFF, 0xFF, 0xFF, 0xFF};
  SDL_Surface* rendered[kGlyphCount] = {};
  int cellWidth = 1;
  int cellHeight = 1;
  for (int i = 0; i < kGlyphCount; ++i) {
    const Uint32 ch = static_cast<Uint32>(kFirstGlyph + i);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(face, ch, &minX, &maxX, &minY, &maxY, &advance);
    glyphs[i] = Glyph{SDL_Rect{0, 0, 0, 0}, std::min(minX, 0), advance};
    if (maxX > minX) rendered[i] = TTF_RenderGlyph32_Blended(face, ch, white);
    if (rendered[i]) {
      cellWidth = std::max(cellWidth, rendered[i]->w);
      cellHeight = std::max(cellHeight, rendered[i]->h);
    }
  }
  const int rows = (kGlyphCount + kAtlasColumns - 1) / kAtlasColumns;
  SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(
      0, cellWidth * kAtlasColumns, cellHeight * rows, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int i = 0; i < kGlyphCount; ++i) {
    if (!rendered[i]) continue;
    if (atlas) {
      SDL_Rect cell{(i % kAtlasColumns) * cellWidth, (i / kAtlasColumns) * cellHeight,
                    rendered[i]->w, rendered[i]->h};
      SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
      SDL_BlitSurface(rendered[i], nullptr, atlas, &cell);
      glyphs[i].cell = SDL_Rect{cell.x, cell.y, rendered[i]->w, rendered[i]->h};
    }
    SDL_FreeSurface(rendered[i]);
  }
  return atlas;
}

Font* MakeFont(Device* dev, TTF_Font* face) {
  Font* font = new Font{};
  SDL_Surface* atlas = BuildAtlas(face, font->glyphs);
  if (atlas) {
    font->atlas = SDL_CreateTextureFromSurface(dev->renderer, atlas);
    SDL_FreeSurface(atlas);
  }
  if (!font->atlas) {
    delete font;
    return nullptr;
  }
  SDL_SetTextureBlendMode(font->atlas, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(font->atlas, SDL_ScaleModeNearest);
  font->dev = dev;
  font->lineHeight = TTF_FontHeight(face);
  font->serial = sdl::NextSerial();
  sdl::RetainDevice(dev);
  return font;
}

// Copies the part of `cell` placed at `place` that lies inside `clip`.
void CopyClipped(SDL_Renderer* renderer, SDL_Texture* atlas, const SDL_Rect& cell,
                 const SDL_Rect& place, const RECT& clip) {
  const int left = std::max(place.x, clip.left);
  const int top = std::max(place.y, clip.top);
  const int right = std::min(place.x + place.w, clip.right);
  const int bottom = std::min(place.y + place.h, clip.bottom);
  if (right <= left || bottom <= top) return;
  const SDL_Rect source{cell.x + (left - place.x), cell.y + (top - place.y), right - left,
                        bottom - top};
  const SDL_Rect target{left, top, right - left, bottom - top};
  SDL_RenderCopy(renderer, atlas, &source, &target);
}

}  // namespace

// Height is the character cell in pixels (negative: the em size); width, mip levels,
// character set, precision, quality and pitch have no say over an outline font here.
Font* D3DXCreateFontA(Device* dev, int height, unsigned, unsigned weight, unsigned, bool italic,
                      uint32_t, uint32_t, uint32_t, uint32_t, const char* faceName) {
  if (!dev) return nullptr;
  const sdl::FontFile file =
      sdl::FindFontFile(faceName && *faceName ? faceName : kFallbackFace, weight, italic);
  if (file.path.empty() || TTF_Init() != 0) return nullptr;
  TTF_Font* face = nullptr;
  if (height < 0) {
    face = TTF_OpenFontIndex(file.path.c_str(), -height, file.index);
  } else {
    face = sdl::OpenFontForCellHeight(file, height > 0 ? height : kDefaultCellHeight);
  }
  Font* font = face ? MakeFont(dev, face) : nullptr;
  if (face) TTF_CloseFont(face);
  TTF_Quit();
  return font;
}

void Release(Font* object) {
  if (!object) return;
  ForgetObject(*object->dev->record, object);
  SDL_DestroyTexture(object->atlas);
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
  const Font* font = static_cast<const Font*>(command.object);
  SDL_Texture* atlas = font->atlas;
  SDL_SetTextureColorMod(atlas, (command.color >> 16) & 0xFF, (command.color >> 8) & 0xFF,
                         command.color & 0xFF);
  SDL_SetTextureAlphaMod(atlas, command.color >> 24);
  const RECT& clip = command.rect;
  int penX = clip.left;
  int penY = clip.top;
  for (uint32_t i = 0; i < command.textLength; ++i) {
    const char ch = text[i];
    if (ch == '\n') {
      penX = clip.left;
      penY += font->lineHeight;
      continue;
    }
    if (ch < kFirstGlyph || ch > kLastGlyph) continue;
    const Glyph& glyph = font->glyphs[ch - kFirstGlyph];
    if (glyph.cell.w > 0) {
      const SDL_Rect place{penX + glyph.offsetX, penY, glyph.cell.w, glyph.cell.h};
      CopyClipped(dev->renderer, atlas, glyph.cell, place, clip);
    }
    penX += glyph.advance;
  }
}

}  // namespace sdl
