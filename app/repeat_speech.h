// How often a screen reader is told of the focused field's value while a
// held key repeats its step: at once for a step on its own, then at most
// once a period with the value current then, and once more when the key
// goes up. A reader that speaks each value it is told falls behind a key's
// repeat; told this way it speaks what is current and nothing once the
// key is released.
#pragma once

#include <functional>
#include <memory>

class TTimer;

class TRepeatSpeech {
public:
    static constexpr int kPeriodMs = 300;
    // tell: the value has changed, tell the reader now.
    explicit TRepeatSpeech(std::function<void()> tell);
    ~TRepeatSpeech();
    void Changed();      // the focused field's value changed
    void KeyReleased();  // a key of the window went up

private:
    void PeriodOver();
    std::function<void()> tell_;
    std::unique_ptr<TTimer> period_;
    bool pending_ = false;
};
