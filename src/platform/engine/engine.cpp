#include "platform/engine/engine.h"

#include "platform/engine/ad_networks_factory.h"

#include "platform/ads/ad_networks.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/asset_checks.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/device/open_address.h"
#include "platform/device/quit_signals.h"
#include "platform/device/settings.h"
#include "platform/engine/model_check.h"
#include "platform/input/input.h"
#include "platform/model/model_library.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/skin.h"
#include "platform/ui/ui_system.h"
#include "platform/view/camera.h"

namespace tb {

namespace {
std::string languageList(const StringTables& texts) {
    std::string list;
    for (const StringTables::Language& l : texts.languages()) list += (list.empty() ? "" : ", ") + l.code;
    return list.empty() ? std::string("none") : list;
}
}  // namespace

Engine::Engine(Log& log, const ScriptRegistry& registry, Settings& settings, EngineOptions options)
    : options_(std::move(options)), world_(*this, log), scheduler_(world_, clock_, log) {
    parts_.log = &log;
    parts_.registry = &registry;
    parts_.settings = &settings;
    parts_.options = &options_;
    parts_.clock = &clock_;
    parts_.world = &world_;
    parts_.scheduler = &scheduler_;
    parts_.random = &random_;
    parts_.mainQueue = &mainQueue_;
    if (options_.seed) random_.seed(*options_.seed);
    input_ = std::make_unique<Input>();
    parts_.input = input_.get();
    prefs_ = std::make_unique<PrefsStore>(options_.prefsPath, log);
    if (!options_.prefsPath.empty()) prefs_->load();
    parts_.prefs = prefs_.get();
    models_ = std::make_unique<ModelLibrary>(options_.dataDir, log);
    parts_.models = models_.get();
    scenes_ = std::make_unique<SceneManager>(*this, options_.dataDir + "/scenes");
    parts_.scenes = scenes_.get();
    scenes_->setLoadedHook([this](std::string_view scene, const std::vector<ObjectId>& roots) {
        ui_->localize(roots);
        reportBrokenModels(*this, scene, roots);
    });
    physics_ = makePhysics(*this);
    parts_.physics = physics_.get();
    physics_->setScreenRay([this](glm::vec2 point) -> std::optional<Physics::ScreenRay> {
        const Camera* camera = mainCamera(world_);
        if (!camera) return std::nullopt;
        return Physics::ScreenRay{camera->screenPointToRay(point), camera->farClipPlane};
    });
    animation_ = makeAnimation(*this);
    parts_.animation = animation_.get();
    ui_ = makeUiSystem(*this);
    parts_.ui = ui_.get();
    loadTexts();
    audio_ = std::make_unique<Audio>(options_.dataDir, log);
    parts_.audio = audio_.get();
    assetChecks_ = std::make_unique<AssetChecks>();
    parts_.assetChecks = assetChecks_.get();
    assetChecks_->add(AudioClipRef::assetKind(), [this](const std::string& clip) {
        const std::string problem = audio_->sounds().problem(clip);
        return problem.empty() ? problem : problem + ": it plays silence";
    });
    // A sprite found once stays found; a missing one is looked for again at
    // each load, so a file put back is found.
    assetChecks_->add(SpriteRef::assetKind(), [this](const std::string& sprite) {
        if (spritesFound_.count(sprite)) return std::string();
        std::string problem = spriteProblem(options_.dataDir, sprite);
        if (problem.empty()) {
            spritesFound_.insert(sprite);
            return problem;
        }
        return fmt::format("sprite \"{}\": {} (a stand-in is drawn)", sprite, problem);
    });
    device_ = std::make_unique<Device>([this] { requestQuit(); });
    if (options_.opensAddresses)
        device_->setOpener([this](std::string_view address) {
            Opener opener;
            opener.outputPath = options_.openerOutputPath;
            tb::openAddress(address, this->log(), opener);
        });
    else
        device_->setOpener([this](std::string_view address) { tb::logAddressInstead(address, this->log()); });
    parts_.device = device_.get();
    ads_ = makeAdNetworks(*this);
    parts_.ads = ads_.get();
}

Engine::~Engine() = default;

// The string tables, and the language they start in: the "language" setting,
// else the first of the system's languages there is a table for, else
// English. (The game may then apply the player's own choice.)
void Engine::loadTexts() {
    std::vector<std::string> problems;
    StringTables& texts = ui_->texts();
    texts = StringTables::load(options_.dataDir, problems);
    for (const std::string& p : problems) log().errorf("{}", p);
    const std::string& chosen = settings().getString("language");
    if (!chosen.empty() && !texts.has(chosen))
        log().errorf("unknown language '{}' in the settings (there are texts for {}); using the system's", chosen,
                     languageList(texts));
    std::optional<std::string> code =
        texts.has(chosen) ? std::optional<std::string>(chosen) : texts.pick(options_.systemLanguages);
    texts.setCurrent(code.value_or(StringTables::kFallback));
}

void Engine::savePrefs() {
    if (options_.prefsPath.empty()) return;
    const bool wrote = prefs_->dirty();
    if (prefs_->save() && wrote && prefsSaved_) prefsSaved_();
}

// One frame, in this order: queued main-thread work, clocks, scene starts,
// this frame's tap, starts of what the tap showed, physics steps (each
// followed by its trigger events), per-frame hooks, due waits, animation with
// root motion, late hooks, then deferred destruction and a requested scene
// load. The tap waits for the starts so that the first frame of a new scene
// presses buttons whose scripts are ready. A frame that begins under a
// full-screen ad is held instead.
void Engine::frame(float realSeconds) {
    if (quitSignalled()) requestQuit();
    if (ads_->screen().cardUp()) {
        holdFrame(realSeconds);
        return;
    }
    if (suspended_) {
        suspended_ = false;
        log().info("resumed: the full-screen ad has closed");
    }
    mainQueue_.drain();
    const int steps = clock_.beginFrame(realSeconds);
    world_.runStarts();
    ui_->processPointer();
    world_.runStarts();
    for (int i = 0; i < steps; ++i) {
        clock_.enterFixedStep();
        world_.runFixedUpdate();
        physics_->step();
        clock_.leaveFixedStep();
    }
    world_.runUpdate();
    scheduler_.runDue();
    animation_->evaluate();
    world_.runLateUpdate();
    world_.flushDestroyed();
    scenes_->finishFrame();
    input_->endFrame();
}

// A frame that begins under a full-screen ad: the game is suspended as when
// its window loses focus (no hook, wait or scene load runs, game time stands
// still, the store is saved on the way in, and the window build mutes the
// sound). The frame that put the card up ran to its end, so a scene load it
// asked for is done and the new scene waits under the card. Real time still
// passes, as the ad networks time their cards by it, and the queue still
// hands their events to the ad layer, the card's close among them.
void Engine::holdFrame(float realSeconds) {
    if (!suspended_) {
        suspended_ = true;
        savePrefs();
        log().info("suspended: a full-screen ad covers the game");
    }
    mainQueue_.drain();
    clock_.passRealTime(realSeconds);
    input_->endFrame();
}

}  // namespace tb
