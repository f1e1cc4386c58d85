/*
 * Runs a line-based script against the engine: runLine() splits a line into a command word and
 * arguments, finds the command in a table and carries it out, and run() stops at the first one
 * that fails. Commands feed input, change prefs, scenes or objects, or print state. The built-in
 * waits and clicks pass time through frames(), which calls the frame function given to the
 * constructor. The frame time, the focus flag and the optional recorder are shared by all of
 * these, so a command can change what later ones do.
 */
#include "platform/driver/driver.h"

#include "platform/driver/gestures.h"
#include "platform/driver/session_recorder.h"

#include "platform/engine/engine.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <ostream>

namespace tb {

// The "{}" format gives the shortest digits that read back as the same double. Minus zero compares
// equal to zero, so the assignment drops its sign.
std::string formatNumber(double v) {
    if (v == 0.0) v = 0.0;  // no "-0"
    return fmt::format("{}", v);
}

// Rounds to thousandths: 1.23456 becomes 1235 and then 1.235. The rounding comes first because
// -0.0004 turns into minus zero here, which formatNumber then prints as 0.
std::string formatPosition(double v) { return formatNumber(std::round(v * 1000.0) / 1000.0); }

// Keeps a text on one output line. The backslash is escaped too, so that a backslash followed by
// an n in the text stays distinct from a line break. Other control bytes pass through as they are.
std::string quoteText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// The limit counts bytes of the name, not characters written: one byte may become four, as in
// \xc3. A cut in the middle of a UTF-8 character does no harm to the output, since its bytes are
// written as hex anyway.
std::string shownName(std::string_view name, std::size_t longest) {
    std::string out;
    for (std::size_t i = 0; i < name.size() && i < longest; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Only the backslash is added here; the quote or backslash itself is printable and is
        // appended just below.
        if (c == '"' || c == '\\') out += '\\';
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else
            out += fmt::format("\\x{:02x}", c);
    }
    return name.size() > longest ? out + "..." : out;
}

namespace {

// Held as a double so that a count is compared with it before being narrowed to int.
constexpr double kMostFrames = kMostFramesOfACommand;

Status fail(std::string what) { return Status::failure(std::move(what)); }

// A command word is shorter still: junk on a line shows as one short line.
std::string shownWord(std::string_view word) { return shownName(word, 40); }

// The whole word must be a number: "1.5x" leaves the end pointer on the x and fails. The finite
// check refuses "inf" and "nan", and also "1e999", which strtod turns into infinity. The output is
// written even on failure, so use it only after a true result.
bool parseFloat(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(out);
}

bool parseInt(const std::string& s, long long& out) {
    char* end = nullptr;
    // strtoll reports overflow only through errno and leaves it alone on success, so an old error
    // would otherwise fail a good number.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && errno == 0;
}

Status needWords(const Driver::Args& a, std::size_t n, const char* usage) {
    if (a.words.size() != n) return fail(fmt::format("usage: {}", usage));
    return success();
}

}  // namespace

Driver::Driver(Engine& engine, std::ostream& out, float frameTime, RunFrame runFrame)
    : engine_(engine), out_(out), frameTime_(frameTime), runFrame_(std::move(runFrame)) {
    addBuiltins();
}

// A name added twice keeps the later command, so a built-in can be replaced.
void Driver::addCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

void Driver::frames(int count) {
    // With the focus lost this returns at once, so a wait then passes no time and is not made up
    // for later.
    if (focusLost_) return;
    // Quitting is checked before each frame, so a quit asked for during a wait drops the frames
    // that remain.
    for (int i = 0; i < count && !engine_.quitRequested(); ++i) {
        runFrame_();
        if (recorder_ && recorderCountsFrames_) recorder_->frameRan(frameTime_);
    }
}

void Driver::addBuiltins() {
    addCommand("wait", [this](const Args& a) {
        double s;
        // The quotient is checked as a double before the cast below. It is rounded, not cut: with
        // a float frame time of 1/60, half a second comes to just under 30, and cutting would run
        // 29 frames.
        if (a.words.size() != 1 || !parseFloat(a.words[0], s) || s < 0 || std::round(s / frameTime_) > kMostFrames)
            return fail("usage: wait SECONDS");
        frames(static_cast<int>(std::lround(s / frameTime_)));
        return success();
    });
    addCommand("frames", [this](const Args& a) {
        long long n;
        if (a.words.size() != 1 || !parseInt(a.words[0], n) || n < 0 || static_cast<double>(n) > kMostFrames)
            return fail("usage: frames N");
        frames(static_cast<int>(n));
        return success();
    });
    addCommand("key", [this](const Args& a) {
        InputGestures input(engine_.input());
        return keyGesture(*this, input, a.words, "");
    });
    addCommand("axis", [this](const Args& a) {
        double v;
        if (a.words.size() != 2 || !parseFloat(a.words[1], v)) return fail("usage: axis Horizontal|Vertical VALUE");
        // These are the same two axes that releaseHeldInput() sets back to zero; a further one
        // must be added in both places.
        if (a.words[0] != "Horizontal" && a.words[0] != "Vertical")
            return fail(fmt::format("unknown axis \"{}\" (Horizontal or Vertical)", shownName(a.words[0])));
        engine_.input().setAxis(a.words[0], static_cast<float>(v));
        return success();
    });
    addCommand("click", [this](const Args& a) {
        if (a.rest.empty()) return fail("usage: click TARGET");
        auto target = resolve(a.rest);
        if (!target) return fail(target.error());
        Button* b = target.value()->getComponent<Button>();
        const char* why = b ? b->refusal() : "no button";
        // A refused click is a printed result, not a failure: the script goes on. A target that
        // cannot be resolved does end it.
        if (why) {
            out_ << "click refused " << shownName(a.rest) << ": " << why << "\n";
            return success();
        }
        // Delivered at the start of the next frame, as a real press would be.
        ObjectRef ref = target.value()->ref();
        // The reference is looked up again when the queue runs, because the object or its button
        // may be gone by then; the click is then dropped.
        engine_.mainQueue().post([ref] {
            if (GameObject* o = ref.tryGet())
                if (Button* button = o->getComponent<Button>()) button->click();
        });
        // Runs the frame that delivers the click, so that a print on the next line sees its
        // effect. While the focus is lost no frame runs here.
        frames(1);
        return success();
    });
    addCommand("tap", [this](const Args& a) {
        InputGestures input(engine_.input());
        return tapGesture(*this, input, a.words, "");
    });
    addCommand("drag", [this](const Args& a) {
        InputGestures input(engine_.input());
        return dragGesture(*this, input, a.words, "");
    });
    addCommand("load", [this](const Args& a) {
        if (Status st = needWords(a, 1, "load SCENE"); !st) return st;
        engine_.scenes().load(a.words[0]);
        return success();
    });
    addCommand("prefs", [this](const Args& a) {
        if (a.words.size() >= 2 && a.words[0] == "settext") {
            // The text is the rest of the line after the key, as it stands (the
            // key is looked for past "settext", which a key such as "t" is part of).
            const std::string& key = a.words[1];
            std::string_view rest = a.rest;
            // For "settext t hello" the search starts at index 7 and finds the key at 8; nine
            // characters go and " hello" is left. A search from the start would stop at the t
            // inside "settext".
            rest.remove_prefix(std::min(rest.size(), rest.find(key, a.words[0].size()) + key.size()));
            // Just one space separates key and text, so further leading spaces belong to the text.
            // With nothing after the key, an empty string is stored.
            if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            engine_.prefs().setString(key, rest);
            return success();
        }
        long long v;
        // The value is read as a long long so that one such as 3000000000 is refused here instead
        // of being narrowed to a wrong int.
        if (a.words.size() != 3 || a.words[0] != "set" || !parseInt(a.words[2], v) ||
            v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return fail("usage: prefs set KEY INT | prefs settext KEY TEXT");
        engine_.prefs().setInt(a.words[1], static_cast<int>(v));
        return success();
    });
    // Shows or hides an object, as a script's setActive would (a picture of
    // the scene with and without one thing in it).
    addCommand("show", [this](const Args& a) {
        if (a.words.size() < 2 || (a.words.back() != "on" && a.words.back() != "off"))
            return fail("usage: show TARGET on|off");
        // Everything before the last space is the target, so names may hold spaces: "Big Door off"
        // hides "Big Door".
        const std::string target = a.rest.substr(0, a.rest.find_last_of(' '));
        auto o = resolve(target);
        if (!o) return fail(o.error());
        o.value()->setActive(a.words.back() == "on");
        return success();
    });
    addCommand("print", [this](const Args& a) { return print(a); });
    addCommand("event", [this](const Args& a) { return event(a); });
    addCommand("clock", [this](const Args& a) { return clock(a); });
    addCommand("dt", [this](const Args& a) { return frameTimeCommand(a); });
    addCommand("focus", [this](const Args& a) { return focus(a); });
    addCommand("save", [this](const Args&) {
        engine_.savePrefs();
        return success();
    });
    addCommand("quit", [this](const Args&) {
        engine_.requestQuit();
        return success();
    });
}

Status Driver::print(const Args& a) {
    if (a.words.empty()) return fail("usage: print scene|active|text|texts|pos|prefs|timescale ...");
    const std::string& what = a.words[0];
    // Skips the word and one separator, so "active Big Door" leaves "Big Door". The size check
    // keeps substr in range when nothing follows the word.
    std::string target = a.rest.size() > what.size() ? a.rest.substr(what.size() + 1) : "";
    if (what == "scene") {
        out_ << "scene " << engine_.scenes().current() << "\n";
    } else if (what == "texts") {
        if (a.words.size() != 1) return fail("usage: print texts");
        printTexts();
    } else if (what == "timescale") {
        out_ << "timescale " << formatNumber(engine_.clock().timeScale()) << "\n";
    } else if (what == "prefs") {
        if (a.words.size() != 2) return fail("usage: print prefs KEY");
        auto v = engine_.prefs().describe(a.words[1]);
        out_ << "prefs " << a.words[1] << " " << (v ? *v : "absent") << "\n";
    } else if (what == "active" || what == "text" || what == "pos") {
        if (target.empty()) return fail(fmt::format("usage: print {} TARGET", what));
        auto o = resolve(target);
        if (!o) return fail(o.error());
        GameObject& g = *o.value();
        if (what == "active") {
            out_ << "active " << target << " " << (g.activeInHierarchy() ? "true" : "false") << "\n";
        } else if (what == "text") {
            Text* t = g.getComponent<Text>();
            if (!t) return fail(fmt::format("{} has no text", target));
            out_ << "text " << target << " " << quoteText(t->text) << "\n";
        } else {
            const glm::vec3 p = g.position();
            out_ << "pos " << target << " " << formatPosition(p.x) << " " << formatPosition(p.y) << " "
                 << formatPosition(p.z) << "\n";
        }
    } else {
        return fail(fmt::format("unknown print \"{}\"", what));
    }
    // Flushed per command, so that whoever reads the output sees the line as soon as the command
    // is done. The failing paths return earlier and leave the flush to run().
    out_.flush();
    return success();
}

// Every text the screen shows, in drawing order: the UI's and the labels
// over the water (active, enabled and not empty).
void Driver::printTexts() {
    engine_.world().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        const Text* t = o.getComponent<Text>();
        const TextMesh* label = o.getComponent<TextMesh>();
        // An enabled Text takes precedence over a TextMesh on the same object, even when it is
        // empty: such an object prints nothing.
        const std::string* shown = t && t->enabled() ? &t->text : label && label->enabled() ? &label->text : nullptr;
        if (shown && !shown->empty()) out_ << "text " << o.path() << " " << quoteText(*shown) << "\n";
    });
}

