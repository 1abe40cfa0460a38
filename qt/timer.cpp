#include "qt/timer.h"

#include <QTimer>

#include "model/timer.h"

namespace {

// Precise: a coarse timer may fire up to 5 % early, and these intervals are rules.
class QtTimer final : public TTimer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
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

}  // namespace

std::unique_ptr<TTimer> MakeQtTimer() { return std::make_unique<QtTimer>(); }

void UseQtTimers() {
    if (!HasTimerFactory()) SetTimerFactory(MakeQtTimer);
}
