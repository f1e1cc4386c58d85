// What a bite, the last bite and the countdown's end show in the play scene
// as it ships, run headless: the effects are asked for (bursts, the shake,
// the pulse, the chomp, the buzz) but no particle is built and the camera
// stays where the follow camera put it.
#include "level/BiteEffects.h"
#include "level/CountdownAlarm.h"
#include "level/GameManager.h"
#include "level/ResultBanner.h"
#include "level/SharkMouth.h"
#include "level/UserData.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/device/device.h"
#include "platform/fx/camera_shake.h"
#include "platform/fx/particle_emitter.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tb::test {
namespace {

class PlaySceneFeel : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = game::UserData::selectedCharater;
        game::UserData::selectedCharater = 0;
        engine.engine().prefs().setInt("LevelCondition", 1);
        engine.engine().prefs().setInt("isStoryPlayed", 1);
        engine.loadScene("Level1");
        engine.frames(2);
    }
    void TearDown() override { game::UserData::selectedCharater = saved_; }

    GameObject& mouth() { return engine.at("Predators/Shark 0/Mouth"); }
    ParticleEmitter& emitter(const std::string& path) { return engine.at(path).component<ParticleEmitter>(); }
    CameraShake& shake() { return engine.at("Camera Rig").component<CameraShake>(); }
    // The level's drawn swimmers leave the pool for the scene's root.
    std::vector<GameObject*> swimmersShown() {
        std::vector<GameObject*> out;
        engine.world().forEachObject([&](GameObject& o) {
            if (o.activeInHierarchy() && (o.compareTag("Prey Man") || o.compareTag("Prey Women"))) out.push_back(&o);
        });
        return out;
    }
    void bite(GameObject& swimmer) {
        swimmer.setPosition(mouth().position());
        engine.frames(2);
    }

    TestEngine engine;
    int saved_ = 0;
};

TEST_F(PlaySceneFeel, ABiteAsksForEveryEffectAndBuildsNoParticle) {
    const std::vector<GameObject*> shown = swimmersShown();
    ASSERT_GE(shown.size(), 2u);
    bite(*shown[0]);
    for (const char* path : {"Predators/Shark 0/Mouth/Splash", "Predators/Shark 0/Mouth/Blood Cloud"}) {
        EXPECT_EQ(emitter(path).burstCount(), 1) << path;
        EXPECT_TRUE(emitter(path).sim().particles().empty()) << path << ": headless builds none";
    }
    EXPECT_EQ(shake().shakeCount(), 1);
    EXPECT_EQ(shake().zoomCount(), 0) << "not the last bite";
    EXPECT_EQ(shake().offset(), glm::vec3(0.0f));
    EXPECT_GT(engine.at("Canvas/Counter").localScale().x, 1.0f) << "the counter pulses";
    EXPECT_EQ(engine.at("Predators/Shark 0/Mouth/Chomp").component<AudioSource>().lastPlayed(), "chomp");
    EXPECT_EQ(mouth().component<AudioSource>().playCount(), 1) << "the mouth's own source plays the scream alone";
    EXPECT_EQ(engine.engine().device().vibrationCount(), 1);
    EXPECT_TRUE(engine.at("Predators/Shark 0/Mouth/Plus One").activeSelf());

    engine.seconds(1.0f);
    EXPECT_EQ(engine.at("Canvas/Counter").localScale(), glm::vec3(1.0f)) << "and settles back";
    EXPECT_FALSE(engine.at("Predators/Shark 0/Mouth/Plus One").activeSelf()) << "the +1 is gone";
}

TEST_F(PlaySceneFeel, WithTheSettingOffABiteDoesNotBuzz) {
    ASSERT_TRUE(engine.settings().set("vibration", "false", "test").ok());
    bite(*swimmersShown().at(0));
    EXPECT_EQ(emitter("Predators/Shark 0/Mouth/Splash").burstCount(), 1);
    EXPECT_EQ(engine.engine().device().vibrationCount(), 0);
}

