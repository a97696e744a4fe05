#pragma once

namespace sweepling::test {

// The one application object of a window test binary, on Qt's offscreen
// platform. It outlives every test's own sandbox, so it gets a sandbox of its
// own, whose private runtime folder keeps Qt's out of the real temporary
// folder. Call it before a test makes its own sandbox, so that the test's
// sandbox is the one in force while the test runs.
void EnsureOffscreenApp();

}  // namespace sweepling::test
