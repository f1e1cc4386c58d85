// The string tables: a key's words in the chosen language, English where a
// table lacks the key, places filled, a scene's English finding its key, and
// the language a system's locale asks for.
#include "platform/device/system_languages.h"
#include "platform/ui/string_tables.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

StringTables twoLanguages() {
    StringTables t;
    EXPECT_TRUE(t.add("en", R"([language]
name = "English"
[menu]
play = "Play"
back = "Back"
[levels]
title = "{title}: choose a level"
eaten = "Eaten {eaten} of {target}"
)",
                      "en.toml")
                    .ok());
    EXPECT_TRUE(t.add("de", R"([language]
name = "Deutsch"
[menu]
play = "Spielen"
[levels]
title = "{title}: Level wählen"
eaten = "{eaten} von {target} gefressen"
)",
                      "de.toml")
                    .ok());
    return t;
}

TEST(StringTables, ShowTheChosenLanguageAndFallBackToEnglish) {
    StringTables t = twoLanguages();
    EXPECT_EQ(t.text("menu.play"), "Play");
    t.setCurrent("de");
    EXPECT_EQ(t.text("menu.play"), "Spielen");
    EXPECT_EQ(t.text("menu.back"), "Back");             // German lacks it
    EXPECT_EQ(t.text("menu.nowhere"), "menu.nowhere");  // no table has it: the key shows
    EXPECT_EQ(t.format("levels.eaten", {{"eaten", "3"}, {"target", "5"}}), "3 von 5 gefressen");
    EXPECT_EQ(t.format("levels.eaten", {{"eaten", "3"}}), "3 von {target} gefressen");  // a place not given
    ASSERT_EQ(t.languages().size(), 2u);
    EXPECT_EQ(t.languages()[0].code, "en");  // English first
    EXPECT_EQ(t.languages()[1].name, "Deutsch");
}

TEST(StringTables, FindTheKeyOfASceneTextByItsEnglish) {
    const StringTables t = twoLanguages();
    EXPECT_EQ(t.keyOf("Play"), "menu.play");
    EXPECT_FALSE(t.keyOf("play"));  // exactly
    EXPECT_FALSE(t.keyOf("12"));
    StringTables::Args args;
    EXPECT_EQ(t.keyOf("Angry Shark: choose a level", &args), "levels.title");
    EXPECT_EQ(args, (StringTables::Args{{"title", "Angry Shark"}}));
    args.clear();
    EXPECT_EQ(t.keyOf("Eaten 10 of 12", &args), "levels.eaten");
    EXPECT_EQ(args, (StringTables::Args{{"eaten", "10"}, {"target", "12"}}));
    EXPECT_FALSE(t.keyOf(": choose a level"));  // a place holds something
    EXPECT_FALSE(t.keyOf("Eaten 10 or 12"));
}

TEST(StringTables, RefuseATableThatIsNotTextOrNotToml) {
    StringTables t;
    for (const char* bad : {"[menu]\nplay = 3\n", "[menu\n", "[menu]\nplay = \"\\xff\"\n", "play = \"a\xff\"\n"}) {
        const Status st = t.add("xx", bad, "xx.toml");
        EXPECT_FALSE(st.ok()) << bad;
        EXPECT_NE(st.error().find("xx.toml"), std::string::npos) << st.error();
    }
    EXPECT_FALSE(t.has("xx"));
}

TEST(StringTables, PickTheFirstLanguageTheSystemAsksForThatHasATable) {
    const StringTables t = twoLanguages();
    EXPECT_EQ(t.pick({"fr-FR", "de-AT", "en"}), "de");
    EXPECT_EQ(t.pick({"de_DE.UTF-8"}), "de");
    EXPECT_EQ(t.pick({"DE"}), "de");
    EXPECT_FALSE(t.pick({"fr", "it_IT@euro"}));
    EXPECT_FALSE(t.pick({}));
}

TEST(SystemLanguages, ComeFromTheLocaleWithLanguageAsItsListOfPreferences) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        std::vector<std::string> want;
    };
    for (const Case& c : {
             Case{nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE.UTF-8"}},
             Case{nullptr, nullptr, "fr_FR", "de_DE", {"fr_FR"}},  // messages before the general locale
             Case{nullptr, "es_ES", "fr_FR", "de_DE", {"es_ES"}},  // LC_ALL above all
             Case{nullptr, "", "", "es_MX", {"es_MX"}},            // empty counts as unset
             Case{"fr:de", nullptr, nullptr, "en_US", {"fr", "de", "en_US"}},
             Case{"fr:de", nullptr, nullptr, "C", {}},  // under C, LANGUAGE is not read
             Case{nullptr, nullptr, nullptr, "POSIX", {}},
             Case{nullptr, nullptr, nullptr, nullptr, {}},
         })
        EXPECT_EQ(languagesFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.want)
            << (c.lang ? c.lang : "null");
}

}  // namespace
}  // namespace tb
