// The start-up anchor: the least an SDL game does before its first picture. Video and
// audio, a desktop full-screen window, a renderer, one presented frame; then it writes
// "presented" to the file it was given and waits to be ended.
#include <SDL.h>

#include <cstdio>

#include "tools/bench/bare_sdl.h"

namespace {

void Silence(void*, Uint8* stream, int length) { SDL_memset(stream, 0, length); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file to write when the frame is up>\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Silence;
  const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audio != 0) SDL_PauseAudioDevice(audio, 0);
  SDL_Window* window = BareWindow("bare start-up");
  SDL_Renderer* renderer = window ? BareRenderer(window) : nullptr;
  if (!renderer) return 1;
  SDL_RenderSetLogicalSize(renderer, 1024, 768);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0xFF, 0xFF);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (FILE* done = std::fopen(argv[1], "w")) {
    std::fputs("presented\n", done);
    std::fclose(done);
  }
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
    }
    SDL_Delay(15);
  }
}
