/*
 * Fills a script registry with the engine's own component classes, so that code holding only a
 * class name can find and create them; the optional number passed to add sets execution order,
 * lower running earlier.
 */
#include "platform/engine/engine_components.h"

#include "platform/core/script_class.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/water_ambience.h"
#include "platform/fx/camera_shake.h"
#include "platform/fx/particle_emitter.h"
#include "platform/fx/school.h"
#include "platform/fx/water_band.h"
#include "platform/view/camera.h"
#include "platform/view/scene_look.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/mesh_renderer.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/scale_tween.h"

namespace tb {

// Engine takes its registry as const, so these classes have to be added by the code that owns it,
// not through the engine.
void registerEngineComponents(ScriptRegistry& r) {
    r.add<LoadingBar>();
    r.add<Button>();
    r.add<Text>();
    r.add<Image>();
    r.add<RectTransform>();
    r.add<AudioSource>();
    r.add<WaterAmbience>();
    r.add<SphereCollider>();
    r.add<BoxCollider>();
    r.add<CapsuleCollider>();
    r.add<Rigidbody>();
    r.add<Camera>();
    // Keep its order below CameraShake's 1000: a pose set after the shake would wipe out that
    // frame's offset.
    r.add<FollowCamera>();
    r.add<SceneLook>();
    // After anything that places the camera, so its offset is the last word.
    r.add<CameraShake>(1000);
    r.add<ParticleEmitter>();
    // Before the emitters' late step, which it switches and places.
    r.add<WaterBand>(-10);
    r.add<School>();
    r.add<Animator>();
    r.add<ClipPlayer>();
    // School::makeFollowers looks this class up by name to build its followers, and without the
    // entry it returns early and makes none.
    r.add<MeshRenderer>();
    r.add<TextMesh>();
    r.add<SpriteRenderer>();
    r.add<ScaleTween>();
    r.add<OnScreenStick>();
}

}  // namespace tb
