/*
 * Builds small menu scenes as TOML text and runs the engine that the menu tests drive.
 * menuSceneText picks a scene by name, MenuScenesDir writes the scenes to a temporary data folder,
 * and MenuEngine starts a TestEngine on that folder so that scene changes made by the scripts find
 * real files. Tests then send script text through run, which steps frames by way of the driver,
 * and read the results from the log, the audio sources and the current scene. Object names, and in
 * places the order of children, are part of what the tests and scripts rely on.
 */
#include "menu_scenes.h"

#include "menus/chosen_character.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tb::test {

namespace {

// A button at a fixed spot: x from `x`, y from `y`, 100 x 50 reference pixels.
std::string buttonObject(const std::string& parent, const std::string& name, const std::string& handler, int x, int y,
                         bool interactable = true, bool active = true) {
    // Braces that belong to the TOML are doubled because fmt takes single ones as placeholders.
    // Both anchors sit at 0, 0, so the offsets alone set the rectangle: x 600 and y 300 give the
    // corners 600, 300 and 700, 350. Names and handlers go in unescaped, so they must not contain
    // a quote or a backslash.
    return fmt::format(R"toml(
[[object]]
parent = "{}"
name = "{}"
active = {}
components = [{{ type = "RectTransform", anchorMin = [0, 0], anchorMax = [0, 0], offsetMin = [{}, {}], offsetMax = [{}, {}] }},
              {{ type = "Image" }}, {{ type = "Button", interactable = {}, onClick = "{}" }}]
)toml",
                       parent, name, active ? "true" : "false", x, y, x + 100, y + 50, interactable ? "true" : "false",
                       handler);
}

// An object without components, enough for panels, marks and locks that are just switched on and
// off, and for fillers that hold a child index.
std::string plainObject(const std::string& parent, const std::string& name, bool active = true) {
    return fmt::format("\n[[object]]\nparent = \"{}\"\nname = \"{}\"\nactive = {}\n", parent, name,
                       active ? "true" : "false");
}

// Handlers are written as object path, component type and method, with an argument in parentheses
// where the method takes one.
const char* kStart = R"toml(
[[object]]
name = "Loading"
components = [{ type = "Loading" }]
[[object]]
name = "Go"
components = [{ type = "Button", onClick = "@/Loading:Loading.LoadingBarMoment" }]
)toml";

std::string mainMenu() {
    std::string s = R"toml(
[[object]]
name = "Menu"
components = [{ type = "MainMenu", sou = "@/Menu/Sound", loading = "@/Menu/Loading", steering = "@/Menu/Steering Mark", tilt = "@/Menu/Tilt Mark", button = "@/Menu/Button Mark", quit = "@/Menu/Quit", sound = "sound-on", mute = "sound-off", clickButton = "click", rateUs = "@/Menu/Rate Us", gdpr = "@/Menu/Gdpr" },
              { type = "AudioSource" }]
)toml";
    // Children are numbered in the order they are added: Sound is 0, Loading 1 and Settings 2.
    // Anything inserted before Settings would move it off the index noted below.
    s += buttonObject("Menu", "Sound", "@/Menu:MainMenu.Sound", 0, 0);
    s += plainObject("Menu", "Loading", false);
    s += plainObject("Menu", "Settings", false);  // child 2: the settings panel
    s += buttonObject("Menu/Settings", "Steering", "@/Menu:MainMenu.Steering", 0, 100);
    // Handler names must match the script's own spelling, Telt and ButtonContol included; changing
    // them here alone would break the binding.
    s += buttonObject("Menu/Settings", "Tilt", "@/Menu:MainMenu.Telt", 100, 100);
    s += buttonObject("Menu/Settings", "Buttons", "@/Menu:MainMenu.ButtonContol", 200, 100);
    s += buttonObject("Menu/Settings", "Close", "@/Menu:MainMenu.SettingClose", 300, 100);
    // Steering starts marked and the other two hidden, whatever is stored. The control-scheme test
    // relies on this after it reloads the scene.
    s += plainObject("Menu", "Steering Mark", true);
    s += plainObject("Menu", "Tilt Mark", false);
    s += plainObject("Menu", "Button Mark", false);
    s += buttonObject("Menu", "Play", "@/Menu:MainMenu.Play", 600, 300);
    s += buttonObject("Menu", "Open Settings", "@/Menu:MainMenu.Setting", 600, 400);
    s += buttonObject("Menu", "Rate", "@/Menu:MainMenu.RateUsClicked", 600, 500);
    s += buttonObject("Menu", "Policy", "@/Menu:MainMenu.PolicyClicked", 700, 500);
    s += buttonObject("Menu", "More Games", "@/Menu:MainMenu.MoreGames", 800, 500);
    s += plainObject("Menu", "Quit", false);
    s += buttonObject("Menu/Quit", "Yes", "@/Menu:MainMenu.Yes", 500, 600);
    s += buttonObject("Menu/Quit", "No", "@/Menu:MainMenu.No", 700, 600);
    s += plainObject("Menu", "Rate Us", false);
    s += buttonObject("Menu/Rate Us", "Yes", "@/Menu:MainMenu.RateYes", 500, 650);
    s += buttonObject("Menu/Rate Us", "No", "@/Menu:MainMenu.RateNo", 700, 650);
    s += plainObject("Menu", "Gdpr", false);
    s += buttonObject("Menu/Gdpr", "Accept", "@/Menu:MainMenu.OnGdprPopupClicked", 1000, 650);
    return s;
}

