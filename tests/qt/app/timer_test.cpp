// The hint delay and the spin repeat are rules in milliseconds: their timers
// never fire early, as Qt's default coarse timers may by up to 5 %.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>

#include "model/timer.h"
#include "qt/timer.h"

namespace {

TEST(TimerTest, ARealTimerNeverFiresBeforeItsInterval) {
    auto timer = MakeQtTimer();
    for (int interval : {100, 400, 800}) {
        QEventLoop loop;
        QElapsedTimer clock;
        qint64 elapsed = -1;
        timer->OnTimer = [&] {
            elapsed = clock.elapsed();
            timer->Stop();
            loop.quit();
        };
        clock.start();
        timer->Start(interval);
        loop.exec();
        EXPECT_GE(elapsed, interval) << "an early timer";
    }
}

}  // namespace
