// The HUD's font: the face is found once, and each printable ASCII glyph is rasterised
// into a coverage mask the first time a line needs it (start-up makes none). A line of text is laid
// out only the first time it is drawn: its glyphs are set into one picture with a thin halo of a
// contrasting colour around them (pale around dark text), so the text reads over any background,
// and the picture is kept as a texture. Every later frame that draws the same line copies that
// texture once; a frame whose HUD did not change lays out no glyph at all.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "media/media.h"
#include "media/sdl/draw.h"
#include "media/sdl/font_face.h"
#include "media/sdl/objects.h"

namespace {

constexpr char kFirstGlyph = ' ';
constexpr char kLastGlyph = '~';
constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;
constexpr const char* kFallbackFace = "Arial";
constexpr int kDefaultCellHeight = 16;  // for a font asked with height 0

// The halo: a 1-pixel outline, full along the sides and softer on the diagonals.
constexpr int kHaloReach = 1;
constexpr int kHaloSide = 255;
constexpr int kHaloDiagonal = 150;
constexpr int kHaloBoost = 2;             // a glyph's soft edge still raises a full halo beside it
constexpr uint32_t kPaleHalo = 0xF4F4EC;  // around dark text
constexpr uint32_t kDarkHalo = 0x202020;  // around light text
constexpr int kHaloOpacity = 230;         // of 255
constexpr int kLightText = 128;           // luma from which text counts as light

// Lines kept as textures: the HUD's four, the frame rate's few values, and room over.
constexpr int kCachedLines = 24;

struct Glyph {
  bool ready;   // rasterised: each glyph is, the first time a line needs it
  int offsetX;  // where the mask starts from the pen (left of it when it overhangs)
  int advance;  // pen movement
  int width;    // of the mask; 0 for a blank glyph
  int height;
  std::vector<uint8_t> coverage;  // width x height, row by row
};

struct CachedLine {
  std::string text;
  D3DCOLOR color = 0;
  int clipWidth = 0;
  int clipHeight = 0;
  SDL_Texture* texture = nullptr;  // null: the line shows nothing
  SDL_Rect place{};                // relative to the clip rectangle's corner
  uint64_t lastUse = 0;
  bool used = false;
};

}  // namespace

struct Font {
  Device* dev;
  TTF_Font* face;  // open while the font lives, for the glyphs not yet rasterised
  Glyph glyphs[kGlyphCount];
  int lineHeight;
  uint64_t serial;
  CachedLine lines[kCachedLines];
  uint64_t uses;
};

namespace {

// The glyph's coverage, taken from the alpha of a white rendering.
void RasteriseGlyph(TTF_Font* face, Uint32 ch, Glyph& glyph) {
  glyph.ready = true;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(face, ch, &minX, &maxX, &minY, &maxY, &advance);
  glyph.offsetX = std::min(minX, 0);
  glyph.advance = advance;
  if (maxX <= minX) return;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, ch, SDL_Color{0xFF, 0xFF, 0xFF, 0xFF});
  if (!rendered) return;
  // SDL_ttf renders blended glyphs as ARGB already; any other format is converted.
  SDL_Surface* argb = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return;
  }
  glyph.width = argb->w;
  glyph.height = argb->h;
  glyph.coverage.resize(static_cast<size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      glyph.coverage[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

const Glyph& GlyphOf(Font& font, char ch) {
  Glyph& glyph = font.glyphs[ch - kFirstGlyph];
  if (!glyph.ready) RasteriseGlyph(font.face, static_cast<Uint32>(ch), glyph);
  return glyph;
}

// Takes the face, which it closes if no font is made. A face none of whose printable
// glyphs has ink makes none; the search stops at the first glyph that has.
Font* MakeFont(Device* dev, TTF_Font* face) {
  Font* font = new Font{};
  font->face = face;
  bool anyInk = false;
  for (char ch = kFirstGlyph; ch <= kLastGlyph && !anyInk; ++ch) {
    anyInk = GlyphOf(*font, ch).width > 0;
  }
  if (!anyInk) {
    TTF_CloseFont(face);
    delete font;
    return nullptr;
  }
  font->dev = dev;
  font->lineHeight = TTF_FontHeight(face);
  font->serial = sdl::NextSerial();
  sdl::RetainDevice(dev);
  return font;
}

uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFF; }

// The halo contrasts with the text: pale around dark text, dark around light text.
uint32_t HaloFor(D3DCOLOR color) {
  const uint32_t luma =
      (Channel(color, 16) * 299 + Channel(color, 8) * 587 + Channel(color, 0) * 114) / 1000;
  return luma < kLightText ? kPaleHalo : kDarkHalo;
}

// Straight (not premultiplied) `top` over `bottom`, each colour with its own opacity.
uint32_t Over(uint32_t top, uint32_t topAlpha, uint32_t bottom, uint32_t bottomAlpha) {
  const uint32_t underneath = bottomAlpha * (255 - topAlpha) / 255;
  const uint32_t alpha = topAlpha + underneath;
  if (alpha == 0) return 0;
  uint32_t pixel = alpha << 24;
  for (int shift : {16, 8, 0}) {
    const uint32_t channel =
        (Channel(top, shift) * topAlpha + Channel(bottom, shift) * underneath + alpha / 2) / alpha;
    pixel |= std::min<uint32_t>(channel, 255) << shift;
  }
  return pixel;
}

// Lays the text out from the clip rectangle's corner (0, 0), as the font draws it: left
// and top aligned, a new line at each '\n'. Fills `coverage` over `area` (the inked
// part, with room for the halo, inside the clip) and returns false if nothing shows.
bool LayOut(Font& font, const char* text, uint32_t length, int clipWidth, int clipHeight,
            SDL_Rect& area, std::vector<uint8_t>& coverage) {
  int left = clipWidth, top = clipHeight, right = 0, bottom = 0;
  auto forEachGlyph = [&](auto&& visit) {
    int penX = 0;
    int penY = 0;
    for (uint32_t i = 0; i < length; ++i) {
      const char ch = text[i];
      if (ch == '\n') {
        penX = 0;
        penY += font.lineHeight;
        continue;
      }
      if (ch < kFirstGlyph || ch > kLastGlyph) continue;
      const Glyph& glyph = GlyphOf(font, ch);
      if (glyph.width > 0) visit(glyph, penX + glyph.offsetX, penY);
      penX += glyph.advance;
    }
  };
  forEachGlyph([&](const Glyph& glyph, int x, int y) {
    left = std::min(left, x - kHaloReach);
    top = std::min(top, y - kHaloReach);
    right = std::max(right, x + glyph.width + kHaloReach);
    bottom = std::max(bottom, y + glyph.height + kHaloReach);
  });
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, clipWidth);
  bottom = std::min(bottom, clipHeight);
  if (right <= left || bottom <= top) return false;
  area = SDL_Rect{left, top, right - left, bottom - top};
  coverage.assign(static_cast<size_t>(area.w) * area.h, 0);
  forEachGlyph([&](const Glyph& glyph, int x, int y) {
    for (int gy = 0; gy < glyph.height; ++gy) {
      const int ay = y + gy - area.y;
      if (ay < 0 || ay >= area.h) continue;
      for (int gx = 0; gx < glyph.width; ++gx) {
        const int ax = x + gx - area.x;
        if (ax < 0 || ax >= area.w) continue;
        uint8_t& cell = coverage[static_cast<size_t>(ay) * area.w + ax];
        cell = std::max(cell, glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx]);
      }
    }
  });
  return true;
}

