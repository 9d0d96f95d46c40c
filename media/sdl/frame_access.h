// For tests: the pixels of the last frame shown, as the player would see them before
// the window scales them.
#pragma once

#include <cstdint>

#include "media/media.h"

// Copies the device's width x height frame into `pixels` as 0xAARRGGBB, read from
// the window, which must show it 1:1 and keep its pixels after Present (SDL's
// software renderer does). False when the device cannot be read.
bool ReadBackBuffer(Device* dev, uint32_t* pixels);
// How many Presents reached the window (the others found it already showing their
// frame).
uint64_t FramesShown(Device* dev);
// Of them, how many drew and showed only the part of the frame that changed.
uint64_t FramesShownInPart(Device* dev);
