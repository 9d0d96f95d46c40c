// The pieces in flight: pinecones going up and coming down, trash falling from the
// aircraft, the explosions they make, and the lake that every landed piece of trash
// hurts. Steps run by Gameplay_Step in its fixed order (flow/play_steps.h).
#pragma once

void Explosions_Animate();
void Pinecones_Fly();
void Trash_Fall();
void Pinecones_HitTrash();  // a pinecone removes every piece of trash it touches
void Pinecones_Land();      // a pinecone on the ground explodes and may hurt Zib
void Trash_Land();          // trash stops at the sides and costs the lake on the ground
