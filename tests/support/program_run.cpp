#include "support/program_run.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <thread>

#ifndef _WIN32
extern char** environ;
#endif

namespace sweepling::test {

#ifdef _WIN32

namespace {

// The command line of `program` with `args`: the program's path quoted, an
// argument quoted when it holds a blank.
std::string CommandLine(const std::string& program, const std::vector<std::string>& args) {
  std::string command = "\"" + program + "\"";
  for (const std::string& arg : args) {
    // An empty argument is quoted too, or it would vanish from the line: {"a b", "", "c"} adds "a
    // b" "" c after the program.
    command += arg.find(' ') == std::string::npos && !arg.empty() ? " " + arg : " \"" + arg + "\"";
  }
  return command;
}

// Starts `command` as CreateProcessA does. Under Wine, with many test
// processes starting at once, a start has now and then failed outright; such
// a start is tried again, twice, after a short pause. Only the start is
// repeated: a program that started is never run a second time. The system's
// error of the last try is kept in `error`.
bool StartProcess(const char* exe, std::string command, bool inherit_handles, STARTUPINFOA& startup,
                  PROCESS_INFORMATION& process, DWORD& error) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (::CreateProcessA(exe, command.data(), nullptr, nullptr, inherit_handles, 0, nullptr,
                         nullptr, &startup, &process)) {
      return true;
    }
    error = ::GetLastError();
  }
  return false;
}

std::string NativePath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options) {
  ProgramRun run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!::CreatePipe(&read_end, &write_end, &inherit, 0)) return run;
  ::SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  HANDLE output = nullptr;
  if (options.console != nullptr) {
    startup.hStdOutput = options.console;
    startup.hStdError = options.console;
  } else if (!options.output.empty()) {
    output = ::CreateFileA(options.output.c_str(),
                           options.output_unwritable ? GENERIC_READ : GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_ALWAYS, 0, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
      ::CloseHandle(read_end);
      ::CloseHandle(write_end);
      return run;
    }
    startup.hStdOutput = output;
  }
  PROCESS_INFORMATION process{};
  DWORD error = 0;
  const bool started =
      StartProcess(nullptr, CommandLine(NativePath(program), args), TRUE, startup, process, error);
  if (!started)
    run.errors = "the program could not be started (error " + std::to_string(error) + ")";
  ::CloseHandle(write_end);
  if (output != nullptr) ::CloseHandle(output);
  if (started) {
    char buffer[4096];
    DWORD n = 0;
    while (::ReadFile(read_end, buffer, sizeof buffer, &n, nullptr) && n > 0) {
      run.errors.append(buffer, n);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(options.timeout).count();
    if (::WaitForSingleObject(process.hProcess, static_cast<DWORD>(ms)) == WAIT_OBJECT_0) {
      DWORD status = 0;
      ::GetExitCodeProcess(process.hProcess, &status);
      run.exited = true;
      run.status = static_cast<int>(status);
    } else {
      ::TerminateProcess(process.hProcess, 99);
    }
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
  }
  ::CloseHandle(read_end);
  return run;
}

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& args) {
  const std::string exe = NativePath(program);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  DWORD error = 0;
  if (StartProcess(exe.c_str(), CommandLine(exe, args), FALSE, startup, info_, error)) {
    ::CloseHandle(info_.hThread);
  } else {
    info_.hProcess = nullptr;
  }
}

StartedProgram::~StartedProgram() {
  if (info_.hProcess == nullptr) return;
  // A wait of 0 ms only asks whether the process still runs, so one that has ended is not
  // terminated again.
  if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT)
    ::TerminateProcess(info_.hProcess, 99);
  ::CloseHandle(info_.hProcess);
}

long StartedProgram::Wait(DWORD ms) const {
  // A wait that fails also gives -1, as it does when the program never started.
  if (::WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return -1;
  DWORD status = 0;
  ::GetExitCodeProcess(info_.hProcess, &status);
  return static_cast<long>(status);
}

#else

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options) {
  // Everything the child needs is made before the fork: after it, only
  // plain system calls.
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string text = *e;
    const std::string name = text.substr(0, text.find('='));
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" ||
        name == "XDG_SESSION_TYPE") {
      continue;
    }
    env_text.push_back(text);
  }
  if (!options.display.empty()) env_text.push_back("DISPLAY=" + options.display);
  std::vector<char*> envp;
  for (std::string& text : env_text) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_text{program};
  arg_text.insert(arg_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : arg_text) argv.push_back(text.data());
  argv.push_back(nullptr);

  ProgramRun run;
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return run;
  const char* output = options.output.empty() ? "/dev/null" : options.output.c_str();
  // A pseudo-terminal for standard output, when asked for: its far end is
  // opened by name in the child.
  int terminal = -1;
  int held_end = -1;
  std::string terminal_name;
  if (options.terminal) {
    terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
      if (terminal >= 0) ::close(terminal);
      ::close(pipe_fds[0]);
      ::close(pipe_fds[1]);
      return run;
    }
    terminal_name = ::ptsname(terminal);
    output = terminal_name.c_str();
    // Held open here too, so that the child's end closing does not hang the
    // terminal up before everything written is read.
    held_end = ::open(output, O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (options.uid != 0 && (::setgid(options.uid) != 0 || ::setuid(options.uid) != 0))
      ::_exit(120);
    const int out = options.terminal
                        ? ::open(output, O_RDWR | O_NOCTTY | O_CLOEXEC)
                        : ::open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(pipe_fds[1], STDERR_FILENO);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(121);
  }
  ::close(pipe_fds[1]);
  if (pid < 0) {
    ::close(pipe_fds[0]);
    return run;
  }

  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  bool open = true;
  int status = 0;
  // What reached the terminal, read as it comes so that the child never
  // waits for room there.
  const auto read_terminal = [&] {
    for (pollfd p{terminal, POLLIN, 0}; terminal >= 0 && ::poll(&p, 1, 0) > 0;) {
      char buffer[4096];
      const ssize_t n = ::read(terminal, buffer, sizeof buffer);
      if (n <= 0) break;  // EIO once the child's end is closed
      run.terminal.append(buffer, static_cast<std::size_t>(n));
    }
  };
  for (;;) {
    read_terminal();
    if (open) {
      pollfd p{pipe_fds[0], POLLIN, 0};
      if (::poll(&p, 1, 10) > 0) {
        char buffer[4096];
        const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
        if (n > 0) {
          run.errors.append(buffer, static_cast<std::size_t>(n));
        } else {
          open = false;
        }
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!open && ::waitpid(pid, &status, WNOHANG) == pid) {
      read_terminal();
      run.exited = WIFEXITED(status);
      run.status = run.exited ? WEXITSTATUS(status) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
  }
  ::close(pipe_fds[0]);
  if (held_end >= 0) ::close(held_end);
  if (terminal >= 0) ::close(terminal);
  return run;
}

#endif

}  // namespace sweepling::test
