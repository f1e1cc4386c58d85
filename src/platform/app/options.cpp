/*
 * Turns the command line into AppOptions and finds the data folder. CLI11 writes each value
 * straight into the result, and the exit code stays at -1 as long as the run should go on. The
 * later checks are skipped once an earlier step has set a code, so help, version or a parse error
 * is answered once. The folder search is a separate step that takes the parsed --data value and
 * the program's own path.
 */
#include "platform/app/options.h"

#include "platform/device/settings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <iostream>

namespace tb {

ParsedCommandLine parseCommandLine(int argc, char** argv) {
    ParsedCommandLine parsed;
    AppOptions& o = parsed.options;
    CLI::App app{"Tidebite: steer a sea predator and eat the swimmers before the countdown ends."};
    app.set_version_flag("--version", std::string("tidebite ") + TIDEBITE_VERSION);
    app.add_option("--prefs", o.prefsPath, "the save file (default: $XDG_DATA_HOME/tidebite/prefs)");
    app.add_option("--log", o.logPath, "also write the debug log to this file");
    // CLI11's own number check words its refusal with the range of a double.
    const CLI::Validator wholeNumber(
        [](std::string& v) {
            // Nineteen digits stay below 2^64 (about 1.8e19), so an accepted seed cannot overflow;
            // twenty digits are refused even where the number would fit.
            const bool digits = !v.empty() && v.size() <= 19 && v.find_first_not_of("0123456789") == std::string::npos;
            // To CLI11 an empty string means the value is good, and any other text is the error.
            return digits ? std::string() : fmt::format("takes a whole number from 0 up, not \"{}\"", v);
        },
        "NUMBER");
    app.add_option("--seed", o.seed, "fix the random source")->check(wholeNumber);
    app.add_option("--data", o.dataDir, "the folder holding scenes/ and settings.toml")->check(CLI::ExistingDirectory);
    app.add_option("--set", o.sets, "override a setting, KEY=VALUE (repeatable)");
    app.add_flag("--headless", o.headless, "run without a window, at a fixed frame time");
    app.add_option("--script", o.script, "feed driver commands from FILE (- for standard input)");
    app.add_option("--record", o.recordPath, "write the session as a driver script that --script replays");
    app.add_option("--autoplay", o.autoplay, "let the autopilot play levels, e.g. 3 or 1-20");
    app.add_option("--character", o.character, "the autopilot's character (0 to 3)")->check(CLI::Range(0, 3));
    app.add_option("--ad-log", o.adLog, "the ad layer's debug lines: on or off")->check(CLI::IsMember({"on", "off"}));
    app.add_option("--windowed", o.windowed, "window size WxH, e.g. 1280x720");
    app.add_flag("--fullscreen", o.fullscreen, "open full screen");
    bool listSettings = false;
    app.add_flag("--list-settings", listSettings,
                 "print every setting (for settings.toml and --set) with its type, default, range and meaning");
    // Help and version requests derive from ParseError in CLI11, so their handlers must stand
    // before it or both would end as errors with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        parsed.exitCode = 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << "\n";
        parsed.exitCode = 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "tidebite: " << e.what() << " (see --help)\n";
        parsed.exitCode = 2;
    }
    if (parsed.exitCode < 0 && listSettings) {
        // A fresh Settings is described, so neither a settings file nor --set affects the list.
        std::cout << Settings().describeAll();
        parsed.exitCode = 0;
    }
    if (parsed.exitCode < 0 && !o.windowed.empty()) {
        int w = 0, h = 0;
        char x = 0;
        // All three parts must be read: "1280" yields one and is refused, while "1280*720" yields
        // three but fails on the separator.
        if (std::sscanf(o.windowed.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 160 || h < 120 || w > 16384 ||
            h > 16384) {
            std::cerr << "tidebite: --windowed takes WIDTHxHEIGHT, e.g. 1280x720, not \"" << o.windowed << "\"\n";
            parsed.exitCode = 2;
        }
    }
    return parsed;
}

std::string findDataDir(const std::string& requested, const char* argv0) {
    namespace fs = std::filesystem;
    if (!requested.empty()) return requested;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    // Without /proc the program's name is resolved against the working directory; success clears
    // ec, which lets the search below run.
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!ec) {
        // For /opt/tb/bin/tidebite this tries /opt/tb/bin/data, then /opt/tb/share/tidebite. A
        // folder counts only if it holds the start scene.
        for (const fs::path& candidate :
             {exe.parent_path() / "data", exe.parent_path().parent_path() / "share" / "tidebite"})
            if (fs::exists(candidate / "scenes" / "Start.toml", ec)) return candidate.string();
    }
    return TIDEBITE_SOURCE_DATA_DIR;
}

}  // namespace tb
