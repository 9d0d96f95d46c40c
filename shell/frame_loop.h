// The frames and the messages between them, until the quit message: the desktop's
// loop runs a frame whenever no message waits (frame_loop.cpp); a browser page gets its
// frames from the browser (frame_loop_web.cpp).
#pragma once

// Returns after the quit message (on the desktop), or hands the frames to the browser
// and returns nowhere: the page is told of the quit instead.
void RunFrames();
