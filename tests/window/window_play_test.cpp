// The real window build, run as a separate process on SDL's offscreen video
// driver (no X server needed), fed real SDL events through the driver's
// `window` commands, with its screenshots checked pixel by pixel for what
// must be on screen. Skips when the window build or a GL context is missing.
#include "platform/audio/sound_file.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
// Only PNG: at -O0 (the asan preset) g++ rejects the SSE2 code of its JPEG decoder.
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::array<int, 3> at(int x, int y) const {
        const unsigned char* p = &rgba[static_cast<std::size_t>(y * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Image loadPng(const fs::path& path) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) return image;
    image.rgba.assign(data, data + static_cast<std::size_t>(image.width * image.height * 4));
    stbi_image_free(data);
    return image;
}

using PixelTest = std::function<bool(int r, int g, int b)>;

// How many pixels of a box pass the test, as a fraction of the box.
double share(const Image& image, int x0, int y0, int x1, int y1, const PixelTest& test) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const auto [r, g, b] = image.at(x, y);
            hits += test(r, g, b) ? 1 : 0;
        }
    return all ? static_cast<double>(hits) / all : 0.0;
}

double brightness(const Image& image, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const auto [r, g, b] = image.at(x, y);
            sum += r + g + b;
        }
    return all ? sum / (3.0 * all) : 0.0;
}

const PixelTest kWhite = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
const PixelTest kYellow = [](int r, int g, int b) { return r > 190 && g > 170 && b < 140; };
// The predator is grey; open water is strongly blue-green.
const PixelTest kGrey = [](int r, int g, int b) { return r > 50 && std::max({r, g, b}) - std::min({r, g, b}) < 45; };
const PixelTest kWater = [](int r, int g, int b) { return b > r + 50 && g > r + 30; };
const PixelTest kRedSuit = [](int r, int g, int b) { return r > 60 && r > g + 18 && r > b + 5; };
const PixelTest kBlueSuit = [](int r, int g, int b) { return b > g + 40 && b > r + 60; };
const PixelTest kBlack = [](int r, int g, int b) { return r + g + b < 10; };

template <class... A>
std::string formatted(const char* format, A... args) {
    std::array<char, 1024> buf;
    std::snprintf(buf.data(), buf.size(), format, args...);
    return buf.data();
}

struct GameRun {
    int exitCode = -1;
    std::string output;
};

class WindowBuild : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = fs::canonical("/proc/self/exe").parent_path().parent_path() / "src" / "tidebite";
        if (!fs::exists(game_)) GTEST_SKIP() << "no game executable at " << game_;
        out_ = fs::canonical("/proc/self/exe").parent_path() / "window_test_output";
        fs::create_directories(out_);
        scenes_ = fs::path(TIDEBITE_TEST_DATA_DIR).parent_path() / "window" / "data";
        // A headless-only build does not know the window's commands.
        // (Tests run as separate processes side by side: each probes under its own name.)
        static const bool hasWindow = [this] {
            const std::string probe = "probe-" + std::to_string(getpid());
            const bool known = play(probe, "window\n").output.find("unknown command") == std::string::npos;
            for (const char* ext : {".script", ".prefs", ".prefs.bak"}) fs::remove(out_ / (probe + ext));
            return known;
        }();
        if (!hasWindow) GTEST_SKIP() << "the game was built without its window";
    }

    // Runs the game on a script; the environment chooses the video driver.
    GameRun play(const std::string& name, const std::string& script, const std::string& extra = "",
                 const std::string& env = "SDL_VIDEODRIVER=offscreen", const std::string& stderrTo = "&1") {
        const fs::path scriptFile = out_ / (name + ".script");
        std::ofstream(scriptFile) << script;
        // Every run starts from a fresh store, as on a clean machine: a store
        // left by an earlier run would skip the first-run help and the consent.
        const fs::path prefs = out_ / (name + ".prefs");
        std::error_code ec;
        for (const char* suffix : {"", ".bak", ".lock"}) fs::remove(prefs.string() + suffix, ec);
        return runCommand(env + " '" + game_.string() + "' --prefs '" + prefs.string() + "' --script '" +
                          scriptFile.string() + "' " + extra + " 2>" + stderrTo);
    }

    static GameRun runCommand(const std::string& command) {
        GameRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // Skips when the build has no window backend or no GL context could be had.
    void requireWindow(const GameRun& run) {
        if (run.output.find("no display") != std::string::npos ||
            run.output.find("no window backend") != std::string::npos)
            GTEST_SKIP() << "no window could be opened:\n" << run.output;
    }

    fs::path shot(const std::string& name) const { return out_ / (name + ".png"); }

    fs::path game_, out_, scenes_;
};