// Raw input events, running no frame: what a recording is made of.
Status Driver::event(const Args& a) {
    constexpr const char* kUsage = "usage: event key down|up NAME, event pointer move X Y, event pointer down|up";
    Input& in = engine_.input();
    const std::vector<std::string>& w = a.words;
    if (w.size() == 3 && w[0] == "key" && (w[1] == "down" || w[1] == "up")) {
        // Each branch checks the word count before it reads a word, so no index goes past the end.
        const int code = Input::keyCode(w[2]);
        if (code < 0) return fail(fmt::format("unknown key \"{}\"", shownName(w[2])));
        in.keyEvent(code, w[1] == "down");
    } else if (w.size() == 2 && w[0] == "pointer" && (w[1] == "down" || w[1] == "up")) {
        in.pointerButton(w[1] == "down");
    } else if (w.size() == 4 && w[0] == "pointer" && w[1] == "move") {
        double x, y;
        if (!parseFloat(w[2], x) || !parseFloat(w[3], y)) return fail(kUsage);
        in.pointerMove({static_cast<float>(x), static_cast<float>(y)});
    } else {
        return fail(kUsage);
    }
    return success();
}

// The replay clock is a member, so the device must not keep pointing at it. A source set by
// someone else is left in place. The engine has to outlive the driver for this call.
Driver::~Driver() {
    if (engine_.device().clockSource() == &replayClock_) engine_.device().setClockSource(nullptr);
}

