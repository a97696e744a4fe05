#pragma once

#include <QTest>

namespace sweepling::test {

// Answers events until `window`'s shell has nothing left running off the
// window's thread (a clear, a scan), for at most ten seconds; false when it
// still has.
template <class Window>
bool WaitForShell(const Window& window) {
  return QTest::qWaitFor([&] { return !window.Shell().Busy(); }, 10000);
}

// Presses `button` ("&Clear") and waits for the clear it starts to end.
template <class Window, class Button>
bool ClickAndWait(const Window& window, Button* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  return WaitForShell(window);
}

}  // namespace sweepling::test