// One character's panel with ten level buttons, all locked as the layout has
// them; buttons 1-10 bound to Level1..Level10, plus LevelSelected(7).
std::string levelPanel(int value) {
    const std::string root = fmt::format("Canvas/Panel{}", value);
    std::string first;
    // Collects the quoted button references for the TOML list, with a comma before all but the
    // first: "@/Canvas/Panel0/Levels/L1:Button", "@/Canvas/Panel0/Levels/L2:Button" and so on up
    // to L10.
    for (int n = 1; n <= 10; ++n) first += fmt::format("{}\"@/{}/Levels/L{}:Button\"", n > 1 ? ", " : "", root, n);
    // The placeholders are numbered because the character value and the root path are both used
    // more than once.
    std::string s = fmt::format(R"toml(
[[object]]
parent = "Canvas"
name = "Panel{0}"
active = false
components = [{{ type = "LevelSec", characterSelection = "@/Canvas/Characters", levels = "@/{1}/Levels", loading = "@/Canvas/Loading", clickButton = "click", aud = "@/{1}:AudioSource", value = {0}, first = [{2}] }}, {{ type = "AudioSource" }}]
)toml",
                                value, root, first);
    s += plainObject(root, "Levels");
    for (int n = 1; n <= 10; ++n) {
        const std::string button = fmt::format("L{}", n);
        // The buttons stand side by side, L1 from x 100 to 200 and L10 from 1000 to 1100. They
        // start unusable with their lock showing, so an open button in a test was opened by the
        // panel's script.
        s += buttonObject(root + "/Levels", button, fmt::format("@/{}:LevelSec.Level{}", root, n), 100 * n, 200, false);
        s += plainObject(fmt::format("{}/Levels/{}", root, button), "Lock");
    }
    s += buttonObject(root, "Back", fmt::format("@/{}:LevelSec.BackButton", root), 0, 0);
    s += buttonObject(root, "Seven", fmt::format("@/{}:LevelSec.LevelSelected(7)", root), 100, 400);
    s += buttonObject(root, "Unlock", fmt::format("@/{}:LevelSec.levelunlockadd", root), 200, 400);
    return s;
}