TEST_F(WindowBuild, PlaySceneShowsHudPredatorSwimmersAndWater) {
    const GameRun run =
        play("play", "wait 0.3\nscreenshot " + shot("play").string() + "\nquit\n", "--data '" + scenes_.string() + "'");
    requireWindow(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image image = loadPng(shot("play"));
    ASSERT_EQ(image.width, 1280) << run.output;
    ASSERT_EQ(image.height, 720);

    EXPECT_GT(share(image, 20, 16, 360, 76, kWhite), 0.02) << "the HUD's white count text";
    EXPECT_GT(share(image, 520, 16, 760, 76, kYellow), 0.03) << "the HUD's yellow timer text";
    EXPECT_LT(share(image, 380, 16, 500, 76, kWhite), 0.001) << "text only where its rect says";
    EXPECT_GT(share(image, 520, 330, 780, 440, kGrey), 0.3) << "the predator in the middle";
    EXPECT_LT(share(image, 900, 330, 1100, 440, kGrey), 0.02) << "open water beside it";
    EXPECT_GT(share(image, 760, 140, 920, 210, kRedSuit), 0.01) << "the woman swimmer's suit";
    EXPECT_GT(share(image, 340, 140, 520, 210, kBlueSuit), 0.01) << "the man swimmer's trunks";
    EXPECT_GT(share(image, 0, 230, 1280, 300, kWater), 0.9) << "water from side to side";
    // Without a sound card the sound libraries' own complaints stay off the
    // terminal; the game says it once itself.
    if (run.output.find("no audio device") != std::string::npos) {
        EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("AL lib:"), std::string::npos) << run.output;
    }
}

