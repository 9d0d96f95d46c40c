// The render pass of the busiest frame on SDL's software renderer, against a bare SDL
// program in the same process that draws the same picture, the same sprites at the
// same places and the same four lines of text straight through SDL into its own
// window. The bare program keeps its text lines as ready-made textures, which is as
// cheap as text gets, so the comparison leans against the game.
//
// Both change one sprite's position every frame: the game's backend leaves a frame
// that equals the one on screen undrawn, and that saving must not flatter the figure.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/render/render.h"
#include "game/world/assets.h"
#include "media/paths.h"
#include "media/sdl/font_face.h"
#include "media/sdl/frame_access.h"
#include "media/sdl/objects.h"
#include "tools/bench/busy_world.h"
#include "tools/bench/figures.h"

namespace {

constexpr double kGoalRatio = 1.3;
constexpr uint8_t kKeyRed = 0xFF, kKeyGreen = 0x00, kKeyBlue = 0xFF;
constexpr int kHudFontHeight = 20;

// ---- The game, started as the shell starts it, in the busiest frame.
bool StartGame() {
  std::ostringstream log;
  std::streambuf* saved = std::cerr.rdbuf(log.rdbuf());
  Window* window = CreateMainWindow("Pinefall", kScreenWidth, kScreenHeight);
  const bool ready = window && Init_Direct3D(window, kScreenWidth, kScreenHeight) &&
                     Init_DirectSound(window) && Game_Init(window);
  std::cerr.rdbuf(saved);
  if (!ready) {
    std::fprintf(stderr, "the game did not start:\n%s", log.str().c_str());
    return false;
  }
  MakeBusyWorld(GetTickCount());
  return true;
}

// ---- The bare program: what the frame draws, as one list.
struct BareSprite {
  std::string file;  // the sheet, as the game names it
  bool whole;
  SDL_Rect source;
  SDL_Rect place;
};

SDL_Rect ToSdl(const RECT& r) {
  return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

const char* SheetFile(Texture* const* owner) {
  for (const TextureAsset& asset : kTextureAssets) {
    if (asset.owner == owner) return asset.file;
  }
  return "";
}

// The sprites of the busy world in the render pass's order, with its cells.
std::vector<BareSprite> BusyFrameSprites() {
  ComputeSourceRects();
  std::vector<BareSprite> sprites;
  auto add = [&sprites](Texture* const* sheet, const RECT* source, float x, float y, int w, int h) {
    BareSprite s{SheetFile(sheet), source == nullptr, {}, {}};
    if (source) s.source = ToSdl(*source);
    s.place = SDL_Rect{static_cast<int>(x), static_cast<int>(y), w, h};
    sprites.push_back(s);
  };
  for (const Explosion* pool : {bigExplosions, smallExplosions}) {
    for (int i = 0; i < kExplosionCount; ++i) {
      if (pool[i].active)
        add(&pool[0].texture, &pool[i].sourceRect, pool[i].x, pool[i].y, pool[i].width,
            pool[i].height);
    }
  }
  if (player.visible)
    add(&player.texture, &player.sourceRect, player.x, player.y, player.width, player.height);
  Aircraft* const order[] = {&saucer, &cargoPlane, &chopper, &cessna};
  for (Aircraft* a : order) {
    if (a->visible) add(&a->texture, &a->sourceRect, a->x, a->y, a->width, a->height);
  }
  for (const Pinecone& cone : pinecones) {
    if (cone.active)
      add(&pinecones[0].texture, &cone.sourceRect, cone.x, cone.y, cone.width, cone.height);
  }
  for (int i = 0; i < kDropCount; ++i) {
    for (Aircraft* a : order) {
      const TrashItem& item = a->drops[i];
      if (item.active) add(&a->drops[0].texture, nullptr, item.x, item.y, 0, 0);
    }
  }
  return sprites;
}

struct Bare {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;  // for the variant that composes off screen
  SDL_Texture* picture = nullptr;
  std::map<std::string, SDL_Texture*> sheets;
  std::vector<BareSprite> sprites;
  SDL_Texture* lines[4] = {};
  SDL_Rect lineRects[4] = {};
};
Bare bare;

std::string OnDisk(const std::string& gameName) {
  std::string path = gameName;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

SDL_Texture* LoadSheet(const std::string& file) {
  SDL_Surface* raw = IMG_Load(OnDisk(file).c_str());
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  SDL_SetColorKey(argb, SDL_TRUE, SDL_MapRGB(argb->format, kKeyRed, kKeyGreen, kKeyBlue));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(bare.renderer, argb);
  SDL_FreeSurface(argb);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

bool StartBare() {
  bare.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 kScreenWidth, kScreenHeight, 0);
  if (!bare.window) return false;
  bare.renderer =
      SDL_CreateRenderer(bare.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!bare.renderer) return false;
  bare.target = SDL_CreateTexture(bare.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kScreenWidth, kScreenHeight);
  if (!bare.target) return false;
  SDL_SetTextureBlendMode(bare.target, SDL_BLENDMODE_NONE);
  SDL_Surface* picture = IMG_Load(OnDisk(kSurfaceAssets[0].file).c_str());  // spring
  if (!picture) return false;
  bare.picture = SDL_CreateTextureFromSurface(bare.renderer, picture);
  SDL_FreeSurface(picture);
  bare.sprites = BusyFrameSprites();
  for (BareSprite& s : bare.sprites) {
    SDL_Texture*& sheet = bare.sheets[s.file];
    if (!sheet) sheet = LoadSheet(s.file);
    if (!sheet) return false;
    if (s.whole) {
      SDL_QueryTexture(sheet, nullptr, nullptr, &s.place.w, &s.place.h);
      s.source = SDL_Rect{0, 0, s.place.w, s.place.h};
    }
  }

  // The HUD's four lines, made once.
  if (TTF_Init() != 0) return false;
  TTF_Font* font = sdl::OpenFontForCellHeight(PlatformPath(sdl::kFontFile), kHudFontHeight);
  if (!font) return false;
  const char* texts[4] = {"FPS: 66.666664", "Health: 1000", "Lake Health: 10", "Level:  5"};
  const RECT* rects[4] = {&fpsRect, &healthRect, &lakeHealthRect, &levelRect};
  for (int i = 0; i < 4; ++i) {
    SDL_Surface* line = TTF_RenderText_Blended(font, texts[i], SDL_Color{0, 0, 0, 0xFF});
    if (!line) return false;
    bare.lines[i] = SDL_CreateTextureFromSurface(bare.renderer, line);
    bare.lineRects[i] = SDL_Rect{rects[i]->left, rects[i]->top, line->w, line->h};
    SDL_FreeSurface(line);
  }
  TTF_CloseFont(font);
  return true;
}

// `throughTarget`: composed in a frame-sized texture, then copied to the cleared
// window, as the game's backend shows its frame letterboxed. Not the goal's baseline:
// it tells how much of the difference that one design choice makes.
void BareFrame(int wobble, bool throughTarget = false) {
  if (throughTarget) SDL_SetRenderTarget(bare.renderer, bare.target);
  SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0xFF, 0xFF);
  SDL_RenderClear(bare.renderer);
  SDL_RenderCopy(bare.renderer, bare.picture, nullptr, nullptr);
  for (const BareSprite& s : bare.sprites) {
    SDL_Rect place = s.place;
    place.x += (&s == &bare.sprites[0]) ? wobble : 0;
    SDL_RenderCopy(bare.renderer, bare.sheets[s.file], &s.source, &place);
  }
  for (int i = 0; i < 4; ++i)
    SDL_RenderCopy(bare.renderer, bare.lines[i], nullptr, &bare.lineRects[i]);
  if (throughTarget) {
    SDL_SetRenderTarget(bare.renderer, nullptr);
    SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 0xFF);
    SDL_RenderClear(bare.renderer);
    SDL_RenderCopy(bare.renderer, bare.target, nullptr, nullptr);
  }
  SDL_RenderPresent(bare.renderer);
}

// ---- The two, measured the same way.
// The whole frame drawn every time (the window taken as exposed before each one), as
// the bare program draws it: the figure compares these two.
void BM_GameRenderPass(benchmark::State& state) {
  const float x = player.x;
  int frame = 0;
  const uint64_t shownBefore = FramesShown(device);
  const uint64_t inPartBefore = FramesShownInPart(device);
  for (auto _ : state) {
    player.x = x + static_cast<float>(frame++ % 2);
    sdl::MarkWindowStale();
    Render_Frame();
  }
  player.x = x;
  if (FramesShown(device) - shownBefore != static_cast<uint64_t>(frame) ||
      FramesShownInPart(device) != inPartBefore) {
    state.SkipWithError("some frames were not drawn whole");
  }
  state.counters["sprites"] = static_cast<double>(bare.sprites.size());
}
BENCHMARK(BM_GameRenderPass)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same frame as the game meets it: one sprite moved, so only its part is drawn.
void BM_GameRenderPassOneSpriteMoved(benchmark::State& state) {
  const float x = player.x;
  int frame = 0;
  const uint64_t shownBefore = FramesShown(device);
  for (auto _ : state) {
    player.x = x + static_cast<float>(frame++ % 2);
    Render_Frame();
  }
  player.x = x;
  if (FramesShown(device) - shownBefore != static_cast<uint64_t>(frame)) {
    state.SkipWithError("some frames were left undrawn");
  }
}
BENCHMARK(BM_GameRenderPassOneSpriteMoved)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareSdlFrame(benchmark::State& state) {
  int frame = 0;
  for (auto _ : state) BareFrame(frame++ % 2);
  state.counters["sprites"] = static_cast<double>(bare.sprites.size());
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareSdlFrameThroughTarget(benchmark::State& state) {
  int frame = 0;
  for (auto _ : state) BareFrame(frame++ % 2, true);
}
BENCHMARK(BM_BareSdlFrameThroughTarget)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  if (chdir(PINEFALL_GAME_DIR) != 0) return 1;
  if (!StartGame() || !StartBare()) {
    std::fprintf(stderr, "could not set up both programs: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(bare.renderer, &info);
  std::printf("video driver %s, renderer %s, %zu sprites and 4 text lines a frame\n",
              SDL_GetCurrentVideoDriver(), info.name, bare.sprites.size());

  benchmark::Initialize(&argc, argv);
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double game = reporter.cpuNanoseconds["BM_GameRenderPass/repeats:5"];
  const double plain = reporter.cpuNanoseconds["BM_BareSdlFrame/repeats:5"];
  const double viaTarget = reporter.cpuNanoseconds["BM_BareSdlFrameThroughTarget/repeats:5"];
  const double inPart = reporter.cpuNanoseconds["BM_GameRenderPassOneSpriteMoved/repeats:5"];
  std::printf(
      "render pass %.3f ms (%.3f ms when one sprite moved), bare SDL frame %.3f ms, bare "
      "frame composed off screen %.3f ms (CPU)\n",
      game / 1e6, inPart / 1e6, plain / 1e6, viaTarget / 1e6);
  PrintFigure("render pass of the busiest frame / bare SDL frame (CPU)", game / plain, "x",
              kGoalRatio);
  return 0;
}
