// The draws of one frame, kept so that Present can compare the frame with the one on
// screen and do the drawing only when they differ. Fixed capacity: nothing is
// allocated per frame; text is copied into the record's own buffer. Each draw is
// folded into a 64-bit digest as it is added, so telling two frames apart costs one
// comparison rather than a walk over both.
#pragma once

#include <cstdint>

#include "media/media.h"

enum class DrawOp : uint8_t { None, Clear, Stretch, Sprite, Text, Fill };

struct DrawCommand {
  DrawOp op;
  bool alphaBlend;      // sprites and text
  D3DCOLOR color;       // clear colour, sprite tint or text colour
  const void* object;   // the Surface, Texture or Font drawn; not compared
  uint64_t serial;      // the object's content, compared instead of the pointer
  RECT rect;            // sprite source, text clip rectangle or the filled rectangle
  int32_t x;            // sprite position
  int32_t y;            //
  uint32_t textOffset;  // into FrameRecord::text
  uint32_t textLength;  //
};

constexpr int kMaxDrawCommands = 1024;  // the busiest frame draws about 170
constexpr uint32_t kMaxTextBytes = 4096;

struct FrameRecord {
  DrawCommand commands[kMaxDrawCommands];
  int count;
  char text[kMaxTextBytes];
  uint32_t textUsed;
  uint64_t digest;  // of every draw so far, in order, with its text
  bool complete;    // false: part of the frame was drawn early, it matches nothing
};

// Empties the record; it then matches no frame until it is filled again.
void ResetRecord(FrameRecord& record);
// Adds a draw, with its text if any. False when the record is full.
bool AppendDraw(FrameRecord& record, const DrawCommand& command, const char* text,
                uint32_t textLength);
// The same draws of the same contents in the same order (by their digests).
bool SameFrame(const FrameRecord& a, const FrameRecord& b);
// Where `now` differs from `shown` when both draw the same list in which only sprites
// and text changed: the frame rectangle (right and bottom exclusive) covering every
// changed draw as it was and as it is, clipped to `frame`. False when the frames
// differ in any other way, or over more than `largest` of the frame's area in
// hundredths, so that the whole frame is better drawn again.
bool ChangedArea(const FrameRecord& now, const FrameRecord& shown, const RECT& frame, int largest,
                 RECT* area);
// Draws of a released object turn into nothing, so no replay touches it; a record
// that loses a draw so matches no other frame.
void ForgetObject(FrameRecord& record, const void* object);