TEST_F(WindowBuild, FingerOnTheLeftShowsTheJoystickAndTheMouseLightsAButton) {
    const std::string script = "wait 0.2\nscreenshot " + shot("before").string() +
                               "\nwindow finger down 200 520\nwindow finger move 300 520\nscreenshot " +
                               shot("stick").string() +
                               "\nwindow finger up 300 520\nwindow click Canvas/Pause\n"
                               "screenshot " +
                               shot("hover").string() + "\nquit\n";
    const GameRun run = play("stick", script, "--data '" + scenes_.string() + "'");
    requireWindow(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image before = loadPng(shot("before")), stick = loadPng(shot("stick")), hover = loadPng(shot("hover"));
    ASSERT_GT(before.width, 0);
    // The knob follows the finger to the right of where it went down.
    EXPECT_GT(brightness(stick, 290, 510, 310, 530), brightness(before, 290, 510, 310, 530) + 60);
    EXPECT_GT(brightness(stick, 96, 515, 104, 525), brightness(before, 96, 515, 104, 525) + 25) << "the base's rim";
    // Gone once the finger lifts; the button under the mouse is lit.
    EXPECT_LT(std::abs(brightness(hover, 290, 510, 310, 530) - brightness(before, 290, 510, 310, 530)), 20);
    EXPECT_GT(brightness(hover, 1180, 30, 1200, 50), brightness(before, 1180, 30, 1200, 50) + 8);
}

// A scene with its own joystick look shows that one, moved to the press,
// and no second one: its resting place is left empty while the stick is held.
TEST_F(WindowBuild, TheScenesJoystickLookFollowsThePressAndReturns) {
    const std::string script = "load StickLook\nwait 0.2\nscreenshot " + shot("look-rest").string() +
                               "\nwindow finger down 400 450\nwindow finger move 480 400\nscreenshot " +
                               shot("look-held").string() + "\nwindow finger up 480 400\nwait 0.1\nscreenshot " +
                               shot("look-back").string() + "\nquit\n";
    const GameRun run = play("look", script, "--data '" + scenes_.string() + "'");
    requireWindow(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image rest = loadPng(shot("look-rest")), held = loadPng(shot("look-held")), back = loadPng(shot("look-back"));
    ASSERT_GT(rest.width, 0);
    const auto knobAt = [](const Image& image, int x, int y) { return brightness(image, x - 8, y - 8, x + 8, y + 8); };
    EXPECT_GT(knobAt(held, 480, 400), knobAt(rest, 480, 400) + 60) << "the knob under the finger";
    EXPECT_GT(knobAt(held, 330, 450), knobAt(rest, 330, 450) + 25) << "the base around the press";
    EXPECT_LT(knobAt(held, 170, 600), knobAt(rest, 170, 600) - 60) << "nothing left at the resting place";
    EXPECT_LT(std::abs(knobAt(back, 170, 600) - knobAt(rest, 170, 600)), 20) << "back at rest once let go";
}

TEST_F(WindowBuild, OddWindowShapesAreLetterboxed) {
    const GameRun run = play("tall",
                             "wait 0.1\nscreenshot " + shot("tall").string() +
                                 "\nwindow click Canvas/Pause\nscreenshot " + shot("tall-hover").string() + "\nquit\n",
                             "--windowed 640x720 --data '" + scenes_.string() + "'");
    requireWindow(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image image = loadPng(shot("tall"));
    ASSERT_EQ(image.width, 640) << run.output;
    // 640x360 of game in the middle, black above and below.
    EXPECT_GT(share(image, 0, 0, 640, 170, kBlack), 0.99);
    EXPECT_GT(share(image, 0, 550, 640, 720, kBlack), 0.99);
    EXPECT_LT(share(image, 0, 190, 640, 530, kBlack), 0.05);
    // A tap lands where the game is drawn: the pause button, at the game
    // area's top right, lights up under it.
    const Image hover = loadPng(shot("tall-hover"));
    EXPECT_GT(brightness(hover, 592, 196, 600, 204), brightness(image, 592, 196, 600, 204) + 8);
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool found() const { return x1 >= 0; }
};

// The bounding box of a solid patch inside a region: the columns and rows
// with at least `least` passing pixels (stray pixels of the scene that pass
// the test do not stretch it).
Box boxOf(const Image& image, int x0, int y0, int x1, int y1, const PixelTest& test, int least = 20) {
    std::vector<int> columns(static_cast<std::size_t>(x1 - x0)), rows(static_cast<std::size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto [r, g, b] = image.at(x, y);
            if (!test(r, g, b)) continue;
            ++columns[static_cast<std::size_t>(x - x0)];
            ++rows[static_cast<std::size_t>(y - y0)];
        }
    Box box;
    for (int x = x0; x < x1; ++x)
        if (columns[static_cast<std::size_t>(x - x0)] >= least)
            box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x + 1);
    for (int y = y0; y < y1; ++y)
        if (rows[static_cast<std::size_t>(y - y0)] >= least)
            box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y + 1);
    return box;
}

// The test scene's pause button (bright cyan, 20 px in from the top-right
// corner) and level button (green, 40 px in from the bottom-right one).
const PixelTest kPauseCyan = [](int r, int g, int b) { return r > 58 && r < 74 && g > 222 && g < 236 && b > 248; };
const PixelTest kLevelGreen = [](int r, int g, int b) { return r < 90 && g > b + 15 && g > r + 50; };

TEST_F(WindowBuild, CornerButtonsFollowWideAndTallWindowsInsideTheSafeMargin) {
    struct Shape {
        const char* name;
        int width, height;
        double scale;      // window pixels per reference pixel
        double sideInset;  // reference pixels kept clear at the sides
    };
    for (const Shape& shape : {Shape{"21x9", 1680, 720, 1.0, 48.0}, Shape{"4x3", 960, 720, 0.75, 0.0}}) {
        SCOPED_TRACE(shape.name);
        const std::string name = std::string("corners-") + shape.name;
        const GameRun run = play(name, "wait 0.1\nscreenshot " + shot(name).string() + "\nquit\n",
                                 formatted("--windowed %dx%d --data '%s'", shape.width, shape.height, scenes_.c_str()));
        requireWindow(run);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Image image = loadPng(shot(name));
        ASSERT_EQ(image.width, shape.width) << run.output;
        const int w = shape.width, h = shape.height;
        const Box pause = boxOf(image, w / 2, 0, w, h / 3, kPauseCyan);
        const Box level = boxOf(image, w / 2, h * 2 / 3, w, h, kLevelGreen);
        ASSERT_TRUE(pause.found() && level.found());
        // The game fills the window (no bars), and the buttons keep their
        // offsets from its corners plus the safe margin.
        EXPECT_LT(share(image, 0, 0, 8, h, kBlack), 0.05);
        EXPECT_LT(share(image, 0, 0, w, 8, kBlack), 0.05);
        const double pauseGap = (shape.sideInset + 20) * shape.scale, levelGap = (shape.sideInset + 40) * shape.scale;
        // (The cyan face sits a few pixels inside the pause sprite's dark rim.)
        EXPECT_NEAR(w - pause.x1, pauseGap, 8);
        EXPECT_NEAR(pause.y0, 16 * shape.scale, 8);
        EXPECT_NEAR(w - level.x1, levelGap, 4);
        EXPECT_NEAR(h - level.y1, 30 * shape.scale, 4);
        EXPECT_GE(w - pause.x1, shape.sideInset * shape.scale) << "inside the safe margin";

        // A tap where the pause button is seen lands on it: it lights up.
        const double tapX = (pause.x0 + pause.x1) / 2.0 / shape.scale, tapY = (pause.y0 + pause.y1) / 2.0 / shape.scale;
        const GameRun tap = play(name + "-tap",
                                 formatted("wait 0.1\nwindow tap %.0f %.0f\nwait 0.1\nscreenshot %s\nquit\n", tapX,
                                           tapY, shot(name + "-tap").c_str()),
                                 formatted("--windowed %dx%d --data '%s'", shape.width, shape.height, scenes_.c_str()));
        ASSERT_EQ(tap.exitCode, 0) << tap.output;
        const Image lit = loadPng(shot(name + "-tap"));
        ASSERT_EQ(lit.width, shape.width);
        // Inside the button, beside its label.
        const int x0 = pause.x0 + 4, y0 = pause.y0 + 6, x1 = pause.x0 + 12, y1 = pause.y0 + 14;
        EXPECT_GT(brightness(lit, x0, y0, x1, y1), brightness(image, x0, y0, x1, y1) + 8);
    }
}

// A driven run follows the focus of its script, not the desktop's: the
// script's `focus lost` stands time still (and saves), the desktop's focus
// loss (`window focus lost`, a real SDL event) leaves it running.
TEST_F(WindowBuild, ADrivenRunFollowsItsScriptsFocusNotTheDesktops) {
    // The start scene moves on to the main menu after its loading bar fills.
    const GameRun own = play("focus", "focus lost\nwait 3\nprint scene\nfocus gained\nwait 3\nprint scene\nquit\n",
                             "--set frame_time=0.1");
    requireWindow(own);
    ASSERT_EQ(own.exitCode, 0) << own.output;
    const auto first = own.output.find("scene Start");
    EXPECT_NE(first, std::string::npos) << own.output;
    EXPECT_NE(own.output.find("scene MainMenu", first), std::string::npos) << own.output;
    EXPECT_TRUE(fs::exists(out_ / "focus.prefs")) << "the store is saved on suspension";

    const GameRun desktop =
        play("desktop-focus", "window focus lost\nwait 3\nprint scene\nquit\n", "--set frame_time=0.1");
    ASSERT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_NE(desktop.output.find("scene MainMenu"), std::string::npos) << desktop.output;
    EXPECT_EQ(desktop.output.find("suspended"), std::string::npos) << desktop.output;
}

// stderr on a full disk: a log line must not end the window build (fmt's
// print threw at its first line); the log file says once that stderr is lost.
TEST_F(WindowBuild, AFullStderrDoesNotStopTheGame) {
    const fs::path log = out_ / "full-stderr.log";
    fs::remove(log);
    const GameRun run = play("full-stderr", "wait 3\nprint scene\nquit\n", "--log '" + log.string() + "'",
                             "SDL_VIDEODRIVER=offscreen", "/dev/full");
    requireWindow(run);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene MainMenu"), std::string::npos) << run.output;
    std::ifstream in(log);
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("the log cannot be written to stderr"), std::string::npos) << logged;
}

