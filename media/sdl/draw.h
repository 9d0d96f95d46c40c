// How the recorded draws of a frame reach the renderer. Each kind of draw is carried
// out by the file that owns what it draws.
#pragma once

#include <cstdint>

#include "media/display/frame_record.h"
#include "media/sdl/objects.h"

namespace sdl {

// Hands one draw of the current frame to the device.
void Submit(Device* dev, const DrawCommand& command, const char* text, uint32_t textLength);
// Draws a whole record into the device's frame, in order.
void Replay(Device* dev, const FrameRecord& record);
// Readies the window's buffer for a new frame; once per Present.
void BeginDrawing(Device* dev);
// Draws one command into the device's frame.
void Execute(Device* dev, const DrawCommand& command, const char* text);
void ExecuteSprite(Device* dev, const DrawCommand& command);
void ExecuteText(Device* dev, const DrawCommand& command, const char* text);
void ExecuteFill(Device* dev, const DrawCommand& command);

}  // namespace sdl