// The local date and time the game reads next, in order of reading.
Status Driver::clock(const Args& a) {
    constexpr const char* kUsage = "usage: clock YEAR MONTH DAY HOUR MINUTE SECOND";
    if (a.words.size() != 6) return fail(kUsage);
    long long v[6];
    // This range only makes the casts to int fit; whether the six numbers form a date and time is
    // for isValid to say.
    for (std::size_t i = 0; i < 6; ++i)
        if (!parseInt(a.words[i], v[i]) || v[i] < -99999 || v[i] > 99999) return fail(kUsage);
    const LocalDateTime t{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                          static_cast<int>(v[3]), static_cast<int>(v[4]), static_cast<int>(v[5])};
    if (!isValid(t)) return fail(fmt::format("clock {} is not a date and time", a.rest));
    replayClock_.feed(t);
    // A replay that records again notes the readings it replays.
    if (recorder_)
        recorder_->readClockFrom(&replayClock_);
    else
        engine_.device().setClockSource(&replayClock_);
    return success();
}

// A window's frames take the time they took; its recording says so where it changes.
Status Driver::frameTimeCommand(const Args& a) {
    double s;
    // Zero is refused because wait divides by this value. The new time holds for later commands:
    // after "dt 0.25", "wait 1" runs four frames.
    if (a.words.size() != 1 || !parseFloat(a.words[0], s) || !(s > 0.0 && s <= 1.0))
        return fail("usage: dt SECONDS (above 0, at most 1)");
    frameTime_ = static_cast<float>(s);
    return success();
}

