/*
 * Folds what a frame would show into one 64-bit number: the drawable size, the pointer, the stick,
 * the active objects and the ads. frameLookOf feeds a single LookHash in a fixed order, and for
 * each active object calls addUi and then addScene, which add fields of the components they find.
 * The value depends on order as well as content, so the same state must be fed the same way each
 * time. Nothing is kept between calls.
 */
#include "platform/render/frame_look.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/fx/particle_emitter.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "platform/view/camera.h"
#include "platform/view/scene_look.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <string>
#include <type_traits>

namespace tb {

namespace {

// FNV-1a over the bytes of each value: no allocation, and cheap beside a
// frame of drawing.
class LookHash {
public:
    std::uint64_t value() const { return h_; }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
    }
    // Hashes the object's raw bytes, so T should have no padding: stray bytes there could make
    // equal values differ. 0.0f and -0.0f differ too, which at worst costs a drawing.
    template <class T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
        // "bc" would otherwise feed the same bytes.
        add(s.size());
        bytes(s.data(), s.size());
    }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// A component that is absent adds nothing; a disabled image or text still adds its fields, so a
// change to it may cost a drawing that looks the same.
void addUi(LookHash& h, const GameObject& o) {
    if (const RectTransform* r = o.getComponent<RectTransform>()) {
        h.add(glm::vec4(r->anchorMin, r->anchorMax));
        h.add(glm::vec4(r->offsetMin, r->offsetMax));
    }
    if (const Image* i = o.getComponent<Image>()) {
        h.add(i->enabled());
        h.add(i->color);
        h.add(i->shown().name);
    }
    if (const Text* t = o.getComponent<Text>()) {
        h.add(t->enabled());
        h.add(glm::vec4(t->color));
        h.add(t->fontSize);
        h.add(t->text);
    }
    // Only the combined flag counts: switching interactable on a disabled button leaves the value
    // as it was.
    if (const Button* b = o.getComponent<Button>()) h.add(b->enabled() && b->interactable);
    if (const LoadingBar* bar = o.getComponent<LoadingBar>()) h.add(bar->progress());
    if (const TextMesh* t = o.getComponent<TextMesh>()) {
        h.add(t->enabled());
        h.add(glm::vec4(t->color));
        h.add(t->characterSize);
        h.add(t->text);
    }
    if (const SpriteRenderer* s = o.getComponent<SpriteRenderer>()) {
        h.add(s->enabled());
        h.add(s->color);
        h.add(s->sprite.name);
    }
}

void addScene(LookHash& h, const GameObject& o) {
    if (const MeshRenderer* m = o.getComponent<MeshRenderer>()) {
        h.add(m->enabled());
        h.add(m->mesh);
        h.add(m->color);
        h.add(m->rimColor);
        h.add(m->showThrough);
        h.add(m->occludes);
    }
    if (const SceneLook* l = o.getComponent<SceneLook>(); l && l->enabled()) {
        // The matrices here are only a way to pack sixteen floats into one add; nothing is
        // transformed.
        h.add(glm::mat4(l->horizon, l->zenith, l->lightColor, l->sunColor));
        h.add(glm::mat4(l->shallowWater, l->deepWater, l->haze, glm::vec4(l->lightDirection, l->ambient)));
        h.add(glm::vec4(l->sunSize, l->hazeDensity, l->waveHeight, l->waveSpeed));
        h.add(l->flash);
    }
    // The camera's place and direction are not added here; they come from its object's transform
    // in frameLookOf.
    if (const Camera* c = o.getComponent<Camera>()) h.add(glm::vec3(c->fieldOfView, c->nearClipPlane, c->farClipPlane));
    if (const ParticleEmitter* e = o.getComponent<ParticleEmitter>(); e && e->enabled()) {
        for (const Particle& p : e->sim().particles()) {
            h.add(p.position);
            h.add(p.age);
        }
    }
    if (const Animator* a = o.getComponent<Animator>(); a && a->hasController()) {
        h.add(a->getFloat("Speed"));
        h.add(a->stateTime());
        h.add(a->currentStateName());
    }
    if (const ClipPlayer* c = o.getComponent<ClipPlayer>())
        for (const std::string& clip : c->clips) h.add(c->weight(clip));
}

}  // namespace

std::uint64_t frameLookOf(const World& world, glm::ivec2 drawable, const PointerLook& pointer, const StickLook& stick,
                          const std::vector<sdk::AdOverlayItem>& ads) {
    LookHash h;
    h.add(drawable);
    h.add(glm::vec3(pointer.position, pointer.held ? 1.0f : 0.0f));
    h.add(glm::vec4(stick.base, stick.knob));
    h.add(glm::vec2(stick.active ? 1.0f : 0.0f, stick.radius));
    world.forEachObject([&](GameObject& o) {
        // Hiding an object takes its id and fields out of the hash, and changes to one already
        // hidden do not count.
        if (!o.activeInHierarchy()) return;
        const GameObject& shown = o;  // read only: a writable transform would move its pose version
        h.add(shown.id());
        h.add(shown.localPosition());
        h.add(shown.localRotation());
        h.add(shown.localScale());
        addUi(h, shown);
        addScene(h, shown);
    });
    for (const sdk::AdOverlayItem& item : ads) {
        h.add(item.kind);
        h.add(glm::vec4(item.x0, item.y0, item.x1, item.y1));
        h.add(item.color);
        h.add(item.fontSize);
        h.add(item.text);
    }
    return h.value();
}

}  // namespace tb
