#pragma once

// Work that must keep pace with the sound device even when other programs keep every core
// busy (decoding, loading a sound font, starting new music) asks for a raised ordinary
// priority for its thread: nice -10, about nine times an ordinary thread's share. Not a
// real-time one: filling a ring is a burst of work that would then hold a core away from
// the user-interface thread. Without the right to it the thread silently keeps its own.
void RaiseDecodingPriority();

// The calling thread at the decoding priority while this lives, then back at its own:
// a play call runs ahead of other programs' work, and the user-interface thread is
// ordinary again once the music is handed over.
class RaisedPriorityScope {
public:
    RaisedPriorityScope();
    ~RaisedPriorityScope();
    RaisedPriorityScope(const RaisedPriorityScope&) = delete;
    RaisedPriorityScope& operator=(const RaisedPriorityScope&) = delete;

    // Whether the raise was granted (false where the system refuses it or has no such thing).
    bool raised() const { return raised_; }

private:
    int saved_ = 0;
    bool raised_ = false;
};