// The game's own scenes, played the way a person would: through the main
// menu, a character and level 1, a pause, and out through the skip dialog
// to the result screen. Ad cards are closed by their close button.
TEST_F(WindowBuild, MenuToLevelToPauseToResultThroughRealInput) {
    const fs::path gameScenes = fs::path(TIDEBITE_TEST_DATA_DIR).parent_path().parent_path() / "scenes";
    if (!fs::exists(gameScenes / "Level1.toml")) GTEST_SKIP() << "the game's scenes are not there";
    const std::string script =
        "wait 2.5\nwindow click Main Menu/Consent Popup/Panel/Accept\nwait 0.3\nscreenshot " + shot("menu").string() +
        "\nwindow click Main Menu/Play Button\nwait 3\n"
        "print scene\nwindow click Level Selection/Character Panel/Angry Shark\nwait 1\nwindow ad close\nwait 0.3\n"
        "window click Level Selection/Level Panel 0/Levels/Level 1\nwait 4\nprint scene\nwindow ad close\n"
        "print pos Predators/Shark 0\nwindow drag 200 500 200 380 1\nprint pos Predators/Shark 0\n"
        "window key down w\nwait 1\nwindow key up w\nprint pos Predators/Shark 0\n"
        "window pad stick 0 1\nwait 1\nwindow pad stick 0 0\nprint pos Predators/Shark 0\n"
        "window drag 200 500 320 450 1\nwait 0.5\nscreenshot " +
        shot("level").string() +
        "\nwindow click Canvas/Pause Button\nwait 0.3\nwindow ad close\nprint timescale\nscreenshot " +
        shot("pause").string() +
        "\nwindow click Canvas/Pause Panel/Panel/Resume\nwait 0.5\nprint timescale\n"
        "window click Canvas/Skip Holder/Skip Button\nwait 0.5\nwindow click Canvas/Skip Dialog/Panel/Yes\nwait 4\n"
        "print scene\nwindow ad close\nwait 0.3\nscreenshot " +
        shot("result").string() + "\nquit\n";
    const GameRun run = play("flow", script, "--seed 1 --set frame_time=0.033");
    requireWindow(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const char* steps[] = {"scene LevelSelection", "scene Level1", "timescale 0", "timescale 1", "scene GameOver"};
    std::size_t at = 0;
    for (const char* step : steps) {
        at = run.output.find(step, at);
        ASSERT_NE(at, std::string::npos) << "missing, in order: " << step << "\n" << run.output;
    }
    // The joystick drag, the W key and the gamepad each moved the chosen predator.
    std::vector<std::string> positions;
    for (std::size_t p = run.output.find("pos Predators/Shark 0"); p != std::string::npos;
         p = run.output.find("pos Predators/Shark 0", p + 1))
        positions.push_back(run.output.substr(p, run.output.find('\n', p) - p));
    ASSERT_EQ(positions.size(), 4u) << run.output;
    EXPECT_NE(positions[0], positions[1]) << "the on-screen joystick steers";
    EXPECT_NE(positions[1], positions[2]) << "the W key steers";
    EXPECT_NE(positions[2], positions[3]) << "the gamepad's stick steers";
    const Image menu = loadPng(shot("menu")), level = loadPng(shot("level")), pause = loadPng(shot("pause")),
                result = loadPng(shot("result"));
    ASSERT_GT(result.width, 0);
    EXPECT_GT(share(menu, 440, 55, 840, 140, kYellow), 0.05) << "the menu's title (the gold logo)";
    EXPECT_GT(share(level, 0, 0, 1280, 110, kWhite), 0.003) << "the HUD's texts";
    EXPECT_GT(share(level, 560, 290, 720, 430, kGrey), 0.005) << "the predator ahead of the camera";
    EXPECT_GT(share(level, 300, 420, 1000, 480, kWater), 0.8) << "water";
    EXPECT_GT(std::abs(brightness(pause, 400, 200, 880, 520) - brightness(level, 400, 200, 880, 520)), 10.0)
        << "the pause panel over the level";
    EXPECT_GT(share(result, 440, 130, 840, 230, kWhite), 0.03) << "the result's title";
}

// Relative luminance of an sRGB colour, 0 to 1.
double luminance(std::array<int, 3> rgb) {
    double l = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        l += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return l;
}

struct Contrast {
    double cover = 0, ratio = 0;  // the silhouette's share of the frame; its contrast with the water behind it
    double model = 0, water = 0;  // their mean luminances
};

// The same frame with and without one model: where they differ is its
// silhouette, and the frame without it shows the water there.
Contrast contrastOf(const Image& with, const Image& without) {
    double lit = 0, behind = 0;
    int n = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const auto a = with.at(x, y), b = without.at(x, y);
            if (std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) < 24) continue;
            lit += luminance(a);
            behind += luminance(b);
            ++n;
        }
    if (n == 0) return {};
    const double l1 = lit / n, l2 = behind / n;
    return {static_cast<double>(n) / (with.width * with.height), (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05),
            l1, l2};
}

