/*
 * Opens as many level buttons as the stored count of this panel's character allows, each time the
 * panel is enabled. A click records the chosen level and starts a delayed load, and the level
 * scene learns its number from "LevelCondition", written just before the load. Two counts are in
 * play: the character's own, read on enabling, and the general "UnlockedLevel", which
 * levelunlockadd raises. Whichever was read last sits in unlockLevelNum, the limit for the
 * numbered buttons.
 */
#include "menus/LevelSec.h"

#include "menus/ad_requests.h"
#include "menus/unlock_counts.h"

namespace tb::game {

namespace {

// A level button unlocked: usable, and its lock icon (child 0) gone.
void unlockButton(Button& b) {
    b.interactable = true;
    b.gameObject().child(0).setActive(false);
}

}  // namespace

void LevelSec::describe(ScriptClass<LevelSec>& c) {
    c.field("characterSelection", &LevelSec::characterSelection)
        .field("levels", &LevelSec::levels)
        .field("loading", &LevelSec::loading)
        .field("clickButton", &LevelSec::clickButton)
        .field("aud", &LevelSec::aud)
        .field("first", &LevelSec::first)
        .field("value", &LevelSec::value);
    c.method<&LevelSec::Level1>("Level1")
        .method<&LevelSec::Level2>("Level2")
        .method<&LevelSec::Level3>("Level3")
        .method<&LevelSec::Level4>("Level4")
        .method<&LevelSec::Level5>("Level5")
        .method<&LevelSec::Level6>("Level6")
        .method<&LevelSec::Level7>("Level7")
        .method<&LevelSec::Level8>("Level8")
        .method<&LevelSec::Level9>("Level9")
        .method<&LevelSec::Level10>("Level10")
        .method<&LevelSec::LevelSelected>("LevelSelected")
        .method<&LevelSec::BackButton>("BackButton")
        .method<&LevelSec::levelunlockadd>("levelunlockadd")
        .method<&LevelSec::ShowAdsDealy>("ShowAdsDealy")
        .method<&LevelSec::unlockLevels>("unlockLevels");
    c.task<&LevelSec::LoadLevel>("LoadLevel");
}

int LevelSec::ownCount() const {
    // A character without a key counts as 0, so none of its buttons is opened and the numbered
    // ones start nothing.
    const std::string_view key = unlockKeyOf(value);
    return key.empty() ? 0 : prefs().getInt(key);
}

void LevelSec::onEnable() {
    for (std::string_view key : kUnlockKeys)
        if (prefs().getInt(key) == 0) prefs().setInt(key, 1);
    if (unlockKeyOf(value).empty())
        log().errorf("level panel {} has character {}, which has no levels", self().path(), value);
    unlockLevelNum = ownCount();
    // Bounded by both the count and the list: with a count of 3 the entries 0, 1 and 2 are opened,
    // and a count beyond the list opens all of it. Buttons are only ever unlocked here, so the
    // locked look must come from the scene.
    for (std::size_t k = 0; static_cast<int>(k) < ownCount() && k < first.size(); ++k) {
        if (value == 2) log().info("b");
        unlockButton(first[k].get());
        if (value == 1) log().info("a");
    }
}

void LevelSec::start() {
    // The request is made only while "UnlockRemoveAds" is 0, which is also what an absent key
    // reads as.
    if (prefs().getInt("UnlockRemoveAds") == 0) invoke("ShowAdsDealy", 0.3f);
}

void LevelSec::update() {
    if (input().backKeyDown()) scenes().load("MainMenu");
}

void LevelSec::levelButton(int level) {
    Click();
    selectedLevel = level;
    prefs().setInt("Level", level);
    // The choice is already stored at this point, even for a locked level. With unlockLevelNum at
    // 3, a click on level 4 makes its sound and is remembered, but starts nothing.
    if (unlockLevelNum < level) return;
    loading->setActive(true);
    startTask(&LevelSec::LoadLevel);
}

// The button's interactable flag is the only guard here: no count check.
void LevelSec::LevelSelected(int level) {
    Click();
    selectedLevel = level;
    prefs().setInt("Level", level);
    loading->setActive(true);
    startTask(&LevelSec::LoadLevel);
}

// Stores the level selected when the wait ends, so a second click within the
// wait decides which level is played.
Task LevelSec::LoadLevel() {
    // Done before the wait, so the banner is asked away as soon as the level is chosen.
    hideBannerAd(*this);
    co_await waitSeconds(2.0f);
    prefs().setInt("LevelCondition", selectedLevel);
    scenes().load("Level1");
}

void LevelSec::BackButton() {
    Click();
    // The other panel is shown before this one is hidden. Coming back later enables this panel
    // again and so reads its counts afresh.
    characterSelection->setActive(true);
    self().setActive(false);
}

void LevelSec::levelunlockadd() {
    prefs().setInt("UnlockedLevel", raisedByOne(prefs().getInt("UnlockedLevel")));
    prefs().setInt("unlockleveladd", 1);
    // From here on levelButton compares against the general count, until the next enabling puts
    // the character's own count back.
    unlockLevelNum = prefs().getInt("UnlockedLevel");
    unlockLevels(unlockLevelNum);
}

void LevelSec::unlockLevels(int num) {
    GameObject& container = *levels;
    // Goes through the children of the levels container, not the list named first, so each child
    // reached needs a Button and a child of its own to hide. A num of 0 or less unlocks nothing.
    for (int k = 0; k < num && k < container.childCount(); ++k) unlockButton(container.child(k).component<Button>());
}

void LevelSec::ShowAdsDealy() {
    requestMainMenuAd(*this);
    log().info("Level Ad Showed");
}

void LevelSec::Click() { aud->playOneShot(clickButton); }

}  // namespace tb::game