// What a window does to the game when its focus goes: held input let go,
// the store saved, and no frame runs until the focus is back.
Status Driver::focus(const Args& a) {
    if (a.words.size() != 1 || (a.words[0] != "lost" && a.words[0] != "gained"))
        return fail("usage: focus lost|gained");
    const bool lost = a.words[0] == "lost";
    // A repeated state does nothing, so the store is not saved again and the recorder is told only
    // of real changes.
    if (lost == focusLost_) return success();
    focusLost_ = lost;
    if (lost) {
        releaseHeldInput();
        engine_.savePrefs();
        engine_.log().info("suspended: time stands still until the window is back");
    }
    if (!lost) engine_.input().focusRegainedEvent();
    if (recorder_) recorder_->focusChanged(!lost);
    return success();
}

// Sends ordinary release events, and only for what is held, so the game sees a key go up just as
// if the player had let go, and never a release without a press.
void Driver::releaseHeldInput() {
    Input& in = engine_.input();
    for (int code = 0; code < Input::kKeyCount; ++code)
        if (in.getKey(code)) in.keyEvent(code, false);
    if (in.pointerHeld()) in.pointerButton(false);
    for (const char* axis : {"Horizontal", "Vertical"})
        if (in.axis(axis) != 0.0f) in.setAxis(axis, 0.0f);
}

namespace {
// Commands that act past the input, and prints (so that a replay shows the
// same lines where the session showed them): a recording keeps them as given.
bool recordedAsGiven(std::string_view name) {
    // Matched by name alone, whether or not the command is a built-in. A new command that changes
    // the game without going through the input belongs here, or runLine() runs it without telling
    // the recorder.
    static constexpr std::string_view kNames[] = {"click", "show", "load", "prefs", "ad", "save", "quit", "print"};
    for (std::string_view n : kNames)
        if (n == name) return true;
    return false;
}
}  // namespace

Status Driver::runLine(std::string_view line) {
    std::size_t b = line.find_first_not_of(" \t\r");
    if (b == std::string_view::npos || line[b] == '#') return success();
    std::size_t e = line.find_last_not_of(" \t\r");
    // Trimming takes the carriage return too, so scripts with Windows line endings work. It also
    // means a blank found below has a word after it, so the search for the start of the arguments
    // succeeds.
    line = line.substr(b, e - b + 1);
    const std::size_t sp = line.find_first_of(" \t");
    const std::string name(line.substr(0, sp));
    Args args;
    if (sp != std::string_view::npos) {
        args.rest = std::string(line.substr(line.find_first_not_of(" \t", sp)));
        // The arguments are kept twice: as separate words, and as one string with its inner
        // spacing for targets and texts that hold spaces.
        std::size_t i = 0;
        while (i < args.rest.size()) {
            const std::size_t s = args.rest.find_first_not_of(" \t", i);
            if (s == std::string::npos) break;
            const std::size_t t = args.rest.find_first_of(" \t", s);
            args.words.push_back(args.rest.substr(s, t == std::string::npos ? std::string::npos : t - s));
            i = t == std::string::npos ? args.rest.size() : t;
        }
    }
    auto it = commands_.find(name);
    if (it == commands_.end()) return fail(fmt::format("unknown command \"{}\"", shownWord(name)));
    if (!recorder_ || !recordedAsGiven(name)) return it->second(args);
    recorder_->beginCommand(line);
    Status st = it->second(args);
    // Reached for a failed command as well, so that each beginCommand has its end.
    recorder_->endCommand();
    return st;
}

int Driver::run(std::istream& in, const std::string& scriptName) {
    std::string line;
    int number = 0;
    // Quitting is tested before the next line is read, so what follows a quit is left unread and
    // the script counts as successful.
    while (!engine_.quitRequested() && std::getline(in, line)) {
        ++number;
        if (Status st = runLine(line); !st) {
            // The printed lines go out before the error, which keeps them in order when both reach
            // the same terminal.
            out_.flush();
            engine_.log().errorf("{}:{}: {}", scriptName, number, st.error());
            return 1;
        }
    }
    // getline fails alike at the end and on a read error; bad() tells them apart. The line
    // reported is the one after the last that was read.
    if (in.bad()) {  // a folder, a failing disk: the script did not run to its end
        out_.flush();
        engine_.log().errorf("{}:{}: the script cannot be read further", scriptName, number + 1);
        return 1;
    }
    return 0;
}

}  // namespace tb
