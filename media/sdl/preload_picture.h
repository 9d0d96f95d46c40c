// Pictures read ahead by the preloader: each is read and checked as picture_check.h
// says, as its load would check it.
#pragma once

#include <memory>
#include <string>

#include "media/pictures/picture_check.h"
#include "media/sdl/preload.h"

namespace sdl {

struct PreloadedPicture final : Preloaded {
  picture::CheckedPicture checked;
  size_t HeldBytes() const override { return checked.rgba.size() + checked.bytes.size(); }
};

std::unique_ptr<Preloaded> PreloadPicture(const std::string& path);

// The next result of `path` queued as a picture; false when none is.
bool TakePicture(Preloader& preloader, const std::string& path, picture::CheckedPicture* picture);
// The same from the game's preloader.
bool TakePreloadedPicture(const std::string& path, picture::CheckedPicture* picture);

}  // namespace sdl
