// The standard streams as the game needs them before it opens anything: each of fds 0,
// 1 and 2 that was closed at start is opened on the null device, so that no file or
// display connection the game opens next takes its number (a terminal line written to
// fd 2 would otherwise land in the X connection). A pipe whose reader has gone no
// longer kills the game (SIGPIPE is ignored): the write fails, and the game says so
// once in its log.
#pragma once

void SetUpStandardStreams();
