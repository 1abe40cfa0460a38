// libFuzzer target of the model alone: the input's bytes are a stream of
// user input delivered to the main window's model through the delivery's
// entry points, on the window StartMainWindow builds, with a recording view
// in place of Qt and the simulated clock on the model's timer seam. After
// every input the checks of fuzz/model/driver.cpp run; a broken one aborts.
// Links no Qt.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/model/driver.h"
#include "tests/support/fake_clock.h"

namespace {
TModelDriver* driver = nullptr;
long inputs = 0;
long rebuildEvery = 1;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FakeClock::Instance().Install();
    if (const char* n = std::getenv("TOCKWISE_FUZZ_REBUILD_EVERY")) rebuildEvery = std::max(1L, std::atol(n));
    TModelDriver::TOptions options;
    options.Trace = std::getenv("TOCKWISE_FUZZ_TRACE") != nullptr;
    driver = new TModelDriver(options);
    // For the speed of the whole run: libFuzzer counts inputs, this the actions in them.
    std::atexit([] { std::fprintf(stderr, "stat::actions: %ld\n", driver->Stats().Inputs); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh window for every input (by default), so that a finding replays from its input alone.
    if (inputs++ % rebuildEvery == 0) driver->Build();
    driver->Run(data, size);
    return 0;
}