TEST_F(PlaySceneFeel, TheLastBiteZoomsAndTheWinIsDressedApartFromTheLoss) {
    const int target = mouth().component<game::SharkMouth>().current;
    std::vector<GameObject*> shown = swimmersShown();
    ASSERT_GE(static_cast<int>(shown.size()), target);
    for (int i = 0; i < target; ++i) bite(*shown[static_cast<std::size_t>(i)]);
    EXPECT_EQ(shake().shakeCount(), target);
    EXPECT_EQ(shake().zoomCount(), 1);
    engine.seconds(2.0f);  // the panel shows 1.7 s after the last bite
    const game::ResultBanner& banner = engine.at("Canvas/Result Panel").component<game::ResultBanner>();
    ASSERT_EQ(engine.at("Canvas/Result Panel/Banner/Result Text").component<Text>().text, "Level Complete");
    EXPECT_EQ(banner.dressedFor(), "Level Complete");
    EXPECT_EQ(engine.at("Canvas/Result Panel/Banner/Result Text").component<Text>().color, banner.winTextColor);
    EXPECT_EQ(engine.at("Canvas/Result Panel").component<Image>().color, banner.winDim);
    EXPECT_NE(banner.winTextColor, banner.lossTextColor);
    EXPECT_NE(banner.winDim, banner.lossDim);
    EXPECT_EQ(emitter("Camera Rig/Camera 1/Confetti").burstCount(), 1);
}

// The last ten whole seconds each tick once; the loss is dressed as a loss.
TEST_F(PlaySceneFeel, TheCountdownsLastTenSecondsTickAndTheLossHasItsOwnLook) {
    const auto& alarm = engine.at("Canvas/Timer").component<game::CountdownAlarm>();
    const float limit = engine.at("Canvas/Timer/Countdown").component<game::time_time>().total_time;
    ASSERT_GT(limit, 12.0f);
    engine.seconds(limit - 12.0f);
    EXPECT_EQ(alarm.ticks(), 0);
    engine.seconds(6.0f);
    EXPECT_GE(alarm.ticks(), 4);
    EXPECT_EQ(engine.at("Canvas/Timer/Countdown").component<Text>().color, alarm.warnColor);
    engine.seconds(7.0f);
    EXPECT_EQ(alarm.ticks(), 10);
    const game::ResultBanner& banner = engine.at("Canvas/Result Panel").component<game::ResultBanner>();
    ASSERT_EQ(engine.at("Canvas/Result Panel/Banner/Result Text").component<Text>().text, "Level Failed");
    EXPECT_EQ(banner.dressedFor(), "Level Failed");
    EXPECT_EQ(engine.at("Canvas/Result Panel/Banner/Result Text").component<Text>().color, banner.lossTextColor);
    EXPECT_EQ(emitter("Camera Rig/Camera 1/Confetti").burstCount(), 0);
}

// A help card left up and the clock's plate would otherwise sit over or
// beside the announcement: the card goes (as it is, under its hidden
// group), and the plate goes with the digits the loss hides.
TEST_F(PlaySceneFeel, TheLossIsAnnouncedWithNoHelpCardOverItAndNoEmptyClock) {
    GameObject& card = engine.at("Canvas/Help Popups/Goal Help");
    card.setActive(true);
    const float limit = engine.at("Canvas/Timer/Countdown").component<game::time_time>().total_time;
    engine.seconds(limit + 0.5f);
    ASSERT_EQ(engine.at("Canvas/Result Panel/Banner/Result Text").component<Text>().text, "Level Failed");
    EXPECT_TRUE(card.activeSelf()) << "the card's own state is the help sequence's";
    EXPECT_FALSE(card.activeInHierarchy());
    EXPECT_FALSE(engine.at("Canvas/Timer/Countdown").component<Text>().enabled());
    EXPECT_FALSE(engine.at("Canvas/Timer").component<Image>().enabled()) << "no empty clock plate";
    EXPECT_TRUE(engine.at("Canvas/Timer").activeSelf()) << "the clock itself keeps running";
}

// The play scene as built: the pause card puts the help card and the edge
// markers aside, and both are back once the game resumes.
TEST_F(PlaySceneFeel, ThePauseCardPutsTheHelpCardsAndTheMarkersAsideUntilResumed) {
    GameObject& card = engine.at("Canvas/Help Popups/Goal Help");
    card.setActive(true);
    engine.frames(2);
    const auto markersShown = [&] {
        int shown = 0;
        for (int i = 0; i < 3; ++i) shown += engine.at("Prey Indicators/Marker " + std::to_string(i)).activeSelf();
        return shown;
    };
    ASSERT_GT(markersShown(), 0) << "swimmers out of view at the start";
    game::GameManager& level = engine.at("Canvas").component<game::GameManager>();
    level.Pause();
    engine.frames(2);
    EXPECT_FALSE(card.activeInHierarchy());
    EXPECT_EQ(markersShown(), 0);
    level.Resume();
    engine.frames(2);
    EXPECT_TRUE(card.activeInHierarchy());
    EXPECT_GT(markersShown(), 0);
}

}  // namespace
}  // namespace tb::test
