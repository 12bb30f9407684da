#pragma once

// Work that must keep pace with the sound device even when other programs keep every core
// busy (decoding, loading a sound font) asks for a raised ordinary priority for its
// thread: nice -10, about nine times an ordinary thread's share. Not a real-time one:
// filling a ring is a burst of work that would then hold a core away from the
// user-interface thread. Without the right to it the thread silently keeps its own.
void RaiseDecodingPriority();
