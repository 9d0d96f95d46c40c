// What a backend saw go down between two polls: each press is latched into the next
// snapshot (so a tap shorter than a frame still reads as down once) and queued for
// TakePress. Called by the backends' event pumps; read by the input service.
#pragma once

#include "media/media.h"

// A key press counts as the keyboard's use, a controller's as a Controller's until the
// backend names its kind with NoteDeviceUsed.
void RecordPress(Press press);
void NoteDeviceUsed(PlayerDevice used);
// Whether the snapshot now being taken shows `which` down, from what its device reads
// (`deviceDown`) and whether the last snapshot showed it down: a press since the last
// poll (recorded since the last ClearLatchedPresses) reads as down. A press of one the last
// snapshot already showed down means it went up and down again between the polls, so this snapshot
// shows it up and the next one down: the game's latches let go and take the second press as a new
// one. Without the focus (`focused` false) the device's reading stands and nothing is held back.
bool SnapshotDown(Press which, bool deviceDown, bool shownBefore, bool focused);
void ClearLatchedPresses();
// Forgets every latched and queued press and the device last used (a machine made
// afresh).
void ForgetPresses();
