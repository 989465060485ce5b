// brisvane: the game in a window, or headless on a virtual clock driven by a
// script (the way tests and tools play it).
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "app/core/window.h"

namespace {

int usage(const char* why) {
    std::cerr
        << "brisvane: " << why << "\n"
        << "usage: brisvane [--headless] [--storage DIR] [--settings FILE] [--script FILE|-]\n"
        << "                [--referrer TEXT] [--player NAME] [--demo]\n";
    return 2;
}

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

    std::string scriptText;
    if (haveScript) {
        if (script == "-") {
            std::stringstream ss;
            ss << std::cin.rdbuf();
            scriptText = ss.str();
        } else {
            auto t = bv::readTextFile(script);
            if (!t) return usage(t.error().c_str());
            scriptText = t.value();
        }
    } else if (options.headless) {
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
    }
    options.headless = true;
    bv::Host host(options);
    if (bv::Status s = host.start(); !s) {
        std::cerr << "brisvane: cannot start: " << s.error() << "\n";
        return 2;
    }
    bv::ScriptRunner runner(host);
    host.addCommands(runner);
    bv::RunResult r = runner.run(scriptText, std::cout);
    if (!host.quitRequested()) host.quit();
    return r.exitCode;
}