// The mean colour of a band of rows, 0 to 255 a channel.
std::array<double, 3> meanColour(const Image& image, int y0, int y1) {
    std::array<double, 3> sum{};
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto c = image.at(x, y);
            for (int k = 0; k < 3; ++k) sum[k] += c[k];
        }
    const double n = static_cast<double>(image.width) * (y1 - y0);
    for (double& v : sum) v /= n;
    return sum;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The four places open at levels 1, 6, 11 and 16: at the start of each the
// sky half and the water half of the picture are plainly not the others'.
TEST_F(WindowBuild, EachPlaceOpensInColoursOfItsOwn) {
    std::ifstream road(scenes_ / "bench_play.script");
    std::string script;
    for (std::string line; std::getline(road, line);)
        if (line.rfind("render", 0) != 0 && line != "quit") script += line + "\n";
    const int levels[] = {1, 6, 11, 16};
    for (const int level : levels) {
        const std::string at = std::to_string(level);
        if (level != 1) script += "prefs set LevelCondition " + at + "\nload Level1\nwait 1.5\nad close\n";
        script += "show Canvas/Help Popups off\nscreenshot " + shot("place" + at).string() + "\n";
    }
    const GameRun run = play("places", script + "quit\n", "--seed 1 --set frame_time=0.033");
    requireWindow(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::array<double, 3>> sky, water;
    for (const int level : levels) {
        const Image shot_ = loadPng(shot("place" + std::to_string(level)));
        ASSERT_GT(shot_.height, 0) << level;
        sky.push_back(meanColour(shot_, 0, shot_.height / 2));
        water.push_back(meanColour(shot_, shot_.height / 2, shot_.height));
    }
    for (std::size_t a = 0; a < sky.size(); ++a)
        for (std::size_t b = a + 1; b < sky.size(); ++b) {
            const std::string pair = "levels " + std::to_string(levels[a]) + " and " + std::to_string(levels[b]);
            EXPECT_GE(distance(sky[a], sky[b]), 15.0) << pair << ": the sky half";
            EXPECT_GE(distance(water[a], water[b]), 15.0) << pair << ": the water half";
        }
}

// In every place of the sea (levels 1, 6, 11 and 16 open its four).
TEST_F(WindowBuild, ThePredatorStandsOutFromTheWaterAtTheSurfaceAndDived) {
    std::ifstream road(scenes_ / "bench_play.script");
    std::string script;
    for (std::string line; std::getline(road, line);)
        if (line.rfind("render", 0) != 0 && line != "quit") script += line + "\n";
    const std::string model = "Predators/Shark 0/Model";
    auto pair = [&](const std::string& name) {
        return "screenshot " + shot(name + "-with").string() + "\nshow " + model + " off\nscreenshot " +
               shot(name + "-without").string() + "\nshow " + model + " on\n";
    };
    const int levels[] = {1, 6, 11, 16};
    for (const int level : levels) {
        const std::string at = std::to_string(level);
        if (level != 1) script += "prefs set LevelCondition " + at + "\nload Level1\nwait 1.5\n";
        // The first-run help cards would hide the water behind the predator.
        script += "show Canvas/Help Popups off\n";
        // A card that comes up late would hold the dive half-way: none may be
        // up when the button is pressed or when the dived view is taken.
        script += pair("surface" + at) +
                  "ad close\nwindow click Predators/Shark 0/Underwater Button\nwait 2\nad close\n" + pair("dived" + at);
    }
    const GameRun run = play("contrast", script + "quit\n", "--seed 1 --set frame_time=0.033");
    requireWindow(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const int level : levels)
        for (const char* depth : {"surface", "dived"}) {
            const std::string name = depth + std::to_string(level);
            const Contrast c = contrastOf(loadPng(shot(name + "-with")), loadPng(shot(name + "-without")));
            EXPECT_GT(c.cover, 0.01) << name;
            EXPECT_GE(c.ratio, 3.0) << name << ": the model's luminance " << c.model << ", the water's " << c.water;
        }
}

// The wave file that OpenAL Soft's "wave" output writes (16-bit samples,
// in an extensible header that the game's own reader does not take): what a
// player would have heard, sample by sample, whatever the machine's speed.
std::vector<std::int16_t> heardSamples(const fs::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            std::vector<std::int16_t> samples(std::min<std::size_t>(size, bytes.size() - at - 8) / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return samples;
        }
        at += 8 + size;
    }
    return {};
}

