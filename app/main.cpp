// brisvane: the game in a window, or headless on a virtual clock driven by a
// script (the way tests and tools play it).
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "app/core/window.h"
#include "runtime/storage.h"

namespace {

int usage(const char* why) {
    std::cerr
        << "brisvane: " << why << "\n"
        << "usage: brisvane [--headless] [--storage DIR] [--settings FILE] [--script FILE|-]\n"
        << "                [--referrer TEXT] [--player NAME] [--demo]\n";
    return 2;
}

// A signal to end (SIGTERM, SIGINT) while headless: the run stops at its next
// step and the game ends as when the player quits, saving first. The window
// gets the same signals from SDL as a close of the window.
int stopPipe[2] = {-1, -1};

void onStopSignal(int) {
    bv::ScriptRunner::requestStop();
    if (stopPipe[1] >= 0) {
        int saved = errno;
        char b = 1;
        (void)!::write(stopPipe[1], &b, 1);
        errno = saved;
    }
}

void catchStopSignals() {
    if (::pipe(stopPipe) != 0) stopPipe[0] = stopPipe[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a blocked read returns to look at the request
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// Lines of a stream (standard input, a pipe) as they arrive; false at its
// end or on a signal.
class StreamLines {
public:
    explicit StreamLines(int fd) : fd_(fd) {}
    bool next(std::string& line) {
        for (;;) {
            if (size_t nl = buf_.find('\n'); nl != std::string::npos) {
                line = buf_.substr(0, nl);
                buf_.erase(0, nl + 1);
                return true;
            }
            if (eof_) {
                if (buf_.empty()) return false;
                line.swap(buf_);
                buf_.clear();
                return true;
            }
            if (bv::ScriptRunner::stopRequested()) return false;
            pollfd fds[2] = {{fd_, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            int n = ::poll(fds, stopPipe[0] >= 0 ? 2 : 1, -1);
            if (n < 0) {
                if (errno == EINTR) continue;
                eof_ = true;
                continue;
            }
            if (fds[1].revents) return false;
            char chunk[4096];
            ssize_t got = ::read(fd_, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                eof_ = true;
                continue;
            }
            buf_.append(chunk, size_t(got));
        }
    }

private:
    int fd_;
    std::string buf_;
    bool eof_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    bv::HostOptions options;
    options.headless = false;
    std::string script;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--demo") {
            options.demo = true;
        } else if (a == "--storage") {
            if (!value(options.storageDir)) return usage("--storage needs a directory");
        } else if (a == "--settings") {
            if (!value(options.settingsPath)) return usage("--settings needs a file");
        } else if (a == "--player") {
            if (!value(options.playerName)) return usage("--player needs a name");
        } else if (a == "--referrer") {
            if (!value(options.referrer)) return usage("--referrer needs a value");
        } else if (a == "--script") {
            if (!value(script)) return usage("--script needs a file or -");
            haveScript = true;
        } else if (a == "--help" || a == "-h") {
            usage("help");
            return 0;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    if (haveScript) options.headless = true;
    // A script from a pipe (`-`, or a named pipe) runs line by line as it comes.
    int scriptStream = -1;
    if (haveScript && script == "-") {
        scriptStream = 0;
    } else if (haveScript) {
        struct stat st {};
        if (::stat(script.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
            scriptStream = ::open(script.c_str(), O_RDONLY | O_CLOEXEC);
            if (scriptStream < 0) return usage(("cannot open " + script).c_str());
        }
    }
    const bool fromPipe = scriptStream >= 0;

    std::string scriptText;
    if (haveScript && !fromPipe) {
        auto t = bv::readTextFile(script, bv::FileLimit::kScript);
        if (!t) return usage(t.error().c_str());
        scriptText = t.value();
    } else if (!haveScript) {
        // Without a script a headless run plays ten seconds and ends.
        scriptText = "wait 10000\nquit\n";
    }

    if (!options.headless) {
        bv::Host host(options);
        bool started = false;
        bv::Status w = bv::runWindow(host, [&] {
            started = true;
            return host.start();
        });
        if (started && !w) {
            std::cerr << "brisvane: cannot start: " << w.error() << "\n";
            return 2;
        }
        if (w) return 0;
        std::cerr << "brisvane: " << w.error() << "; running headless\n";
        scriptText = "wait 10000\nquit\n";
        // The window's host lets go of the storage folder before the next one takes it.
    }
    catchStopSignals();
    options.headless = true;
    bv::Host host(options);
    if (bv::Status s = host.start(); !s) {
        std::cerr << "brisvane: cannot start: " << s.error() << "\n";
        return 2;
    }
    bv::ScriptRunner runner(host);
    host.addCommands(runner);
    bv::RunResult r;
    if (fromPipe) {
        StreamLines lines(scriptStream);
        r = runner.runLines([&lines](std::string& line) { return lines.next(line); }, std::cout);
    } else {
        r = runner.run(scriptText, std::cout);
    }
    if (!host.quitRequested()) host.quit();
    std::cout.flush();
    return r.exitCode;
}
