// What a backend saw go down between two polls: each press is latched into the next
// snapshot (so a tap shorter than a frame still reads as down once) and queued for
// TakePress. Called by the backends' event pumps; read by the input service.
#pragma once

#include "media/media.h"

// A key press counts as the keyboard's use, a controller's as a Controller's until the
// backend names its kind with NoteDeviceUsed.
void RecordPress(Press press);
void NoteDeviceUsed(PlayerDevice used);
// Whether `press` was recorded since the last ClearLatchedPresses.
bool PressLatched(Press press);
void ClearLatchedPresses();
// Forgets every latched and queued press and the device last used (a machine made
// afresh).
void ForgetPresses();
