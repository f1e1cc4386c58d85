/*
 * Watches the text two levels below its own object and restyles the panel when that text changes.
 * The last text is remembered, look picks one of two sets of fields, and dress applies it to the
 * panel, its first child and the words. A win then goes on to the confetti and the fanfare.
 */
#include "level/ResultBanner.h"

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/text.h"

namespace tb::game {

void ResultBanner::describe(ScriptClass<ResultBanner>& c) {
    c.field("winText", &ResultBanner::winText)
        .field("confetti", &ResultBanner::confetti)
        .field("voice", &ResultBanner::voice)
        .field("fanfare", &ResultBanner::fanfare);
    c.field("winDim", &ResultBanner::winDim).field("lossDim", &ResultBanner::lossDim);
    c.field("winSprite", &ResultBanner::winSprite).field("lossSprite", &ResultBanner::lossSprite);
    c.field("winBanner", &ResultBanner::winBanner).field("lossBanner", &ResultBanner::lossBanner);
    c.field("winTextColor", &ResultBanner::winTextColor).field("lossTextColor", &ResultBanner::lossTextColor);
    c.field("winFontSize", &ResultBanner::winFontSize).field("lossFontSize", &ResultBanner::lossFontSize);
    c.field("winPopFrom", &ResultBanner::winPopFrom).field("lossPopFrom", &ResultBanner::lossPopFrom);
    c.field("winPopSeconds", &ResultBanner::winPopSeconds).field("lossPopSeconds", &ResultBanner::lossPopSeconds);
}

BannerLook ResultBanner::look(bool won) const {
    // The values fill BannerLook by position, so their order has to follow that of its members.
    if (won) return {winDim, winSprite, winBanner, winTextColor, winFontSize, winPopFrom, winPopSeconds};
    return {lossDim, lossSprite, lossBanner, lossTextColor, lossFontSize, lossPopFrom, lossPopSeconds};
}

void ResultBanner::lateUpdate() {
    const std::string& said = self().child(0).child(0).component<Text>().text;
    // Remembering the text keeps the pop from restarting every frame; an empty text leaves the
    // last look standing.
    if (said.empty() || said == dressed_) return;
    dressed_ = said;
    // Needs an exact match: whatever else is announced gets the loss look.
    const bool won = said == winText;
    dress(look(won), won);
}

void ResultBanner::dress(const BannerLook& look, bool won) {
    GameObject& panel = self();
    if (Image* veil = panel.getComponent<Image>()) veil->color = look.dim;
    GameObject& banner = panel.child(0);
    if (Image* plate = banner.getComponent<Image>()) {
        if (!look.sprite.empty()) plate->sprite.name = look.sprite;
        plate->color = look.banner;
    }
    Text& words = banner.child(0).component<Text>();
    words.color = look.text;
    words.fontSize = look.fontSize;
    // Set before the tween, which then runs from popFrom to 1: 1.4 shrinks into place, 0.5 grows.
    banner.localScale() = glm::vec3(look.popFrom, look.popFrom, 1.0f);
    tweenScale(banner, glm::vec3(1.0f), look.popSeconds, Ease::Linear);
    if (!won) return;
    if (ParticleEmitter* e = confetti.tryGet()) e->Burst();
    if (AudioSource* v = voice.tryGet()) v->playOneShot(fanfare);
}

}  // namespace tb::game
