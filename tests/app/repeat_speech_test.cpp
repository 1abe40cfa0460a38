// When the focused field's value is told while a key repeats its step.
#include "app/repeat_speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_clock.h"

namespace {

struct RepeatCase {
    const char* name;
    std::string script;  // c: a step changed the value, r: the key went up, digits: ms passing
    std::vector<long> told;  // the times the value was told
};

TEST(RepeatSpeechTest, AStepOnItsOwnAtOnceARepeatOnceAPeriodAndTheLastAtTheRelease) {
    const RepeatCase cases[] = {
        {"one step", "c r 1000", {0}},
        {"two steps a period apart", "c 300 c 400", {0, 300}},
        // X repeats a held key every 33 ms after 660 ms; the period tells what is current then.
        {"a held key", "c 660 c 33 c 33 c 33 c 33 c 33 c 33 c 33 c 33 c 33 c 33 c r 1000", {0, 660, 960, 990}},
        {"released within the period: the last value at once", "c 100 c 50 r 1000", {0, 150}},
        {"released with nothing left untold", "c 300 r 1000", {0}},
        {"quiet for a period: the next step at once", "c 400 c 300", {0, 400}},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock& clock = FakeClock::Instance();
        clock.Install();
        std::vector<long> told;
        TRepeatSpeech speech([&] { told.push_back(clock.Now()); });
        const long start = clock.Now();
        size_t i = 0;
        while (i < c.script.size()) {
            if (c.script[i] == ' ') {
                ++i;
            } else if (c.script[i] == 'c') {
                speech.Changed(), ++i;
            } else if (c.script[i] == 'r') {
                speech.KeyReleased(), ++i;
            } else {
                size_t used = 0;
                clock.Advance(std::stoi(c.script.substr(i), &used));
                i += used;
            }
        }
        for (long& t : told) t -= start;
        EXPECT_EQ(told, c.told);
    }
}

}  // namespace
