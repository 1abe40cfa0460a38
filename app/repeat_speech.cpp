/*
 * While the timer runs, a change only sets a flag; the timer's end or the key's release turns that
 * flag into one call that tells the current value.
 */
#include "app/repeat_speech.h"

#include "model/timer.h"

TRepeatSpeech::TRepeatSpeech(std::function<void()> tell) : tell_(std::move(tell)), period_(MakeTimer()) {
    period_->OnTimer = [this] { PeriodOver(); };
}

TRepeatSpeech::~TRepeatSpeech() = default;

void TRepeatSpeech::Changed() {
    if (period_->Running()) {
        pending_ = true;
        return;
    }
    tell_();
    period_->Start(kPeriodMs);
}

void TRepeatSpeech::PeriodOver() {
    // A whole period without a change stops the timer, so the next change is told at once.
    if (!pending_) return period_->Stop();
    pending_ = false;
    tell_();
    period_->Start(kPeriodMs);
}

void TRepeatSpeech::KeyReleased() {
    period_->Stop();
    if (!pending_) return;
    pending_ = false;
    tell_();
}
