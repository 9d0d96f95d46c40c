// Recording, comparing and pruning the draws of a frame.
#include "media/sdl/frame_record.h"

#include <cstring>

void ResetRecord(FrameRecord& record) {
  record.count = 0;
  record.textUsed = 0;
  record.complete = true;
}

bool AppendDraw(FrameRecord& record, const DrawCommand& command, const char* text,
                uint32_t textLength) {
  if (record.count >= kMaxDrawCommands) return false;
  if (textLength > kMaxTextBytes - record.textUsed) return false;
  DrawCommand& slot = record.commands[record.count++];
  slot = command;
  slot.textOffset = record.textUsed;
  slot.textLength = textLength;
  if (textLength > 0) std::memcpy(record.text + record.textUsed, text, textLength);
  record.textUsed += textLength;
  return true;
}

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameDraw(const FrameRecord& ra, const DrawCommand& a, const FrameRecord& rb,
              const DrawCommand& b) {
  return a.op == b.op && a.alphaBlend == b.alphaBlend && a.color == b.color &&
         a.serial == b.serial && SameRect(a.rect, b.rect) && a.x == b.x && a.y == b.y &&
         a.textLength == b.textLength &&
         std::memcmp(ra.text + a.textOffset, rb.text + b.textOffset, a.textLength) == 0;
}

}  // namespace

bool SameFrame(const FrameRecord& a, const FrameRecord& b) {
  if (!a.complete || !b.complete || a.count != b.count) return false;
  for (int i = 0; i < a.count; ++i) {
    if (!SameDraw(a, a.commands[i], b, b.commands[i])) return false;
  }
  return true;
}

void ForgetObject(FrameRecord& record, const void* object) {
  for (int i = 0; i < record.count; ++i) {
    DrawCommand& command = record.commands[i];
    if (command.object == object) {
      command.op = DrawOp::None;
      command.object = nullptr;
    }
  }
}