std::string levelSelection() {
    std::string s = R"toml(
[[object]]
name = "Canvas"
[[object]]
parent = "Canvas"
name = "Loading"
active = false
[[object]]
parent = "Canvas"
name = "Characters"
components = [{ type = "CharacterSelection", levelSelection = ["@/Canvas/Panel0", "@/Canvas/Panel1", "@/Canvas/Panel2"], loading = "@/Canvas/Loading", aud = "@/Canvas/Characters:AudioSource", clickButton = "click", AngrySharkPopup = "@/Canvas/Characters/Angry", HungrySharkPopup = "@/Canvas/Characters/Hungry", MonsterSharkPopup = "@/Canvas/Characters/Monster", CrocodilePopup = "@/Canvas/Characters/Crocodile" },
              { type = "AudioSource" }]
)toml";
    // The popups are active from the start, because the scripts shrink them by scale and do not
    // hide them.
    for (const char* popup : {"Angry", "Hungry", "Monster", "Crocodile"}) s += plainObject("Canvas/Characters", popup);
    // Four picks for three panels: Pick3 is there to choose a character without one. They start at
    // x 100, 300, 500 and 700, so they do not overlap.
    for (int n = 0; n < 4; ++n)
        s += buttonObject("Canvas/Characters", fmt::format("Pick{}", n),
                          fmt::format("@/Canvas/Characters:CharacterSelection.SelectCharacter({})", n), 100 + 200 * n,
                          300);
    s += buttonObject("Canvas/Characters", "Back", "@/Canvas/Characters:CharacterSelection.Back", 0, 0);
    s += buttonObject("Canvas/Characters", "Buy Angry", "@/Canvas/Characters:CharacterSelection.BuyAngryShark", 100,
                      500);
    s += buttonObject("Canvas/Characters", "Cross", "@/Canvas/Characters:CharacterSelection.CrossButtonClicked", 300,
                      500);
    for (int v = 0; v < 3; ++v) s += levelPanel(v);
    return s;
}

// Child paths from the script's object: 0/0 win (0/0/0/0 star, 0/0/5 the
// next button), 0/1 lose, 0/2 skip (0/2/7 its message).
std::string gameOver() {
    std::string s = R"toml(
[[object]]
name = "Result"
components = [{ type = "GameOver", loading = "@/Result/Loading", gameLoseSound = "lose", clickButton = "click" },
              { type = "AudioSource" }]
)toml";
    s += plainObject("Result", "Panels");
    s += plainObject("Result/Panels", "Win", false);
    s += plainObject("Result/Panels/Win", "Stars");
    s += plainObject("Result/Panels/Win/Stars", "Star", false);
    // Stars is child 0 and the fillers take 1 to 4, which makes Next child 5, where the script
    // looks for it.
    for (int i = 1; i <= 4; ++i) s += plainObject("Result/Panels/Win", fmt::format("Filler{}", i));
    s += buttonObject("Result/Panels/Win", "Next", "@/Result:GameOver.Next", 900, 500);
    s += plainObject("Result/Panels", "Lose", false);
    s += plainObject("Result/Panels", "Skip", false);
    // Seven fillers take the indexes 0 to 6, so that Message becomes child 7.
    for (int i = 0; i < 7; ++i) s += plainObject("Result/Panels/Skip", fmt::format("Filler{}", i));
    s += "\n[[object]]\nparent = \"Result/Panels/Skip\"\nname = \"Message\"\ncomponents = [{ type = \"Text\" }]\n";
    s += plainObject("Result", "Loading", false);
    s += buttonObject("Result", "Restart", "@/Result:GameOver.Restart", 500, 600);
    s += buttonObject("Result", "Main Menu", "@/Result:GameOver.MainMenu", 300, 600);
    return s;
}

// Has no scripts; it has to exist so that starting a level ends in a loaded scene whose name the
// tests can check.
const char* kLevel1 = R"toml(
[[object]]
name = "Level"
)toml";

}  // namespace

std::string menuSceneText(const std::string& name) {
    if (name == "Start") return kStart;
    if (name == "MainMenu") return mainMenu();
    if (name == "LevelSelection") return levelSelection();
    if (name == "GameOver") return gameOver();
    if (name == "Level1") return kLevel1;
    // An unknown name gives empty text, so a new scene needs an entry here and in the list that
    // MenuScenesDir writes.
    return {};
}

