/*
 * Timers come from one replaceable factory slot; installing another factory leaves timers already
 * made as they are.
 */
#include "model/timer.h"

namespace {

class InertTimer final : public TTimer {
public:
    void Start(int) override { running_ = true; }
    void Stop() override { running_ = false; }
    bool Running() const override { return running_; }

private:
    bool running_ = false;
};

// Built on first use, so it is ready even during static initialisation elsewhere.
TTimerFactory& Factory() {
    static TTimerFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<TTimer> MakeTimer() {
    if (Factory()) return Factory()();
    return std::make_unique<InertTimer>();
}

void SetTimerFactory(TTimerFactory factory) { Factory() = std::move(factory); }
bool HasTimerFactory() { return static_cast<bool>(Factory()); }
