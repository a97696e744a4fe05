#!/usr/bin/python3
"""The real window as a screen reader sees it through AT-SPI.

Starts its own X server (Xvfb), session bus (dbus-run-session) and
accessibility bus (at-spi-bus-launcher), then the built program in a fresh
sandbox with an xdg-open and BROWSER stand-in on PATH that records what it
is given. It checks that every focusable object has a role and a name, that
each statistic value names its caption, that the progress bar and the log
list have names, that buttons and check boxes are described by their help,
that both links are focusable links whose one action opens their address,
that Tab, Enter and Space (real key events, sent with xdotool) reach and
open them, that the hours are greyed out while their box is unticked, and
that a clear's result on the page is read by its text.

Usage: atspi_test.py PROGRAM
Exits 77 (a skip for ctest) only when the accessibility bus cannot start.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = 77
PROGRAM = None
STATS_CAPTIONS = {"Temp Folder", "Contains", "Disk Space"}


def pump_events():
    """Lets the accessibility library take in the events it was sent (new
    applications, changes of state), which it reads in GLib's main loop."""
    try:
        from gi.repository import GLib
    except ImportError:
        return
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(predicate, what, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pump_events()
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


class Session:
    """Xvfb, the accessibility bus and the program, in one sandbox."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="sweepling-atspi-")
        self.processes = []
        env = dict(os.environ)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            path = os.path.join(self.root, name.lower())
            os.makedirs(path)
            env[name] = path
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        env["XDG_RUNTIME_DIR"] = runtime
        # A folder with one file in one sub-folder: "1 Files, 1 Folders".
        self.temp = os.path.join(self.root, "Temp")
        os.makedirs(os.path.join(self.temp, "sub"))
        with open(os.path.join(self.temp, "sub", "a.txt"), "wb") as f:
            f.write(b"x" * 1536)
        env["Temp"] = self.temp
        # The stand-in for the desktop's URL handler.
        bin_dir = os.path.join(self.root, "bin")
        os.makedirs(bin_dir)
        self.record = os.path.join(self.root, "opened.txt")
        stand_in = os.path.join(bin_dir, "xdg-open")
        with open(stand_in, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % self.record)
        os.chmod(stand_in, 0o755)
        env["PATH"] = bin_dir + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        env["BROWSER"] = stand_in
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("QT_QPA_PLATFORMTHEME", None)
        env.pop("QT_SCALE_FACTOR", None)
        env["LC_ALL"] = "C.UTF-8"
        self.env = env

    def start(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise AssertionError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        launcher = shutil.which("at-spi-bus-launcher") or "/usr/libexec/at-spi-bus-launcher"
        if not os.path.exists(launcher):
            return False
        self.processes.append(subprocess.Popen(
            [launcher, "--launch-immediately"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # The bus is there once the session bus can hand out its address.
        def bus_address():
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
            return result.returncode == 0 and "unix:" in result.stdout
        try:
            wait_for(bus_address, "the accessibility bus", timeout=10)
        except AssertionError:
            return False
        return True

    def start_program(self):
        self.log = open(os.path.join(self.root, "program.log"), "wb")
        self.program = subprocess.Popen([PROGRAM], env=self.env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.processes.append(self.program)

    def program_log(self):
        """What the program wrote so far, for a failure's message."""
        self.log.flush()
        with open(os.path.join(self.root, "program.log"), "rb") as f:
            return f.read().decode("utf-8", "replace")[-2000:] or "nothing"

    def opened(self):
        if not os.path.exists(self.record):
            return []
        with open(self.record) as f:
            return [line.strip() for line in f if line.strip()]

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if hasattr(self, "log"):
            self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


class AtspiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        import pyatspi  # python3-pyatspi
        cls.pyatspi = pyatspi
        cls.session = Session()
        if not cls.session.start():
            cls.session.stop()
            raise unittest.SkipTest("the accessibility bus could not start")
        cls.session.start_program()
        # The X window first: a busy machine may take a while to start the
        # program, and the accessibility library's list of applications only
        # learns of a late one through the events the main loop dispatches.
        def x_window():
            if cls.session.program.poll() is not None:
                raise AssertionError("the program exited with status %d before its window showed"
                                     % cls.session.program.returncode)
            return subprocess.run(
                ["xdotool", "search", "--name", "^Sweepling$"], capture_output=True, text=True,
                env=cls.session.env).stdout.strip()
        try:
            wait_for(x_window, "the X window", timeout=60)
        except AssertionError as error:
            said = cls.session.program_log()
            cls.session.stop()
            raise AssertionError("%s; the program said: %s" % (error, said)) from None
        def find_window():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is None:
                    continue
                for j in range(app.childCount):
                    window = app.getChildAtIndex(j)
                    if window is not None and window.name == "Sweepling":
                        return window
            return None
        try:
            cls.window = wait_for(find_window, "the window on the accessibility bus", timeout=30)
        except AssertionError:
            cls.session.log.flush()
            with open(os.path.join(cls.session.root, "program.log"), errors="replace") as log:
                sys.stderr.write("The program said:\n" + log.read())
            cls.session.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.stop()

    def objects(self):
        return list(walk(self.window))

    def named(self, name, role=None):
        for node in self.objects():
            if node.name == name and (role is None or node.getRole() == role):
                return node
        return None

    def test_every_focusable_object_has_a_role_and_a_name(self):
        focusable = [n for n in self.objects() if n.getState().contains(self.pyatspi.STATE_FOCUSABLE)]
        self.assertGreaterEqual(len(focusable), 8, [n.name for n in focusable])
        for node in focusable:
            with self.subTest(role=node.getRoleName(), name=node.name):
                self.assertNotIn(node.getRole(), (self.pyatspi.ROLE_UNKNOWN, self.pyatspi.ROLE_FILLER))
                self.assertTrue(node.name.strip())
        names = {n.name for n in focusable}
        for expected in ("Clear", "Run At Startup", "Log Results", "Exit", "Help"):
            self.assertTrue(any(expected in name.replace("&", "") for name in names), expected)

    def test_no_unnamed_filler_for_the_panel(self):
        for node in self.objects():
            with self.subTest(role=node.getRoleName(), name=node.name):
                if node.getRole() == self.pyatspi.ROLE_FILLER:
                    self.assertFalse(node.getState().contains(self.pyatspi.STATE_FOCUSABLE))
                    self.assertTrue(node.name)
        panels = [n for n in self.objects() if n.getRole() == self.pyatspi.ROLE_PANEL]
        self.assertTrue(panels, "the grooved panel is a panel")
        for panel in panels:
            self.assertFalse(panel.getState().contains(self.pyatspi.STATE_FOCUSABLE))

    def test_each_statistic_value_names_its_caption(self):
        values = {}
        for node in self.objects():
            if node.name in STATS_CAPTIONS and node.getRole() == self.pyatspi.ROLE_LABEL:
                values[node.name] = node
        self.assertEqual(set(values), STATS_CAPTIONS)
        self.assertEqual(values["Temp Folder"].description, self.session.temp)
        self.assertEqual(values["Contains"].description, "1 Files, 1 Folders")
        self.assertEqual(values["Disk Space"].description, "1.50 KB (1,536 bytes)")
        for caption, value in values.items():
            with self.subTest(caption=caption):
                targets = []
                for relation in value.getRelationSet():
                    if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY:
                        targets += [relation.getTarget(i).name for i in range(relation.getNTargets())]
                # Its own caption first; the group box's title may follow.
                self.assertTrue(targets, "labelled by its caption")
                self.assertEqual(targets[0], caption + ":")

    def test_the_progress_bar_is_named(self):
        bars = [n for n in self.objects() if n.getRole() == self.pyatspi.ROLE_PROGRESS_BAR]
        self.assertEqual([b.name for b in bars], ["Clear progress"])

    def test_buttons_and_boxes_are_described_by_their_help(self):
        exit_button = self.named("Exit", self.pyatspi.ROLE_PUSH_BUTTON)
        self.assertIsNotNone(exit_button)
        self.assertEqual(exit_button.description, "Closes Sweepling.")
        startup = self.named("Run At Startup", self.pyatspi.ROLE_CHECK_BOX)
        self.assertIsNotNone(startup)
        self.assertTrue(startup.description.startswith("When ticked, Sweepling clears"),
                        startup.description)

    def test_the_hours_are_greyed_out_while_their_box_is_unticked(self):
        pyatspi = self.pyatspi
        keep = wait_for(lambda: next((n for n in self.objects() if n.getRole() == pyatspi.ROLE_CHECK_BOX
                                      and "Keep files changed" in n.name), None), "the check box")
        hours = wait_for(lambda: next((n for n in self.objects()
                                       if n.getRole() == pyatspi.ROLE_SPIN_BUTTON), None), "the hours")
        caption = self.named("hours", pyatspi.ROLE_LABEL)
        self.assertIsNotNone(caption)

        def enabled(node):
            state = node.getState()
            return state.contains(pyatspi.STATE_ENABLED) and state.contains(pyatspi.STATE_SENSITIVE)

        def toggle():
            action = keep.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            self.assertTrue(action.doAction(names.index("Toggle") if "Toggle" in names else 0), names)

        self.assertFalse(keep.getState().contains(pyatspi.STATE_CHECKED))
        self.assertFalse(enabled(hours))
        self.assertFalse(enabled(caption))
        toggle()
        wait_for(lambda: enabled(hours) and enabled(caption), "the hours to be enabled")
        self.assertTrue(keep.getState().contains(pyatspi.STATE_CHECKED))
        toggle()
        wait_for(lambda: not enabled(hours) and not enabled(caption), "the hours to be greyed out")

    def links(self):
        found = {n.name: n for n in self.objects() if n.getRole() == self.pyatspi.ROLE_LINK}
        return found

    def test_links_are_focusable_links_whose_action_opens_them(self):
        links = self.links()
        self.assertEqual(len(links), 2, list(links))
        descriptions = sorted(link.description for link in links.values())
        self.assertTrue(descriptions[0].startswith("https://"), descriptions)
        self.assertTrue(descriptions[1].startswith("mailto:"), descriptions)
        before = len(self.session.opened())
        for name, link in sorted(links.items()):
            with self.subTest(link=name):
                self.assertTrue(link.getState().contains(self.pyatspi.STATE_FOCUSABLE))
                action = link.queryAction()
                self.assertEqual(action.nActions, 1)
                self.assertTrue(action.doAction(0))
        opened = wait_for(lambda: self.session.opened()[before:] if len(
            self.session.opened()) >= before + 2 else None, "the stand-in to be called")
        self.assertEqual(sorted(opened), descriptions)

    def test_tab_enter_and_space_open_the_links(self):
        pyatspi = self.pyatspi
        window_id = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--name", "^Sweepling$"], capture_output=True, text=True,
            env=self.session.env).stdout.split(), "the X window")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], env=self.session.env,
                       check=True)

        def key(*names):
            subprocess.run(["xdotool", "key", "--delay", "50"] + list(names), env=self.session.env,
                           check=True)
            time.sleep(0.2)
            pump_events()

        def focused(roles, name=None):
            for node in self.objects():
                if node.getRole() in roles and (name is None or node.name == name) and (
                        node.getState().contains(pyatspi.STATE_FOCUSED)):
                    return node
            return None

        # The window opens with "Clear" focused.
        wait_for(lambda: focused((pyatspi.ROLE_PUSH_BUTTON,), "Clear"), "the focus on Clear")

        # Shift+Tab from "Clear" to the tabs, Right twice to "About".
        key("shift+Tab")
        wait_for(lambda: focused((pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_PAGE_TAB)),
                 "the tabs to take the focus")
        key("Right", "Right")
        links = self.links()
        for expected, press in ((links_by_scheme(links, "https://"), "Return"),
                                (links_by_scheme(links, "mailto:"), "space")):
            before = len(self.session.opened())
            def focused_link():
                node = focused((pyatspi.ROLE_LINK,), expected.name)
                return node if node is not None and node.description == expected.description else None
            now = None
            for _ in range(12):
                key("Tab")
                # The focus reaches the bus a moment after the key.
                try:
                    now = wait_for(focused_link, "the link to take the focus", timeout=1.5)
                    break
                except AssertionError:
                    continue
            self.assertIsNotNone(now)
            self.assertEqual(now.getRole(), pyatspi.ROLE_LINK)
            self.assertEqual(now.description, expected.description)
            key(press)
            opened = wait_for(lambda: self.session.opened()[before:] or None, "the stand-in")
            self.assertEqual(opened, [expected.description])

    # Last (the names run in order): it empties the folder the others read.
    def test_z_a_clear_says_on_the_page_what_it_reclaimed(self):
        pyatspi = self.pyatspi
        clear = self.named("Clear", pyatspi.ROLE_PUSH_BUTTON)
        self.assertIsNotNone(clear)
        action = clear.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        self.assertTrue(action.doAction(names.index("Press") if "Press" in names else 0), names)
        result = wait_for(lambda: next((n for n in self.objects() if n.getRole() == pyatspi.ROLE_LABEL
                                        and n.name.startswith("Reclaimed")), None), "the result")
        self.assertEqual(result.name, "Reclaimed 1.50 KB (1,536 bytes)")
        self.assertTrue(result.getState().contains(pyatspi.STATE_SHOWING))


def links_by_scheme(links, scheme):
    for link in links.values():
        if link.description.startswith(scheme):
            return link
    raise AssertionError("no link to " + scheme)


def main():
    global PROGRAM
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    PROGRAM = os.path.abspath(sys.argv[1])
    if "SWEEPLING_ATSPI_SESSION" not in os.environ:
        # A session bus of our own, gone with the test.
        runner = shutil.which("dbus-run-session")
        if runner is None:
            print("SKIP: dbus-run-session is missing (dbus)")
            return SKIP
        env = dict(os.environ, SWEEPLING_ATSPI_SESSION="1")
        return subprocess.call([runner, "--", sys.executable, os.path.abspath(__file__), PROGRAM],
                               env=env)
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("FAIL: python3-pyatspi is missing")
        return 1
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(AtspiTest)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.skipped and not result.failures and not result.errors and result.testsRun == len(
            result.skipped):
        print("SKIP: " + result.skipped[0][1])
        return SKIP
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