MenuScenesDir::MenuScenesDir() {
    // mkdtemp replaces the six X's in place, which calls for a writable string. After success,
    // pattern itself holds the name of the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "tidebite-menus-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    std::filesystem::create_directories(dir_ + "/scenes");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before an engine reads it.
    for (const char* name : {"Start", "MainMenu", "LevelSelection", "GameOver", "Level1"})
        std::ofstream(dir_ + "/scenes/" + name + ".toml") << menuSceneText(name);
}

MenuScenesDir::~MenuScenesDir() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

MenuEngine::MenuEngine() {
    EngineFixtureOptions o;
    o.dataDir = dir_.path();
    engine_ = std::make_unique<TestEngine>(o);
    // The opener, like the driver's frame callback below, captures this, so the object has to stay
    // at one address while the engine lives.
    engine_->engine().device().setOpener([this](std::string_view a) { opened.emplace_back(a); });
    // The choice is kept outside the engine, so without this reset it would carry over from an
    // earlier test in the same process.
    game::chooseCharacter(game::kNoCharacterChosen);  // a fresh run
    // The ad manager, as the start scene leaves it: it survives every load.
    engine_->loadText(R"toml(
[[object]]
name = "Ads"
components = [{ type = "AdsManager", showDebugLogs = true }]
)toml",
                      "Start");
    // One frame lets the ad manager start before a test enters its first scene.
    engine_->frames(1);
    // The driver steps time through the fixture's own frames call, so script waits and direct
    // frame steps advance the engine in the same way.
    driver_ = std::make_unique<Driver>(engine_->engine(), out_, TestEngine::kFrame, [this] { engine_->frames(1); });
}

std::string MenuEngine::run(const std::string& script) {
    // Clears the output of the previous run, so the returned text belongs to this script alone.
    out_.str("");
    std::istringstream in(script);
    // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void. A
    // failed script is reported with its output, and the test goes on.
    EXPECT_EQ(driver_->run(in, "menus.script"), 0) << out_.str();
    return out_.str();
}

void MenuEngine::enter(const std::string& scene) {
    // Entering the current scene again counts as a new visit: the objects are built afresh while
    // the store and the log carry on.
    engine_->loadScene(scene);
    engine_->frames(1);
}

// Counts log lines over the engine's whole life, so requests from earlier visits are included.
int MenuEngine::adRequests(const std::string& what) const { return engine_->linesContaining(what); }

int MenuEngine::clicks(const std::string& objectPath) {
    return engine_->at(objectPath).component<AudioSource>().playCount();
}

void MenuEngine::expectLoadAfterClick(const std::string& scene, float seconds) {
    // Turns the wait into frames, less one for the frame already spent on the click. With frames
    // of 1/60 s, 2 seconds are 120 frames, and 119 or 120 pass. Rounding matters because the float
    // division can land just under the whole number. Call this straight after the click, since
    // frames run in between are not counted.
    const int expected = seconds > 0 ? static_cast<int>(std::lround(seconds / TestEngine::kFrame)) - 1 : 0;
    // The limit lies a little past the expected frame, so a load that does not come ends in failed
    // checks and not in an endless loop.
    const int n = framesUntilScene(scene, expected + 10);
    EXPECT_EQ(engine_->engine().scenes().current(), scene);
    EXPECT_GE(n, expected) << scene << " loaded early";
    EXPECT_LE(n, expected + 1) << scene << " loaded late";
}

int MenuEngine::framesUntilScene(const std::string& scene, int limit) {
    int n = 0;
    // Gives 0 when the scene is already current. The limit comes back both when the scene appears
    // on the last frame and when it does not appear, so a caller who needs to know must check the
    // current scene.
    while (n < limit && engine_->engine().scenes().current() != scene) {
        engine_->frames(1);
        ++n;
    }
    return n;
}

}  // namespace tb::test