// Where in `music` the `window` of samples best matches (normalised
// correlation over every offset).
std::size_t bestOffsetIn(const std::vector<std::int16_t>& music, const std::int16_t* window, std::size_t n) {
    double windowEnergy = 0;
    for (std::size_t i = 0; i < n; ++i) windowEnergy += double(window[i]) * window[i];
    double best = -2;
    std::size_t at = 0;
    for (std::size_t lag = 0; lag + n <= music.size(); ++lag) {
        double dot = 0, energy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            dot += double(window[i]) * music[lag + i];
            energy += double(music[lag + i]) * music[lag + i];
        }
        const double c = energy > 0 ? dot / std::sqrt(energy * windowEnergy) : -2;
        if (c > best) best = c, at = lag;
    }
    return at;
}

// The menus' music plays on from the main menu into the level selection
// (each scene has a source of its own): a restart would play its opening
// again. The sound is mixed in real time, so each scene is held for a while
// in the player's own loop (`render live`).
TEST_F(WindowBuild, TheMenuMusicPlaysOnFromOneMenuSceneToTheNext) {
    constexpr int kRate = 22050;
    const fs::path heard = out_ / "music-heard.wav", conf = out_ / "music-alsoft.conf";
    fs::remove(heard);
    std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = " << kRate
                        << "\nchannels = mono\nsample-type = int16\n[wave]\nfile = " << heard.string() << "\n";
    const GameRun run = play("music",
                             "wait 2.5\nwindow click Main Menu/Consent Popup/Panel/Accept\nrender live 1.5\n"
                             "window click Main Menu/Play Button\nwait 1\nrender live 1.5\nprint scene\nquit\n",
                             "--seed 1", "SDL_VIDEODRIVER=offscreen ALSOFT_CONF='" + conf.string() + "'");
    requireWindow(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("scene LevelSelection"), std::string::npos) << run.output;
    if (run.output.find("no audio device") != std::string::npos) GTEST_SKIP() << "no OpenAL here";
    const std::vector<std::int16_t> samples = heardSamples(heard);
    std::ifstream musicFile(fs::path(TIDEBITE_TEST_DATA_DIR) / "../../assets/sounds/music_menu.ogg", std::ios::binary);
    auto music = tb::decodeSound("music_menu.ogg", {std::istreambuf_iterator<char>(musicFile), {}});
    ASSERT_TRUE(music && music->rate == kRate && music->channels == 1) << "the menu music's file";
    const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return std::abs(v) > 30; });
    constexpr std::size_t kWindow = 1024;
    ASSERT_GT(samples.end() - first, static_cast<std::ptrdiff_t>(2 * kRate)) << "too little was heard";
    const std::size_t last = samples.size() - kWindow - kRate / 10;
    const std::size_t playedFor = last - static_cast<std::size_t>(first - samples.begin());
    const std::size_t offset = bestOffsetIn(music->pcm, samples.data() + last, kWindow);
    EXPECT_NEAR(static_cast<double>(offset) / kRate, static_cast<double>(playedFor % music->pcm.size()) / kRate, 0.25)
        << "seconds into the music at the end, against how long it had played";
}

