#pragma once

// Volume and balance on a stereo signal. Changes glide over a few milliseconds so a
// moving slider does not click.
class GainStage {
public:
    // Balance −1 is fully left, +1 fully right; the nearer side keeps full level.
    static float leftGain(float volume, float pan) { return volume * (pan > 0 ? 1 - pan : 1); }
    static float rightGain(float volume, float pan) { return volume * (pan < 0 ? 1 + pan : 1); }

    // The next block starts at its target instead of gliding to it.
    void jump() { settled_ = false; }
    void process(float* stereo, int frames, float volume, float pan);

private:
    static constexpr int kGlideFrames = 256;
    bool settled_ = false;
    float left_ = 1;
    float right_ = 1;
};
