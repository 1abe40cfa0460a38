/*
 * Supplies timers from a replaceable factory and falls back to a QTimer-backed one while that
 * factory is empty.
 */
#include "window/timer.h"

#include <QTimer>

namespace {

class QtTimer final : public TTimer {
public:
    QtTimer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (OnTimer) OnTimer();
        });
    }
    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }
    bool Running() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

// Function-local, so it is constructed on first use, even when called during another file's static
// initialisation.
TTimerFactory& Factory() {
    static TTimerFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<TTimer> MakeTimer() {
    if (Factory()) return Factory()();
    return std::make_unique<QtTimer>();
}

void SetTimerFactory(TTimerFactory factory) { Factory() = std::move(factory); }