// A damaged install as the window build meets it: the font cut short (the
// font decoder read past its end), the menu music swapped for a crafted OGG
// (the sound decoder's crash), the play button a PNG that declares
// 16000x16000 pixels (gigabytes once decoded), the click a FIFO (a hang).
// Each is one line; the menus draw with stand-ins and the run ends well.
TEST_F(WindowBuild, ADamagedInstallDrawsWithStandInsAndSaysWhatIsWrong) {
    const fs::path real = fs::path(TIDEBITE_SOURCE_DATA_DIR);
    const fs::path data = out_ / "damaged-data";
    fs::remove_all(data);
    fs::create_directories(data / "assets/fonts");
    fs::create_symlink(real / "scenes", data / "scenes");
    fs::create_symlink(real / "assets/models", data / "assets/models");
    fs::copy(real / "assets/ui", data / "assets/ui");
    fs::copy(real / "assets/sounds", data / "assets/sounds");
    const fs::path font = data / "assets/fonts/DejaVuSans-Bold.ttf";
    fs::copy_file(real / "assets/fonts/DejaVuSans-Bold.ttf", font);
    fs::resize_file(font, fs::file_size(font) / 3);
    const fs::path music = data / "assets/sounds/music_menu.ogg";
    {
        std::fstream f(music, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(fs::file_size(music) / 2));
        f.put('\x5a');
    }
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\x06\0\0\0\0\0\0\0", 33);
    std::ofstream(data / "assets/ui/button_play.png", std::ios::binary) << png;
    fs::remove(data / "assets/sounds/click.ogg");
    ASSERT_EQ(::mkfifo((data / "assets/sounds/click.ogg").c_str(), 0600), 0);

    const GameRun run = play("damaged", "wait 2.5\nscreenshot " + shot("damaged").string() + "\nquit\n",
                             "--data '" + data.string() + "'");
    requireWindow(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* line :
         {"the font assets/fonts/DejaVuSans-Bold.ttf is not the file this build shipped (damaged or replaced): texts "
          "are not drawn",
          "assets/sounds/music_menu.ogg is not the file this build shipped",
          "assets/ui/button_play.png is 16000x16000 pixels, past the 4096 a side the game draws",
          "assets/sounds/click.ogg is not a regular file (a FIFO, a device or a socket)"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    const Image image = loadPng(shot("damaged"));
    EXPECT_EQ(image.width, 1280) << "the menu was drawn";
}

TEST_F(WindowBuild, WithoutADisplayItSaysSoOnceAndRunsHeadless) {
    const GameRun run =
        play("nodisplay", "print scene\nquit\n", "", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto line = run.output.find("no display");
    ASSERT_NE(line, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no display", line + 1), std::string::npos) << "said once";
    EXPECT_NE(run.output.find("scene Start"), std::string::npos) << run.output;
}

// A second copy on one save: the first holds it (here a headless run waiting
// on its script); the window's copy says so across the top and writes nothing.
TEST_F(WindowBuild, ASecondCopyOnOneSaveSaysSoOnScreenAndSavesNothing) {
    const fs::path prefs = out_ / ("shared-" + std::to_string(getpid()) + ".prefs");
    for (const char* suffix : {"", ".bak", ".lock"}) fs::remove(prefs.string() + suffix);
    FILE* first =
        popen(("'" + game_.string() + "' --headless --prefs '" + prefs.string() + "' --script - >/dev/null 2>&1")
                  .c_str(),
              "w");
    ASSERT_NE(first, nullptr);
    std::fputs("prefs set First 1\nsave\n", first);
    std::fflush(first);
    const auto saved = [&](const char* key) {
        std::ifstream in(prefs);
        return std::string(std::istreambuf_iterator<char>(in), {}).find(key) != std::string::npos;
    };
    for (int i = 0; i < 200 && !saved("First"); ++i) usleep(25000);
    const fs::path script = out_ / ("second-" + std::to_string(getpid()) + ".script");
    std::ofstream(script) << "prefs set isGdprDone 1\nwait 0.5\nscreenshot " << shot("second").string()
                          << "\nprefs set Second 2\nsave\nquit\n";
    const GameRun run = runCommand("SDL_VIDEODRIVER=offscreen '" + game_.string() + "' --prefs '" + prefs.string() +
                                   "' --script '" + script.string() + "' 2>&1");
    std::fputs("quit\n", first);
    pclose(first);
    requireWindow(run);
    ASSERT_TRUE(saved("First")) << "the first copy saved";
    EXPECT_EQ(run.exitCode, 4) << "a second copy saved nothing:\n" << run.output;
    EXPECT_NE(run.output.find("another copy of the game is using"), std::string::npos) << run.output;
    const Image image = loadPng(shot("second"));
    ASSERT_EQ(image.width, 1280) << run.output;
    const PixelTest kNoticeRed = [](int r, int g, int b) { return r > 90 && r > g + 50 && r > b + 50; };
    EXPECT_GT(share(image, 0, 2, 1280, 30, kNoticeRed), 0.6) << "the strip across the top";
    EXPECT_GT(share(image, 300, 4, 980, 28, kWhite), 0.03) << "its text";
    EXPECT_LT(share(image, 0, 40, 1280, 60, kNoticeRed), 0.2) << "only the strip";
    EXPECT_FALSE(saved("Second")) << "the second copy wrote its progress";
}

// A player's run (no script, ended as a desktop ends it): the terminal shows
// warnings and errors only; the whole log, ad lines too, goes to the state
// folder, each line with its time, the run's first naming what it read.
// The run is ended after 10 s of wall time: the menu comes only after the
// start scene's loading, which a busy two-core machine can stretch past 4 s.
TEST_F(WindowBuild, APlayersRunLogsToItsStateFolderWithTimesAndAStartLine) {
    const fs::path home = out_ / ("player-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path prefs = home / "prefs";
    const GameRun run =
        runCommand("env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen XDG_STATE_HOME='" + (home / "state").string() +
                   "' XDG_CONFIG_HOME='" + (home / "config").string() + "' timeout -s TERM 10 '" + game_.string() +
                   "' --prefs '" + prefs.string() + "' 2>&1");
    requireWindow(run);
    EXPECT_EQ(run.output.find("Main Menu"), std::string::npos) << "no debug line on the terminal:\n" << run.output;
    std::ifstream in(home / "state" / "tidebite" / "log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty()) << run.output;
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} .*)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    const std::string& first = lines.front();
    EXPECT_NE(first.find(" tidebite "), std::string::npos) << first;
    EXPECT_NE(first.find("data folder " + fs::path(TIDEBITE_TEST_DATA_DIR).parent_path().parent_path().string()),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("save file " + prefs.string()), std::string::npos) << first;
    EXPECT_NE(first.find("settings.toml"), std::string::npos) << first;
    const auto logged = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("Main Menu"));
    EXPECT_TRUE(logged("Vantalo >>")) << "the ad layer's lines";
}

}  // namespace
