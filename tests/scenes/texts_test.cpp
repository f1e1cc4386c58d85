// The game's words in every language: each table has every key of the
// English one with the same places, each text of every scene finds its key,
// and the screens a player meets first read in their own language.
#include "platform/driver/driver.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/string_tables.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>

namespace tb {
namespace {

// Root of the source data, from a macro that must expand to a string at compile time. The table
// tests load from it, and the scene test lists its scenes folder.
const std::string kData = TIDEBITE_SOURCE_DATA_DIR;

// Each problem met while loading becomes a non-fatal failure, so the calling test still checks
// whatever did load and reports it in the same run.
StringTables gameTables() {
    std::vector<std::string> problems;
    StringTables t = StringTables::load(kData, problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    return t;
}

TEST(GameTexts, EveryLanguageHasEveryKeyWithTheSamePlaces) {
    const StringTables t = gameTables();
    // Without this floor, a load that found no tables would let the loops below pass without
    // checking anything.
    ASSERT_GE(t.languages().size(), 4u);
    const std::vector<std::string> english = t.keys("en");
    for (const StringTables::Language& l : t.languages()) {
        // The lists are compared element by element, so this also relies on keys() giving the same
        // order for each language.
        EXPECT_EQ(t.keys(l.code), english) << l.code << ": keys differ from en.toml";
        EXPECT_NE(l.name, l.code) << l.code << " has no language.name";
        for (const std::string& key : english) {
            const std::string* words = t.textIn(l.code, key);
            // A missing key has already failed the list comparison above; skipping it here avoids
            // a null dereference and lets the other keys be checked.
            if (!words) continue;
            // A translation may put its places in another order, so both lists are sorted first.
            // Repeats still count: A, B matches B, A, but A, A, B does not.
            std::vector<std::string> places = placesOf(*words), want = placesOf(*t.textIn("en", key));
            std::sort(places.begin(), places.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(places, want) << l.code << " " << key;
            EXPECT_FALSE(words->empty()) << l.code << " " << key;
        }
    }
}

// A scene's English finds one key: two keys with the same English words
// could not both be meant.
TEST(GameTexts, NoTwoEnglishKeysShareTheirWords) {
    const StringTables t = gameTables();
    std::map<std::string, std::string> seen;
    for (const std::string& key : t.keys("en")) {
        const std::string& words = *t.textIn("en", key);
        // emplace keeps the first entry when the words are already there, so it->second names the
        // earlier key in the message. The match is exact: a difference in case or spacing makes
        // two texts distinct.
        const auto [it, fresh] = seen.emplace(words, key);
        EXPECT_TRUE(fresh) << key << " and " << it->second << " both say \"" << words << "\"";
    }
}

bool hasLetters(const std::string& s) {
    // The cast is needed because isalpha is undefined for negative values, which bytes of
    // non-ASCII characters can be where char is signed.
    return std::any_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// A text a scene writes in English that no table knows would stay English in
// every language.
TEST(GameTexts, EveryWordOfEverySceneHasAKey) {
    // Scenes are found by listing the folder, so a new .toml is covered without touching this
    // test. Each gets its own engine, and its file stem is the scene name.
    for (const auto& entry : std::filesystem::directory_iterator(kData + "/scenes")) {
        if (entry.path().extension() != ".toml") continue;
        test::TestEngine engine;
        const std::string scene = entry.path().stem().string();
        ASSERT_TRUE(engine->scenes().loadNow(scene)) << scene;
        const StringTables& t = engine->ui().texts();
        engine.world().forEachObject([&](GameObject& o) {
            if (const Text* text = o.getComponent<Text>(); text && hasLetters(text->text)) {
                EXPECT_FALSE(text->key.empty()) << scene << ": " << o.path() << " \"" << text->text << "\"";
            }
            // Unlike Text, whose key field is checked above, a TextMesh is checked by looking its
            // words up in the current table.
            if (const TextMesh* label = o.getComponent<TextMesh>(); label && hasLetters(label->text)) {
                EXPECT_TRUE(t.keyOf(label->text)) << scene << ": " << o.path() << " \"" << label->text << "\"";
            }
        });
    }
}

// What `print texts` shows of one screen, by path, in one language.
class Screens {
public:
    explicit Screens(const std::string& language) {
        engine_.engine().ui().setLanguage(language);
        // An unknown code leaves the language as it was, so without this check a missing table
        // would have English compared with English.
        EXPECT_EQ(engine_->ui().texts().current(), language);
    }
    // Runs the script, then maps each text's path to its words, still in their quotes. A non-zero
    // result from the driver fails the test, but whatever was printed is still parsed.
    std::map<std::string, std::string> shown(const std::string& script) {
        std::ostringstream out;
        Driver driver(engine_.engine(), out, test::TestEngine::kFrame,
                      [this] { engine_->frame(test::TestEngine::kFrame); });
        std::istringstream in(script + "\nprint texts\n");
        EXPECT_EQ(driver.run(in, "screens"), 0) << out.str();
        std::map<std::string, std::string> texts;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("text ", 0) != 0) continue;
            // For the line text A/B "Play", quote is 8: the path is the 3 characters from 5, A/B,
            // and the value starts at 9 with its opening quote.
            const std::size_t quote = line.find(" \"");
            texts[line.substr(5, quote - 5)] = line.substr(quote + 1);
        }
        return texts;
    }

private:
    test::TestEngine engine_;
};

struct Screen {
    const char* name;
    const char* script;
};

// Each script runs in an engine of its own, so it must set every pref its screen depends on;
// nothing carries over from the entry before.
const Screen kScreens[] = {
    {"main menu", "prefs set isGdprDone 1\nload MainMenu\nframes 3"},
    {"settings panel", "load MainMenu\nframes 3\nshow Main Menu/Menu/Settings Panel on\nframes 1"},
    {"level panel",
     "load LevelSelection\nframes 3\nshow Level Selection/Character Panel off\nshow Level Selection/Level Panel 0 "
     "on\nframes 2"},
    {"HUD", "prefs set isStoryPlayed 1\nload Level1\nframes 3"},
    {"result card",
     "prefs set Condition 1\nprefs set LevelCondition 2\nprefs set LastLevel 2\nprefs set LastTarget 4\n"
     "prefs set LastEaten 4\nprefs set LastSecondsLeft 30\nload GameOver\nframes 3"},
};

// Numbers, signs, units ("14 m") and the game's name read the same in every language.
bool countsAsWords(const std::string& quoted) {
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    bool word = false;
    // Two letters side by side make a word: "Play" counts, while "14 m" has only a lone letter and
    // does not. The loop starts at 1 because it looks back one character.
    for (std::size_t i = 1; i < quoted.size(); ++i) word = word || (letter(quoted[i - 1]) && letter(quoted[i]));
    // The name is compared with its quotes on, since shown() leaves them in the value.
    return word && quoted != "\"Tidebite\"";
}

TEST(GameTexts, EachLanguageChangesNineOfTenTextsOfTheFirstScreens) {
    for (const Screen& screen : kScreens) {
        const std::map<std::string, std::string> english = Screens("en").shown(screen.script);
        for (const char* language : {"de", "fr", "es"}) {
            const std::map<std::string, std::string> other = Screens(language).shown(screen.script);
            int words = 0, changed = 0;
            std::string same;
            for (const auto& [path, text] : english) {
                if (!countsAsWords(text)) continue;
                ++words;
                // A path that the other language's screen does not show counts as unchanged, so a
                // lost text lowers the score too.
                const auto it = other.find(path);
                if (it != other.end() && it->second != text)
                    ++changed;
                else
                    same.append(" ").append(path).append("=").append(text);
            }
            // With no words at all, the ratio below would read 0 >= 0 and pass.
            EXPECT_GE(words, 2) << screen.name << ": too few texts to judge";
            // Whole-number form of nine tenths: 9 of 10 gives 90 >= 90 and passes, 8 of 9 gives 80
            // >= 81 and fails. A screen with fewer than ten words must therefore change all of
            // them.
            EXPECT_GE(changed * 10, words * 9)
                << screen.name << " in " << language << ": " << changed << " of " << words << " changed; same:" << same;
        }
    }
}

// Switching the language on a shown screen changes its texts at once; words a
// script wrote over a text stay its own.
TEST(GameTexts, ALanguageChangeReachesTheShownScreen) {
    test::TestEngine engine;
    engine.loadScene("MainMenu");
    engine.frames(2);
    Text& play = engine.at("Main Menu/Play Button/Label").component<Text>();
    Text& rate = engine.at("Main Menu/Rate Button/Label").component<Text>();
    EXPECT_EQ(play.text, "Play");
    // Stands in for a script writing its own words over a text that came from the tables; both
    // later switches happen with no frame between.
    rate.text = "12";
    engine->ui().setLanguage("fr");
    EXPECT_EQ(play.text, "Jouer");
    EXPECT_EQ(rate.text, "12");
    // The label reads "Jouer" by now, so this switch shows that a text can change again when its
    // current words are not English.
    engine->ui().setLanguage("es");
    EXPECT_EQ(play.text, "Jugar");
    engine->ui().setLanguage("xx");  // no such table: stays
    EXPECT_EQ(play.text, "Jugar");
}

}  // namespace
}  // namespace tb
