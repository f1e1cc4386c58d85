#include "platform/device/open_address.h"

#include <cctype>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;
#endif

namespace tb {

namespace {

std::string lowercase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool hasControlCharacter(std::string_view s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

}  // namespace

bool isOpenableAddress(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon + 1 == address.size()) return false;
    // A NUL would cut the argument short and a newline has no place in an
    // address; neither is something a browser should be handed.
    if (hasControlCharacter(address)) return false;
    const std::string scheme = lowercase(address.substr(0, colon));
    return scheme == "https" || scheme == "http" || scheme == "market";
}

std::string browserAddress(std::string_view address) {
    constexpr std::string_view kMarket = "market://";
    if (lowercase(address.substr(0, kMarket.size())) == kMarket)
        return "https://play.google.com/store/apps/" + std::string(address.substr(kMarket.size()));
    return std::string(address);
}

namespace {

// One line naming what is not let through, or false for an address to open.
bool refuse(std::string_view address, Log& log) {
    if (isOpenableAddress(address)) return false;
    log.errorf("refused to open '{}': only https, http and market addresses are opened", address);
    return true;
}

}  // namespace

OpenResult logAddressInstead(std::string_view address, Log& log) {
    if (refuse(address, log)) return OpenResult::Refused;
    log.infof("would open '{}' (this run opens no addresses)", address);
    return OpenResult::Opened;
}

OpenResult openAddress(std::string_view address, Log& log) { return openAddress(address, log, Opener{}); }

#ifdef __EMSCRIPTEN__

OpenResult openAddress(std::string_view address, Log& log, const Opener&) {
    log.errorf("cannot open '{}': this build has no way to open addresses yet", address);
    return OpenResult::Refused;
}

#else

namespace {

// Where the opener writes: the output file, else nowhere.
int openOutput(const std::string& path) {
    int fd = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    return fd;
}

// The opener's own process group keeps a Ctrl-C meant for the game away from
// the browser it starts; it reads nothing and writes to `outputPath` only.
int spawnOpener(const Opener& opener, const std::string& address, pid_t& pid) {
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const int out = openOutput(opener.outputPath);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&files, out, 1);
        posix_spawn_file_actions_adddup2(&files, out, 2);
    }
    char* argv[] = {const_cast<char*>(opener.program.c_str()), const_cast<char*>(address.c_str()), nullptr};
    const int error = posix_spawnp(&pid, opener.program.c_str(), &files, &attr, argv, environ);
    if (out >= 0) ::close(out);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    return error;
}

enum class Waited { Exited, StillRunning, Lost };

// Polls rather than blocks so a slow opener costs at most `patience`.
Waited waitUpTo(pid_t pid, std::chrono::milliseconds patience, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return Waited::Exited;
        if (done < 0 && errno != EINTR) return Waited::Lost;  // e.g. SIGCHLD ignored: reaped for us
        if (std::chrono::steady_clock::now() >= deadline) return Waited::StillRunning;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string describeExit(int status) {
    if (WIFEXITED(status)) return fmt::format("exit status {}", WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return fmt::format("signal {}", WTERMSIG(status));
    return "an unknown status";
}

}  // namespace

OpenResult openAddress(std::string_view asked, Log& log, const Opener& opener) {
    if (refuse(asked, log)) return OpenResult::Refused;
    const std::string argument = browserAddress(asked);
    const std::string_view address = argument;
    pid_t pid = 0;
    if (const int error = spawnOpener(opener, argument, pid); error != 0) {
        log.errorf("cannot open '{}': {} did not start ({})", address, opener.program, std::strerror(error));
        return OpenResult::Failed;
    }
    int status = 0;
    switch (waitUpTo(pid, opener.patience, status)) {
        case Waited::StillRunning:
            // Only the pid is captured: the thread must not outlive what it touches.
            std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
            log.infof("opening '{}' (still in the hands of {})", address, opener.program);
            return OpenResult::Opened;
        case Waited::Lost:
            log.infof("opening '{}' with {} (its outcome is unknown)", address, opener.program);
            return OpenResult::Opened;
        case Waited::Exited: break;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        log.infof("opened '{}'", address);
        return OpenResult::Opened;
    }
    log.errorf("cannot open '{}': {} ended with {}", address, opener.program, describeExit(status));
    return OpenResult::Failed;
}

#endif

}  // namespace tb
