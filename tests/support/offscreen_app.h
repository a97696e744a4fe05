#pragma once

namespace sweepling::test {

// The one application object of a window test binary, on Qt's offscreen
// platform. It outlives every test's own sandbox, so it gets a sandbox of its
// own, whose private runtime folder keeps Qt's out of the real temporary
// folder. Call it before a test makes its own sandbox, so that the test's
// sandbox is the one in force while the test runs.
//
// With SWEEPLING_DESKTOP_POINTS set (say to 16), the desktop's general font
// is that size: a qt6ct configuration saying so is written into the
// sandbox's XDG_CONFIG_HOME and qt6ct is made the platform theme, as a
// desktop set up for low vision would have it.
void EnsureOffscreenApp();

}  // namespace sweepling::test