// The halo's strength at a pixel: the strongest ink among its neighbours, the diagonal
// ones counting for less.
uint32_t HaloAt(const std::vector<uint8_t>& coverage, const SDL_Rect& area, int x, int y) {
  uint32_t strongest = 0;
  for (int dy = -kHaloReach; dy <= kHaloReach; ++dy) {
    const int ny = y + dy;
    if (ny < 0 || ny >= area.h) continue;
    for (int dx = -kHaloReach; dx <= kHaloReach; ++dx) {
      const int nx = x + dx;
      if ((dx == 0 && dy == 0) || nx < 0 || nx >= area.w) continue;
      const uint32_t weight = (dx != 0 && dy != 0) ? kHaloDiagonal : kHaloSide;
      const uint32_t ink =
          std::min<uint32_t>(coverage[static_cast<size_t>(ny) * area.w + nx] * kHaloBoost, 255);
      strongest = std::max(strongest, ink * weight / 255);
    }
  }
  return strongest;
}

// The line's picture as a texture, with where it goes from the clip corner; null when
// nothing of it shows.
SDL_Texture* ComposeLine(Font& font, SDL_Renderer* renderer, const char* text, uint32_t length,
                         D3DCOLOR color, int clipWidth, int clipHeight, SDL_Rect& place) {
  SDL_Rect area{};
  std::vector<uint8_t> coverage;
  if (!LayOut(font, text, length, clipWidth, clipHeight, area, coverage)) return nullptr;
  const uint32_t textAlpha = color >> 24;
  const uint32_t halo = HaloFor(color);
  std::vector<uint32_t> pixels(coverage.size());
  for (int y = 0; y < area.h; ++y) {
    for (int x = 0; x < area.w; ++x) {
      const size_t at = static_cast<size_t>(y) * area.w + x;
      const uint32_t ink = coverage[at] * textAlpha / 255;
      const uint32_t haloAlpha =
          HaloAt(coverage, area, x, y) * kHaloOpacity / 255 * textAlpha / 255;
      pixels[at] = Over(color & 0xFFFFFF, ink, halo, haloAlpha);
    }
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, area.w, area.h);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels.data(), area.w * static_cast<int>(sizeof(uint32_t)));
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  place = area;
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
  line.texture =
      ComposeLine(font, font.dev->renderer, text, length, color, clipWidth, clipHeight, line.place);
  line.lastUse = font.uses;
  line.used = true;
  return line;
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
    face = sdl::OpenFontFace(file, -height);
  } else {
    face = sdl::OpenFontForCellHeight(file, height > 0 ? height : kDefaultCellHeight);
  }
  Font* font = face ? MakeFont(dev, face) : nullptr;
  if (!font) TTF_Quit();  // a font keeps its face, and SDL_ttf with it, until released
  return font;
}

void Release(Font* object) {
  if (!object) return;
  ForgetObject(*object->dev->record, object);
  for (CachedLine& line : object->lines) {
    if (line.texture) SDL_DestroyTexture(line.texture);
  }
  TTF_CloseFont(object->face);
  TTF_Quit();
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
  SDL_RenderCopy(dev->renderer, line.texture, nullptr, &target);
}

}  // namespace sdl

int TextWidth(Font* font, const char* text) {
  int width = 0;
  if (!font || !font->face || !text || TTF_SizeUTF8(font->face, text, &width, nullptr) != 0)
    return 0;
  return width;
}
