#include "support/Xvfb.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/Subprocess.h"

namespace {
constexpr const char* kOnDisplayFlag = "CORVANE_TEST_ON_XVFB";
}

bool OnXvfb() { return std::getenv(kOnDisplayFlag) != nullptr; }

int RunSelfUnderXvfb(const std::string& gtestFilter, int screenWidth, int screenHeight, int seconds) {
    setenv(kOnDisplayFlag, "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    // SDL loads the GL driver to look at it and unloads it again, and the
    // driver leaves blocks behind that a leak report cannot name once it is
    // unmapped. With dlclose doing nothing it stays, and leak checking stays
    // on for everything (the preload comes before the sanitizer's runtime,
    // which is therefore told not to insist on being first).
    setenv("LD_PRELOAD", CORVANE_KEEP_LOADED_LIBRARY, 1);
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS",
           ((asan != nullptr ? std::string(asan) + ":" : std::string()) + "verify_asan_link_order=0").c_str(), 1);
    const std::string screen = "-screen 0 " + std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
                               "x24 -nolisten tcp";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    ProcessResult r;
    // A server number of our own makes parallel runs unlikely to race for
    // the same free number; -a still moves on past a taken one, and a server
    // that lost the race anyway is started again under another number.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string server = std::to_string(200 + (getpid() * 7 + attempt * 1009) % 30000);
        r = RunProcess({"xvfb-run", "-a", "-n", server, "-s", screen, self, "--gtest_filter=" + gtestFilter},
                       seconds);
        if (r.err.find("Xvfb failed to start") == std::string::npos) break;
    }
    if (r.status != 0) {
        std::fprintf(stderr, "%s%s", r.out.c_str(), r.err.c_str());
    }
    return r.status;
}

ProcessResult RunXClient(const std::vector<std::string>& args, int timeoutSeconds) {
    ProcessResult r;
    for (int attempt = 0; attempt < 10; ++attempt) {
        r = RunProcess(args, timeoutSeconds);
        const bool refused = r.status != 0 && (r.err.find("open display") != std::string::npos ||
                                               r.err.find("open X server") != std::string::npos);
        if (!refused) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return r;
}

std::string FindWindowByName(const std::string& name) {
    const ProcessResult all = RunXClient({"xdotool", "search", "--onlyvisible", "--name", ""}, 10);
    std::istringstream ids(all.out);
    std::string id;
    while (ids >> id) {
        const ProcessResult named = RunXClient({"xdotool", "getwindowname", id}, 10);
        if (named.status == 0 && named.out == name + "\n") {
            return id;
        }
    }
    return "";
}

RgbCapture ParsePpm(const std::string& bytes) {
    RgbCapture c;
    std::istringstream in(bytes);
    std::string magic;
    int maximum = 0;
    in >> magic >> c.width >> c.height >> maximum;
    in.get();
    const std::streamoff start = in.tellg();
    const std::size_t size = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 3;
    if (magic != "P6" || maximum != 255 || start < 0 || bytes.size() - static_cast<std::size_t>(start) != size) {
        return {};
    }
    c.pixels.reserve(size / 3);
    for (std::size_t i = static_cast<std::size_t>(start); i + 2 < bytes.size(); i += 3) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
        c.pixels.push_back(std::uint32_t{b[0]} << 16 | std::uint32_t{b[1]} << 8 | b[2]);
    }
    return c;
}
